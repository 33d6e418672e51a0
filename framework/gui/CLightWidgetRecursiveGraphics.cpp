#include <algorithm>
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
    m_owner.m_redrawRectEvent.RemoveListener(&m_onWidgetRedraw);
}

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

void CLightWidget::CRecursiveGraphics::SetBuffered(bool buffered)
{
    m_buffered = buffered;
    if (buffered)
        FollowOwner();
    else
        m_cache.reset();
}

void CLightWidget::CRecursiveGraphics::OnWidgetRedraw(const Core::C2DRectangle& rect)
{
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
    Core::C2DSize size = m_owner.GetSize();
    Core::C2DRectangle whole(Core::C2DPoint(0, 0), size);
    std::unique_ptr<Graphics::CSimple2DRegion> made;
    const Graphics::ISimple2DRegion* work = region;
    if (!region || m_buffered) {
        made.reset(new Graphics::CSimple2DRegion(whole));
        work = made.get();
    }
    surface.SaveState();
    surface.ClipToRect(region ? region->GetBounds() : made->GetBounds());

    int alpha = int(double(m_owner.GetOpacity() * 255.0f) + 0.5);
    Core::C2DRectangle copied = region ? region->GetIntersectionBounds(whole) : whole;
    if (!m_buffered && alpha == 255) {
        DrawSubtree(surface, *work);
    } else if (!m_buffered) {
        DrawThroughLayer(surface, *work, copied, uint8_t(std::max(0, std::min(255, alpha))));
    } else {
        if (m_cache && m_cache->GetSize() != size)
            m_cache.reset();
        bool fresh = false;
        if (!m_cache) {
            m_dirty = true;
            m_cache.reset(new Graphics::CDIBBitmap(size, 32));
            fresh = true;
        }
        if (m_dirty) {
            // A new bitmap starts zeroed.
            if (m_owner.IsTransparent() && !fresh)
                m_cache->Clear();
            std::unique_ptr<Graphics::IDrawSurface> cacheSurface(m_cache->CreateDrawSurface(0));
            if (cacheSurface) {
                DrawSubtree(*cacheSurface, *work);
                cacheSurface.reset();
                m_dirty = false;
            }
        }
        Core::C2DPoint origin(copied.x, copied.y);
        Core::C2DSize extent(copied.cx, copied.cy);
        if (m_owner.IsTransparent())
            surface.DrawBitmapAlpha(*m_cache, origin, origin, extent, uint8_t(std::max(0, std::min(255, alpha))));
        else
            surface.DrawBitmap(*m_cache, origin, origin, extent);
    }
    made.reset();
    surface.RestoreState();
}

void CLightWidget::CRecursiveGraphics::DrawThroughLayer(Graphics::IDrawSurface& surface,
    const Graphics::ISimple2DRegion& region, const Core::C2DRectangle& copied, uint8_t alpha)
{
    // The layer covers only what this paint can show: the copied part inside the clip (the window and
    // the update region), grown by a pixel against a clip box rounded inwards. A window-sized
    // translucent widget would otherwise cost a window of pixels for every small repaint.
    Core::C2DRectangle clip = surface.GetClipBox();
    clip = Core::C2DRectangle(clip.x - 1, clip.y - 1, clip.cx + 2, clip.cy + 2);
    const Core::C2DRectangle area = copied.Intersection(clip);
    if (area.cx <= 0 || area.cy <= 0)
        return;
    // Making the layer costs its pixels before they are blended: the frame pays for them like a picture,
    // so many or deeply nested translucent widgets end at the frame's budget instead of its memory.
    if (!Graphics::CFrameDrawBudget::TakePixels(int64_t(area.cx) * int64_t(area.cy)))
        return;
    Graphics::CDIBBitmap layer(Core::C2DSize(area.cx, area.cy), 32);
    std::unique_ptr<Graphics::IDrawSurface> layerSurface(layer.CreateDrawSurface(0));
    if (!layerSurface)
        return;
    std::unique_ptr<Graphics::ISimple2DRegion> part(region.Clone());
    part->Intersect(area);
    layerSurface->Translate(Core::C2DPoint(-area.x, -area.y));
    DrawSubtree(*layerSurface, *part);
    layerSurface.reset();
    surface.DrawBitmapAlpha(
        layer, Core::C2DPoint(0, 0), Core::C2DPoint(area.x, area.y), Core::C2DSize(area.cx, area.cy), alpha);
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
        Core::C2DPoint local(point.x - child.GetPosition().x, point.y - child.GetPosition().y);
        if (child.GetRecursiveGraphics().HitTest(local))
            return true;
    }
    return false;
}

} // namespace GUI
} // namespace Morvik
