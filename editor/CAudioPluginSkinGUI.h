#pragma once

#include "editor/CEditorMenu.h"
#include "editor/CHeldPluginParams.h"
#include "editor/IEditorMenuTarget.h"
#include "editor/IEditorSkinWindow.h"
#include "editor/TActionWrapper.h"
#include "editor/TConstAsyncActionWrapper.h"
#include "framework/audio/CGUIConnections.h"
#include "framework/audio/IPluginGUI.h"
#include "framework/foundation/core/CEventProvider.h"
#include "framework/foundation/core/TCommand.h"
#include "framework/foundation/serialization/IHistoryManager.h"
#include "framework/foundation/system/CCriticalSection.h"
#include "framework/gui/osx/COSXThreadInvoker.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace Morvik {
namespace Audio {
namespace Plugin {

// The plug-in's skinned editor: hosts the skin window in the host's view, loads the skin with its
// fallbacks, offers the named commands and the pop-up menu, and keeps its part of the plug-in
// state (the use-global-skin flag, the skin file and the skin window's state).
class CAudioPluginSkinGUI : public virtual IPluginGUI, public IEditorMenuTarget
{
public:
    // Over the windows it drives (owned); detached, closed, global skin.
    explicit CAudioPluginSkinGUI(std::unique_ptr<IEditorSkinWindow> window);
    // Closes and detaches.
    ~CAudioPluginSkinGUI() override;
    CAudioPluginSkinGUI(const CAudioPluginSkinGUI&) = delete;
    CAudioPluginSkinGUI& operator=(const CAudioPluginSkinGUI&) = delete;

