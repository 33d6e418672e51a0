#pragma once

#include "framework/foundation/core/C2DPoint.h"
#include "framework/foundation/core/C2DSize.h"
#include "framework/graphics/C2DGraphicsBase.h"
#include "framework/graphics/CImageGraphics.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// The nine parts of a group box frame.
enum EGroupBoxPart
{
    kTopLeft = 0,
    kTopRight = 1,
    kBottomLeft = 2,
    kBottomRight = 3,
    kTop = 4,
    kLeft = 5,
    kRight = 6,
    kBottom = 7,
    kCenter = 8,
    kGroupBoxPartsCount = 9,
};

// A frame of any size from nine images: corners drawn once, edges and centre
// tiled between them; nothing is stretched.
class CImageGroupBoxGraphics : public Graphics::C2DGraphicsBase
{
public:
    // Nine empty parts, size 0.
    CImageGroupBoxGraphics();

    // Sets a part's opaque image and redraws; the layout waits for the next SetSize.
    void SetPartImage(int part, Graphics::ISharedImage& image, Graphics::ISharedBitmap* mask);
    // Sets a part's alpha-blended image and redraws.
    void SetPartAlphaImage(int part, Graphics::ISharedImage& image, Graphics::ISharedBitmap* mask, int alpha);
    // Stores the size and places the parts.
    void SetSize(const Core::C2DSize& size) override;
    // The parts under the update region, in index order.
    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* updateRegion) override;
    // Whether a part's image takes the point.
    bool HitTest(const Core::C2DPoint& point) const override;
    // True with an empty or blended part, or holes between the parts.
    bool IsTransparent() const override;
    // Where a part sits.
    Core::C2DPoint GetPartPosition(int part) const { return m_parts[part].position; }
    // A part's size.
    Core::C2DSize GetPartSize(int part) const { return m_parts[part].size; }

private:
    struct SPart
    {
        Graphics::CImageGraphics drawer;
        Core::C2DPoint position;
        Core::C2DSize size;
    };

    bool IsValidPart(int part) const { return part >= 0 && part < kGroupBoxPartsCount; }
    bool IsMissing(int part) const;
    bool HasHoles() const;

    SPart m_parts[kGroupBoxPartsCount];
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
