/*
 * Does region arithmetic by handing rectangles to the native shape library. A rectangle argument
 * becomes a temporary shape, a native call combines it with the region's own shape, and bounds are
 * turned back into integer rectangles. Intersect, Union and Offset change m_shape in place.
 * Without a shape the region reports itself empty and those calls do nothing.
 */
#include "framework/graphics/CSimple2DRegion.h"

namespace Morvik {
namespace Graphics {

namespace {

NativeShapeRect ToShapeRect(const Core::C2DRectangle& r)
{
    return {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.cx), static_cast<float>(r.cy)};
}

Core::C2DRectangle ToRectangle(const NativeShapeRect& r)
{
    return Core::C2DRectangle(static_cast<int32_t>(r.x), static_cast<int32_t>(r.y), static_cast<int32_t>(r.width + 0.5),
        static_cast<int32_t>(r.height + 0.5));
}

// A temporary shape released on every way out.
class CTemporaryShape
{
public:
    explicit CTemporaryShape(const Core::C2DRectangle& r) : m_shape(NativeShapeCreateWithRect(ToShapeRect(r))) { }
    ~CTemporaryShape() { NativeShapeRelease(m_shape); }
    // A copy would release the same shape a second time.
    CTemporaryShape(const CTemporaryShape&) = delete;
    CTemporaryShape& operator=(const CTemporaryShape&) = delete;
    NativeShapeRef Get() const { return m_shape; }

private:
    NativeShapeRef m_shape;
};

} // namespace

CSimple2DRegion::CSimple2DRegion(const Core::C2DRectangle& rect)
    : m_shape(NativeShapeCreateWithRect(ToShapeRect(rect))), m_ownsShape(1)
{
}

CSimple2DRegion::CSimple2DRegion(NativeShapeRef shape) : m_shape(shape), m_ownsShape(1)
{
}

CSimple2DRegion::~CSimple2DRegion()
{
    if (m_ownsShape && m_shape) {
        NativeShapeRelease(m_shape);
        m_shape = nullptr;
    }
}

Core::C2DRectangle CSimple2DRegion::GetBounds() const
{
    return m_shape ? ToRectangle(NativeShapeGetBounds(m_shape)) : Core::C2DRectangle();
}

bool CSimple2DRegion::IsEmpty() const
{
    return !m_shape || NativeShapeIsEmpty(m_shape);
}

ISimple2DRegion* CSimple2DRegion::Clone() const
{
    if (!m_shape)
        return new CSimple2DRegion(Core::C2DRectangle());
    // The clone adopts a shape of its own, so later changes to either region do not reach the
    // other.
    return new CSimple2DRegion(NativeShapeCreateCopy(m_shape));
}

void CSimple2DRegion::Intersect(const Core::C2DRectangle& rect)
{
    if (!m_shape)
        return;
    CTemporaryShape other(rect);
    NativeShapeIntersect(m_shape, other.Get(), m_shape);
}

void CSimple2DRegion::Offset(const Core::C2DPoint& delta)
{
    if (m_shape)
        NativeShapeOffset(m_shape, static_cast<float>(delta.x), static_cast<float>(delta.y));
}

Core::C2DRectangle CSimple2DRegion::GetIntersectionBounds(const Core::C2DRectangle& rect) const
{
    if (!m_shape)
        return Core::C2DRectangle();
    CTemporaryShape other(rect);
    // The result goes into the temporary, which keeps this region unchanged. A region of 10 by 10
    // at (0, 0) and a rectangle of 10 by 10 at (5, 5) give 5 by 5 at (5, 5).
    NativeShapeIntersect(m_shape, other.Get(), other.Get());
    return ToRectangle(NativeShapeGetBounds(other.Get()));
}

void CSimple2DRegion::Union(const Core::C2DRectangle& rect)
{
    if (!m_shape)
        return;
    CTemporaryShape other(rect);
    NativeShapeUnion(m_shape, other.Get(), m_shape);
}

} // namespace Graphics
} // namespace Morvik
