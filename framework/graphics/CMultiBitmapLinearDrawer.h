#pragma once

#include "framework/graphics/C2DGraphicsBase.h"
#include "framework/graphics/CDynamicImageCatalog.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// The track of sliders and linear meters: plain and selected pictures cut
// at a position between two margins.
class CMultiBitmapLinearDrawer : public Graphics::C2DGraphicsBase
{
public:
    // Empty catalogs, position 0, vertical, no margins.
    CMultiBitmapLinearDrawer();

    // Each stores its value and redraws when it changed.
    void SetPosition(float position);
    void SetImageIndex(int index);
    void SetReverse(bool reverse);
    void SetHorizontal(bool horizontal);
    void SetMarginBefore(int length);
    void SetMarginAfter(int length);
    // Same as SetReverse.
    void SetReversed(bool reverse) { SetReverse(reverse); }
    // The stored values.
    float GetPosition() const { return m_position; }
    int GetImageIndex() const { return m_imageIndex; }
    bool IsReverse() const { return m_reverse; }
    bool IsHorizontal() const { return m_horizontal; }
    int GetMarginBefore() const { return m_marginBefore; }
    int GetMarginAfter() const { return m_marginAfter; }
    // Sizes the drawer to the largest width and height over both catalogs.
    void SizeToLargestImage();
    // Paints the whole bar in four pieces.
    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* updateRegion) override;
    // The catalog under the point, split at the filled length.
    bool HitTest(const Core::C2DPoint& point) const override;
    // True when either catalog's picture is transparent.
    bool IsTransparent() const override;

    // The plain look, filled by the owner.
    Graphics::CDynamicImageCatalog m_plainCatalog;
    // The selected look, filled by the owner.
    Graphics::CDynamicImageCatalog m_selectedCatalog;

private:
    // One piece of the bar from the selected (or plain) catalog.
    void DrawPiece(Graphics::IDrawSurface& surface, bool selected, const Core::C2DRectangle& piece);
    // The filled length of n.
    int FilledLength(int n) const;

    float m_position;
    int m_imageIndex;
    bool m_reverse;
    bool m_horizontal;
    int m_marginBefore;
    int m_marginAfter;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
