#pragma once

#include "framework/gui/NativeHandles.h"

namespace Morvik {
namespace GUI {

// The native handling of native events.
class IWindowProc
{
public:
    // Runs the native class's own handling of the event.
    virtual void DefaultProcessing(INativeEvent& event) = 0;
    // Destroys the object.
    virtual ~IWindowProc() { }
};

} // namespace GUI
} // namespace Morvik
