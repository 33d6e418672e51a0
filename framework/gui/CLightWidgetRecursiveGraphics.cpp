/*
 * Paints a light widget with its children and tells whether a point hits one of them. Draw picks
 * the way: from a kept bitmap when buffered, straight onto the surface at full opacity, otherwise
 * through a temporary layer. Each way paints with DrawSubtree, which draws the owner's graphics
 * and then calls Draw for the visible children the region touches. Once FollowOwner has run,
 * redraw notices from the owner mark the kept bitmap dirty and pass on to this object's own
 * listeners. Regions and points are in the owner's coordinates.
 */
#include <memory>

#include "framework/graphics/CDIBBitmap.h"
#include "framework/graphics/CFrameDrawBudget.h"
#include "framework/graphics/CSimple2DRegion.h"
#include "framework/graphics/IDrawSurface.h"
#include "framework/gui/CLightWidget.h"

namespace Morvik {
namespace GUI {

CLightWidget::CRecursiveGraphics::CRecursiveGraphics(CLightWidget& owner)
    : m_owner(owner)
    , m_onWidgetRedraw(this, &CRecursiveGraphics::OnWidgetRedraw)
    , m_following(false)
    , m_buffered(false)
    , m_dirty(true)
{
}

CLightWidget::CRecursiveGraphics::~CRecursiveGraphics()
{
    // The listener is a member of this object, so it must leave the owner's event before it is
    // destroyed.
    m_owner.m_redrawRectEvent.RemoveListener(&m_onWidgetRedraw);
}

// Buffering and a request for the redraw event both lead here; m_following keeps the listener from
// being added twice.
void CLightWidget::CRecursiveGraphics::FollowOwner()
{
    if (m_following)
        return;
    m_following = true;
    m_owner.m_redrawRectEvent.Get().AddListener(&m_onWidgetRedraw);
}

Core::TIArgEventProvider<const Core::C2DRectangle&>& CLightWidget::CRecursiveGraphics::GetRedrawEventProvider()
{
    FollowOwner();
    return m_redraw.Get();
}

// Buffering needs the owner's redraw notices, since they mark the bitmap dirty; switching it off
// drops the bitmap but goes on listening.
void CLightWidget::CRecursiveGraphics::SetBuffered(bool buffered)
{
    m_buffered = buffered;
    if (buffered)
        FollowOwner();
    else
        m_cache.Reset();
}

void CLightWidget::CRecursiveGraphics::OnWidgetRedraw(const Core::C2DRectangle& rect)
{
    // Set before the notice goes out, so a listener that paints at once gets fresh content instead
    // of the old bitmap.
    m_dirty = true;
    m_redraw.Notify(rect);
}

bool CLightWidget::CRecursiveGraphics::IsTransparent() const
{
    return m_owner.GetGraphics().IsTransparent();
}

Core::C2DSize CLightWidget::CRecursiveGraphics::GetSize() const
{
    return m_owner.GetGraphics().GetSize();
}

Core::IEventProvider& CLightWidget::CRecursiveGraphics::GetSizeEventProvider()
{
    return m_owner.GetGraphics().GetSizeEventProvider();
}

void CLightWidget::CRecursiveGraphics::SetSize(const Core::C2DSize& size)
{
    m_owner.GetGraphics().SetSize(size);
}

void CLightWidget::CRecursiveGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region)
{
    if (!m_owner.IsVisible())
        return;
    const float opacity = m_owner.GetOpacity();
    // Rounds to the nearest step: 0.5 gives 127.5 + 0.5, so 128; an opacity below about 0.0019
    // gives 0 and draws nothing.
    const uint8_t alpha = opacity >= 1.0f ? 255 : opacity > 0.0f ? uint8_t(double(opacity * 255.0f) + 0.5) : 0;
    // Nothing of a widget without opacity shows: it costs no layer.
    if (alpha == 0)
        return;
    const Core::C2DSize size = m_owner.GetSize();
    const Core::C2DRectangle whole(Core::C2DPoint(0, 0), size);
    bool made = false;
    Graphics::IBitmap* cache = m_buffered ? m_cache.Keep(size, made) : nullptr;
    surface.SaveState();
    surface.ClipToRect(region ? region->GetBounds() : whole);
    const Core::C2DRectangle copied = region ? region->GetIntersectionBounds(whole) : whole;
    if (cache) {
        DrawFromCache(*cache, made, surface, copied, alpha);
    } else {
        std::unique_ptr<Graphics::CSimple2DRegion> all(region ? nullptr : new Graphics::CSimple2DRegion(whole));
        const Graphics::ISimple2DRegion& work = region ? *region : *all;
        if (alpha == 255)
            DrawSubtree(surface, work);
        else
            DrawThroughLayer(surface, work, copied, alpha);
    }
    surface.RestoreState();
}

void CLightWidget::CRecursiveGraphics::DrawFromCache(Graphics::IBitmap& cache, bool made,
    Graphics::IDrawSurface& surface, const Core::C2DRectangle& copied, uint8_t alpha)
{
    if (made)
        m_dirty = true;
    // The subtree is repainted over the whole bitmap, not just the copied part, so later draws can
    // copy a different part without repainting.
    if (m_dirty) {
        // A new bitmap starts zeroed.
        if (m_owner.IsTransparent() && !made)
            cache.Clear();
        // Without a surface m_dirty stays true, so the next Draw tries again.
        std::unique_ptr<Graphics::IDrawSurface> cacheSurface(cache.CreateDrawSurface(0));
        if (cacheSurface) {
            DrawSubtree(
                *cacheSurface, Graphics::CSimple2DRegion(Core::C2DRectangle(Core::C2DPoint(0, 0), cache.GetSize())));
            cacheSurface.reset();
            m_dirty = false;
        }
    }
    const Core::C2DPoint origin(copied.x, copied.y);
    const Core::C2DSize extent(copied.cx, copied.cy);
    if (m_owner.IsTransparent())
        surface.DrawBitmapAlpha(cache, origin, origin, extent, alpha);
    else
        surface.DrawBitmap(cache, origin, origin, extent);
}

void CLightWidget::CRecursiveGraphics::DrawThroughLayer(Graphics::IDrawSurface& surface,
    const Graphics::ISimple2DRegion& region, const Core::C2DRectangle& copied, uint8_t alpha)
{
    // The layer covers only what this paint can show: the copied part inside the clip (the window and
    // the update region), grown by a pixel against a clip box rounded inwards. A window-sized
    // translucent widget would otherwise cost a window of pixels for every small repaint.
    Core::C2DRectangle clip = surface.GetClipBox();
    // A clip of (10, 10, 20, 20) grows to (9, 9, 22, 22); within a copied part of (0, 0, 100, 100)
    // that is also the area, 484 pixels instead of 10000.
    clip = Core::C2DRectangle(clip.x - 1, clip.y - 1, clip.cx + 2, clip.cy + 2);
    const Core::C2DRectangle area = copied.Intersection(clip);
    if (area.cx <= 0 || area.cy <= 0)
        return;
    // The frame pays for the layer's pixels, made and blended, and for all the layers it holds at once:
    // many or deeply nested window-sized translucent widgets end at its budget instead of its memory.
    const Graphics::CFrameDrawBudget::CLayer paid(int64_t(area.cx) * int64_t(area.cy));
    std::unique_ptr<Graphics::IBitmap> layer;
    std::unique_ptr<Graphics::IDrawSurface> layerSurface;
    if (paid.IsTaken()) {
        layer.reset(new Graphics::CDIBBitmap(Core::C2DSize(area.cx, area.cy), 32));
        layerSurface.reset(layer->CreateDrawSurface(0));
    }
    if (!layerSurface) {
        // Without a layer the subtree still shows: each of its drawings takes the opacity, so where they
        // overlap it shows more of itself than it would through a layer.
        surface.ScaleOpacity(alpha);
        DrawSubtree(surface, region);
        return;
    }
    // The part stays in the owner's coordinates; the Translate below puts the area's corner, such
    // as (9, 9), on the layer's pixel (0, 0).
    std::unique_ptr<Graphics::ISimple2DRegion> part(region.Clone());
    part->Intersect(area);
    layerSurface->Translate(Core::C2DPoint(-area.x, -area.y));
    DrawSubtree(*layerSurface, *part);
    layerSurface.reset();
    const Graphics::CFrameDrawBudget::CPrepaid prepaid;
    surface.DrawBitmapAlpha(
        *layer, Core::C2DPoint(0, 0), Core::C2DPoint(area.x, area.y), Core::C2DSize(area.cx, area.cy), alpha);
}

void CLightWidget::CRecursiveGraphics::DrawSubtree(
    Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion& region)
{
    m_owner.GetGraphics().Draw(surface, &region);
    for (auto& holder : m_owner.m_children) {
        ILightWidget& child = *holder->Get();
        if (!child.IsVisible())
            continue;
        Core::C2DPoint pos = child.GetPosition();
        // Each child gets its own copy, since the next one starts from the owner's region again.
        // The copy moves into the child's coordinates and is cut to the child's size: with the
        // child at (30, 20), a rectangle at (40, 25) becomes one at (10, 5).
        std::unique_ptr<Graphics::ISimple2DRegion> part(region.Clone());
        Core::C2DPoint back = pos;
        back.Negate();
        part->Offset(back);
        part->Intersect(Core::C2DRectangle(Core::C2DPoint(0, 0), child.GetGraphics().GetSize()));
        if (part->IsEmpty())
            continue;
        surface.Translate(pos);
        child.GetRecursiveGraphics().Draw(surface, part.get());
        surface.Translate(back);
    }
}

bool CLightWidget::CRecursiveGraphics::HitTest(const Core::C2DPoint& point) const
{
    if (m_owner.GetGraphics().HitTest(point))
        return true;
    for (auto& holder : m_owner.m_children) {
        ILightWidget& child = *holder->Get();
        // The point (50, 30) is (20, 10) to a child at (30, 20). One hit anywhere below is enough,
        // so the order of the children does not change the answer.
        Core::C2DPoint local(point.x - child.GetPosition().x, point.y - child.GetPosition().y);
        if (child.GetRecursiveGraphics().HitTest(local))
            return true;
    }
    return false;
}

} // namespace GUI
} // namespace Morvik
