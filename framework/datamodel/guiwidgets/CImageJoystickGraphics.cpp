/*
 * Paints one thumb image at a place computed from two normalized values. The place is derived on
 * demand from the values, the size, the margins and the hot spot, and both Draw and HitTest ask
 * GetThumbPosition, so the painted and the hit thumb agree. The widget's state only selects which
 * image is used. Changes of the values, the size and the state arrive through two listeners and
 * end in a redraw.
 */
#include "framework/datamodel/guiwidgets/CImageJoystickGraphics.h"

#include "framework/datamodel/controls/NumberConversions.h"
#include "framework/graphics/ISimple2DRegion.h"

#include <algorithm>

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

namespace {

// Threshold of the thumb image's pixel hit test.
const float kHitThreshold = 0.2f;

} // namespace

CImageJoystickGraphics::CImageJoystickGraphics(
    Core::TIConstValue<PushableWidget::EStateValue>& state, Controls::IParamViewer& x, Controls::IParamViewer& y)
    : m_thumbs(PushableWidget::kStatesCount)
    , m_state(state)
    , m_x(x)
    , m_y(y)
    , m_valueListener(this, &CImageJoystickGraphics::OnValueChanged)
    , m_stateListener(this, &CImageJoystickGraphics::OnStateChanged)
{
    m_lastThumbPosition = GetThumbPosition();
    m_x.GetValueChangedEvents().AddListener(&m_valueListener);
    m_y.GetValueChangedEvents().AddListener(&m_valueListener);
    // The size shares the listener of the values, because the thumb's travel depends on it as
    // well.
    GetSizeEventProvider().AddListener(&m_valueListener);
    m_state.GetValueChangedEvents().AddListener(&m_stateListener);
}

CImageJoystickGraphics::~CImageJoystickGraphics()
{
    // Undoes each registration of the constructor, three of them for m_valueListener. The
    // listeners are members, so a source left registered would hold a pointer to a destroyed
    // object; state, x and y must therefore still be alive here.
    m_state.GetValueChangedEvents().RemoveListener(&m_stateListener);
    GetSizeEventProvider().RemoveListener(&m_valueListener);
    m_y.GetValueChangedEvents().RemoveListener(&m_valueListener);
    m_x.GetValueChangedEvents().RemoveListener(&m_valueListener);
}

void CImageJoystickGraphics::SetThumbImage(int state, Graphics::ISharedImage& image, Graphics::ISharedBitmap* mask)
{
    m_thumbs.SetImage(state, image, mask);
}

void CImageJoystickGraphics::SetThumbAlphaImage(
    int state, Graphics::ISharedImage& image, Graphics::ISharedBitmap* mask, int alpha)
{
    // Limits alpha before the narrowing cast, which would turn 256 into 0.
    m_thumbs.SetAlphaImage(state, image, mask, static_cast<uint8_t>(std::max(0, std::min(alpha, 255))));
}

void CImageJoystickGraphics::SetHMargin(int margin)
{
    // Setting the same margin again notifies nobody. A new one is stored before Notify, so a
    // listener that calls GetHMargin already reads it.
    if (margin == m_hMargin)
        return;
    m_hMargin = margin;
    m_marginsChanged.Notify();
    Redraw();
}

void CImageJoystickGraphics::SetVMargin(int margin)
{
    if (margin == m_vMargin)
        return;
    m_vMargin = margin;
    m_marginsChanged.Notify();
    Redraw();
}

Core::C2DPoint CImageJoystickGraphics::GetThumbHotSpot() const
{
    // Each coordinate is resolved on its own; with -1, a thumb 31 pixels wide gets x = 15.
    const Core::C2DSize thumb = GetThumbSize();
    return Core::C2DPoint(
        m_hotSpot.x != -1 ? m_hotSpot.x : thumb.cx / 2, m_hotSpot.y != -1 ? m_hotSpot.y : thumb.cy / 2);
}

Core::C2DPoint CImageJoystickGraphics::GetThumbPosition() const
{
    const Core::C2DPoint hot = GetThumbHotSpot();
    const float travelX = static_cast<float>(m_size.cx - 2 * m_hMargin);
    const float travelY = static_cast<float>(m_size.cy - 2 * m_vMargin);
    // Adding 0.5 before the truncation rounds to the nearest pixel. With a width of 100, a margin
    // of 10, a hot spot at 10 and a value of 0.5, the travel is 80, 40.5 becomes 40, and the thumb
    // starts at 40 + 10 - 10 = 40.
    const float left = m_x.GetNormalizedValue() * travelX + 0.5f;
    // Pixels count downwards while the parameter counts upwards, hence the flip: a value of 1 puts
    // the hot spot on the top margin.
    const float top = (1.0f - m_y.GetNormalizedValue()) * travelY + 0.5f;
    return Core::C2DPoint(
        Controls::SaturatingTruncate(left) + m_hMargin - hot.x, Controls::SaturatingTruncate(top) + m_vMargin - hot.y);
}

Core::C2DSize CImageJoystickGraphics::GetThumbSize() const
{
    // The normal image stands for all states, so a change of state never shifts the thumb, even if
    // the images differ in size.
    return m_thumbs.GetImageSize(PushableWidget::kNormal);
}

void CImageJoystickGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* updateRegion)
{
    const Core::C2DPoint position = GetThumbPosition();
    const Core::C2DSize size = GetThumbSize();
    Core::C2DRectangle thumb(position.x, position.y, size.cx, size.cy);
    if (updateRegion)
        thumb = updateRegion->GetIntersectionBounds(thumb);
    // Nothing is left to paint when the thumb has no size or the update region misses it.
    if (thumb.cx <= 0 || thumb.cy <= 0)
        return;
    // The clipped rectangle expressed in the image's own pixels: a thumb at x = 40 clipped to
    // start at 45 is copied from source column 5.
    const Core::C2DRectangle source(thumb.x - position.x, thumb.y - position.y, thumb.cx, thumb.cy);
    m_thumbs.Draw(static_cast<int>(m_state.GetValue()), surface, source, Core::C2DPoint(thumb.x, thumb.y));
}

bool CImageJoystickGraphics::HitTest(const Core::C2DPoint& point) const
{
    const Core::C2DPoint position = GetThumbPosition();
    // The catalog expects a point relative to the image: (45, 33) on a thumb at (40, 30) is asked
    // as (5, 3).
    return m_thumbs.HitTest(static_cast<int>(m_state.GetValue()),
        Core::C2DPoint(point.x - position.x, point.y - position.y), kHitThreshold, Core::C2DPoint(0, 0));
}

bool CImageJoystickGraphics::IsTransparent() const
{
    return true;
}

void CImageJoystickGraphics::OnValueChanged()
{
    // The base announces whole rectangles only, which cover the old and the new thumb.
    m_lastThumbPosition = GetThumbPosition();
    Redraw();
}

void CImageJoystickGraphics::OnStateChanged()
{
    Redraw();
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
