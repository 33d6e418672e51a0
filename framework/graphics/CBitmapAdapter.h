#pragma once

#include "framework/graphics/CBitmap.h"

namespace Morvik {
namespace Graphics {

// A bitmap view of a context somebody else owns; the owner detaches the
// context before deleting the adapter.
class CBitmapAdapter : public CBitmap
{
public:
    // Views the context, adopting the reference handed over.
    explicit CBitmapAdapter(NativeContextRef context);

    // Gives the context back without releasing it; the view is then empty.
    NativeContextRef DetachNativeContext();
};

} // namespace Graphics
} // namespace Morvik
