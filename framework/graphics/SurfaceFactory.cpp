/*
 * Matches a native context with the surface class that can draw on it. The pixel depth picks a
 * TDIBSurface instantiation, and a context without pixel memory ends up with CDrawSurface instead.
 * Each non-null result is a new object.
 */
#include "framework/graphics/SurfaceFactory.h"

#include "framework/graphics/BitmapContext.h"
#include "framework/graphics/TDIBSurface.h"

namespace Morvik {
namespace Graphics {

CBitmapSurface* CreateSoftwareSurface(NativeContextRef context)
{
    if (!HasBitmapContextData(context))
        return nullptr;
    switch (GetBitmapContextBitsPerPixel(context)) {
    case 8: return new TDIBSurface<CDIB8MonoIterator>(context);
    case 16: return new TDIBSurface<CDIB16BGRIterator>(context);
    case 24: return new TDIBSurface<CDIB24BGRIterator>(context);
    case 32: return new TDIBSurface<CDIB32BGRIterator>(context);
    default: return new CBitmapSurface(context);
    }
}

IAdaptedDrawSurface* CreateDrawSurface(NativeContextRef context)
{
    if (!context)
        return nullptr;
    // Null here means no pixel memory, so no surface has adopted the reference yet and the native
    // surface below can take it.
    if (CBitmapSurface* surface = CreateSoftwareSurface(context))
        return surface;
    return new CDrawSurface(context);
}

IAdaptedDrawSurface* CreateDrawSurfaceForContext(NativeContextRef context)
{
    return CreateDrawSurface(context);
}

} // namespace Graphics
} // namespace Morvik
