/*
 * Binds a film-strip drawer, a mouse handler and a keyboard handler to one parameter control.
 */
#include "framework/datamodel/guiwidgets/CGUIImageParamKnob.h"
#include "framework/datamodel/guiwidgets/WidgetInput.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

CGUIImageParamKnob::CGUIImageParamKnob(Controls::IParam& param)
    : m_control(param)
    , m_state(*this)
    , m_graphics(m_control, m_state)
    , m_mouse(nullptr, *this, m_control, m_state)
    , m_keyboard(nullptr, m_control, *this)
{
    // A starting count, which can be changed through GetKnobGraphics.
    m_graphics.SetImagesCount(2);
    SetUserControls(*this, &m_mouse, &m_keyboard);
    ConnectGraphics();
}

CGUIImageParamKnob::~CGUIImageParamKnob()
{
    DisconnectGraphics();
    SetUserControls(*this, nullptr, nullptr);
}

void CGUIImageParamKnob::SetPixelRange(int range)
{
    // Both handlers get the same range, so changing one alone would put drags and key steps on
    // different scales.
    m_mouse.SetPixelRange(static_cast<float>(range));
    m_keyboard.SetPixelRange(static_cast<float>(range));
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
