#pragma once

#include <cstdint>
#include <initializer_list>

#include "framework/graphics/CColor.h"

namespace Morvik {
namespace Graphics {

// The pixel layouts of bitmap memory. Each knows its row stride, how to
// read and write a colour and how to blend one in with a weight 0..255.

// One grey byte per pixel; rows padded to 4 bytes.
class CDIB8MonoIterator
{
public:
    typedef uint8_t Pixel;
    // Row length in bytes for a width.
    static int Stride(int width) { return ((8 * width + 31) & ~31) >> 3; }
    // The stored value of an opaque colour.
    static Pixel FromColor(const CColor& c) { return static_cast<Pixel>((c.r + 2 * c.g + c.b) >> 2); }
    // The colour of a stored value.
    static CColor ToColor(Pixel p) { return CColor(p, p, p); }
    // Blends the source value into the destination with the weight.
    static void Blend(Pixel& d, Pixel s, int a) { d = static_cast<Pixel>(d + (((s - d) * a) >> 8)); }

    CDIB8MonoIterator(uint8_t* data = nullptr, int width = 0, int height = 0)
        : m_data(data), m_width(width), m_height(height), m_stride(Stride(width))
    {
    }
    // The pixel at (x, y).
    Pixel& At(int x, int y) const { return m_data[y * m_stride + x]; }

    uint8_t* m_data;
    int m_width;
    int m_height;
    int m_stride;
};

// 16-bit x1R5G5B5 words; rows of an even number of pixels.
class CDIB16BGRIterator
{
public:
    typedef uint16_t Pixel;
    // Row length in pixels for a width.
    static int Stride(int width) { return width + (width & 1); }
    // The stored value of an opaque colour.
    static Pixel FromColor(const CColor& c)
    {
        return static_cast<Pixel>(((c.r >> 3) << 10) | ((c.g >> 3) << 5) | (c.b >> 3));
    }
    // The colour of a stored value, each 5-bit field brought to 0..255 (v·255/31).
    static CColor ToColor(Pixel p)
    {
        return CColor(Expand((p & 0x7C00) >> 10), Expand((p & 0x3E0) >> 5), Expand(p & 0x1F));
    }
    // Blends field by field, each field kept in place.
    static void Blend(Pixel& d, Pixel s, int a)
    {
        int result = 0;
        for (int mask : {0x7C00, 0x3E0, 0x1F}) {
            int dc = d & mask;
            int sc = s & mask;
            result |= (dc + (((sc - dc) * a) >> 8)) & mask;
        }
        d = static_cast<Pixel>(result);
    }

    CDIB16BGRIterator(uint8_t* data = nullptr, int width = 0, int height = 0)
        : m_data(reinterpret_cast<uint16_t*>(data)), m_width(width), m_height(height), m_stride(Stride(width))
    {
    }
    // The pixel at (x, y).
    Pixel& At(int x, int y) const { return m_data[y * m_stride + x]; }

    uint16_t* m_data;
    int m_width;
    int m_height;
    int m_stride;

private:
    static uint8_t Expand(int v) { return static_cast<uint8_t>((v * 255 + 15) / 31); }
};

// Bytes B, G, R; rows padded to 4 bytes.
class CDIB24BGRIterator
{
public:
    // A pixel as its three bytes.
    struct Pixel
    {
        uint8_t b, g, r;
    };
    // Row length in bytes for a width.
    static int Stride(int width) { return ((24 * width + 31) & ~31) >> 3; }
    // The stored value of an opaque colour.
    static Pixel FromColor(const CColor& c) { return Pixel{c.b, c.g, c.r}; }
    // The colour of a stored value.
    static CColor ToColor(const Pixel& p) { return CColor(p.r, p.g, p.b); }
    // Blends byte by byte.
    static void Blend(Pixel& d, const Pixel& s, int a)
    {
        d.b = static_cast<uint8_t>(d.b + (((s.b - d.b) * a) >> 8));
        d.g = static_cast<uint8_t>(d.g + (((s.g - d.g) * a) >> 8));
        d.r = static_cast<uint8_t>(d.r + (((s.r - d.r) * a) >> 8));
    }

    CDIB24BGRIterator(uint8_t* data = nullptr, int width = 0, int height = 0)
        : m_data(data), m_width(width), m_height(height), m_stride(Stride(width))
    {
    }
    // The pixel at (x, y).
    Pixel& At(int x, int y) const { return *reinterpret_cast<Pixel*>(m_data + y * m_stride + 3 * x); }

    uint8_t* m_data;
    int m_width;
    int m_height;
    int m_stride;
};

// 32-bit words 0xAARRGGBB; rows of width pixels.
class CDIB32BGRIterator
{
public:
    typedef uint32_t Pixel;
    // Row length in pixels for a width.
    static int Stride(int width) { return width; }
    // The stored value of an opaque colour (alpha 255).
    static Pixel FromColor(const CColor& c)
    {
        return (255u << 24) | (static_cast<Pixel>(c.r) << 16) | (static_cast<Pixel>(c.g) << 8) | c.b;
    }
    // The colour of a stored value; alpha is ignored.
    static CColor ToColor(Pixel p)
    {
        return CColor(static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p));
    }
    // Blends r, g and b; the alpha byte becomes 255.
    static void Blend(Pixel& d, Pixel s, int a)
    {
        Pixel result = 255u << 24;
        for (int shift : {0, 8, 16}) {
            int dc = (d >> shift) & 0xFF;
            int sc = (s >> shift) & 0xFF;
            result |= static_cast<Pixel>((dc + (((sc - dc) * a) >> 8)) & 0xFF) << shift;
        }
        d = result;
    }

    CDIB32BGRIterator(uint8_t* data = nullptr, int width = 0, int height = 0)
        : m_data(reinterpret_cast<uint32_t*>(data)), m_width(width), m_height(height), m_stride(width)
    {
    }
    // The pixel at (x, y).
    Pixel& At(int x, int y) const { return m_data[y * m_stride + x]; }

    uint32_t* m_data;
    int m_width;
    int m_height;
    int m_stride;
};

} // namespace Graphics
} // namespace Morvik
