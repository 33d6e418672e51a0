/*
 * Bitmaps that reach their pixels through a counted record holding one native context. Each bitmap
 * points at a record; CreateShare counts one more holder and builds a second bitmap over the same
 * pixels, and the last holder to leave deletes the record, which releases the context. Attaching a
 * context or resizing moves only this bitmap to a new record, so former sharers keep the old
 * pixels. Size and pixel address are asked of the context at each call, so neither can go stale
 * after such a move.
 */
#include "framework/graphics/CBitmap.h"

#include <cstring>

#include "framework/graphics/BitmapContext.h"
#include "framework/graphics/CBitmapAdapter.h"
#include "framework/graphics/CBitmapSurface.h"
#include "framework/graphics/CDIBBitmap.h"
#include "framework/graphics/CSharedBitmapData.h"
#include "framework/graphics/CSharedImage.h"
#include "framework/graphics/DIBIterators.h"
#include "framework/graphics/IDrawSurface.h"
#include "framework/graphics/ImageFile.h"
#include "framework/graphics/SurfaceFactory.h"
#include "framework/graphics/TDIBPixelAccess.h"

namespace Morvik {
namespace Graphics {

// The count starts at 1 for the bitmap that creates the record; only further holders go through
// AddHolder.
CSharedBitmapData::CSharedBitmapData(NativeContextRef context) : m_context(context), m_count(1)
{
}

CSharedBitmapData::~CSharedBitmapData()
{
    ReleaseIfNotNull(m_context);
}

void CSharedBitmapData::AddHolder()
{
    ++m_count;
    m_changed.Notify();
}

void CSharedBitmapData::ReleaseHolder(CSharedBitmapData* data)
{
    // The pixel memory belongs to the context and goes with its last reference.
    --data->m_count;
    // Fired before the delete because the event is a member of the record, and with the count
    // already lowered.
    data->m_changed.Notify();
    if (data->m_count == 0)
        delete data;
}

CBitmap::CBitmap(NativeContextRef context) : m_data(new CSharedBitmapData(context))
{
}

CBitmap::CBitmap(CSharedBitmapData* data) : m_data(data)
{
}

CBitmap::~CBitmap()
{
    CSharedBitmapData::ReleaseHolder(m_data);
}

NativeContextRef CBitmap::GetNativeHandle() const
{
    return m_data->m_context;
}

Core::C2DSize CBitmap::GetSize() const
{
    return GetBitmapContextSize(m_data->m_context);
}

int CBitmap::GetBitsPerPixel() const
{
    return GetBitmapContextBitsPerPixel(m_data->m_context);
}

const uint8_t* CBitmap::GetData() const
{
    return GetBitmapContextData(m_data->m_context);
}

uint8_t* CBitmap::GetData()
{
    return GetBitmapContextData(m_data->m_context);
}

IDrawSurface* CBitmap::CreateDrawSurface(int) const
{
    if (!HasBitmapContextData(m_data->m_context))
        return nullptr;
    // The surface adopts this reference.
    return CreateSoftwareSurface(NativeContextRetain(m_data->m_context));
}

IDrawSurface* CBitmap::CreateDrawSurface(int unused)
{
    // The cast selects the const overload; without it this method would call itself forever.
    return static_cast<const CBitmap*>(this)->CreateDrawSurface(unused);
}

void CBitmap::Clear()
{
    uint8_t* data = GetData();
    if (!data)
        return;
    const Core::C2DSize size = GetSize();
    const int32_t bytesPerRow = NativeContextGetBytesPerRow(m_data->m_context);
    // Row length times height also clears any padding at the row ends. The factors are widened
    // first, so the product is not computed in 32-bit int.
    std::memset(data, 0, static_cast<size_t>(bytesPerRow) * static_cast<size_t>(size.cy));
}

IImage* CBitmap::CreateImage() const
{
    return new CSharedImage(NativeContextCreateImage(m_data->m_context));
}

IRGBPixelAccess* CBitmap::CreatePixelAccess()
{
    uint8_t* data = GetData();
    if (!data)
        return nullptr;
    const Core::C2DSize size = GetSize();
    // The iterator has to match the depth the context really has, since that sets how far it steps
    // per pixel. The caller owns the returned object.
    switch (GetBitsPerPixel()) {
    case 8: return new TDIBPixelAccess<CDIB8MonoIterator>(data, size.cx, size.cy);
    case 16: return new TDIBPixelAccess<CDIB16BGRIterator>(data, size.cx, size.cy);
    case 24: return new TDIBPixelAccess<CDIB24BGRIterator>(data, size.cx, size.cy);
    case 32: return new TDIBPixelAccess<CDIB32BGRIterator>(data, size.cx, size.cy);
    default: return nullptr;
    }
}

IRGBPixelAccess* CBitmap::CreatePixelAccess() const
{
    return const_cast<CBitmap*>(this)->CreatePixelAccess();
}

void CBitmap::AttachNativeContext(NativeContextRef context)
{
    CSharedBitmapData::ReleaseHolder(m_data);
    m_data = new CSharedBitmapData(context);
}

void CBitmap::Resize(const Core::C2DSize& size)
{
    if (size.cx <= 0 || size.cy <= 0) {
        AttachNativeContext(nullptr);
        return;
    }
    // An equal size keeps the pixels. Otherwise the new context is created before
    // AttachNativeContext lets the old record go, so the depth can still be read from the old
    // context.
    if (size != GetSize())
        AttachNativeContext(CreateFlippedBitmapContext(size, GetBitsPerPixel()));
}

CSharedBitmap::CSharedBitmap(NativeContextRef context) : CBitmap(context)
{
}

CSharedBitmap::CSharedBitmap(CSharedBitmapData* data) : CBitmap(data)
{
}

ISharedBitmap* CSharedBitmap::CreateShare() const
{
    // Counted here because the constructor that joins a record does not count itself.
    m_data->AddHolder();
    return new CSharedBitmap(m_data);
}

ISharedBitmap* CSharedBitmap::Clone() const
{
    return CreateShare();
}

int CSharedBitmap::GetShareCount() const
{
    return m_data->m_count;
}

CDIBBitmap::CDIBBitmap(const Core::C2DSize& size, int depth)
    : CSharedBitmap(CreateFlippedBitmapContext(size, depth)), m_depth(depth)
{
}

int CDIBBitmap::GetBitsPerPixel() const
{
    // Remembers the last depth read, so a bitmap emptied by Resize can be recreated at it later.
    // Asked for at 24 bits but given a 32-bit context, it reports 32, and still does once emptied.
    if (m_data->m_context)
        m_depth = GetBitmapContextBitsPerPixel(m_data->m_context);
    return m_depth;
}

CBitmapAdapter::CBitmapAdapter(NativeContextRef context) : CBitmap(context)
{
}

NativeContextRef CBitmapAdapter::DetachNativeContext()
{
    NativeContextRef context = m_data->m_context;
    // With null in the record, its destructor releases nothing, and the reference passes to the
    // caller.
    m_data->m_context = nullptr;
    return context;
}

} // namespace Graphics
} // namespace Morvik
