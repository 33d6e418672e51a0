#pragma once

#include "framework/graphics/IAdaptedDrawSurface.h"

namespace Morvik {
namespace Graphics {

class CBitmapSurface;

// A surface that rasterises lines and points straight into the context's
// pixels (8, 16, 24 or 32 bits), or a plain bitmap surface for another
// depth; null when the context has no pixel memory. The surface adopts the
// caller's reference of the context.
CBitmapSurface* CreateSoftwareSurface(NativeContextRef context);
// The software surface when there is one, else a native-context surface;
// null for a null context. The surface adopts the caller's reference; a
// caller that only lends the context detaches it before deleting the surface.
IAdaptedDrawSurface* CreateDrawSurface(NativeContextRef context);
// The same as CreateDrawSurface.
IAdaptedDrawSurface* CreateDrawSurfaceForContext(NativeContextRef context);

} // namespace Graphics
} // namespace Morvik
