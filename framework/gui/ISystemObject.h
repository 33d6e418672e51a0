#pragma once

#include "framework/foundation/core/C2DRectangle.h"
#include "framework/foundation/core/IEventProvider.h"
#include "framework/foundation/system/IThreadInvoker.h"
#include "framework/foundation/system/ITimerProvider.h"

namespace Morvik {
namespace GUI {

// An object backed by a native object.
class ISystemObject
{
public:
    // Destroys the native object.
    virtual void DestroyNativeObject() = 0;
    // Fired when the native object goes away.
    virtual Core::IEventProvider& GetNativeObjectDestroyedEventProvider() = 0;
    // Whether the native object exists.
    virtual bool HasNativeObject() const = 0;
    // The size read from the native object, without caching.
    virtual Core::C2DSize GetNativeSize() const = 0;
    // (0, 0) and the size.
    virtual Core::C2DRectangle GetClientRect() const = 0;
    // The timers that fire on the object's thread.
    virtual System::ITimerProvider& GetTimerProvider() = 0;
    // The invoker of the object's thread.
    virtual System::IThreadInvoker& GetThreadInvoker() = 0;
    // Destroys the object.
    virtual ~ISystemObject() { }
};

} // namespace GUI
} // namespace Morvik
