/*
 * Rasterises lines and points on the CPU, straight into a bitmap context's pixels. Each draw
 * override calls Refresh first, which turns the origin and the clip box into the device-space
 * bounds that the Raster methods share, so those methods must not run without it. The pen colour
 * is converted to the layout's pixel value once per draw call. Integer and float lines use the
 * same clipper, then part: integer lines store whole pixels from an error loop, while float lines
 * mostly blend pairs of pixels by coverage.
 */
#pragma once

#include <cmath>
#include <cstdlib>
#include <utility>

#include "framework/graphics/BitmapContext.h"
#include "framework/graphics/CBitmapSurface.h"
#include "framework/graphics/DIBIterators.h"

namespace Morvik {
namespace Graphics {

// A bitmap surface that draws integer lines and points hard-edged and float
// lines and points anti-aliased straight into the pixel memory of one layout.
template <class TIterator>
class TDIBSurface : public CBitmapSurface
{
public:
    typedef typename TIterator::Pixel Pixel;

    // Adopts one reference of the context; reads its pixel memory and size.
    explicit TDIBSurface(NativeContextRef context)
        : CBitmapSurface(context)
        , m_pixels(GetBitmapContextData(context), NativeContextGetWidth(context), NativeContextGetHeight(context))
    {
    }

    // Native colour, text colour and pen colour.
    void SetColor(const CColor& color) override
    {
        // The pen stays a CColor and is converted at each draw, so changing it touches no pixel
        // state.
        CDrawSurface::SetColor(color);
        m_pen = color;
    }
    // Pops the state; the pen colour follows the restored text colour.
    void RestoreState() override
    {
        // The base has to pop first, because GetTextColor must already return the restored colour.
        CDrawSurface::RestoreState();
        m_pen = GetTextColor();
    }
    // Clears the pixel pointer so nothing more is rasterised.
    NativeContextRef DetachNativeContext() override
    {
        // A null pointer makes Refresh return false, so later draws write nothing into memory that
        // this surface no longer holds a reference to.
        m_pixels.m_data = nullptr;
        return CBitmapSurface::DetachNativeContext();
    }

    // Hard-edged one-pixel line.
    void DrawLine(const Core::C2DPoint& from, const Core::C2DPoint& to) override
    {
        if (Refresh())
            RasterLine(from, to, TIterator::FromColor(m_pen));
    }
    // Hard-edged lines between consecutive points.
    void DrawPolyline(const Core::C2DPoint* points, int count) override
    {
        // One segment needs two points. Refresh comes last so that unusable arguments skip its
        // state queries.
        if (!points || count < 2 || !Refresh())
            return;
        const Pixel value = TIterator::FromColor(m_pen);
        for (int i = 0; i + 1 < count; ++i)
            RasterLine(points[i], points[i + 1], value);
    }
    // One pixel in the pen colour.
    void DrawPoint(const Core::C2DPoint& point) override
    {
        if (Refresh())
            RasterPoint(point, TIterator::FromColor(m_pen));
    }
    // Each point in the pen colour.
    void DrawPoints(const Core::C2DPoint* points, int count) override
    {
        if (!points || count < 1 || !Refresh())
            return;
        const Pixel value = TIterator::FromColor(m_pen);
        for (int i = 0; i < count; ++i)
            RasterPoint(points[i], value);
    }
    // Anti-aliased line blended into the pixels.
    void DrawLine(const Core::C2DFloatPoint& from, const Core::C2DFloatPoint& to) override
    {
        if (Refresh())
            RasterFloatLine(from, to, TIterator::FromColor(m_pen));
    }
    // Anti-aliased lines between consecutive points.
    void DrawPolyline(const Core::C2DFloatPoint* points, int count) override
    {
        if (!points || count < 2 || !Refresh())
            return;
        const Pixel value = TIterator::FromColor(m_pen);
        for (int i = 0; i + 1 < count; ++i)
            RasterFloatLine(points[i], points[i + 1], value);
    }
    // Anti-aliased point spread over four pixels.
    void DrawPoint(const Core::C2DFloatPoint& point) override
    {
        if (Refresh())
            RasterFloatPoint(point, TIterator::FromColor(m_pen));
    }
    // Each point anti-aliased.
    void DrawPoints(const Core::C2DFloatPoint* points, int count) override
    {
        if (!points || count < 1 || !Refresh())
            return;
        const Pixel value = TIterator::FromColor(m_pen);
        for (int i = 0; i < count; ++i)
            RasterFloatPoint(points[i], value);
    }

private:
    // One bit per side lets an end be outside two sides at once. Below means a larger y, since
    // rows count downwards.
    enum
    {
        kBelow = 1,
        kAbove = 2,
        kRight = 4,
        kLeft = 8
    };
    static constexpr int kOpacity = 255;

