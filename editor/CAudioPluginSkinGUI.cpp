#include "editor/CAudioPluginSkinGUI.h"

#include "editor/EditorCommands.h"
#include "editor/settings/CPluginSettingsDialog.h"
#include "framework/audio/CAutomationSetting.h"
#include "framework/audio/CMIDICCMessage.h"
#include "framework/audio/CMIDICCSetting.h"
#include "framework/audio/IMIDICCMessage.h"
#include "framework/audio/IMIDIController.h"
#include "framework/foundation/containers/TConstVectorAdapter.h"
#include "framework/foundation/containers/TDynamicCollection.h"
#include "framework/foundation/core/CBool.h"
#include "framework/audio/IAudioPluginDefaultSettings.h"
#include "framework/audio/IAudioPluginModel.h"
#include "framework/foundation/core/CAutoLock.h"
#include "framework/foundation/core/TArgCommandWrapper.h"
#include "framework/foundation/core/TCommand.h"
#include "framework/foundation/core/TConstArgCommand.h"
#include "framework/foundation/system/CFilePath.h"
#include "framework/foundation/system/PluginFolders.h"
#include "framework/graphics/Fonts.h"
#include "framework/gui/GUIUtilities.h"
#include "framework/foundation/core/CRunningHandlers.h"
#include "framework/gui/osx/CFileOpenDialog.h"

#include <memory>
#include <optional>
#include <sys/stat.h>

