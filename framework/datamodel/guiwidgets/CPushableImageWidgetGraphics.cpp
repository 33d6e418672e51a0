/*
 * Draws the image that matches a pushable state and passes the drawer's changes on as its own. A
 * state change runs UpdateImageIndex, which selects the image in the drawer; a redraw raised by
 * the drawer arrives in OnDrawerRedraw and becomes a redraw of these graphics.
 */
#include "framework/datamodel/guiwidgets/CPushableImageWidgetGraphics.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

CPushableImageWidgetGraphics::CPushableImageWidgetGraphics(Core::TIConstValue<PushableWidget::EStateValue>& state)
    : m_state(state)
    , m_update(this, &CPushableImageWidgetGraphics::UpdateImageIndex)
    , m_relay(this, &CPushableImageWidgetGraphics::OnDrawerRedraw)
{
    // The state's numeric value serves as the image index, so the catalog gets a slot for each
    // state before one is selected.
    m_drawer.m_catalog.SetImagesCount(PushableWidget::kStatesCount);
    m_state.GetValueChangedEvents().AddListener(&m_update);
    m_drawer.GetRedrawEventProvider().AddListener(&m_relay);
    // The listener hears later changes only; this call picks up the state that already holds.
    UpdateImageIndex();
}

CPushableImageWidgetGraphics::~CPushableImageWidgetGraphics()
{
    // The state outlives this object and would otherwise keep a pointer to a destroyed command.
    m_drawer.GetRedrawEventProvider().RemoveListener(&m_relay);
    m_state.GetValueChangedEvents().RemoveListener(&m_update);
}

void CPushableImageWidgetGraphics::SetImage(
    int index, Graphics::ISharedImage& image, Graphics::ISharedBitmap* mouseMask)
{
    m_drawer.m_catalog.SetImage(index, image, mouseMask);
}

void CPushableImageWidgetGraphics::SetAlphaImage(
    int index, Graphics::ISharedImage& image, Graphics::ISharedBitmap* mouseMask, int alpha)
{
    // Bounded before the narrowing cast, which would wrap: 256 would become 0 and -1 would become
    // 255.
    const int bounded = alpha < 0 ? 0 : (alpha > 255 ? 255 : alpha);
    m_drawer.m_catalog.SetAlphaImage(index, image, mouseMask, static_cast<uint8_t>(bounded));
}

void CPushableImageWidgetGraphics::SizeToImages()
{
    m_drawer.SizeToLargestImage();
    // Has to come second, as it copies the size the drawer has just taken.
    SetSize(m_drawer.GetSize());
}

void CPushableImageWidgetGraphics::UpdateImageIndex()
{
    m_drawer.SetImageIndex(static_cast<int>(m_state.GetValue()));
}

void CPushableImageWidgetGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* updateRegion)
{
    m_drawer.Draw(surface, updateRegion);
}

bool CPushableImageWidgetGraphics::HitTest(const Core::C2DPoint& point) const
{
    return m_drawer.HitTest(point);
}

bool CPushableImageWidgetGraphics::IsTransparent() const
{
    return m_drawer.IsTransparent();
}

void CPushableImageWidgetGraphics::OnDrawerRedraw(const Core::C2DRectangle&)
{
    Redraw();
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
