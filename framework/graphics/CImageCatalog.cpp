/*
 * Holds a fixed row of slots, each empty or owning one element that pairs a picture with an
 * optional mask, and draws or hit-tests them by index. Reads go through one bounds-checked lookup
 * that gives null for a bad index as well as for an empty slot, so callers need not tell the two
 * apart. Setters ignore a bad index and replace the slot's element. The dynamic variant at the end
 * adds resizing and relies on the same rule that an unused slot is null.
 */
#include "framework/graphics/CImageCatalog.h"

#include <algorithm>

#include "framework/graphics/CAlphaImageElement.h"
#include "framework/graphics/CDynamicImageCatalog.h"
#include "framework/graphics/CNormalImageElement.h"
#include "framework/graphics/ImageFunctions.h"

namespace Morvik {
namespace Graphics {

CImageCatalog::CImageCatalog(int count)
{
    m_slots.Resize(count > 0 ? count : 0, true);
    // Slots must start as null, because SetElement and the destructor delete whatever pointer they
    // find.
    for (int i = 0; i < m_slots.GetCount(); ++i)
        m_slots[i] = nullptr;
}

CImageCatalog::~CImageCatalog()
{
    for (int i = 0; i < m_slots.GetCount(); ++i)
        delete m_slots[i];
}

int CImageCatalog::GetImagesCount() const
{
    return m_slots.GetCount();
}

CImageElement* CImageCatalog::GetElement(int index) const
{
    return index >= 0 && index < m_slots.GetCount() ? m_slots[index] : nullptr;
}

void CImageCatalog::SetElement(int index, CImageElement* element)
{
    // The index is not checked here; callers must have done so. The old element is destroyed, so
    // pointers obtained from it end with this call.
    delete m_slots[index];
    m_slots[index] = element;
}

void CImageCatalog::SetImage(int index, ISharedImage& image, ISharedBitmap* mask)
{
    if (index < 0 || index >= m_slots.GetCount())
        return;
    // The new element takes its shares before SetElement deletes the old one, so image may be the
    // picture already in this slot.
    SetElement(index, new CNormalImageElement(image.CreateShare(), mask ? mask->CreateShare() : nullptr));
}

void CImageCatalog::SetAlphaImage(int index, ISharedImage& image, ISharedBitmap* mask, uint8_t alpha)
{
    if (index < 0 || index >= m_slots.GetCount())
        return;
    SetElement(index, new CAlphaImageElement(image.CreateShare(), mask ? mask->CreateShare() : nullptr, alpha));
}

ISharedImage* CImageCatalog::GetImage(int index) const
{
    CImageElement* element = GetElement(index);
    return element ? element->GetImage() : nullptr;
}

Core::C2DSize CImageCatalog::GetImageSize(int index) const
{
    ISharedImage* image = GetImage(index);
    return image ? image->GetSize() : Core::C2DSize();
}

bool CImageCatalog::IsTransparent(int index) const
{
    CImageElement* element = GetElement(index);
    // An empty slot or a bad index counts as transparent, as nothing would be drawn for it.
    return element ? element->IsTransparent() : true;
}

bool CImageCatalog::IsSameImage(int index1, int index2) const
{
    ISharedImage* a = GetImage(index1);
    ISharedImage* b = GetImage(index2);
    // Handles are compared, not pixels: two shares of one native image are the same. An empty slot
    // equals nothing, not even itself.
    return a && b && a->GetNativeHandle() == b->GetNativeHandle();
}

void CImageCatalog::Draw(
    int index, IDrawSurface& surface, const Core::C2DRectangle& source, const Core::C2DPoint& destination)
{
    if (CImageElement* element = GetElement(index))
        element->DrawPart(surface, source, destination);
}

void CImageCatalog::DrawTiled(
    int index, IDrawSurface& surface, const Core::C2DRectangle& area, const Core::C2DPoint& origin)
{
    if (CImageElement* element = GetElement(index))
        element->DrawTiled(surface, area, origin);
}

bool CImageCatalog::HitTest(int index, const Core::C2DPoint& point, float threshold, const Core::C2DPoint& offset) const
{
    CImageElement* element = GetElement(index);
    if (!element)
        return false;
    // From here on the point is relative to the picture's top left corner.
    const Core::C2DPoint p(point.x - offset.x, point.y - offset.y);
    if (ISharedBitmap* mask = element->GetMask()) {
        const Core::C2DSize size = mask->GetSize();
        if (p.x < 0 || p.y < 0 || p.x >= size.cx || p.y >= size.cy)
            return false;
        const CColor c = GetBitmapPixel(*mask, p);
        // Green weighs double: for (100, 200, 50) the sum is 550 and the level 137, about 0.54,
        // which hits at a threshold of 0.5. The comparison is strict, so a threshold of 0 still
        // needs a level of at least 1.
        const uint8_t level = static_cast<uint8_t>((c.r + 2 * c.g + c.b) >> 2);
        return static_cast<float>(level) * (1.0f / 255.0f) > threshold;
    }
    // Without a mask the whole rectangle hits and the threshold plays no part. Right and bottom
    // edges are outside: a width of 10 takes x from 0 to 9.
    const Core::C2DSize size = element->GetImage()->GetSize();
    return p.x >= 0 && p.y >= 0 && p.x < size.cx && p.y < size.cy;
}

Core::C2DSize GetLargestImageSize(const CImageCatalog& catalog, const Core::C2DSize& atLeast)
{
    Core::C2DSize largest = atLeast;
    for (int i = 0; i < catalog.GetImagesCount(); ++i) {
        const Core::C2DSize size = catalog.GetImageSize(i);
        // Width and height are maximised separately, so 10x40 and 30x20 give 30x40, a size that no
        // single image need have.
        largest.cx = std::max(largest.cx, size.cx);
        largest.cy = std::max(largest.cy, size.cy);
    }
    return largest;
}

CDynamicImageCatalog::CDynamicImageCatalog(int count) : CImageCatalog(count)
{
}

void CDynamicImageCatalog::SetImagesCount(int count)
{
    if (count < 0)
        count = 0;
    const int old = m_slots.GetCount();
    // The slots hold plain pointers, so elements past the new end are deleted before the array
    // shrinks: going from 5 to 3 deletes 3 and 4.
    for (int i = count; i < old; ++i) {
        delete m_slots[i];
        m_slots[i] = nullptr;
    }
    m_slots.Resize(count, true);
    // Runs only when growing, and sets the added slots to null so that later deletes and lookups
    // find them empty.
    for (int i = old; i < count; ++i)
        m_slots[i] = nullptr;
}

} // namespace Graphics
} // namespace Morvik
