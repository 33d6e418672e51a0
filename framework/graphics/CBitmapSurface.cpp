/*
 * Pairs a drawing surface with a bitmap view of the same context. The two share a single
 * reference, so the view must let go before the surface releases or returns the context.
 */
#include "framework/graphics/CBitmapSurface.h"

#include "framework/graphics/CBitmapAdapter.h"

#include <cmath>

namespace Morvik {
namespace Graphics {

CBitmapSurface::CBitmapSurface(NativeContextRef context) : CDrawSurface(context), m_bitmap(new CBitmapAdapter(context))
{
}

CBitmapSurface::~CBitmapSurface()
{
    m_bitmap->DetachNativeContext();
}

Core::C2DPoint CBitmapSurface::GetOrigin()
{
    // In a flipped context ty starts at the height: 100 rows translated down by 10 give ty 90, and
    // 100 - 90 = 10.
    const NativeAffine ctm = NativeContextGetCTM(GetNativeHandle());
    // Rounded down, not toward zero: a negative translation lands where the fills do.
    return Core::C2DPoint(static_cast<int32_t>(std::floor(ctm.tx + 0.5)),
        m_bitmap->GetSize().cy - static_cast<int32_t>(std::floor(ctm.ty + 0.5)));
}

IBitmap* CBitmapSurface::GetBitmap()
{
    return m_bitmap.get();
}

const IBitmap* CBitmapSurface::GetBitmap() const
{
    return m_bitmap.get();
}

NativeContextRef CBitmapSurface::DetachNativeContext()
{
    m_bitmap->DetachNativeContext();
    return CDrawSurface::DetachNativeContext();
}

} // namespace Graphics
} // namespace Morvik
