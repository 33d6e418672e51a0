#pragma once

#include "editor/AboutBox.h"
#include "framework/foundation/core/C2DPoint.h"
#include "framework/foundation/core/C2DSize.h"
#include "framework/foundation/core/ICommand.h"
#include "framework/foundation/core/CStopCheck.h"
#include "framework/foundation/core/IEventProvider.h"
#include "framework/foundation/serialization/IReadDataStream.h"
#include "framework/foundation/serialization/IWriteDataStream.h"
#include "framework/foundation/system/IThreadInvoker.h"
#include "framework/foundation/system/ITimerProvider.h"

#include <utility>
#include <vector>

namespace Morvik {
namespace DataModel {
namespace Objects {
class IConstAction;
}
} // namespace DataModel
namespace Serialization {
class IHistoryManager;
}
namespace Audio {
namespace Plugin {

class IPluginGUIConnections;

// What the editor uses of its root widget and of the skin window inside it: the editor's logic
// stays the same whatever builds the windows (the skin engine's window in the plug-ins, a
// recording double in tests).
class IEditorSkinWindow
{
public:
    // A skin command name and the editor's action bound to it.
    typedef std::pair<const char*, DataModel::Objects::IConstAction*> NamedAction;

    // Creates the root's native view inside the host's parent view (position (0, 0), hidden).
    virtual void CreateRoot(void* parentView) = 0;
    // Moves the root's native view into another parent view and to the front.
    virtual void MoveRoot(void* parentView) = 0;
    // Destroys the root's native view and the skin window's with it.
    virtual void DestroyRoot() = 0;
    // The root's native view, null while closed.
    virtual void* GetRootView() const = 0;
    // Shows or hides the root.
    virtual void ShowRoot(bool shown) = 0;
    // Places the root in its window.
    virtual void SetRootPosition(const Core::C2DPoint& position) = 0;
    // Sizes the root.
    virtual void SetRootSize(const Core::C2DSize& size) = 0;

    // Whether the skin window has its native view (a skin was created in it).
    virtual bool HasSkinView() const = 0;
    // Destroys the skin window's native view (the skin goes with it).
    virtual void DestroySkinView() = 0;
    // Whether the skin window is visible with all its ancestors.
    virtual bool IsShown() const = 0;
    // The skin window's size, and setting it.
    virtual Core::C2DSize GetSize() const = 0;
    virtual void SetSize(const Core::C2DSize& size) = 0;
    // Fired when the skin window changed size.
    virtual Core::IEventProvider& GetSizeChangedEvent() = 0;
    // The skin window's opacity, its event, and putting the stored opacity back on its window.
    virtual float GetOpacity() const = 0;
    virtual Core::IEventProvider& GetOpacityChangedEvent() = 0;
    virtual void ReapplyOpacity() = 0;
    // Fired after the skin's deferred changes.
    virtual Core::IEventProvider& GetDeferredEvent() = 0;
    // The GUI thread's invoker and timers.
    virtual System::IThreadInvoker& GetThreadInvoker() = 0;
    virtual System::ITimerProvider& GetTimerProvider() = 0;
    // The skin window's position in its window.
    virtual Core::C2DPoint GetPosition() const = 0;
    virtual void SetPosition(const Core::C2DPoint& position) = 0;

    // Parses the skin file, ending early once stop answers yes; false when it did not parse, ended early or
    // reported an error (shown to the user when the window shows its parse messages).
    virtual bool ParseSkin(const char* path, const Core::CStopCheck& stop) = 0;
    // Whether parsing and building a skin show their messages to the user (at first they do).
    virtual void ShowParseMessages(bool shown) = 0;
    // While kept, the parse report of a load (the first of its passes that has something to show) waits instead
    // of showing at once.
    virtual void KeepParseReport(bool kept) = 0;
    // Whether a kept report waits; showing it over the root; dropping it.
    virtual bool HasParseReport() const = 0;
    virtual void ShowParseReport() = 0;
    virtual void DropParseReport() = 0;
    // Whether the parsed skin refers to an object of that name.
    virtual bool RefersTo(const char* name) const = 0;
    // Publishes the plug-in's objects, the MIDI edit listeners, the named actions and the exposed
    // objects of the plug-in model's skin models into the parsed skin's model.
    virtual void ExposePluginObjects(IPluginGUIConnections* connections, Core::ICommand* midiInputEdited,
        Core::ICommand* midiOutputEdited, const std::vector<NamedAction>& actions)
        = 0;
    // Creates the skin window's native view in the root and builds the parsed skin in it, ending early once stop
    // answers yes, as the items its collections build later do while it stays loaded (stop must last as long). A
    // stand-in (shown for now in place of the skin the state names, which did not load) leaves the skin window's
    // state as it was handed over, and it is written back unchanged.
    virtual bool CreateWithSkin(const char* path, const Core::CStopCheck& stop, bool standIn) = 0;
    // Whether the last parse (ParseSkin's or CreateWithSkin's) ended early because its stop check answered yes
    // (the host asked its session to end): the skin did not load, through no fault of its own.
    virtual bool WasLoadStopped() const = 0;
    // Whether the loaded skin holds at least one element.
    virtual bool HasSkinElements() const = 0;
    // What the skin says about itself, and the engine's version.
    virtual SSkinInformation GetSkinInformation() const = 0;

    // The skin window's own state ("version", "state"), in the editor's stream.
    virtual bool Serialize(Serialization::IWriteDataStream& stream) const = 0;
    virtual bool DeSerialize(const Serialization::IReadDataStream& stream) = 0;
    // Whether the last DeSerialize kept the skin window's state instead of the one read (past its load's charge).
    virtual bool WasStateKept() const = 0;
    // After the state's parameters were set too: they and the state stand as read.
    virtual void FinishStateRead() = 0;
    // The musician chose the skin shown in place of another: the skin state holds its values alone from now on,
    // the entries kept for other skins let go.
    virtual void KeepOnlyShownState() = 0;
    // Reads the skin window's state as DeSerialize does, for the skin created next: the skin shown keeps its
    // values, and the state written until then is the one read.
    virtual bool DeSerializeForNextSkin(const Serialization::IReadDataStream& stream) = 0;
    // Whether this thread is inside a handler of the GUI's (a widget's event, an action posted after one), whose
    // menu or box may wait for the person: the skin shown stays till it returned.
    virtual bool IsHandlingEvent() const = 0;

    // The plug-in model's listeners of the skin window (first and second event).
    virtual Core::ICommand& GetFirstModelListener() = 0;
    virtual Core::ICommand& GetSecondModelListener() = 0;
    // The command run on a right click or a Control-click (not owned).
    virtual void SetContextClickCommand(Core::ICommand* command) = 0;
    // The history that records edits made in the skin (not owned; null while detached).
    virtual void SetHistoryManager(Serialization::IHistoryManager* history) = 0;

    // Destroys the windows.
    virtual ~IEditorSkinWindow() { }
};

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
