#pragma once

#include "framework/graphics/C2DGraphicsBase.h"
#include "framework/graphics/CDynamicImageCatalog.h"

namespace Morvik {
namespace Graphics {

// One of several pictures, chosen by index.
class CMultiImageDrawer : public C2DGraphicsBase
{
public:
    // No slots, index 0.
    CMultiImageDrawer();

    // Stores the index and redraws when it changed.
    void SetImageIndex(int index);
    // The index.
    int GetImageIndex() const { return m_imageIndex; }
    // The largest width and height over the slots.
    Core::C2DSize GetMaxImageSize() const;
    // Sizes the drawer to GetMaxImageSize.
    void SizeToLargestImage();
    // Paints the chosen picture under the update rectangle.
    void Draw(IDrawSurface& surface, const ISimple2DRegion* updateRegion) override;
    // The chosen slot's hit test.
    bool HitTest(const Core::C2DPoint& point) const override;
    // The chosen slot's transparency.
    bool IsTransparent() const override;

    // The pictures, filled by the owner.
    CDynamicImageCatalog m_catalog;

private:
    int m_imageIndex;
};

} // namespace Graphics
} // namespace Morvik
