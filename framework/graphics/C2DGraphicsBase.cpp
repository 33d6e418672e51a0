/*
 * Keeps a drawer's size and raises its two events: a change of the stored size notifies the size
 * listeners, and Redraw hands its listeners a rectangle at (0, 0) of the current size.
 */
#include "framework/graphics/C2DGraphicsBase.h"

namespace Morvik {
namespace Graphics {

C2DGraphicsBase::C2DGraphicsBase()
{
}

C2DGraphicsBase::~C2DGraphicsBase()
{
}

Core::TIArgEventProvider<const Core::C2DRectangle&>& C2DGraphicsBase::GetRedrawEventProvider()
{
    return m_redrawEvent;
}

void C2DGraphicsBase::SetSize(const Core::C2DSize& size)
{
    // The request is compared before clamping, so a negative component fires.
    if (size == m_size)
        return;
    // Stored before the event fires, so a listener calling GetSize sees the new size.
    m_size.Set(size.cx > 0 ? size.cx : 0, size.cy > 0 ? size.cy : 0);
    m_sizeEvent.Notify();
}

Core::C2DSize C2DGraphicsBase::GetSize() const
{
    return m_size;
}

Core::IEventProvider& C2DGraphicsBase::GetSizeEventProvider()
{
    return m_sizeEvent;
}

void C2DGraphicsBase::Redraw()
{
    const Core::C2DRectangle whole(Core::C2DPoint(), GetSize());
    m_redrawEvent.Notify(whole);
}

} // namespace Graphics
} // namespace Morvik
