#pragma once

#include "Source/Common/Morvik/SkinEngine/Core/CSkinParseReport.h"
#include "Source/Common/Morvik/SkinEngine/Core/CSkinParser.h"
#include "Source/Common/Morvik/SkinEngine/Factory/CSkinUIFactory.h"
#include "Source/Common/Morvik/SkinEngine/Factory/ISkinWindowTarget.h"
#include "Source/Common/Morvik/SkinEngine/Model/CSkinModel.h"
#include "Source/Common/Morvik/SkinEngine/Model/CSkinStateDocument.h"
#include "Source/Common/Morvik/SkinEngine/Model/ISkinModelExposure.h"
#include "Source/Common/Morvik/SkinEngine/Window/CGUISkinData.h"
#include "Source/Common/Morvik/SkinEngine/Window/CModelThreadInvoker.h"
#include "Source/Common/Morvik/SkinEngine/Window/CSkinUICollectionItemFactoryMaker.h"
#include "Source/Common/Morvik/SkinEngine/Window/CSwitchableTimerProvider.h"
#include "Source/Common/Morvik/SkinEngine/Window/ISkinWindow.h"
#include "framework/foundation/core/CCharString.h"
#include "framework/foundation/core/CEventProvider.h"
#include "framework/foundation/core/CMemMessageLog.h"
#include "framework/foundation/core/CStopCheck.h"
#include "framework/foundation/core/TCommand.h"
#include "framework/foundation/serialization/ISerializable.h"
#include "framework/foundation/system/CThreadedTimer.h"
#include "framework/foundation/system/CTimerSerializer.h"
#include "framework/graphics/I2DGraphics.h"
#include "framework/gui/CMouseTarget.h"
#include "framework/gui/CWidgetEventsTarget.h"
#include "framework/gui/osx/CCustomWidget.h"

#include <memory>

