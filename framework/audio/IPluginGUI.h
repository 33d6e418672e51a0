#pragma once

#include "framework/foundation/containers/IIdleListener.h"
#include "framework/foundation/core/C2DSize.h"
#include "framework/foundation/core/CStopCheck.h"
#include "framework/foundation/core/IEventProvider.h"
#include "framework/foundation/serialization/IDeSerialize.h"
#include "framework/foundation/serialization/ISerialize.h"
#include <cstdint>

namespace Morvik {
namespace Audio {
namespace Plugin {

class IPluginGUIConnections;

// The plug-in's editor as the plug-in core owns it and the host adapter
// drives it. Its state faces write and read the editor's own part of the
// plug-in state (the "GUI" object).
class IPluginGUI : public virtual System::IIdleListener,
                   public virtual Serialization::ISerialize,
                   public virtual Serialization::IDeSerialize
{
public:
    // Destroys the editor.
    ~IPluginGUI() override { }
    // Attaches the editor to a core's connections, or detaches it (null).
    virtual void SetPlugin(IPluginGUIConnections* connections) = 0;
    // Builds or re-parents the editor in the native parent view; false for a null parent. stop is the
    // host's answer to whether its session is ending: the editor's reads (its skin, a preset file) end
    // early once it answers yes.
    virtual bool Open(void* parentView, const Core::CStopCheck& stop) = 0;
    // Takes the editor out of its parent view.
    virtual void Close() = 0;
    // Shows or hides the editor.
    virtual void Show(bool shown) = 0;
    // Places the editor at (left, top) with size (right - left, bottom - top).
    virtual void SetBounds(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
    // Asks for an immediate redraw.
    virtual void Redraw() = 0;
    // The editor's size in pixels.
    virtual Core::C2DSize GetSize() const = 0;
    // The editor's title.
    virtual const char* GetTitle() const = 0;
    // The editor's native view, null while closed.
    virtual void* GetNativeView() const = 0;
    // Fired after the editor changed size.
    virtual Core::IEventProvider& GetSizeChangedEventProvider() = 0;
    // Fired when the editor's content changed.
    virtual Core::IEventProvider& GetChangedEventProvider() = 0;
    // The editor's opacity, 0 to 1.
    virtual float GetOpacity() const = 0;
    // Fired when the opacity changed.
    virtual Core::IEventProvider& GetOpacityChangedEventProvider() = 0;
    // Called once a state read set the parameters, after the editor's part:
    // the editor takes their values in as read, passing none of them on.
    virtual void FinishStateRead() = 0;
};

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