    // Nothing.
    void OnIdle() override { }
    // Attaches to a core's connections, or detaches (null); either way the editor closes.
    void SetPlugin(IPluginGUIConnections* connections) override;
    // Opens in the host's view (loading the skin) or moves there when open; false for null. Its reads
    // ask stop from now on.
    bool Open(void* parentView, const Core::CStopCheck& stop) override;
    // Closes: the native views go.
    void Close() override;
    // Shows or hides the root when that changes the skin window's shown state.
    void Show(bool shown) override;
    // Places the root and sizes root and skin window.
    void SetBounds(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    // No visible effect.
    void Redraw() override { }
    // The skin window's size.
    Core::C2DSize GetSize() const override;
    // Always "".
    const char* GetTitle() const override { return ""; }
    // The root's native view, null while closed.
    void* GetNativeView() const override;
    // Fired (on the GUI thread) after the skin window changed size.
    Core::IEventProvider& GetSizeChangedEventProvider() override { return m_sizeChanged; }
    // Fired after the skin's deferred changes and confirmed preset settings.
    Core::IEventProvider& GetChangedEventProvider() override { return m_changed; }
    // The skin window's opacity.
    float GetOpacity() const override;
    // The skin window's opacity event.
    Core::IEventProvider& GetOpacityChangedEventProvider() override;
    // The editor's state, on the GUI thread while open.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    // False when the skin shown kept its state instead of the one read (past its load's charge).
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;
    // An open editor's skin takes the parameters in (on the GUI thread).
    void FinishStateRead() override;
    // "useDefault", "skinFile" (relative inside the data folder) and the skin window's state.
    virtual void WriteSkinSettings(Serialization::IWriteDataStream& stream) const;
    // Reads them back; an open editor reloads a changed skin (without parse reports; a skin that does
    // not load is kept named, as on opening). False when the skin shown kept its state instead of the one
    // read (past its load's charge).
    virtual bool ReadSkinSettings(const Serialization::IReadDataStream& stream);

    // Loads the skin at the skin path; false when it did not load.
    bool LoadSkin();
    // Loads the skin the editor names (the preset's, else the global one, which is stored again), with its
    // parse report when the file is there. One that does not load stays named, in the state and the
    // preferences, and is tried again at the next opening; meanwhile the global skin or the factory one
    // shows, and a box says so once; a load the host's ending cut short shows none. False when none
    // loaded.
    bool LoadSkinWithFallback();
    // Asks for a skin file until one loads (or the host's ending cuts its load short); false when
    // cancelled. The file shown chosen again goes on with the session: the plug-in keeps its values.
    bool ChooseSkinFile();
    // Menu handlers.
    void SetPresetSkin() override;
    void UseGlobalSkin() override;
    void ShowPresetSettings() override;
    void ShowGlobalSettings() override;
    void OpenSkinsWebsite() override;
    void SelectFactoryPreset(int index) override;
    // Named commands.
    void OpenMenu();
    void LoadPresetFile();
    void SavePresetFile();
    void DisplayAbout();
    void OpenManual();
    void OpenWebsite();
    void ResetPresetMIDISettings();

    // The action a skin binds by that name, or null.
    DataModel::Objects::IConstAction* FindAction(const char* name);
    // The use-global-skin flag and the skin path.
    bool UsesGlobalSkin() const { return m_useGlobalSkin; }
    const std::string& GetSkinPath() const { return m_skinPath; }
    // The plug-in's data folder (skin paths inside it are saved relative).
    void SetDataFolder(const char* folder) { m_dataFolder = folder ? folder : ""; }

private:
    typedef DataModel::Objects::TConstAsyncActionWrapper<Serialization::IHistoryManager> CHistoryAction;

    // SetPlugin under the lock: the history's actions it replaced come back in oldUndo and oldRedo.
    void AttachTo(IPluginGUIConnections* connections, std::shared_ptr<CHistoryAction>& oldUndo,
        std::shared_ptr<CHistoryAction>& oldRedo);
    // Runs open's work on the GUI thread while the editor is open, else closed's (when not null) under the lock.
    void RunWithState(Core::ICommand& open, Core::ICommand* closed) const;
    // Under the lock, on the GUI thread: the editor open there, taking state calls; closed, taking none.
    void MarkOpen();
    void MarkClosed();
    void OnSkinWindowResized();
    void NotifySizeChanged();
    void OnMIDIInputSettingsEdited();
    void OnMIDIOutputSettingsEdited();
    // The global and factory skin files of the default settings; false without them.
    bool GetGlobalSkinFile(std::string& path) const;
    bool GetFactorySkinFile(std::string& path) const;
    // Stores the skin path as the global skin and saves the preferences.
    void StoreGlobalSkin();
    // Shows an error box over the root.
    void ShowError(const char* text) const;
    // Records an undo step when attached to a history.
    void AddUndoStep();
    // The musician chose the skin shown: its values alone stand in the skin state from now on, then the step.
    void AddSkinChoiceStep();
    // A reload from a state read, without parse reports; a skin that does not load as on opening.
    void ReloadSkinQuietly();
    // Loads the skin file, as a stand-in for the skin path's with standIn; false when it did not load.
    bool LoadSkinFile(const std::string& path, bool standIn);
    // Whether the skin path names another file than the one the skin shown stands for.
    bool NamesAnotherSkin() const;
    // While the named skin does not load: shows the first fallback that does (the global skin for a
    // preset's own, then the factory skin) without parse reports, the skin path and the flag as they
    // were, and sets off the box that tells it a moment later, once per skin in an opening. False when
    // none loaded. The fallback stands in: the skin state stays the named skin's, written back as it came.
    bool ShowFallbackSkin();
    // The boxes a load tells a moment later, in the editor's window (a host may turn its loop once before it
    // shows it): the parse report of the opening's skin, then the box about a skin that did not load. Sets off
    // their timer; shows them; drops them instead.
    void TellLater();
    void TellWaitingBoxes();
    void DropWaitingBoxes();
    // A state read while a widget's event is handled (a menu or a box it opened waits in a modal run) keeps the
    // skin, whose widget is still on the stack, until the outermost handler returned: then the skin the state names
    // loads, and the plug-in keeps the values the host, MIDI or a gesture gave it meanwhile.
    void WaitToReloadSkin();
    void ReloadSkinAfterEvent();
    void StopWaitingToReloadSkin();

    bool m_useGlobalSkin;
    std::string m_skinPath;
    // The skin path the skin shown was loaded for (a fallback shown stands for it too).
    std::string m_shownFor;
    std::string m_dataFolder;
    Core::TCommand<CAudioPluginSkinGUI> m_resizeListener;
    Core::TCommand<CAudioPluginSkinGUI> m_sizeNotifier;
    // Whether boxes wait for their timer; the text of the box about a skin that did not load among them (empty
    // when none), and the last skin told about since the editor opened.
    bool m_boxesWait;
    std::string m_awayText;
    std::string m_awayTold;
    Core::TCommand<CAudioPluginSkinGUI> m_boxTeller;
    // Whether a state read waits for the end of an event to load its skin; the token the wait holds, gone with
    // the editor.
    bool m_reloadWaits;
    std::shared_ptr<const bool> m_alive;
    Core::CEventProvider m_sizeChanged;
    Core::CEventProvider m_changed;
    Core::TCommand<Core::CEventProvider> m_changedForwarder;
    // The plug-in's input parameters as the skin reaches them; they outlive the skin window, whose model may be freed
    // late.
    CHeldPluginParams m_skinInputs;
    std::unique_ptr<IEditorSkinWindow> m_window;
    CGUIConnections m_connections;
    // The connections the skin is given: the plug-in's, with its inputs through m_skinInputs.
    CGUIConnections m_skinConnections;
    std::unique_ptr<DataModel::Objects::TConstAsyncActionWrapper<CAudioPluginSkinGUI>> m_openMenu;
    // The actions that wait in a modal run go after the event that set them off, so that no widget of the skin
    // is on the stack meanwhile.
    std::unique_ptr<DataModel::Objects::TConstAsyncActionWrapper<CAudioPluginSkinGUI>> m_loadPreset;
    std::unique_ptr<DataModel::Objects::TConstAsyncActionWrapper<CAudioPluginSkinGUI>> m_savePreset;
    std::unique_ptr<DataModel::Objects::TConstAsyncActionWrapper<CAudioPluginSkinGUI>> m_displayAbout;
    DataModel::Objects::TActionWrapper<CAudioPluginSkinGUI> m_openManual;
    DataModel::Objects::TActionWrapper<CAudioPluginSkinGUI> m_openWebsite;
    DataModel::Objects::TActionWrapper<CAudioPluginSkinGUI> m_resetMIDI;
    Core::TCommand<CAudioPluginSkinGUI> m_midiInputEdited;
    Core::TCommand<CAudioPluginSkinGUI> m_midiOutputEdited;
    // Shared with the hand-over that frees them once a menu showing them is done.
    std::shared_ptr<CHistoryAction> m_undo;
    std::shared_ptr<CHistoryAction> m_redo;
    mutable System::CCriticalSection m_lock;
    // From Open to Close: the state is then read and written on the GUI thread only, without the lock.
    std::atomic<bool> m_open{false};
    // Takes the state calls of other threads to the GUI thread while open: the views' own invokers come and go
    // with the views, in the middle of a close or a skin's reload.
    mutable GUI::COSXThreadInvoker m_stateCalls;
    // The thread Open ran on: the one that owns the open editor's windows.
    std::thread::id m_guiThread;
    // The host's stop check, as Open was last given it: kept, as the editor's later reads (a skin's reload, a preset
    // chosen in its menu, the settings the dialog reads again) come from its own events, which hand none.
    Core::CStopCheck m_stop;
};

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
