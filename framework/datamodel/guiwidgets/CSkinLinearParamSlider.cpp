/*
 * Joins a parameter control, a pushable state, the bar graphics and the mouse and keyboard
 * handlers into one slider widget. The handlers need the drag length in pixels, so a size event of
 * the bar drawer runs UpdatePixelRange, which hands the bar's usable length to both.
 */
#include "framework/datamodel/guiwidgets/CSkinLinearParamSlider.h"
#include "framework/datamodel/guiwidgets/WidgetInput.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

CSkinLinearParamSlider::CSkinLinearParamSlider(Controls::IParam& param)
    : m_control(param)
    , m_state(*this)
    , m_graphics(m_control, GetState())
    , m_mouse(nullptr, *this, m_control, m_state, m_graphics)
    , m_keyboard(nullptr, m_control, *this)
    , m_pixelRangeCommand(this, &CSkinLinearParamSlider::UpdatePixelRange)
{
    m_graphics.UpdateImages();
    m_graphics.UpdateValue();
    SetUserControls(*this, &m_mouse, &m_keyboard);
    ConnectGraphics();
    m_graphics.GetBarDrawer().GetSizeEventProvider().AddListener(&m_pixelRangeCommand);
}

CSkinLinearParamSlider::~CSkinLinearParamSlider()
{
    // Undoes the constructor's steps in reverse while the members they refer to still exist.
    m_graphics.GetBarDrawer().GetSizeEventProvider().RemoveListener(&m_pixelRangeCommand);
    DisconnectGraphics();
    SetUserControls(*this, nullptr, nullptr);
}

void CSkinLinearParamSlider::SetHorizontal(bool horizontal)
{
    m_graphics.SetHorizontal(horizontal);
    m_mouse.SetHorizontal(horizontal);
}

void CSkinLinearParamSlider::SetPixelRange(int range)
{
    m_mouse.SetPixelRange(static_cast<float>(range));
    m_keyboard.SetPixelRange(static_cast<float>(range));
}

void CSkinLinearParamSlider::UpdatePixelRange()
{
    const CMultiBitmapLinearDrawer& bar = m_graphics.GetBarDrawer();
    const Core::C2DSize size = bar.GetSize();
    // Margins carry no travel: a horizontal bar 200 wide with margins of 10 and 15 gives a range
    // of 175.
    SetPixelRange((m_graphics.IsHorizontal() ? size.cx : size.cy) - bar.GetMarginBefore() - bar.GetMarginAfter());
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
