#pragma once

#include "framework/graphics/IDrawSurface.h"

namespace Morvik {
namespace Graphics {

// A surface whose native context can be taken back.
class IAdaptedDrawSurface : public virtual IDrawSurface
{
public:
    // Returns the context without releasing it; the surface then has none.
    virtual NativeContextRef DetachNativeContext() = 0;
};

} // namespace Graphics
} // namespace Morvik