    // Reads origin and clip once per operation; false when detached.
    bool Refresh()
    {
        if (!m_pixels.m_data)
            return false;
        m_origin = GetOrigin();
        m_clip = GetClipBox();
        // The clip box arrives relative to the origin, and adding the origin puts it in bitmap
        // coordinates: origin 10 and clip x 5 give 15.
        m_clip.x += m_origin.x;
        m_clip.y += m_origin.y;
        // The clip never reaches past the pixels.
        m_clip = m_clip.Intersection(Core::C2DRectangle(0, 0, m_pixels.m_width, m_pixels.m_height));
        // These bounds are inclusive and name the last pixel, not the one after it: x 0 with width
        // 100 gives a right bound of 99. An empty clip makes them meaningless, and the false
        // result keeps callers from using them.
        m_left = static_cast<float>(m_clip.x);
        m_right = static_cast<float>(m_clip.x + m_clip.cx - 1);
        m_top = static_cast<float>(m_clip.y);
        m_bottom = static_cast<float>(m_clip.y + m_clip.cy - 1);
        return m_clip.cx > 0 && m_clip.cy > 0;
    }

    void RasterPoint(const Core::C2DPoint& point, Pixel value)
    {
        const int x = point.x + m_origin.x;
        const int y = point.y + m_origin.y;
        if (x >= m_clip.x && x < m_clip.x + m_clip.cx && y >= m_clip.y && y < m_clip.y + m_clip.cy)
            m_pixels.At(x, y) = value;
    }

    // Returns 0 for a point inside or on the bounds. With bounds 0 to 99 on both axes, (120, -5)
    // gives kRight | kAbove, which is 6.
    template <class T>
    static int Code(T x, T y, T left, T right, T top, T bottom)
    {
        int code = y > bottom ? kBelow : (y < top ? kAbove : 0);
        code |= x > right ? kRight : (x < left ? kLeft : 0);
        return code;
    }

    // Cohen-Sutherland against inclusive bounds; false when rejected.
    template <class T>
    static bool ClipSegment(T& x1, T& y1, T& x2, T& y2, T left, T right, T top, T bottom)
    {
        int code1 = Code(x1, y1, left, right, top, bottom);
        int code2 = Code(x2, y2, left, right, top, bottom);
        while (code1 || code2) {
            // Both ends lie beyond the same side, so no part of the segment can reach the bounds.
            if (code1 & code2)
                return false;
            const int code = code1 ? code1 : code2;
            const T dx = x2 - x1;
            const T dy = y2 - y1;
            T x, y;
            // Neither division meets a zero: this end is past a side that the other end is not
            // past, so the two differ on that axis. With right 99 and bottom 199, (0, 0) to (200,
            // 100) is cut at x 99, where the integer y is 99 * 100 / 200 = 49.
            if (code & (kBelow | kAbove)) {
                y = (code & kBelow) ? bottom : top;
                x = x1 + (y - y1) * dx / dy;
            } else {
                x = (code & kRight) ? right : left;
                y = y1 + (x - x1) * dy / dx;
            }
            // If code1 is 0, code holds the non-zero code2, so this comparison tells which end to
            // move. The moved end is coded again because it may still be outside another side.
            if (code == code1) {
                x1 = x;
                y1 = y;
                code1 = Code(x1, y1, left, right, top, bottom);
            } else {
                x2 = x;
                y2 = y;
                code2 = Code(x2, y2, left, right, top, bottom);
            }
        }
        return true;
    }

