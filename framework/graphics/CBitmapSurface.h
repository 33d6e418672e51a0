#pragma once

#include <memory>

#include "framework/graphics/CDrawSurface.h"

namespace Morvik {
namespace Graphics {

// A native-context surface that knows the bitmap it draws into.
class CBitmapSurface : public CDrawSurface
{
public:
    // Adopts one reference of the bitmap context.
    explicit CBitmapSurface(NativeContextRef context);
    // Detaches the bitmap view from the context before the context goes.
    ~CBitmapSurface() override;

    // The sum of the Translate calls in top-left, y-down coordinates.
    Core::C2DPoint GetOrigin() override;
    // The bitmap drawn into.
    IBitmap* GetBitmap() override;
    // The bitmap drawn into.
    const IBitmap* GetBitmap() const override;
    // Returns the context; the bitmap view lets go of it too.
    NativeContextRef DetachNativeContext() override;

private:
    std::unique_ptr<CBitmapAdapter> m_bitmap;
};

} // namespace Graphics
} // namespace Morvik
