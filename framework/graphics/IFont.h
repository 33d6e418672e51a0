#pragma once

#include "framework/graphics/IFontDescription.h"
#include "platform/nativegraphics/NativeFont.h"

namespace Morvik {
namespace Graphics {

// A font description with the native font behind it.
class IFont : public virtual IFontDescription
{
public:
    // A new, independent font of the same class and description; the caller owns it.
    virtual IFont* Clone() const = 0;
    // The native font for the current description, owned by the font (or its registry).
    virtual NativeFontRef GetNativeFont() = 0;
    // The same.
    virtual NativeFontRef GetNativeFont() const = 0;
};

} // namespace Graphics
} // namespace Morvik
