#pragma once

#include "framework/graphics/CImage.h"
#include "framework/graphics/ISharedImage.h"

namespace Morvik {
namespace Graphics {

// An immutable picture shared by reference counting.
class CSharedImage : public CImage, public virtual ISharedImage
{
public:
    // A new record over the image, adopting the caller's reference (may be null).
    explicit CSharedImage(NativeImageRef image);
    // Drops this share; the last one releases the native image.
    ~CSharedImage() override;

    // A new share of the same record.
    ISharedImage* CreateShare() const override;
    // The same as CreateShare.
    ISharedImage* Clone() const override;
    // The number of shares of the record.
    int GetShareCount() const override;

private:
    // Joins an existing record.
    explicit CSharedImage(CSharedImageData& data);
};

} // namespace Graphics
} // namespace Morvik
