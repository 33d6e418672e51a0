/*
 * Wires the scratch pad together: the three parameters are wrapped in axis controls, and one mouse
 * and one keyboard control edit those same wrappers. Pixel ranges and the fine edit switch are
 * written to both input controls so that drags and keys agree, while the range getters read back
 * from the mouse control alone.
 */
#include "framework/datamodel/guiwidgets/CParamScratchPad.h"
#include "framework/datamodel/guiwidgets/WidgetInput.h"

#include "framework/datamodel/controls/NumberConversions.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

namespace {

int RoundedRange(float range)
{
    // The half turns truncation into rounding for positive ranges: 39.8 becomes 40.3 and returns
    // 40.
    return Controls::SaturatingTruncate(static_cast<double>(range) + 0.5);
}

} // namespace

CParamScratchPad::CParamScratchPad(Controls::IParam& x, Controls::IParam& y, Controls::IParam& z)
    : m_x(x), m_y(y), m_z(z), m_mouse(nullptr, *this, m_x, m_y, m_z), m_keyboard(nullptr, *this, m_x, m_y, m_z)
{
    SetUserControls(*this, &m_mouse, &m_keyboard);
    ConnectGraphics();
}

CParamScratchPad::~CParamScratchPad()
{
    // The members are destroyed right after this body, so the widget lets go of them while they
    // still exist.
    DisconnectGraphics();
    SetUserControls(*this, nullptr, nullptr);
}

void CParamScratchPad::SetXPixelRange(int range)
{
    m_mouse.SetXPixelRange(range);
    m_keyboard.SetXPixelRange(range);
}

void CParamScratchPad::SetYPixelRange(int range)
{
    m_mouse.SetYPixelRange(range);
    m_keyboard.SetYPixelRange(range);
}

void CParamScratchPad::SetZPixelRange(int range)
{
    m_mouse.SetZWheelRange(range);
    m_keyboard.SetZPixelRange(range);
}

int CParamScratchPad::GetXPixelRange() const
{
    return RoundedRange(m_mouse.GetXPixelRange());
}

int CParamScratchPad::GetYPixelRange() const
{
    return RoundedRange(m_mouse.GetYPixelRange());
}

int CParamScratchPad::GetZPixelRange() const
{
    return RoundedRange(m_mouse.GetZWheelRange());
}

void CParamScratchPad::SetFineEditEnabled(bool enabled)
{
    m_mouse.SetFineEditEnabled(enabled);
    m_keyboard.SetFineEditEnabled(enabled);
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