    void RasterLine(const Core::C2DPoint& from, const Core::C2DPoint& to, Pixel value)
    {
        // Clipping multiplies coordinate differences, and 64 bits hold products that would
        // overflow an int, such as 100000 * 100000.
        int64_t x1 = from.x + m_origin.x, y1 = from.y + m_origin.y;
        int64_t x2 = to.x + m_origin.x, y2 = to.y + m_origin.y;
        if (!ClipSegment<int64_t>(
                x1, y1, x2, y2, m_clip.x, m_clip.x + m_clip.cx - 1, m_clip.y, m_clip.y + m_clip.cy - 1))
            return;
        // The loop steps along the longer axis, which leaves no gaps. Equal lengths count as
        // x-major.
        const bool yMajor = std::llabs(x2 - x1) < std::llabs(y2 - y1);
        int64_t a1 = yMajor ? y1 : x1, b1 = yMajor ? x1 : y1;
        int64_t a2 = yMajor ? y2 : x2, b2 = yMajor ? x2 : y2;
        if (a1 > a2) {
            std::swap(a1, a2);
            std::swap(b1, b2);
        }
        const int64_t major = a2 - a1;
        const int64_t minor = std::llabs(b2 - b1);
        const int64_t step = b2 >= b1 ? 1 : -1;
        // Starting at half the length centres the steps. For (0, 0) to (4, 2) the error starts at
        // 2 and the rows drawn are 0, 0, 1, 1, 2. A line of zero length draws its one pixel. No
        // bounds test is needed in the loop, since both ends are already clipped and b stays
        // between them.
        int64_t error = major / 2;
        int64_t b = b1;
        for (int64_t a = a1; a <= a2; ++a) {
            if (yMajor)
                m_pixels.At(static_cast<int>(b), static_cast<int>(a)) = value;
            else
                m_pixels.At(static_cast<int>(a), static_cast<int>(b)) = value;
            error -= minor;
            if (error < 0) {
                error += major;
                b += step;
            }
        }
    }

    // Blends one pixel strictly inside the float bounds.
    void BlendInside(int x, int y, Pixel value, int weight)
    {
        const float fx = static_cast<float>(x);
        const float fy = static_cast<float>(y);
        // The comparisons are strict, so float points leave the outermost rows and columns of the
        // clip untouched: bounds 0 to 99 blend only 1 to 98.
        if (m_left < fx && fx < m_right && m_top < fy && fy < m_bottom)
            TIterator::Blend(m_pixels.At(x, y), value, weight);
    }

    void RasterFloatPoint(const Core::C2DFloatPoint& point, Pixel value)
    {
        const float x = point.x + static_cast<float>(m_origin.x);
        const float y = point.y + static_cast<float>(m_origin.y);
        // Written as a negated "inside" test so that NaN is rejected too. It also keeps far-off
        // values away from the integer conversions below.
        if (!(x > m_left - 2.0f && x < m_right + 2.0f && y > m_top - 2.0f && y < m_bottom + 2.0f))
            return;
        // The point (10.25, 20.5) splits into pixel (10, 20) and fractions 0.25 and 0.5. The
        // weights are then 95 and 31 on row 20 and the same on row 21; truncation lets their sum
        // fall short of 255.
        const int ix = static_cast<int>(std::floor(x));
        const int iy = static_cast<int>(std::floor(y));
        const float fx = x - static_cast<float>(ix);
        const float fy = y - static_cast<float>(iy);
        // Bilinear: the nearer the point lies to a pixel, the more weight it takes.
        BlendInside(ix, iy, value, static_cast<int>(kOpacity * (1.0f - fx) * (1.0f - fy)));
        BlendInside(ix + 1, iy, value, static_cast<int>(kOpacity * fx * (1.0f - fy)));
        BlendInside(ix, iy + 1, value, static_cast<int>(kOpacity * (1.0f - fx) * fy));
        BlendInside(ix + 1, iy + 1, value, static_cast<int>(kOpacity * fx * fy));
    }

    // Blends a pixel given as (major, minor) when its weight is not 0 and it
    // lies inside the clip.
    void Plot(bool steep, int major, int minor, Pixel value, int weight)
    {
        // Only the low eight bits count, so callers must stay within 0 to 255; 256 would turn into
        // 0 and draw nothing.
        weight &= 0xFF;
        if (weight == 0)
            return;
        const int x = steep ? minor : major;
        const int y = steep ? major : minor;
        if (x < m_clip.x || x >= m_clip.x + m_clip.cx || y < m_clip.y || y >= m_clip.y + m_clip.cy)
            return;
        TIterator::Blend(m_pixels.At(x, y), value, weight);
    }

    // Floor keeps negative values right as well: -0.25 gives 0.75.
    static float Frac(float v) { return v - std::floor(v); }

    void RasterFloatLine(const Core::C2DFloatPoint& from, const Core::C2DFloatPoint& to, Pixel value)
    {
        float x0 = from.x + static_cast<float>(m_origin.x), y0 = from.y + static_cast<float>(m_origin.y);
        float x1 = to.x + static_cast<float>(m_origin.x), y1 = to.y + static_cast<float>(m_origin.y);
        // NaN compares false with every bound, so the clipper would take it for an inside point
        // and it would reach the integer casts.
        if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1))
            return;
        if (!ClipSegment<float>(x0, y0, x1, y1, m_left, m_right, m_top, m_bottom))
            return;
        const bool steep = std::fabs(y1 - y0) > std::fabs(x1 - x0);
        // From here on x is the major axis and y the minor one, whatever the direction; Plot swaps
        // them back for steep lines.
        if (steep) {
            std::swap(x0, y0);
            std::swap(x1, y1);
        }
        if (x0 > x1) {
            std::swap(x0, x1);
            std::swap(y0, y1);
        }
        const float dx = x1 - x0;
        // As x is the longer axis, dx is 0 only when both ends coincide. Otherwise the slope lies
        // between -1 and 1.
        const float g = dx == 0.0f ? 0.0f : (y1 - y0) / dx;
        const float extent = std::fabs(y1 - y0);
        const float minorBound = steep ? m_right : m_bottom;

