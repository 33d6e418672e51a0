#pragma once

#include <cstdint>

#include "framework/foundation/core/CStepGrowthStrategy.h"
#include "framework/foundation/core/TDynamicVector.h"
#include "framework/graphics/CImageElement.h"

namespace Morvik {
namespace Graphics {

class IDrawSurface;

// An indexed list of slots, each empty or holding an image element.
class CImageCatalog
{
public:
    // count empty slots.
    explicit CImageCatalog(int count);
    // Deletes every element.
    virtual ~CImageCatalog();
    CImageCatalog(const CImageCatalog&) = delete;
    CImageCatalog& operator=(const CImageCatalog&) = delete;

    // The number of slots.
    int GetImagesCount() const;
    // Stores an opaque element with shares of the image and mask; ignored outside 0..count-1.
    void SetImage(int index, ISharedImage& image, ISharedBitmap* mask);
    // Stores a blended element with the opacity; ignored outside 0..count-1.
    void SetAlphaImage(int index, ISharedImage& image, ISharedBitmap* mask, uint8_t alpha);
    // The picture of the slot; null for an empty slot or an index outside.
    ISharedImage* GetImage(int index) const;
    // The picture's size; (0, 0) for an empty slot or an index outside.
    Core::C2DSize GetImageSize(int index) const;
    // The element's transparency; true for an empty slot or an index outside.
    bool IsTransparent(int index) const;
    // True when both slots hold the same native picture.
    bool IsSameImage(int index1, int index2) const;
    // Draws the source part of the slot's picture at the destination.
    void Draw(int index, IDrawSurface& surface, const Core::C2DRectangle& source, const Core::C2DPoint& destination);
    // Fills the area with copies of the slot's picture, one with its top-left corner at origin.
    void DrawTiled(int index, IDrawSurface& surface, const Core::C2DRectangle& area, const Core::C2DPoint& origin);
    // Whether point − offset hits the slot: through the mask's grey level
    // against the threshold, or the picture's rectangle without a mask.
    bool HitTest(int index, const Core::C2DPoint& point, float threshold, const Core::C2DPoint& offset) const;

protected:
    // The element of a slot, or null.
    CImageElement* GetElement(int index) const;
    // Replaces the element of a slot.
    void SetElement(int index, CImageElement* element);

    Core::TDynamicVector<CImageElement*, Core::CStepGrowthStrategy> m_slots;
};

// The largest width and the largest height over the catalog's slots, and at
// least those of atLeast.
Core::C2DSize GetLargestImageSize(const CImageCatalog& catalog, const Core::C2DSize& atLeast = Core::C2DSize());

} // namespace Graphics
} // namespace Morvik
