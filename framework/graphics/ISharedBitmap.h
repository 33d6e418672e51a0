#pragma once

#include "framework/graphics/IBitmap.h"

namespace Morvik {
namespace Graphics {

// A bitmap whose context several bitmap objects may hold.
class ISharedBitmap : public virtual IBitmap
{
public:
    // A new bitmap object holding the same pixels, owned by the caller.
    virtual ISharedBitmap* CreateShare() const = 0;
    // The same as CreateShare: no pixels are copied.
    virtual ISharedBitmap* Clone() const = 0;
    // The number of bitmap objects holding the pixels.
    virtual int GetShareCount() const = 0;
};

} // namespace Graphics
} // namespace Morvik
