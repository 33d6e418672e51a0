/*
 * Plays the skin window for editor tests without reading skin files or drawing: calls store their
 * arguments in public fields, append to a log, or answer from values a test can set. Parsing looks
 * the path up in a set, and showing a skin raises a flag that the view queries then read.
 * GUI-thread work and timers go to objects the test drives, either the built-in ones or ones it
 * supplies.
 */
#pragma once
// A skin window that records what the editor asks of it: skins "parse" when their path is
// listed as valid, and the GUI thread is a queue the test runs.
#include "editor/IEditorSkinWindow.h"
#include "editor/tests/EditorTestSupport.h"
#include "framework/foundation/core/CEventProvider.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace EditorTests {

// Timers that run when the test ticks them.
class CTickedTimers : public Morvik::System::ITimerProvider
{
public:
    // The interval is ignored: a command is due at every Tick. Only the pointer is kept, so the
    // command must outlive its entry here.
    void AddTimer(int32_t, Morvik::Core::ICommand* command) override { commands.push_back(command); }
    void RemoveTimer(Morvik::Core::ICommand*& command, bool) override
    {
        // Drops every entry for the command, so one call undoes repeated adds; an unknown command
        // changes nothing.
        commands.erase(std::remove(commands.begin(), commands.end(), command), commands.end());
    }
    // Runs every timer once.
    void Tick()
    {
        // Iterates over a copy, since a command may add or remove timers while it runs and so
        // invalidate iterators into the list. A timer added during a tick first runs at the next
        // one; one removed during a tick may still be called from the copy, so it must stay alive
        // until the tick ends.
        const std::vector<Morvik::Core::ICommand*> due = commands;
        for (Morvik::Core::ICommand* command : due)
            command->Execute();
    }
    std::vector<Morvik::Core::ICommand*> commands;
};

class CFakeSkinWindow : public Morvik::Audio::Plugin::IEditorSkinWindow
{
public:
    void CreateRoot(void* parentView) override
    {
        rootView = parentView;
        // A new root starts hidden even after an earlier one was shown, because DestroyRoot leaves
        // this flag as it was.
        rootShown = false;
        log.push_back("create root");
    }
    // Changes the parent alone: the shown flag and the skin view survive the move, and nothing is
    // logged.
    void MoveRoot(void* parentView) override { rootView = parentView; }
    void DestroyRoot() override
    {
        rootView = nullptr;
        // The skin view goes with its root, while loaded and the log stay for the test to inspect.
        skinView = false;
    }
    void* GetRootView() const override { return rootView; }
    void ShowRoot(bool shown) override { rootShown = shown; }
    void SetRootPosition(const Morvik::Core::C2DPoint& position) override { rootPosition = position; }
    void SetRootSize(const Morvik::Core::C2DSize& size) override { rootSize = size; }
    bool HasSkinView() const override { return skinView; }
    void DestroySkinView() override { skinView = false; }
    // Needs a root with a non-null parent, ShowRoot(true) and a CreateWithSkin that was not
    // stopped; losing any one of them hides the window.
    bool IsShown() const override { return rootView && rootShown && skinView; }
    Morvik::Core::C2DSize GetSize() const override { return size; }
    void SetSize(const Morvik::Core::C2DSize& newSize) override
    {
        // Stored before notifying, so a listener that calls GetSize sees the new size. Setting the
        // same size again notifies too.
        size = newSize;
        sizeChanged.Notify();
    }
    Morvik::Core::IEventProvider& GetSizeChangedEvent() override { return sizeChanged; }
    float GetOpacity() const override { return 1.0f; }
    Morvik::Core::IEventProvider& GetOpacityChangedEvent() override { return opacityChanged; }
    void ReapplyOpacity() override { ++opacityReapplied; }
    Morvik::Core::IEventProvider& GetDeferredEvent() override { return deferred; }
    Morvik::System::IThreadInvoker& GetThreadInvoker() override
    {
        // Chosen anew at each call, so outerInvoker has to be set before the editor takes the
        // reference it will keep using.
        return outerInvoker ? *outerInvoker : static_cast<Morvik::System::IThreadInvoker&>(invoker);
    }
    Morvik::System::ITimerProvider& GetTimerProvider() override
    {
        return timers ? *timers : static_cast<Morvik::System::ITimerProvider&>(ownTimers);
    }
    Morvik::Core::C2DPoint GetPosition() const override { return position; }
    void SetPosition(const Morvik::Core::C2DPoint& newPosition) override { position = newPosition; }
    bool ParseSkin(const char* path, const Morvik::Core::CStopCheck& stop) override
    {
        // Logged before the outcome is known, so failed and stopped parses appear as well.
        log.push_back(std::string("parse ") + path);
        stopped = stop.IsAsked();
        // The path counts as parsed only if it is listed and no stop was asked. With validSkins
        // holding "a.xml", parsing "a.xml" stores that path and returns true; parsing "b.xml"
        // stores an empty string, adds "b.xml" to reportedParses while messages are shown, and
        // returns false. A stopped parse takes the same failing route.
        parsed = validSkins.count(path) && !stopped ? path : "";
        if (parsed.empty() && showParseMessages)
            reportedParses.push_back(path);
        return !parsed.empty();
    }
    void ShowParseMessages(bool shown) override { showParseMessages = shown; }
    void KeepParseReport(bool) override { }
    bool HasParseReport() const override { return false; }
    void ShowParseReport() override { }
    void DropParseReport() override { }
    bool RefersTo(const char* name) const override { return referredNames.count(name) > 0; }
    void ExposePluginObjects(Morvik::Audio::Plugin::IPluginGUIConnections*, Morvik::Core::ICommand* midiIn,
        Morvik::Core::ICommand* midiOut, const std::vector<NamedAction>& actions) override
    {
        midiInputEdited = midiIn;
        midiOutputEdited = midiOut;
        // The list of actions is copied, but the two MIDI commands above are held as bare
        // pointers.
        exposed = actions;
    }
    bool CreateWithSkin(const char* path, const Morvik::Core::CStopCheck& stop, bool standIn) override
    {
        stopped = stop.IsAsked();
        // A stopped load returns before touching anything else, so the previous skin view, loaded
        // path and log remain. Otherwise it succeeds for any path, whether or not ParseSkin
        // accepted it.
        if (stopped)
            return false;
        skinView = true;
        loaded = path;
        log.push_back(std::string(standIn ? "show stand-in " : "show ") + path);
        return true;
    }
    // ParseSkin and CreateWithSkin both write this flag, so it speaks for whichever ran last.
    bool WasLoadStopped() const override { return stopped; }
    bool HasSkinElements() const override { return skinView; }
    Morvik::Audio::Plugin::SSkinInformation GetSkinInformation() const override { return information; }
    bool Serialize(Morvik::Serialization::IWriteDataStream& stream) const override
    {
        return stream.WriteInt("version", 2);
    }
    bool DeSerialize(const Morvik::Serialization::IReadDataStream&) override
    {
        // The stream is not read; this counter is shared with DeSerializeForNextSkin, so it gives
        // the total of both kinds of read.
        ++stateReads;
        return true;
    }
    bool WasStateKept() const override { return stateKept; }
    void FinishStateRead() override { }
    void KeepOnlyShownState() override { ++shownStateKept; }
    bool DeSerializeForNextSkin(const Morvik::Serialization::IReadDataStream&) override
    {
        ++stateReads;
        return true;
    }
    bool IsHandlingEvent() const override { return false; }
    Morvik::Core::ICommand& GetFirstModelListener() override { return firstModelListener; }
    Morvik::Core::ICommand& GetSecondModelListener() override { return secondModelListener; }
    void SetContextClickCommand(Morvik::Core::ICommand* command) override { contextClick = command; }
    void SetHistoryManager(Morvik::Serialization::IHistoryManager* manager) override { history = manager; }

