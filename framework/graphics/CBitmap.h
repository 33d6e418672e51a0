#pragma once

#include "framework/graphics/IBitmap.h"

namespace Morvik {
namespace Graphics {

class CSharedBitmapData;

// A bitmap over a shared context record.
class CBitmap : public virtual IBitmap
{
public:
    // A new record adopting the context reference (may be null).
    explicit CBitmap(NativeContextRef context);
    // Lets go of the record.
    ~CBitmap() override;
    CBitmap(const CBitmap&) = delete;
    CBitmap& operator=(const CBitmap&) = delete;

    // The record's context.
    NativeContextRef GetNativeHandle() const override;
    // The context's size.
    Core::C2DSize GetSize() const override;
    // The context's bits per pixel.
    int GetBitsPerPixel() const override;
    // The context's pixel memory.
    const uint8_t* GetData() const override;
    // The context's pixel memory.
    uint8_t* GetData() override;
    // A software surface over the bitmap.
    IDrawSurface* CreateDrawSurface(int unused) const override;
    // A software surface over the bitmap.
    IDrawSurface* CreateDrawSurface(int unused) override;
    // Zeroes the pixel memory.
    void Clear() override;
    // An image of a snapshot of the pixels.
    IImage* CreateImage() const override;
    // A pixel access for the layout.
    IRGBPixelAccess* CreatePixelAccess() override;
    // A pixel access for the layout.
    IRGBPixelAccess* CreatePixelAccess() const override;

    // Lets go of the record and takes a new one adopting the context reference.
    virtual void AttachNativeContext(NativeContextRef context);
    // Recreates the pixels at a new positive size (content not kept); a
    // width or height of 0 or less leaves the bitmap empty.
    void Resize(const Core::C2DSize& size);

protected:
    // Joins an existing record (the caller has counted this holder).
    explicit CBitmap(CSharedBitmapData* data);

    CSharedBitmapData* m_data;
};

} // namespace Graphics
} // namespace Morvik
