/*
 * Draws a bar by cutting unscaled pieces out of two catalogs, plain and selected, at the same
 * image index. The setters store a value and ask for a redraw only on a change. Draw takes the
 * margins off the drawer's length, splits the rest with FilledLength and hands four pieces to
 * DrawPiece, which picks the catalog.
 */
#include "framework/graphics/CMultiBitmapLinearDrawer.h"

#include <algorithm>

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

namespace {

template <class T>
bool Change(T& field, T value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace

CMultiBitmapLinearDrawer::CMultiBitmapLinearDrawer()
    : m_position(0.0f), m_imageIndex(0), m_reverse(false), m_horizontal(false), m_marginBefore(0), m_marginAfter(0)
{
}

// Does not use Change, because NaN never equals itself and would be stored and redrawn on every
// call. Here a NaN is dropped and the former position stays.
void CMultiBitmapLinearDrawer::SetPosition(float position)
{
    // Unordered comparisons (NaN on either side) count as equal.
    if (!(position < m_position || position > m_position))
        return;
    m_position = position;
    Redraw();
}

void CMultiBitmapLinearDrawer::SetImageIndex(int index)
{
    if (Change(m_imageIndex, index))
        Redraw();
}

void CMultiBitmapLinearDrawer::SetReverse(bool reverse)
{
    if (Change(m_reverse, reverse))
        Redraw();
}

void CMultiBitmapLinearDrawer::SetHorizontal(bool horizontal)
{
    if (Change(m_horizontal, horizontal))
        Redraw();
}

void CMultiBitmapLinearDrawer::SetMarginBefore(int length)
{
    if (Change(m_marginBefore, length))
        Redraw();
}

void CMultiBitmapLinearDrawer::SetMarginAfter(int length)
{
    if (Change(m_marginAfter, length))
        Redraw();
}

void CMultiBitmapLinearDrawer::SizeToLargestImage()
{
    // The plain catalog's result is the lower bound for the selected one: 20x100 and 24x90 give
    // 24x100.
    SetSize(Graphics::GetLargestImageSize(m_selectedCatalog, Graphics::GetLargestImageSize(m_plainCatalog)));
}

int CMultiBitmapLinearDrawer::FilledLength(int n) const
{
    const float product = static_cast<float>(n) * m_position;
    // Adding 0.5 before the truncating cast rounds halves up: n = 101 at position 0.5 gives 50.5,
    // then 51.
    return static_cast<int>(static_cast<double>(product) + 0.5);
}

void CMultiBitmapLinearDrawer::DrawPiece(
    Graphics::IDrawSurface& surface, bool selected, const Core::C2DRectangle& piece)
{
    // Reverse swaps the two looks for all four pieces, margins included.
    Graphics::CDynamicImageCatalog& catalog = (selected != m_reverse) ? m_selectedCatalog : m_plainCatalog;
    // Source and destination share the piece's corner, so the pieces join as if the picture had
    // been copied whole.
    catalog.Draw(m_imageIndex, surface, piece, Core::C2DPoint(piece.x, piece.y));
}

void CMultiBitmapLinearDrawer::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion*)
{
    const Core::C2DSize size = GetSize();
    const int L = m_horizontal ? size.cx : size.cy;
    const int b = m_marginBefore, a = m_marginAfter;
    const int n = L - b - a;
    const int f = FilledLength(n);
    // Taken as the remainder instead of being rounded itself, so f + u is exactly n and no gap or
    // overlap appears. Length 200 with margins 10 and 20 leaves n = 170; position 0.5 gives f = 85
    // and u = 85.
    const int u = n - f;
    // The margin before the track turns selected as soon as the position leaves 0, the one after
    // it only at exactly 1.
    const bool started = m_position != 0.0f;
    const bool full = m_position == 1.0f;
    if (m_horizontal) {
        DrawPiece(surface, started, Core::C2DRectangle(0, 0, b, size.cy));
        DrawPiece(surface, true, Core::C2DRectangle(b, 0, f, size.cy));
        DrawPiece(surface, false, Core::C2DRectangle(b + f, 0, u, size.cy));
        DrawPiece(surface, full, Core::C2DRectangle(size.cx - a, 0, a, size.cy));
    } else {
        // A vertical bar fills upwards, so the order is turned round: with the numbers above, the
        // pieces start at 0, 20, 105 and 190.
        DrawPiece(surface, full, Core::C2DRectangle(0, 0, size.cx, a));
        DrawPiece(surface, false, Core::C2DRectangle(0, a, size.cx, u));
        DrawPiece(surface, true, Core::C2DRectangle(0, a + u, size.cx, f));
        DrawPiece(surface, started, Core::C2DRectangle(0, size.cy - b, size.cx, b));
    }
}

bool CMultiBitmapLinearDrawer::HitTest(const Core::C2DPoint& point) const
{
    const Core::C2DSize picture = m_plainCatalog.GetImageSize(m_imageIndex);
    const int t = FilledLength(m_horizontal ? picture.cx : picture.cy);
    const Graphics::CDynamicImageCatalog* catalog;
    if (m_horizontal) {
        catalog = point.x < t ? &m_selectedCatalog : &m_plainCatalog;
    } else {
        // The fill lies at the bottom of a vertical bar, as drawn.
        catalog = point.y >= picture.cy - t ? &m_selectedCatalog : &m_plainCatalog;
    }
    return catalog->HitTest(m_imageIndex, point, 0.2f, Core::C2DPoint());
}

bool CMultiBitmapLinearDrawer::IsTransparent() const
{
    // Both catalogs can show in one bar, so one blended picture or one empty slot is enough.
    if (m_plainCatalog.IsTransparent(m_imageIndex))
        return true;
    return m_selectedCatalog.IsTransparent(m_imageIndex);
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