namespace Morvik {
namespace SkinEngine {

// The view in which a parsed skin lives. The skin is parsed while the view is
// created; the window owns the parse's log, parser and element factory, the
// skin data, the timers and the invoker that serialises model work, and the
// model state that survives reloading. Runs on the GUI thread.
class CGUISkinWindow : public GUI::CCustomWidget,
                       public virtual ISkinWindow,
                       public virtual Serialization::ISerializable,
                       public GUI::CWidgetEventsTarget,
                       public GUI::CMouseTarget
{
public:
    // No view, no skin.
    CGUISkinWindow();
    // Unloads the skin, then frees everything.
    ~CGUISkinWindow() override;

    CGUISkinWindow(const CGUISkinWindow&) = delete;
    CGUISkinWindow& operator=(const CGUISkinWindow&) = delete;

    // The model pass alone over skinFile; the model's exposure when it went
    // without error, else null. The log is empty afterwards. The pass ends
    // early once stop answers yes.
    ISkinModelExposure* ParseSkin(const char* skinFile, const Core::CStopCheck& stop);
    // Creates the view under parent (replacing an older one) and parses skinFile in it; the parse ends early
    // once stop answers yes, and so do the items the loaded skin's collections build until it goes (a state's
    // restore, a count set): stop must stay valid as long.
    bool CreateWithSkin(GUI::IWidget* parent, const char* skinFile, bool visible, const Core::CStopCheck& stop);
    // Whether the last parse (of either) ended early because its stop check answered yes (the host asked its
    // session to end): the skin did not load, through no fault of its own.
    bool WasLoadStopped() const { return m_parser.WasStopped(); }
    // Whether the model of a load a stop cut short is still held, unfreed, for its next use to clear.
    bool HoldsCutModel() const { return m_modelCut; }

    // The background drawer, or null.
    Graphics::I2DGraphics* GetGraphics() override { return m_background.get(); }
    // The window's own events target.
    GUI::IWidgetEventsTarget* GetEventsTarget() override { return static_cast<GUI::CWidgetEventsTarget*>(this); }
    // The window's own mouse target.
    GUI::IMouseTarget* GetMouseTarget() override { return static_cast<GUI::CMouseTarget*>(this); }

    // Writes "version" 2 and the skin state as "state": the model's values, and every entry of the state last
    // handed over that the skin did not take (items not built, values it lacks, a count it holds lower), as it
    // came. A stand-in writes the state it was handed as it was.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    // Reads the state (ReadState) and applies it; the answer is whether "version" was read. Applied to a loaded
    // skin it is charged as a load of its own, as a session at open is: the items past that load's bound are left
    // out, their values kept. A state of more values than a load takes is refused whole: the window keeps the
    // state it had, says so on stderr and answers false.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;
    // Whether the last state DeSerialize read was refused (past its load's bound): the window kept its own.
    bool WasStateKept() const { return m_stateKept; }
    // The skin shown was chosen in place of the one before: the state holds its values alone from now on, the
    // entries kept for another skin let go.
    void KeepOnlyShownState();
    // Reads what DeSerialize reads into state: "state", or the top level for old versions, whatever of it reads
    // (an entry that does not is left out, said on stderr); the answer is whether "version" was read.
    static bool ReadState(const Serialization::IReadDataStream& stream, CSkinModel::CState& state);
    // Whether the skins loaded from now on stand in for the session's own, which did not load (away for now): the
    // window keeps the state it was handed as it was, and writes it back unchanged, whatever the stand-in's values.
    void SetStandIn(bool standIn) { m_loadStandIn = standIn; }
    // Takes state as what DeSerialize would have read (leaving state empty) and
    // applies it: a state kept before the window existed, handed over as is.
    void TakeState(CSkinModel::CState& state);
    // Once the values of the plug-in's objects a state restore gave them
    // are set (after DeSerialize): the loaded skin takes them in and applies
    // the state read again, its links passing nothing on.
    void FinishStateRead();

    void SetAuthor(const char* author) override;
    void SetComment(const char* comment) override;
    void SetName(const char* name) override;
    void SetLanguageVersion(const char* version) override;
    void SetEngineLanguageVersion(const char* version) override;
    // The texts, never null.
    const char* GetAuthor() const { return m_author.GetString(); }
    const char* GetComment() const { return m_comment.GetString(); }
    const char* GetName() const { return m_name.GetString(); }
    const char* GetLanguageVersion() const { return m_languageVersion.GetString(); }
    const char* GetEngineLanguageVersion() const { return m_engineLanguageVersion.GetString(); }
    // Moves the model's timers to the timer thread (1, 2) or the run loop (others).
    void SetRefreshPriority(int priority) override;
    ISkinUI* GetSkinUI() override { return &GetSkinData(); }
    void SetShowInfo(bool show) override { m_showInfo = show; }
    void SetShowWarnings(bool show) override { m_showWarnings = show; }
    // Whether a parse report is shown at all.
    void SetShowParseMessages(bool show) { m_showParseMessages = show; }
    // While kept, a shown parse report waits to be taken instead of showing at once: a load's passes keep the
    // first that has something to show.
    void SetKeepParseReport(bool keep) { m_keepParseReport = keep; }
    // The report kept since it was last taken, null when none.
    std::unique_ptr<CSkinParseReport> TakeParseReport() { return std::move(m_keptReport); }
    void SetBackground(Graphics::I2DGraphics* graphics) override;
    // Stores opacity and gives the host window the matching alpha.
    void SetWindowOpacity(float opacity) override;
    // 1 when the host window's opacity is fixed, else the stored opacity.
    float GetWindowOpacity() const override;
    // Told when the window opacity changes.
    Core::IEventProvider* GetWindowOpacityEventProvider() { return &m_windowOpacityEvent; }
    bool IsLoaded() const override { return m_loaded; }
    Core::IEventProvider* GetLoadedEventProvider() override { return &m_loadedEvent; }

    // Told on the GUI thread after a persistent value of the model changed.
    Core::IEventProvider* GetDeferredEventProvider() { return &m_modelChangedEvent; }
    // Gives the host window the stored opacity again.
    void ReapplyOpacity() { SetWindowOpacity(m_windowOpacity); }
    // The skin model (a model a stopped load left is cleared first).
    CSkinModel& GetSkinModel()
    {
        ClearCutModel();
        return m_skinData.GetModel();
    }
    // The skin data (a model a stopped load left is cleared first).
    CGUISkinData& GetSkinData()
    {
        ClearCutModel();
        return m_skinData;
    }
    const CGUISkinData& GetSkinData() const { return m_skinData; }
    // The path of the skin file last given.
    const char* GetSkinFile() const { return m_skinFile.GetString(); }
    // Run on a right click and a Control-left click on the background (not owned; null: none).
    void SetContextClickCommand(Core::ICommand* command) { m_contextClickCommand = command; }

    // Parses the skin once the view exists; false refuses the view.
    bool OnCreate(const GUI::IWindowCreateEvent& event) override;
    // Captures the model state, then unloads the skin.
    void OnDestroy(const GUI::IEvent& event) override;
    // Keeps the background the window's size.
    void OnSize(const GUI::ISizeEvent& event) override;
    // Gives a new host window the stored opacity.
    void OnWindowChanged(const GUI::IEvent& event) override;
    // Background clicks are consumed.
    void OnRightClick(const GUI::IMouseEvent& event) override;
    void OnLeftClick(const GUI::IMouseEvent& event) override;

    // The native layer's creation hook (the events target's OnCreate runs from it).
    using GUI::CCustomWidget::OnCreate;

private:
    // The element factory's view of the window.
    class CFactoryTarget;

    void UnloadSkin();
    // Clears the model a stopped load left, when there is one.
    void ClearCutModel();
    void OnModelChanged();
    void FireModelChanged() { m_modelChangedEvent.Notify(); }
    int CountErrors() const;
    // What the collections of the skin's model build together.
    CCollectionBudget& GetCollectionBudget();
    // Applies the saved state to the skin as one step, as part of load (unless null), with the links resuming as
    // restored with asRecorded. The step holds the state it walks; a state handed over meanwhile is applied after
    // it, at most kMaxApplyPasses in all.
    void ApplyState(CLoadBudget* load, bool asRecorded = false);
    // The saved state takes the loaded model's values in; a stand-in's values are its own and leave it as it was,
    // and so does an apply that has not ended.
    void CaptureState() const;
    // Shows the log's report over the widget's window, or keeps it.
    void ReportParseMessages(GUI::IWidget* owner);

    CoreUtilities::CMemMessageLog m_log;
    std::unique_ptr<Graphics::I2DGraphics> m_background;
    Core::TCommand<CGUISkinWindow> m_modelChangedCommand;
    Core::CCharString m_author;
    Core::CCharString m_name;
    Core::CCharString m_comment;
    Core::CCharString m_languageVersion;
    Core::CCharString m_engineLanguageVersion;
    Core::CCharString m_skinFile;
    // The stop check of the parse the view's creation runs, handed to CreateWithSkin and kept for its span (the
    // parse runs in OnCreate, which the native view's creation calls with nothing of the caller's); the collections'
    // budget keeps it while the skin stays loaded.
    Core::CStopCheck m_createStop;
    bool m_showWarnings = true;
    bool m_showInfo = false;
    bool m_showParseMessages = true;
    bool m_keepParseReport = false;
    std::unique_ptr<CSkinParseReport> m_keptReport;
    bool m_loaded = false;
    // The model of a load a stop cut short, or of a loaded skin once a stop was asked, left whole (its timers held)
    // when the view went: the host's session is ending, and clearing a large model costs a tenth of a second of a
    // core. Cleared at its next use.
    bool m_modelCut = false;
    Core::CEventProvider m_loadedEvent;
    Core::CEventProvider m_modelChangedEvent;
    Core::CEventProvider m_windowOpacityEvent;
    System::CThreadedTimer m_threadedTimer;
    CSwitchableTimerProvider m_timerSource;
    System::CTimerSerializer m_timerMultiplexer;
    CModelThreadInvoker m_modelInvoker;
    CSkinUICollectionItemFactoryMaker m_collectionMaker;
    CGUISkinData m_skinData;
    CSkinParser m_parser;
    std::unique_ptr<CFactoryTarget> m_factoryTarget;
    std::unique_ptr<CSkinUIFactory> m_factory;
    float m_windowOpacity = 1.0f;
    mutable CSkinStateDocument m_savedState;
    // Whether the loads from now on, and the skin loaded, stand in for the session's own.
    bool m_loadStandIn = false;
    bool m_standIn = false;
    bool m_stateKept = false;
    // An apply runs; another state was handed over meanwhile.
    bool m_applying = false;
    bool m_applyAgain = false;
    Core::ICommand* m_contextClickCommand = nullptr;
};

} // namespace SkinEngine
} // namespace Morvik
