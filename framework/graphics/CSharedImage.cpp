/*
 * Lets several objects use one native image through a counted record. A new image starts its
 * record at count 1, each share adds one, and the destructor that reaches 0 frees both.
 */
#include "framework/graphics/CSharedImage.h"

#include "framework/graphics/ImageFile.h"

namespace Morvik {
namespace Graphics {

// One per native image: the image and the number of shares pointing at it.
class CSharedImageData
{
public:
    NativeImageRef m_image;
    int m_count;
};

CImage::CImage(CSharedImageData* data) : m_data(data)
{
}

NativeImageRef CImage::GetNativeHandle() const
{
    return m_data->m_image;
}

NativeImageRef CImage::GetNativeHandle()
{
    return m_data->m_image;
}

Core::C2DSize CImage::GetSize() const
{
    return GetImageSize(m_data->m_image);
}

int CImage::GetBitsPerPixel() const
{
    return GetImageBitsPerPixel(m_data->m_image);
}

CSharedImage::CSharedImage(NativeImageRef image) : CImage(new CSharedImageData{image, 1})
{
}

CSharedImage::CSharedImage(CSharedImageData& data) : CImage(&data)
{
    // The base constructor only stores the pointer, so the new holder is counted here.
    ++m_data->m_count;
}

CSharedImage::~CSharedImage()
{
    // With two holders, the first destructor leaves 1 and touches nothing; the second reaches 0
    // and releases.
    if (--m_data->m_count == 0) {
        ReleaseIfNotNull(m_data->m_image);
        delete m_data;
    }
}

ISharedImage* CSharedImage::CreateShare() const
{
    return new CSharedImage(*m_data);
}

ISharedImage* CSharedImage::Clone() const
{
    return CreateShare();
}

int CSharedImage::GetShareCount() const
{
    return m_data->m_count;
}

} // namespace Graphics
} // namespace Morvik
