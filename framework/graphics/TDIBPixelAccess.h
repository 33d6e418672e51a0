#pragma once

#include <cassert>

#include "framework/foundation/core/C2DPoint.h"
#include "framework/graphics/IRGBPixelAccess.h"

namespace Morvik {
namespace Graphics {

// Pixel access for one memory layout (see DIBIterators.h).
template <class TIterator>
class TDIBPixelAccess : public virtual IRGBPixelAccess
{
public:
    // Access to the memory of a width × height bitmap.
    TDIBPixelAccess(uint8_t* data, int width, int height) : m_iterator(data, width, height) { }

    // The colour of the pixel at origin + point.
    CColor GetPixel(const Core::C2DPoint& point) const override
    {
        assert(Inside(point));
        return TIterator::ToColor(m_iterator.At(m_origin.x + point.x, m_origin.y + point.y));
    }
    // Writes the pixel at origin + point.
    void SetPixel(const Core::C2DPoint& point, const CColor& color) override
    {
        assert(Inside(point));
        m_iterator.At(m_origin.x + point.x, m_origin.y + point.y) = TIterator::FromColor(color);
    }

private:
    // Whether the point lies in the bitmap.
    bool Inside(const Core::C2DPoint& point) const
    {
        const int x = m_origin.x + point.x, y = m_origin.y + point.y;
        return x >= 0 && y >= 0 && x < m_iterator.m_width && y < m_iterator.m_height;
    }

    TIterator m_iterator;
    Core::C2DPoint m_origin;
};

} // namespace Graphics
} // namespace Morvik