        // Adding a half and truncating rounds to the nearest pixel, because clipped coordinates
        // are not negative. The gap is the share of that pixel the line covers: a start at 2.25
        // gives pixel 2 and gap 0.25, so a level line on a row weighs 63 there.
        const int i0 = static_cast<int>(x0 + 0.5f);
        {
            const float yend = y0 + (static_cast<float>(i0) - x0) * g;
            const float gap = 1.0f - Frac(x0 + 0.5f);
            const int p = static_cast<int>(std::floor(yend));
            const float q = yend - static_cast<float>(p);
            Plot(steep, i0, p, value, static_cast<int>((1.0f - q) * gap * kOpacity));
            if (static_cast<float>(p + 1) <= minorBound)
                Plot(steep, i0, p + 1, value, static_cast<int>(q * gap * kOpacity));
        }
        const int i1 = static_cast<int>(x1 + 0.5f);
        {
            const float yend = y1 + (static_cast<float>(i1) - x1) * g;
            // The far end covers the opposite part of its pixel, so the fraction is used directly:
            // 6.25 gives pixel 6 and gap 0.75.
            const float gap = Frac(x1 + 0.5f);
            const int p = static_cast<int>(std::floor(yend));
            const float q = yend - static_cast<float>(p);
            Plot(steep, i1, p, value, static_cast<int>((1.0f - q) * gap * kOpacity));
            if (static_cast<float>(p + 1) <= minorBound)
                Plot(steep, i1, p + 1, value, static_cast<int>(q * gap * kOpacity));
        }
        // About one step of an 8-bit weight. A line whose minor coordinate changes by less is
        // drawn as level.
        const float tiny = 1.0f / 255.0f;
        if (extent >= tiny) {
            // The extra g moves the start to column i0 + 1, as the end pixels are already blended
            // and must not be drawn twice.
            float w = y0 + (static_cast<float>(i0) - x0) * g + g;
            for (int i = i0 + 1; i < i1; ++i, w += g) {
                const int p = static_cast<int>(std::floor(w));
                // The two pixels share the full 255: w 7.25 puts 63 on pixel 8 and 192 on pixel 7.
                const int b = static_cast<int>((w - static_cast<float>(p)) * kOpacity);
                if (static_cast<float>(p + 1) <= minorBound)
                    Plot(steep, i, p + 1, value, b);
                Plot(steep, i, p, value, kOpacity - b);
            }
            return;
        }
        const int n = static_cast<int>(std::floor(y0 + 0.5f));
        // A level line between two rows keeps one pair of weights throughout: y0 5.5 gives 127 to
        // row 6 and 128 to row 5.
        if (std::fabs(y0 - static_cast<float>(n)) >= tiny) {
            const int p = static_cast<int>(std::floor(y0));
            const int b = static_cast<int>(kOpacity * (y0 - static_cast<float>(p)));
            for (int i = i0 + 1; i < i1; ++i) {
                if (static_cast<float>(p + 1) <= minorBound)
                    Plot(steep, i, p + 1, value, b);
                Plot(steep, i, p, value, kOpacity - b);
            }
            return;
        }
        // A line on a pixel row: plain stores.
        for (int i = i0 + 1; i < i1; ++i) {
            const int x = steep ? n : i;
            const int y = steep ? i : n;
            if (x >= m_clip.x && x < m_clip.x + m_clip.cx && y >= m_clip.y && y < m_clip.y + m_clip.cy)
                m_pixels.At(x, y) = value;
        }
    }

    // Also holds the bitmap's size, which Refresh uses to limit the clip.
    TIterator m_pixels;
    // Keeps CColor's default value until SetColor or RestoreState runs.
    CColor m_pen;
    // The origin and all the bounds below belong to the current draw call; Refresh overwrites them
    // at the next.
    Core::C2DPoint m_origin;
    Core::C2DRectangle m_clip;
    float m_left = 0.0f;
    float m_right = 0.0f;
    float m_top = 0.0f;
    float m_bottom = 0.0f;
};

} // namespace Graphics
} // namespace Morvik
