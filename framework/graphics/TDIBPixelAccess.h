#pragma once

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
        return TIterator::ToColor(m_iterator.At(m_origin.x + point.x, m_origin.y + point.y));
    }
    // Writes the pixel at origin + point.
    void SetPixel(const Core::C2DPoint& point, const CColor& color) override
    {
        m_iterator.At(m_origin.x + point.x, m_origin.y + point.y) = TIterator::FromColor(color);
    }

private:
    TIterator m_iterator;
    Core::C2DPoint m_origin;
};

} // namespace Graphics
} // namespace Morvik
