#include <memory>

#include "framework/graphics/CDIBBitmap.h"
#include "framework/graphics/CSimple2DRegion.h"
#include "framework/graphics/IDrawSurface.h"
#include "framework/gui/CLightWidget.h"

namespace Morvik {
namespace GUI {

CLightWidget::CRecursiveGraphics::CRecursiveGraphics(CLightWidget& owner)
    : m_owner(owner), m_onWidgetRedraw(this, &CRecursiveGraphics::OnWidgetRedraw), m_buffered(false), m_dirty(true)
{
    m_owner.GetRedrawRectEventProvider().AddListener(&m_onWidgetRedraw);
}

CLightWidget::CRecursiveGraphics::~CRecursiveGraphics()
{
    m_owner.m_redrawRectEvent.RemoveListener(&m_onWidgetRedraw);
}

void CLightWidget::CRecursiveGraphics::SetBuffered(bool buffered)
{
    m_buffered = buffered;
    if (!buffered)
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
    if (!m_buffered && alpha == 255) {
        DrawSubtree(surface, *work);
    } else {
        if (m_cache && m_cache->GetSize() != size)
            m_cache.reset();
        if (!m_cache) {
            m_dirty = true;
            m_cache.reset(new Graphics::CDIBBitmap(size, 32));
        }
        if (m_dirty || !m_buffered) {
            if (m_owner.IsTransparent())
                m_cache->Clear();
            std::unique_ptr<Graphics::IDrawSurface> cacheSurface(m_cache->CreateDrawSurface(0));
            if (cacheSurface) {
                DrawSubtree(*cacheSurface, *work);
                cacheSurface.reset();
                m_dirty = false;
            }
        }
        Core::C2DRectangle copied = region ? region->GetIntersectionBounds(whole) : whole;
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
