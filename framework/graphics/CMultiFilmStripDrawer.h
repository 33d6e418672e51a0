#pragma once

#include <cstdint>

#include "framework/graphics/C2DGraphicsBase.h"
#include "framework/graphics/CDynamicImageCatalog.h"

namespace Morvik {
namespace Graphics {

// One frame of one of several film strips.
class CMultiFilmStripDrawer : public C2DGraphicsBase
{
public:
    // No strips, one frame, vertical, indices 0.
    CMultiFilmStripDrawer();

    // Chooses the strip; redraws only when the picture differs.
    void SetImageIndex(int strip);
    // The strip index.
    int GetImageIndex() const { return m_stripIndex; }
    // Stores the frame and redraws when it changed.
    void SetFrameIndex(int frame);
    // The frame index.
    int GetFrameIndex() const { return m_frameIndex; }
    // The largest width and height over the strips.
    Core::C2DSize GetMaxImageSize() const;
    // Sizes the drawer to one frame of the largest strip.
    void SizeToLargestFrame();
    // The offset of the current frame in the current strip.
    Core::C2DPoint GetFrameOffset() const;
    // Paints the current frame under the update rectangle.
    void Draw(IDrawSurface& surface, const ISimple2DRegion* updateRegion) override;
    // The strip's hit test at the frame.
    bool HitTest(const Core::C2DPoint& point) const override;
    // The strip's transparency.
    bool IsTransparent() const override;

    // One slot per strip, filled by the owner.
    CDynamicImageCatalog m_catalog;
    // Frames in every strip; values below 1 count as 1.
    int m_framesCount;
    // Non-zero when frames are stacked top to bottom, zero when side by side.
    int32_t m_vertical;

private:
    // The frames count brought to at least 1.
    int GetFramesCount() const;

    int m_stripIndex;
    int m_frameIndex;
};

} // namespace Graphics
} // namespace Morvik
