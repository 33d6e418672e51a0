/*
 * Draws a text through an inner drawer whose colour follows the widget state. A state change or a
 * newly stored colour leads to ApplyStateColor, which picks from m_colors; the drawer's own redraw
 * and size events are relayed outwards as those of this graphics.
 */
#include "framework/datamodel/guiwidgets/CTextControlGraphics.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

CTextControlGraphics::CTextControlGraphics(
    Core::TIConstValue<const char*>& text, Core::TIConstValue<PushableWidget::EStateValue>& state)
    : m_drawer(text)
    , m_state(state)
    , m_redrawRelay(this, &CTextControlGraphics::OnDrawerRedraw)
    , m_sizeRelay(this, &CTextControlGraphics::OnDrawerSize)
    , m_stateListener(this, &CTextControlGraphics::ApplyStateColor)
{
    m_drawer.GetRedrawEventProvider().AddListener(&m_redrawRelay);
    m_drawer.GetSizeEventProvider().AddListener(&m_sizeRelay);
    m_state.GetValueChangedEvents().AddListener(&m_stateListener);
    // The listener reports only later changes, so the colour of the initial state is set here.
    ApplyStateColor();
}

CTextControlGraphics::~CTextControlGraphics()
{
    m_state.GetValueChangedEvents().RemoveListener(&m_stateListener);
    m_drawer.GetSizeEventProvider().RemoveListener(&m_sizeRelay);
    m_drawer.GetRedrawEventProvider().RemoveListener(&m_redrawRelay);
}

void CTextControlGraphics::SetStateTextColor(int state, uint8_t red, uint8_t green, uint8_t blue)
{
    // The state indexes m_colors, so a number outside the table is ignored.
    if (state < 0 || state >= PushableWidget::kStatesCount)
        return;
    const Graphics::CColor color(red, green, blue);
    if (m_colors[state] == color)
        return;
    m_colors[state] = color;
    // Applies the current state's colour, whichever entry was stored; a colour for another state
    // shows once that state is entered.
    ApplyStateColor();
}

void CTextControlGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion*)
{
    m_drawer.Draw(surface, nullptr);
}

bool CTextControlGraphics::HitTest(const Core::C2DPoint&) const
{
    return true;
}

bool CTextControlGraphics::IsTransparent() const
{
    return m_drawer.IsTransparent();
}

void CTextControlGraphics::SetSize(const Core::C2DSize& size)
{
    C2DGraphicsBase::SetSize(size);
    m_drawer.SetSize(size);
}

void CTextControlGraphics::ApplyStateColor()
{
    const int state = static_cast<int>(m_state.GetValue());
    if (state >= 0 && state < PushableWidget::kStatesCount)
        m_drawer.SetTextColor(m_colors[state]);
}

void CTextControlGraphics::OnDrawerRedraw(const Core::C2DRectangle&)
{
    Redraw();
}

void CTextControlGraphics::OnDrawerSize()
{
    // Calls the base directly: this class's own SetSize would send the size back to the drawer
    // that has just reported it.
    C2DGraphicsBase::SetSize(m_drawer.GetSize());
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