    void* rootView = nullptr;
    bool rootShown = false;
    bool skinView = false;
    Morvik::Core::C2DPoint rootPosition;
    Morvik::Core::C2DSize rootSize;
    Morvik::Core::C2DSize size{320, 200};
    Morvik::Core::C2DPoint position;
    Morvik::Core::CEventProvider sizeChanged;
    Morvik::Core::CEventProvider opacityChanged;
    Morvik::Core::CEventProvider deferred;
    int opacityReapplied = 0;
    int stateReads = 0;
    // How often the skin state was told to hold the shown skin's values alone.
    int shownStateKept = 0;
    // What WasStateKept answers.
    bool stateKept = false;
    CQueueInvoker invoker;
    // A GUI-thread queue that outlives the window, when set.
    Morvik::System::IThreadInvoker* outerInvoker = nullptr;
    // Timers of the test's own, when set; else the window's, ticked by the test.
    Morvik::System::ITimerProvider* timers = nullptr;
    CTickedTimers ownTimers;
    // Matched as exact strings. Empty at first, so every parse fails until the test lists a path.
    std::set<std::string> validSkins;
    std::set<std::string> referredNames;
    std::string parsed;
    // Whether the last parse was handed a stop check that answered yes.
    bool stopped = false;
    // Whether parse messages are shown, and the skins whose failed parse showed them.
    bool showParseMessages = true;
    std::vector<std::string> reportedParses;
    std::string loaded;
    // Holds root creation, parses and shows in call order, for example "create root", "parse
    // a.xml", "show a.xml", so a test can check the sequence as well as the calls.
    std::vector<std::string> log;
    std::vector<NamedAction> exposed;
    Morvik::Core::ICommand* midiInputEdited = nullptr;
    Morvik::Core::ICommand* midiOutputEdited = nullptr;
    Morvik::Audio::Plugin::SSkinInformation information;
    CCounter firstModelListener;
    CCounter secondModelListener;
    Morvik::Core::ICommand* contextClick = nullptr;
    Morvik::Serialization::IHistoryManager* history = nullptr;
};

} // namespace EditorTests
