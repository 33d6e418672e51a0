#pragma once

#include "framework/graphics/IAdaptedDrawSurface.h"

namespace Morvik {
namespace Graphics {

class CBitmapSurface;

// A surface that rasterises lines and points straight into the context's
// pixels (8, 16, 24 or 32 bits), or a plain bitmap surface for another
// depth. The surface adopts the caller's reference of the context; null
// (the caller keeps its reference) when the context has no pixel memory.
CBitmapSurface* CreateSoftwareSurface(NativeContextRef context);
// The software surface when there is one, else a native-context surface;
// null for a null context. The surface adopts the caller's reference; a
// caller that only lends the context detaches it before deleting the surface.
IAdaptedDrawSurface* CreateDrawSurface(NativeContextRef context);
// The same as CreateDrawSurface.
IAdaptedDrawSurface* CreateDrawSurfaceForContext(NativeContextRef context);

} // namespace Graphics
} // namespace Morvik