namespace Morvik {
namespace Audio {
namespace Plugin {

namespace {
const char kSkinError[] = "Could not load skin. Please choose a valid skin file.";
// How long after a load its boxes wait: a host may turn its loop once before it shows the editor's window, and the
// boxes are meant for the window.
const int32_t kBoxDelayMs = 100;

// Takes over a new[] text; empty for null.
std::string TakeText(char* text)
{
    std::unique_ptr<char[]> owned(text);
    return text ? std::string(text) : std::string();
}

typedef CoreUtilities::TDynamicCollection<CMIDICCSetting, IMIDICCSetting> MIDICCCopy;
typedef CoreUtilities::TDynamicCollection<CAutomationSetting, IAutomationSetting> AutomationCopy;
typedef CPluginSettingsDialog::Params SettingsParams;
typedef DataModel::TICaptureObject<float, DataModel::Objects::IConstParamInfo> WritableParam;
typedef DataModel::TIConstCaptureObject<float, DataModel::Objects::IConstParamInfo> ReadableParam;

typedef Containers::TConstVectorAdapter<WritableParam, ReadableParam> InputsAdapter;
typedef Containers::TConstVectorAdapter<ReadableParam, ReadableParam> OutputsAdapter;

// The input parameters seen as read-only ones, and the output parameters; a missing list is empty.
struct SSettingsParams
{
    explicit SSettingsParams(const IPluginGUIConnections& connections)
        : inputs(connections.GetInputParams(), 0, connections.GetInputParams() ? -1 : 0)
        , outputs(connections.GetOutputParams(), 0, connections.GetOutputParams() ? -1 : 0)
    {
    }
    InputsAdapter inputs;
    OutputsAdapter outputs;
};

// Shows the dialog modally over the editor's root and tells whether "Ok" closed it.
bool RunSettingsDialog(CPluginSettingsDialog& dialog, void* rootView, const char* title)
{
    dialog.SetVisible(false);
    GUI::IWidget* parent = rootView ? GUI::GetWidgetOfNativeView(rootView) : nullptr;
    const bool created = parent ? dialog.Create(*parent) : dialog.CreateNativeWindowHook(nullptr);
    if (!created)
        return false;
    dialog.SetTitle(title);
    GUI::CenterWindow(dialog);
    dialog.SetVisible(true);
    return dialog.RunModal();
}

// Sets the command's timer going unless running says it goes.
void StartTimer(System::ITimerProvider& timers, bool& running, int32_t ms, Core::ICommand& command)
{
    if (running)
        return;
    running = true;
    timers.AddTimer(ms, &command);
}

void StopTimer(System::ITimerProvider& timers, bool& running, Core::ICommand& command)
{
    if (!running)
        return;
    Core::ICommand* stopped = &command;
    timers.RemoveTimer(stopped, false);
    running = false;
}

// A state call handed to the GUI thread: runs there while the editor is open and records that it ran. One that
// reaches the thread after a close does nothing; its caller then runs it as the closed editor's.
class COpenEditorCall : public Core::ICommand
{
public:
    COpenEditorCall(Core::ICommand& command, const std::atomic<bool>& open) : m_command(command), m_open(open) { }
    void Execute() override
    {
        if (!m_open)
            return;
        m_command.Execute();
        m_ran = true;
    }
    bool Ran() const { return m_ran; }

private:
    Core::ICommand& m_command;
    const std::atomic<bool>& m_open;
    bool m_ran = false;
};

bool FileExists(const std::string& path)
{
    struct stat status;
    return !path.empty() && stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// Whether two paths name one file: the same text, or the same file reached another way (a relative path, a link).
bool SameFile(const std::string& a, const std::string& b)
{
    if (a == b)
        return true;
    struct stat first;
    struct stat second;
    return !a.empty() && !b.empty() && stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0
        && first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}
} // namespace

CAudioPluginSkinGUI::CAudioPluginSkinGUI(std::unique_ptr<IEditorSkinWindow> window)
    : m_useGlobalSkin(true)
    , m_resizeListener(this, &CAudioPluginSkinGUI::OnSkinWindowResized)
    , m_sizeNotifier(this, &CAudioPluginSkinGUI::NotifySizeChanged)
    , m_boxesWait(false)
    , m_boxTeller(this, &CAudioPluginSkinGUI::TellWaitingBoxes)
    , m_reloadWaits(false)
    , m_alive(std::make_shared<const bool>(true))
    , m_changedForwarder(&m_changed, &Core::CEventProvider::Notify)
    , m_window(std::move(window))
    , m_openManual(this, &CAudioPluginSkinGUI::OpenManual)
    , m_openWebsite(this, &CAudioPluginSkinGUI::OpenWebsite)
    , m_resetMIDI(this, &CAudioPluginSkinGUI::ResetPresetMIDISettings)
    , m_midiInputEdited(this, &CAudioPluginSkinGUI::OnMIDIInputSettingsEdited)
    , m_midiOutputEdited(this, &CAudioPluginSkinGUI::OnMIDIOutputSettingsEdited)
{
    MORVIK_PRECONDITION(m_window);
    System::IThreadInvoker* invoker = &m_window->GetThreadInvoker();
    m_openMenu = std::make_unique<DataModel::Objects::TConstAsyncActionWrapper<CAudioPluginSkinGUI>>(
        this, &CAudioPluginSkinGUI::OpenMenu, invoker);
    m_loadPreset = std::make_unique<DataModel::Objects::TConstAsyncActionWrapper<CAudioPluginSkinGUI>>(
        this, &CAudioPluginSkinGUI::LoadPresetFile, invoker);
    m_savePreset = std::make_unique<DataModel::Objects::TConstAsyncActionWrapper<CAudioPluginSkinGUI>>(
        this, &CAudioPluginSkinGUI::SavePresetFile, invoker);
    m_displayAbout = std::make_unique<DataModel::Objects::TConstAsyncActionWrapper<CAudioPluginSkinGUI>>(
        this, &CAudioPluginSkinGUI::DisplayAbout, invoker);
    char* folder = nullptr;
    System::GetPluginDataFolder(&folder);
    m_dataFolder = TakeText(folder);
    m_window->GetDeferredEvent().AddListener(m_changedForwarder);
    m_window->SetContextClickCommand(m_openMenu.get());
    m_loadPreset->GetInfo().SetName("Load Preset...");
    m_savePreset->GetInfo().SetName("Save Preset...");
    m_openManual.GetInfo().SetName("User Manual");
    m_openWebsite.GetInfo().SetName("Check for Updates");
    m_displayAbout->GetInfo().SetName("About");
}

CAudioPluginSkinGUI::~CAudioPluginSkinGUI()
{
    // A reload that waits for a handler to return finds the editor gone.
    m_alive.reset();
    m_window->GetDeferredEvent().RemoveListener(&m_changedForwarder);
    m_window->GetSizeChangedEvent().RemoveListener(&m_resizeListener);
    m_window->DestroyRoot();
    // The history goes with the core that lets go of the editor: its actions cannot wait.
    decltype(m_undo) oldUndo, oldRedo;
    AttachTo(nullptr, oldUndo, oldRedo);
    m_window->SetContextClickCommand(nullptr);
}

void CAudioPluginSkinGUI::SetPlugin(IPluginGUIConnections* connections)
{
    decltype(m_undo) oldUndo, oldRedo;
    AttachTo(connections, oldUndo, oldRedo);
    // Not under the lock, which a queued undo holds while it runs; and not before an open menu showing them is done.
    Core::CRunningHandlers::AfterOutermost([oldUndo, oldRedo] {});
}

void CAudioPluginSkinGUI::AttachTo(IPluginGUIConnections* connections, std::shared_ptr<CHistoryAction>& oldUndo,
    std::shared_ptr<CHistoryAction>& oldRedo)
{
    Core::CAutoLock hold(&m_lock);
    MarkClosed();
    if (IAudioPluginModel* model = m_connections.GetModel()) {
        model->GetFirstForwardedEvents().RemoveListener(&m_window->GetFirstModelListener());
        model->GetSecondForwardedEvents().RemoveListener(&m_window->GetSecondModelListener());
    }
    DropWaitingBoxes();
    StopWaitingToReloadSkin();
    m_window->DestroyRoot();
    m_window->DestroySkinView();
    oldRedo = std::move(m_redo);
    oldUndo = std::move(m_undo);
    m_connections.CopyFrom(connections);
    m_skinInputs.StandFor(m_connections.GetInputParams());
    m_skinConnections = m_connections;
    if (m_connections.GetInputParams())
        m_skinConnections.m_inputParams = &m_skinInputs;
    m_window->SetHistoryManager(m_connections.GetHistory());
    if (IAudioPluginModel* model = m_connections.GetModel()) {
        model->GetFirstForwardedEvents().AddListener(m_window->GetFirstModelListener());
        model->GetSecondForwardedEvents().AddListener(m_window->GetSecondModelListener());
    }
    if (Serialization::IHistoryManager* history = m_connections.GetHistory()) {
        System::IThreadInvoker* invoker = &m_window->GetThreadInvoker();
        m_undo = std::make_shared<CHistoryAction>(history, &Serialization::IHistoryManager::Undo, invoker,
            &Serialization::IHistoryManager::CanUndo, &Serialization::IHistoryManager::UndoStateChangedEvent);
        m_undo->GetInfo().SetName("Undo");
        m_redo = std::make_shared<CHistoryAction>(history, &Serialization::IHistoryManager::Redo, invoker,
            &Serialization::IHistoryManager::CanRedo, &Serialization::IHistoryManager::RedoStateChangedEvent);
        m_redo->GetInfo().SetName("Redo");
    }
    std::string global;
    if (GetGlobalSkinFile(global))
        m_skinPath = global;
}

bool CAudioPluginSkinGUI::Open(void* parentView, const Core::CStopCheck& stop)
{
    if (!parentView)
        return false;
    Core::CAutoLock hold(&m_lock);
    m_stop = stop;
    MarkOpen();
    if (m_window->GetRootView() && m_window->HasSkinView()) {
        m_window->MoveRoot(parentView);
        m_window->SetRootSize(m_window->GetSize());
        m_window->ReapplyOpacity();
        return true;
    }
    // The skin's texts will need the font system: its set-up starts now, off the road a stop waits on.
    Graphics::BeginFontSetUp();
    m_window->CreateRoot(parentView);
    // Attaching closes without Close: never listen twice.
    m_window->GetSizeChangedEvent().RemoveListener(&m_resizeListener);
    m_window->GetSizeChangedEvent().AddListener(m_resizeListener);
    m_awayTold.clear();
    // The skin's parse report waits for the window, as the box about a skin that did not load does.
    m_window->KeepParseReport(true);
    LoadSkinWithFallback();
    m_window->KeepParseReport(false);
    if (m_window->HasParseReport())
        TellLater();
    m_window->SetRootSize(m_window->GetSize());
    m_window->MoveRoot(parentView);
    // The history's present state is the whole state serialised: once the session is ending nothing will be undone.
    Serialization::IHistoryManager* history = m_connections.GetHistory();
    if (history && !m_stop.IsAsked())
        history->UpdateCurrent();
    return true;
}

void CAudioPluginSkinGUI::Close()
{
    Core::CAutoLock hold(&m_lock);
    MarkClosed();
    m_window->GetSizeChangedEvent().RemoveListener(&m_resizeListener);
    // An editor closed before its boxes came tells at its next opening; one whose skin waited loads it then.
    DropWaitingBoxes();
    StopWaitingToReloadSkin();
    m_window->DestroyRoot();
}

void CAudioPluginSkinGUI::Show(bool shown)
{
    if (shown != m_window->IsShown())
        m_window->ShowRoot(shown);
}

void CAudioPluginSkinGUI::SetBounds(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    m_window->SetRootPosition(Core::C2DPoint(left, top));
    const Core::C2DSize size(right - left, bottom - top);
    m_window->SetRootSize(size);
    m_window->SetSize(size);
}

Core::C2DSize CAudioPluginSkinGUI::GetSize() const
{
    return m_window->GetSize();
}

void* CAudioPluginSkinGUI::GetNativeView() const
{
    return m_window->GetRootView();
}

float CAudioPluginSkinGUI::GetOpacity() const
{
    return m_window->GetOpacity();
}

Core::IEventProvider& CAudioPluginSkinGUI::GetOpacityChangedEventProvider()
{
    return m_window->GetOpacityChangedEvent();
}

void CAudioPluginSkinGUI::OnSkinWindowResized()
{
    if (!m_window->HasSkinView())
        return;
    m_window->SetRootSize(m_window->GetSize());
    m_window->GetThreadInvoker().InvokeAsync(&m_sizeNotifier, false);
}

void CAudioPluginSkinGUI::NotifySizeChanged()
{
    m_sizeChanged.Notify();
}

bool CAudioPluginSkinGUI::Serialize(Serialization::IWriteDataStream& stream) const
{
    Core::TConstArgCommand<CAudioPluginSkinGUI, Serialization::IWriteDataStream&> write(
        this, &CAudioPluginSkinGUI::WriteSkinSettings);
    Core::TArgCommandWrapper<decltype(write)> call(write, stream);
    RunWithState(call, &call);
    return true;
}

bool CAudioPluginSkinGUI::DeSerialize(const Serialization::IReadDataStream& stream)
{
    // Reads the settings where RunWithState runs it, keeping the answer.
    class CRead : public Core::ICommand
    {
    public:
        CRead(CAudioPluginSkinGUI& editor, const Serialization::IReadDataStream& stream)
            : m_editor(editor), m_stream(stream)
        {
        }
        void Execute() override { taken = m_editor.ReadSkinSettings(m_stream); }
        bool taken = true;

    private:
        CAudioPluginSkinGUI& m_editor;
        const Serialization::IReadDataStream& m_stream;
    } read(*this, stream);
    RunWithState(read, &read);
    return read.taken;
}

void CAudioPluginSkinGUI::FinishStateRead()
{
    // Closed, the skin takes the parameters in at its next load.
    Core::TCommand<IEditorSkinWindow> finish(m_window.get(), &IEditorSkinWindow::FinishStateRead);
    RunWithState(finish, nullptr);
}

void CAudioPluginSkinGUI::RunWithState(Core::ICommand& open, Core::ICommand* closed) const
{
    for (;;) {
        if (!m_open) {
            // A close under way holds the lock till it is done.
            Core::CAutoLock hold(&m_lock);
            if (!m_open) {
                if (closed)
                    closed->Execute();
                return;
            }
        }
        // Open: on the GUI thread, and without the lock. The state is also saved from inside listener
        // notifications and invoker calls that hold locks of their own (an edit's end, an undo), and
        // Open holds the lock while it takes those; waiting for the GUI thread under it would deadlock too.
        // A call the close refused, dropped or got first finds the editor marked closed: it is looked at again,
        // and runs as the closed editor's (or as the open one's, opened again meanwhile).
        COpenEditorCall call(open, m_open);
        if (m_stateCalls.InvokeSync(&call, false) && call.Ran())
            return;
    }
}

void CAudioPluginSkinGUI::MarkOpen()
{
    // The thread takes state calls from before the editor says it is open till after it says it is closed: a call
    // the thread refuses or drops, or that finds the editor closed, is one the editor is closed for by then.
    m_guiThread = std::this_thread::get_id();
    m_stateCalls.BindToCurrentThread();
    m_open = true;
}

void CAudioPluginSkinGUI::MarkClosed()
{
    m_open = false;
    m_stateCalls.SetThread(nullptr);
    m_stateCalls.CancelPendingCalls();
}

void CAudioPluginSkinGUI::WriteSkinSettings(Serialization::IWriteDataStream& stream) const
{
    MORVIK_PRECONDITION(!m_open || std::this_thread::get_id() == m_guiThread);
    stream.WriteBool("useDefault", m_useGlobalSkin);
    if (!m_useGlobalSkin) {
        System::CFilePath path(m_skinPath.c_str());
        if (!m_dataFolder.empty())
            path.MakeRelativeTo(m_dataFolder.c_str());
        stream.WriteString("skinFile", path.GetString());
    }
    m_window->Serialize(stream);
}

bool CAudioPluginSkinGUI::ReadSkinSettings(const Serialization::IReadDataStream& stream)
{
    MORVIK_PRECONDITION(!m_open || std::this_thread::get_id() == m_guiThread);
    bool flag = m_useGlobalSkin;
    if (stream.ReadBool("useDefault", flag)) {
        m_useGlobalSkin = flag;
        char* text = nullptr;
        if (!flag && stream.ReadString("skinFile", text)) {
            System::CFilePath path(TakeText(text).c_str());
            if (!m_dataFolder.empty())
                path.MakeAbsolute(m_dataFolder.c_str());
            m_skinPath = path.GetString() ? path.GetString() : "";
        }
    }
    std::string global;
    if (m_useGlobalSkin && GetGlobalSkinFile(global))
        m_skinPath = global;
    // Settings that name the file shown another way (the flag, the path's text) load nothing.
    const bool reload = m_window->HasSkinView() && NamesAnotherSkin();
    // A widget of the skin whose event is still being handled would be freed under its handler.
    if (reload && m_window->IsHandlingEvent()) {
        m_window->DeSerializeForNextSkin(stream);
        WaitToReloadSkin();
        return true;
    }
    StopWaitingToReloadSkin();
    if (reload)
        ReloadSkinQuietly();
    m_window->DeSerialize(stream);
    return !m_window->WasStateKept();
}

void CAudioPluginSkinGUI::WaitToReloadSkin()
{
    if (m_reloadWaits)
        return;
    m_reloadWaits = true;
    const std::weak_ptr<const bool> alive = m_alive;
    Core::CRunningHandlers::AfterOutermost([this, alive] {
        if (alive.lock())
            ReloadSkinAfterEvent();
    });
}

void CAudioPluginSkinGUI::ReloadSkinAfterEvent()
{
    // Stopped meanwhile: closed, detached, or a later state read named the skin shown.
    if (!m_reloadWaits)
        return;
    m_reloadWaits = false;
    // What the host, MIDI or a gesture gave the plug-in since the state was read is newer than the state.
    const CHeldPluginParams::CHold keep(m_skinInputs);
    ReloadSkinQuietly();
    // The state read stands as read in the skin it named.
    m_window->FinishStateRead();
}

void CAudioPluginSkinGUI::StopWaitingToReloadSkin()
{
    m_reloadWaits = false;
}

void CAudioPluginSkinGUI::ReloadSkinQuietly()
{
    // A session, an undo step or a preset being read is no moment for a parse report.
    m_window->ShowParseMessages(false);
    if (!LoadSkin() && !m_window->WasLoadStopped())
        ShowFallbackSkin();
    m_window->ShowParseMessages(true);
}

bool CAudioPluginSkinGUI::ShowFallbackSkin()
{
    // A skin briefly away (a drive not mounted yet, a moved folder) is no reason to lose the setting:
    // only this opening shows another skin.
    std::string fallbacks[2];
    if (!m_useGlobalSkin)
        GetGlobalSkinFile(fallbacks[0]);
    GetFactorySkinFile(fallbacks[1]);
    m_window->ShowParseMessages(false);
    const char* shown = nullptr;
    for (int i = 0; i < 2 && !shown; ++i) {
        if (!fallbacks[i].empty() && fallbacks[i] != m_skinPath && LoadSkinFile(fallbacks[i], true))
            shown = i == 0 ? "the global skin" : "the factory default skin";
    }
    m_window->ShowParseMessages(true);
    if (m_skinPath == m_awayTold)
        return shown != nullptr;
    m_awayTold = m_skinPath;
    std::string text = "Could not load skin \"" + m_skinPath + "\". ";
    if (shown)
        text += std::string("Showing ") + shown + " for now; the "
            + (m_useGlobalSkin ? "global settings keep" : "preset keeps")
            + " the skin, which is tried again the next time the editor opens.";
    else
        text += "Could not load factory default skin. Please reinstall the software.";
    m_awayText = text;
    TellLater();
    return shown != nullptr;
}

void CAudioPluginSkinGUI::TellLater()
{
    StartTimer(m_window->GetTimerProvider(), m_boxesWait, kBoxDelayMs, m_boxTeller);
}

void CAudioPluginSkinGUI::DropWaitingBoxes()
{
    m_window->DropParseReport();
    m_awayText.clear();
    StopTimer(m_window->GetTimerProvider(), m_boxesWait, m_boxTeller);
}

void CAudioPluginSkinGUI::TellWaitingBoxes()
{
    const std::string away = m_awayText;
    m_awayText.clear();
    StopTimer(m_window->GetTimerProvider(), m_boxesWait, m_boxTeller);
    m_window->ShowParseReport();
    if (!away.empty())
        ShowError(away.c_str());
}

bool CAudioPluginSkinGUI::LoadSkin()
{
    return LoadSkinFile(m_skinPath, false);
}

bool CAudioPluginSkinGUI::NamesAnotherSkin() const
{
    return !SameFile(m_skinPath, m_shownFor);
}

bool CAudioPluginSkinGUI::LoadSkinFile(const std::string& path, bool standIn)
{
    if (!standIn)
        m_shownFor = path;
    m_window->DestroySkinView();
    if (!m_window->ParseSkin(path.c_str(), m_stop))
        return false;
    std::vector<IEditorSkinWindow::NamedAction> actions;
    const char* names[] = {"OpenMenu", "DisplayAbout", "OpenManual", "OpenWebsite", "Undo", "Redo", "LoadPreset",
        "SavePreset", "ResetPresetMIDISettings"};
    for (const char* name : names) {
        DataModel::Objects::IConstAction* action = FindAction(name);
        if (action && m_window->RefersTo(name))
            actions.emplace_back(name, action);
    }
    m_window->ExposePluginObjects(&m_skinConnections, &m_midiInputEdited, &m_midiOutputEdited, actions);
    return m_window->CreateWithSkin(path.c_str(), m_stop, standIn);
}

DataModel::Objects::IConstAction* CAudioPluginSkinGUI::FindAction(const char* name)
{
    const std::string key(name ? name : "");
    const bool hasState = m_connections.GetState() != nullptr;
    if (key == "OpenMenu")
        return m_openMenu.get();
    if (key == "DisplayAbout")
        return m_displayAbout.get();
    if (key == "OpenManual")
        return &m_openManual;
    if (key == "OpenWebsite")
        return &m_openWebsite;
    if (key == "Undo")
        return m_undo.get();
    if (key == "Redo")
        return m_redo.get();
    if (key == "LoadPreset")
        return hasState ? m_loadPreset.get() : nullptr;
    if (key == "SavePreset")
        return hasState ? m_savePreset.get() : nullptr;
    if (key == "ResetPresetMIDISettings")
        return &m_resetMIDI;
    return nullptr;
}

bool CAudioPluginSkinGUI::LoadSkinWithFallback()
{
    if (m_skinPath.empty() || m_useGlobalSkin) {
        GetGlobalSkinFile(m_skinPath);
        m_useGlobalSkin = true;
    }
    // A file that is there but does not load gets its parse report; one that is away only the box.
    m_window->ShowParseMessages(FileExists(m_skinPath));
    const bool loaded = LoadSkin();
    m_window->ShowParseMessages(true);
    // A load the host's ending cut short is no skin away: none other is tried, nothing is told or stored.
    if (!loaded)
        return !m_window->WasLoadStopped() && ShowFallbackSkin();
    if (m_useGlobalSkin)
        StoreGlobalSkin();
    return true;
}

bool CAudioPluginSkinGUI::ChooseSkinFile()
{
    const std::string start = m_skinPath;
    for (;;) {
        GUI::Dialogs::CFileOpenDialog dialog;
        dialog.SetTitle(m_useGlobalSkin ? "Choose global skin" : "Choose skin for current preset");
        dialog.AddFileType("Skin Files (*.xml)", "xml");
        if (FileExists(start))
            dialog.SetStartPath(start.c_str());
        char* chosen = nullptr;
        if (!dialog.Run(nullptr, &chosen) || !chosen)
            return false;
        m_skinPath = TakeText(chosen);
        // The skin shown chosen again (an edited skin reloaded) goes on with the session: what the host or MIDI gave
        // the plug-in meanwhile stands.
        std::optional<CHeldPluginParams::CHold> keep;
        if (!NamesAnotherSkin())
            keep.emplace(m_skinInputs);
        // A load the host's ending cut short refuses nothing: the chosen skin stays named.
        if (LoadSkin() || m_window->WasLoadStopped())
            return true;
        keep.reset();
        ShowError(kSkinError);
    }
}

void CAudioPluginSkinGUI::SetPresetSkin()
{
    const std::string previousPath = m_skinPath;
    const bool previousFlag = m_useGlobalSkin;
    const Core::C2DPoint position = m_window->GetPosition();
    m_useGlobalSkin = false;
    if (ChooseSkinFile()) {
        m_window->SetPosition(position);
        // The skin shown chosen again (an edited skin reloaded) is no other skin: what the session keeps for it stays.
        if (SameFile(m_skinPath, previousPath))
            AddUndoStep();
        else
            AddSkinChoiceStep();
        return;
    }
    // Nothing chosen changes nothing.
    m_useGlobalSkin = previousFlag;
    if (m_skinPath == previousPath)
        return;
    // The skin shown before may have been a fallback: it comes back the same way.
    m_skinPath = previousPath;
    if (LoadSkin() || ShowFallbackSkin()) {
        m_window->SetPosition(position);
        AddUndoStep();
    }
}

void CAudioPluginSkinGUI::UseGlobalSkin()
{
    if (m_useGlobalSkin)
        return;
    m_useGlobalSkin = true;
    const std::string previous = m_skinPath;
    GetGlobalSkinFile(m_skinPath);
    // The skin shown named another way (a link, a relative path) is no other skin: what the session keeps stays, and
    // the flag alone is the step.
    if (SameFile(m_skinPath, previous)) {
        AddUndoStep();
        return;
    }
    LoadSkin();
    AddSkinChoiceStep();
}

void CAudioPluginSkinGUI::ShowPresetSettings()
{
    IMIDIController* controller = m_connections.GetMIDIController();
    if (!controller)
        return;
    MIDICCCopy midiInput;
    midiInput = controller->GetMIDIInputSettings();
    MIDICCCopy midiOutput;
    midiOutput = controller->GetMIDIOutputSettings();
    AutomationCopy automation;
    automation = controller->GetAutomationOutputSettings();
    auto flagOf = [](DataModel::IBool* flag) { return flag ? flag->GetValue() : true; };
    DataModel::CBool useGlobalSkin(m_useGlobalSkin);
    DataModel::CBool useGlobalInput(flagOf(m_connections.GetUseDefaultMIDIInput()));
    DataModel::CBool useGlobalOutput(flagOf(m_connections.GetUseDefaultMIDIOutput()));
    DataModel::CBool useGlobalAutomation(flagOf(m_connections.GetUseDefaultAutomationOutput()));
    DataModel::CCaptureText skinPath(m_skinPath.c_str());
    CConstMIDICCMessageTimerProxy lastMessage(controller->GetLastMessage(), m_window->GetTimerProvider());
    const SSettingsParams params(m_connections);
    CPluginSettingsDialog dialog(lastMessage, skinPath, params.inputs, midiInput, params.outputs, midiOutput,
        automation, &useGlobalSkin, &useGlobalInput, &useGlobalOutput, &useGlobalAutomation);
    if (!RunSettingsDialog(dialog, m_window->GetRootView(), "Current Preset Settings"))
        return;
    SPresetSettingsChoice choice;
    choice.useGlobalMIDIInput = useGlobalInput.GetValue();
    choice.useGlobalMIDIOutput = useGlobalOutput.GetValue();
    choice.useGlobalAutomationOutput = useGlobalAutomation.GetValue();
    ApplyPresetSettings(m_connections, choice, &midiInput, &midiOutput, &automation);
    m_useGlobalSkin = useGlobalSkin.GetValue();
    std::string chosen = skinPath.GetValue();
    if (m_useGlobalSkin)
        GetGlobalSkinFile(chosen);
    if (m_window->HasSkinView()) {
        const bool otherSkin = !SameFile(chosen, m_skinPath);
        m_skinPath = chosen;
        if (otherSkin) {
            LoadSkinWithFallback();
            m_window->KeepOnlyShownState();
        }
    }
    AddUndoStep();
    m_changed.Notify();
}

void CAudioPluginSkinGUI::ShowGlobalSettings()
{
    IAudioPluginDefaultSettings* defaults = m_connections.GetDefaultSettings();
    if (!defaults)
        return;
    // Without a MIDI controller Learn has no message to take but the settings still edit.
    IMIDIController* controller = m_connections.GetMIDIController();
    CMIDICCMessage noMessage;
    const SSettingsParams params(m_connections);
    MIDICCCopy midiInput;
    midiInput.GetElements().Resize(params.inputs.GetCount(), true);
    MIDICCCopy midiOutput;
    midiOutput.GetElements().Resize(params.outputs.GetCount(), true);
    AutomationCopy automation;
    automation.GetElements().Resize(params.outputs.GetCount(), true);
    // What the file holds now: another instance may have saved since these settings were read. A stop cuts the
    // reading short; the settings as read before stand.
    defaults->Update(m_stop);
    defaults->GetInputCCSettings(midiInput);
    defaults->GetOutputCCSettings(midiOutput);
    defaults->GetAutomationSettings(automation);
    std::string global;
    GetGlobalSkinFile(global);
    DataModel::CCaptureText skinPath(global.c_str());
    CConstMIDICCMessageTimerProxy lastMessage(
        controller ? static_cast<IMIDICCMessage&>(controller->GetLastMessage()) : noMessage,
        m_window->GetTimerProvider());
    CPluginSettingsDialog dialog(lastMessage, skinPath, params.inputs, midiInput, params.outputs, midiOutput,
        automation, nullptr, nullptr, nullptr, nullptr);
    if (!RunSettingsDialog(dialog, m_window->GetRootView(), "Global Settings"))
        return;
    defaults->SetInputCCSettings(midiInput);
    defaults->SetOutputCCSettings(midiOutput);
    defaults->SetAutomationSettings(automation);
    defaults->SetSkinFile(skinPath.GetValue());
    // As a failed preset save is; what was not written stays for the next save.
    if (!defaults->Save())
        GUI::ShowErrorMessageBox(
            m_window->GetRootView(), "Could not save global settings file.", "Save Settings Error");
    if (m_useGlobalSkin && m_window->HasSkinView()) {
        const bool otherSkin = !SameFile(skinPath.GetValue(), m_skinPath);
        m_skinPath = skinPath.GetValue();
        if (otherSkin) {
            LoadSkinWithFallback();
            AddSkinChoiceStep();
        }
    }
}

void CAudioPluginSkinGUI::OpenSkinsWebsite()
{
    OpenSkinsWebPage();
}

void CAudioPluginSkinGUI::SelectFactoryPreset(int index)
{
    Plugin::SelectFactoryPreset(m_connections, m_window->GetRootView(), index, m_stop);
}

void CAudioPluginSkinGUI::OpenMenu()
{
    SEditorMenuActions actions;
    actions.undo = m_undo.get();
    actions.redo = m_redo.get();
    actions.loadPreset = m_loadPreset.get();
    actions.savePreset = m_savePreset.get();
    actions.openManual = &m_openManual;
    actions.openWebsite = &m_openWebsite;
    actions.displayAbout = m_displayAbout.get();
    CEditorMenu menu(*this, m_connections, actions, m_useGlobalSkin);
    // At the pointer, over the skin window: without a view the point would not be taken as the screen's.
    void* rootView = m_window->GetRootView();
    menu.Popup(rootView ? GUI::GetWidgetOfNativeView(rootView) : nullptr, GUI::GetMousePosition());
}

void CAudioPluginSkinGUI::LoadPresetFile()
{
    LoadPresetCommand(m_connections, m_window->GetRootView(), m_stop);
}

void CAudioPluginSkinGUI::SavePresetFile()
{
    SavePresetCommand(m_connections, m_window->GetRootView());
}

void CAudioPluginSkinGUI::DisplayAbout()
{
    const SAboutBox box = BuildAboutBox(m_connections.GetProductInfo(), m_window->GetSkinInformation());
    GUI::ShowInformationMessageBox(m_window->GetRootView(), box.text.c_str(), box.title.c_str());
}

void CAudioPluginSkinGUI::OpenManual()
{
    OpenManualDocument(m_connections.GetDataPath());
}

void CAudioPluginSkinGUI::OpenWebsite()
{
    OpenPluginWebPage();
}

void CAudioPluginSkinGUI::ResetPresetMIDISettings()
{
    Plugin::ResetPresetMIDISettings(m_connections);
}

void CAudioPluginSkinGUI::OnMIDIInputSettingsEdited()
{
    MarkMIDISettingsEdited(m_connections.GetUseDefaultMIDIInput(), m_window->HasSkinElements());
}

void CAudioPluginSkinGUI::OnMIDIOutputSettingsEdited()
{
    MarkMIDISettingsEdited(m_connections.GetUseDefaultMIDIOutput(), m_window->HasSkinElements());
}

bool CAudioPluginSkinGUI::GetGlobalSkinFile(std::string& path) const
{
    IAudioPluginDefaultSettings* defaults = m_connections.GetDefaultSettings();
    if (!defaults)
        return false;
    char* text = nullptr;
    defaults->GetSkinFile(&text);
    path = TakeText(text);
    return true;
}

bool CAudioPluginSkinGUI::GetFactorySkinFile(std::string& path) const
{
    IAudioPluginDefaultSettings* defaults = m_connections.GetDefaultSettings();
    if (!defaults)
        return false;
    char* text = nullptr;
    defaults->GetDefaultSkinFile(&text);
    path = TakeText(text);
    return true;
}

void CAudioPluginSkinGUI::StoreGlobalSkin()
{
    if (IAudioPluginDefaultSettings* defaults = m_connections.GetDefaultSettings()) {
        defaults->SetSkinFile(m_skinPath.c_str());
        // Not the user's save but the skin the editor fell back to: a failure is only said on stderr, and the
        // skin stays to be written by the next save.
        defaults->Save();
    }
}

void CAudioPluginSkinGUI::ShowError(const char* text) const
{
    GUI::ShowErrorMessageBox(m_window->GetRootView(), text, "Error");
}

void CAudioPluginSkinGUI::AddSkinChoiceStep()
{
    m_window->KeepOnlyShownState();
    AddUndoStep();
}

void CAudioPluginSkinGUI::AddUndoStep()
{
    if (Serialization::IHistoryManager* history = m_connections.GetHistory())
        history->TakeSnapshot();
}

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
