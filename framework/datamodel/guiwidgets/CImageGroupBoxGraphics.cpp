/*
 * Lays out, paints and hit-tests nine image drawers as one frame. SetSize reads the natural size
 * of each image and stores a position and a size per part; Draw and HitTest then work from those
 * stored rectangles. The image setters leave the rectangles alone, so SetSize has to run after the
 * images are in place. Transparency is worked out afresh from the images on each call.
 */
#include "framework/datamodel/guiwidgets/CImageGroupBoxGraphics.h"

#include "framework/graphics/CSimple2DRegion.h"
#include "framework/graphics/IDrawSurface.h"

#include <algorithm>
#include <memory>

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

namespace {

const int kNormalMode = 0;
const int kTiledMode = 1;

// The parts of each row and each column of the frame.
const int kLines[6][3] = {
    {kTopLeft, kTop, kTopRight},
    {kLeft, kCenter, kRight},
    {kBottomLeft, kBottom, kBottomRight},
    {kTopLeft, kLeft, kBottomLeft},
    {kTop, kCenter, kBottom},
    {kTopRight, kRight, kBottomRight},
};

} // namespace

CImageGroupBoxGraphics::CImageGroupBoxGraphics()
{
    // Both loops lean on the order of the enum: the corners are 0 to 3, the edges and the centre 4
    // to 8.
    for (int part = kTop; part < kGroupBoxPartsCount; ++part)
        m_parts[part].drawer.SetDrawMode(kTiledMode);
    for (int part = kTopLeft; part <= kBottomRight; ++part)
        m_parts[part].drawer.SetDrawMode(kNormalMode);
}

void CImageGroupBoxGraphics::SetPartImage(int part, Graphics::ISharedImage& image, Graphics::ISharedBitmap* mask)
{
    // An index outside 0 to 8 is dropped without a redraw.
    if (!IsValidPart(part))
        return;
    m_parts[part].drawer.SetImage(image, mask);
    Redraw();
}

void CImageGroupBoxGraphics::SetPartAlphaImage(
    int part, Graphics::ISharedImage& image, Graphics::ISharedBitmap* mask, int alpha)
{
    if (!IsValidPart(part))
        return;
    // The clamp has to come before the cast, which keeps only the low eight bits: 300 would become
    // 44 instead of 255, and -1 would become 255 instead of 0.
    m_parts[part].drawer.SetAlphaImage(image, mask, static_cast<uint8_t>(std::max(0, std::min(alpha, 255))));
    Redraw();
}

void CImageGroupBoxGraphics::SetSize(const Core::C2DSize& size)
{
    // m_size is read below, so the base has to take the new size first.
    C2DGraphicsBase::SetSize(size);
    Core::C2DSize natural[kGroupBoxPartsCount];
    for (int part = 0; part < kGroupBoxPartsCount; ++part)
        natural[part] = m_parts[part].drawer.GetImageSize();
    const int w = m_size.cx;
    const int h = m_size.cy;
    // Listed in enum order. Parts on the right and bottom are set back from the far edge by their
    // own size: with w = 100 and a top right image 10 wide, that corner sits at x = 90. In a frame
    // smaller than its corners the positions turn negative and parts overlap.
    const Core::C2DPoint positions[kGroupBoxPartsCount] = {
        {0, 0},
        {w - natural[kTopRight].cx, 0},
        {0, h - natural[kBottomLeft].cy},
        {w - natural[kBottomRight].cx, h - natural[kBottomRight].cy},
        {natural[kTopLeft].cx, 0},
        {0, natural[kTopLeft].cy},
        {w - natural[kRight].cx, natural[kTopRight].cy},
        {natural[kBottomLeft].cx, h - natural[kBottom].cy},
        {natural[kLeft].cx, natural[kTop].cy},
    };
    Core::C2DSize sizes[kGroupBoxPartsCount];
    std::copy(natural, natural + kGroupBoxPartsCount, sizes);
    // An edge gets the length its two corners leave and keeps its natural thickness; the centre
    // gets what the edges leave both ways. With corners 10 and 15 wide, w = 100 gives a top edge
    // of 75, and w = 20 gives 0 instead of -5.
    sizes[kTop].cx = std::max(0, w - natural[kTopLeft].cx - natural[kTopRight].cx);
    sizes[kBottom].cx = std::max(0, w - natural[kBottomLeft].cx - natural[kBottomRight].cx);
    sizes[kLeft].cy = std::max(0, h - natural[kTopLeft].cy - natural[kBottomLeft].cy);
    sizes[kRight].cy = std::max(0, h - natural[kTopRight].cy - natural[kBottomRight].cy);
    sizes[kCenter].cx = std::max(0, w - natural[kLeft].cx - natural[kRight].cx);
    sizes[kCenter].cy = std::max(0, h - natural[kTop].cy - natural[kBottom].cy);
    for (int part = 0; part < kGroupBoxPartsCount; ++part) {
        m_parts[part].position = positions[part];
        m_parts[part].size = sizes[part];
        m_parts[part].drawer.SetSize(sizes[part]);
    }
}

void CImageGroupBoxGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* updateRegion)
{
    for (SPart& part : m_parts) {
        // Each part needs its own copy, because Intersect and Offset change the region in place
        // and the next part starts again from the frame's coordinates. Without an update region
        // the whole frame is the clip.
        std::unique_ptr<Graphics::ISimple2DRegion> clip(updateRegion
                ? updateRegion->Clone()
                : new Graphics::CSimple2DRegion(Core::C2DRectangle(0, 0, m_size.cx, m_size.cy)));
        clip->Intersect(Core::C2DRectangle(part.position.x, part.position.y, part.size.cx, part.size.cy));
        if (clip->IsEmpty())
            continue;
        // The clip moves against the part's position while the surface moves with it, so the
        // drawer sees its own coordinates. For a part at x = 90, a clip starting at 92 becomes one
        // starting at 2.
        clip->Offset(Core::C2DPoint(-part.position.x, -part.position.y));
        surface.Translate(part.position);
        part.drawer.Draw(surface, clip.get());
        // Takes the shift back; otherwise the offsets would add up from part to part and stay on
        // the surface after the call.
        surface.Translate(Core::C2DPoint(-part.position.x, -part.position.y));
    }
}

bool CImageGroupBoxGraphics::HitTest(const Core::C2DPoint& point) const
{
    for (const SPart& part : m_parts) {
        const int x = point.x - part.position.x;
        const int y = point.y - part.position.y;
        // The bounds are half-open, so a part 10 wide takes x from 0 to 9. The image is asked only
        // about points inside its rectangle.
        if (x >= 0 && y >= 0 && x < part.size.cx && y < part.size.cy && part.drawer.HitTest(Core::C2DPoint(x, y)))
            return true;
    }
    return false;
}

bool CImageGroupBoxGraphics::IsTransparent() const
{
    for (const SPart& part : m_parts)
        if (part.drawer.IsTransparent())
            return true;
    // Parts that are all opaque can still leave gaps, which only the check of the layout finds.
    return HasHoles();
}

// The index is not checked here; the callers pass values from 0 to 8 only.
bool CImageGroupBoxGraphics::IsMissing(int part) const
{
    const Core::C2DSize size = m_parts[part].drawer.GetImageSize();
    return size.cx == 0 || size.cy == 0;
}

bool CImageGroupBoxGraphics::HasHoles() const
{
    int missing = 0;
    for (int part = 0; part < kGroupBoxPartsCount; ++part)
        missing += IsMissing(part) ? 1 : 0;
    if (missing == kGroupBoxPartsCount)
        return true;
    // A centre on its own covers everything: with no edges to subtract, SetSize gives it the full
    // w by h at (0, 0).
    if (missing == kGroupBoxPartsCount - 1 && !IsMissing(kCenter))
        return false;
    // A line passes when its three parts are all present or all missing. As rows and columns
    // cross, only a frame with all nine images gets through: without the bottom row, for instance,
    // the left column is already mixed.
    for (const auto& line : kLines) {
        const bool first = IsMissing(line[0]);
        if (IsMissing(line[1]) != first || IsMissing(line[2]) != first)
            return true;
    }
    return false;
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
