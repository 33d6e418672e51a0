#pragma once

#include <cstdint>
#include <memory>

#include "framework/foundation/core/C2DSize.h"
#include "framework/foundation/core/Limits.h"
#include "framework/graphics/IBitmap.h"

namespace Morvik {
namespace Graphics {

// A bitmap kept between paints: a buffered widget's drawing, a view's back
// buffer. Each holds its pixels for as long as it is kept, and a skin of many
// large ones asks for gigabytes: the kept bitmaps of the process hold at most
// kMaxHeldBytes together. One past that is not kept; its owner draws without it
// (a buffered widget as an unbuffered one, a view through a bitmap of that
// paint alone), and the first time after each skin load is reported on stderr.
class CKeptBitmap
{
public:
    // Bytes all kept bitmaps of the process hold.
    static constexpr int64_t kMaxHeldBytes = Limits::kKeptBitmapBytes;

    CKeptBitmap() = default;
    // Frees the bitmap.
    ~CKeptBitmap();
    CKeptBitmap(const CKeptBitmap&) = delete;
    CKeptBitmap& operator=(const CKeptBitmap&) = delete;

    // The kept bitmap of this size (32 bits a pixel, zeroed when new), made in place of one of another
    // size; null when the size is empty or the bitmap does not fit what all kept bitmaps may hold.
    // made tells whether it is new.
    IBitmap* Keep(const Core::C2DSize& size, bool& made);
    // The kept bitmap, or null.
    IBitmap* Get() const { return m_bitmap.get(); }
    // Frees the bitmap and gives its bytes back.
    void Reset();

    // Bytes all kept bitmaps of the process hold.
    static int64_t GetHeldBytes();

private:
    std::unique_ptr<IBitmap> m_bitmap;
};

} // namespace Graphics
} // namespace Morvik
