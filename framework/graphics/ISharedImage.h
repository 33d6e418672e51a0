#pragma once

#include "framework/graphics/IImage.h"

namespace Morvik {
namespace Graphics {

// An immutable picture shared by reference counting: every holder owns its
// own share object.
class ISharedImage : public virtual IImage
{
public:
    // A new share of the same picture, owned by the caller.
    virtual ISharedImage* CreateShare() const = 0;
    // The same as CreateShare: no pixels are copied.
    virtual ISharedImage* Clone() const = 0;
    // The number of share objects of the picture.
    virtual int GetShareCount() const = 0;
};

} // namespace Graphics
} // namespace Morvik
