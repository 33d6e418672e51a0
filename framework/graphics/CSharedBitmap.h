#pragma once

#include "framework/graphics/CBitmap.h"
#include "framework/graphics/ISharedBitmap.h"

namespace Morvik {
namespace Graphics {

// A bitmap whose pixels other bitmap objects may share.
class CSharedBitmap : public CBitmap, public virtual ISharedBitmap
{
public:
    // A new record adopting the context reference (may be null).
    explicit CSharedBitmap(NativeContextRef context);

    // A new bitmap object on the same record.
    ISharedBitmap* CreateShare() const override;
    // The same as CreateShare.
    ISharedBitmap* Clone() const override;
    // The number of holders of the record.
    int GetShareCount() const override;

private:
    // Joins a record (already counted).
    explicit CSharedBitmap(CSharedBitmapData* data);
};

} // namespace Graphics
} // namespace Morvik
