#pragma once

#include "framework/graphics/IImage.h"

namespace Morvik {
namespace Graphics {

class CSharedImageData;

// The image operations over a shared picture record; only created as the
// base of CSharedImage.
class CImage : public virtual IImage
{
public:
    // The native image of the record.
    NativeImageRef GetNativeHandle() const override;
    // The native image of the record.
    NativeImageRef GetNativeHandle() override;
    // Width and height of the native image.
    Core::C2DSize GetSize() const override;
    // Bits per pixel of the native image.
    int GetBitsPerPixel() const override;

protected:
    // Points to the record; the owner manages its count.
    explicit CImage(CSharedImageData* data);
    CImage(const CImage&) = delete;
    CImage& operator=(const CImage&) = delete;

    CSharedImageData* m_data;
};

} // namespace Graphics
} // namespace Morvik
