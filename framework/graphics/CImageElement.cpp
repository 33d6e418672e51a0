/*
 * Implements the base class of catalog elements together with its two concrete kinds. The base
 * takes over the picture and mask pointers and frees them when the element goes. Both kinds fetch
 * the picture through GetImage and hand it to the shared drawing functions, the normal kind as an
 * opaque copy and the alpha kind with its stored opacity. They dereference that pointer on each
 * draw, so an element must be built with a picture, while the mask may be null.
 */
#include "framework/graphics/CImageElement.h"

#include "framework/graphics/CAlphaImageElement.h"
#include "framework/graphics/CNormalImageElement.h"
#include "framework/graphics/ImageFunctions.h"

namespace Morvik {
namespace Graphics {

CImageElement::CImageElement(ISharedImage* image, ISharedBitmap* mask) : m_image(image), m_mask(mask)
{
}

CImageElement::~CImageElement()
{
}

CNormalImageElement::CNormalImageElement(ISharedImage* image, ISharedBitmap* mask) : CImageElement(image, mask)
{
}

void CNormalImageElement::Draw(IDrawSurface& surface, const Core::C2DPoint& destination)
{
    DrawImageAt(*GetImage(), surface, destination);
}

void CNormalImageElement::DrawPart(
    IDrawSurface& surface, const Core::C2DRectangle& source, const Core::C2DPoint& destination)
{
    DrawImagePart(*GetImage(), surface, source, destination);
}

void CNormalImageElement::DrawTiled(IDrawSurface& surface, const Core::C2DRectangle& area, const Core::C2DPoint& origin)
{
    // Tiling has one function for both kinds, so the opaque kind passes 255, the top of the
    // uint8_t range.
    DrawImageTiled(*GetImage(), surface, area, origin, 255);
}

bool CNormalImageElement::IsTransparent() const
{
    return false;
}

CAlphaImageElement::CAlphaImageElement(ISharedImage* image, ISharedBitmap* mask, uint8_t alpha)
    : CImageElement(image, mask), m_alpha(alpha)
{
}

void CAlphaImageElement::Draw(IDrawSurface& surface, const Core::C2DPoint& destination)
{
    DrawImageAtWithAlpha(*GetImage(), surface, destination, m_alpha);
}

void CAlphaImageElement::DrawPart(
    IDrawSurface& surface, const Core::C2DRectangle& source, const Core::C2DPoint& destination)
{
    DrawImagePartWithAlpha(*GetImage(), surface, source, destination, m_alpha);
}

void CAlphaImageElement::DrawTiled(IDrawSurface& surface, const Core::C2DRectangle& area, const Core::C2DPoint& origin)
{
    DrawImageTiled(*GetImage(), surface, area, origin, m_alpha);
}

bool CAlphaImageElement::IsTransparent() const
{
    // Follows the kind of element, not the value: an opacity of 255 still counts as transparent.
    return true;
}

} // namespace Graphics
} // namespace Morvik
