#pragma once

#include "platform/nativegraphics/NativeCursor.h"

namespace Morvik {
namespace GUI {

// The cursor a widget shows while the pointer is over it.
class ICursor
{
public:
    // The native cursor handle, or null.
    virtual NativeCursorRef GetNativeHandle() const = 0;
    // The same.
    virtual NativeCursorRef GetNativeHandle() = 0;
    // A new cursor sharing the handle, owned by the caller.
    virtual ICursor* Clone() const = 0;
    // The same.
    virtual ICursor* Clone() = 0;
    // Destroys the cursor object.
    virtual ~ICursor() { }
};

} // namespace GUI
} // namespace Morvik
