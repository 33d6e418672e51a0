#pragma once

#include <memory>

#include "framework/foundation/core/C2DSize.h"
#include "framework/graphics/CKeptBitmap.h"
#include "framework/graphics/ISharedImage.h"

namespace Morvik {
namespace Graphics {

class IDrawSurface;

// A picture scaled to a size, made once and kept as a kept bitmap, and shared by every drawer that shows the
// same picture at the same size: a strip of thumbnails of one large picture scales it once and holds one
// copy, and each frame pays only for the pixels the thumbnails cover. A copy whose scaling a frame skipped is
// scaled again the next time it is asked for; past what kept bitmaps may hold there is no copy, and its
// drawers scale the picture each time they draw. The copy is freed with its last drawer. The copies of all
// threads are found in one table, under a lock; a copy itself has no lock and nothing checks who draws it: the
// drawers of one picture and size share it, and are not to draw it on two threads at once.
class CScaledPicture
{
public:
    // The copy of picture at size, the one other drawers share when there is one; null for an empty size or
    // a picture without pixels.
    static std::shared_ptr<CScaledPicture> Of(const ISharedImage& picture, const Core::C2DSize& size);
    // Gives the copy's bytes back.
    ~CScaledPicture();
    CScaledPicture(const CScaledPicture&) = delete;
    CScaledPicture& operator=(const CScaledPicture&) = delete;

    // Whether this is the copy of that picture at that size.
    bool Shows(const ISharedImage& picture, const Core::C2DSize& size) const;
    // The copy, scaled now when it is not yet (the open frame paying for it); null when it is not kept or
    // the frame skipped the scaling. Once made it never changes.
    IBitmap* Get();
    // Whether the copy is kept (made or to be made).
    bool IsKept() const;

    // Draws the whole picture scaled to size at the surface's origin: what a copy holds, for a drawer without
    // one. False when the frame skipped it.
    static bool DrawScaled(IImage& picture, IDrawSurface& surface, const Core::C2DSize& size);

private:
    CScaledPicture(const ISharedImage& picture, const Core::C2DSize& size);

    const std::unique_ptr<ISharedImage> m_picture;
    const Core::C2DSize m_size;
    CKeptBitmap m_copy;
    bool m_made = false;
};

} // namespace Graphics
} // namespace Morvik
