#include "Source/Common/Morvik/SkinEngine/Window/CGUISkinWindow.h"

#include "Source/Common/Morvik/SkinEngine/Core/ReportSkinParseMessages.h"
#include "Source/Common/Morvik/SkinEngine/Model/CCollectionBudget.h"
#include "Source/Common/Morvik/SkinEngine/Model/CLoadStop.h"
#include "framework/foundation/core/CStopPhase.h"
#include "Source/Common/Morvik/SkinEngine/Model/ModelDynamicObjects.h"
#include "framework/foundation/core/CLimitNotice.h"
#include "framework/foundation/core/CLoadRound.h"
#include "framework/foundation/core/CSelfMoves.h"
#include "framework/foundation/runtime/CDynamicObject.h"
#include "framework/foundation/runtime/Identifiers.h"
#include "framework/graphics/CResourcesManager.h"
#include "framework/graphics/Fonts.h"
#include "framework/gui/GUIUtilities.h"
#include "framework/gui/IMouseEvent.h"

#include <algorithm>
#include <cassert>

namespace Morvik {
namespace SkinEngine {

namespace {

// Control, among the mouse event's modifier numbers.
const int kControlModifier = 2;
// The refresh time of the model thread, in milliseconds.
const int32_t kModelThreadRefreshMs = 50;
// What a state handed over while the skin is loaded is told as.
const char kHostState[] = "the host's state";
// The applies of one step: a pass after the first runs only because the one before handed the window a state.
const int kMaxApplyPasses = 4;

} // namespace

// The element factory's view of the window: the window's own operations
// under the names the factory uses (the widget has opacity operations of
// its own, which act on the view, not on the host window).
class CGUISkinWindow::CFactoryTarget : public ISkinWindowTarget
{
public:
    explicit CFactoryTarget(CGUISkinWindow& window) : m_window(window) { }

    void SetSkinName(const char* name) override { m_window.SetName(name); }
    void SetSkinAuthor(const char* author) override { m_window.SetAuthor(author); }
    void SetSkinComment(const char* comment) override { m_window.SetComment(comment); }
    void SetSkinLanguageVersion(const char* version) override { m_window.SetLanguageVersion(version); }
    void SetEngineLanguageVersion(const char* version) override { m_window.SetEngineLanguageVersion(version); }
    void SetShowInfoMessages(bool show) override { m_window.SetShowInfo(show); }
    void SetShowWarningMessages(bool show) override { m_window.SetShowWarnings(show); }
    void SetRefreshPriority(int priority) override { m_window.SetRefreshPriority(priority); }
    ISkinUISink& GetSkinUI() override { return m_window.m_skinData; }
    GUI::IWidget* GetWidget() override { return m_window.HasNativeView() ? &m_window : nullptr; }
    Core::C2DSize GetSize() const override { return m_window.GetSize(); }
    void SetBackgroundDrawer(Graphics::I2DGraphics* drawer) override
    {
        if (drawer)
            m_window.SetBackground(drawer);
    }
    void SetOpacity(float opacity) override { m_window.SetWindowOpacity(opacity); }
    float GetOpacity() const override { return m_window.GetWindowOpacity(); }
    bool IsLoaded() const override { return m_window.IsLoaded(); }
    Core::IEventProvider& GetLoadedEventProvider() override { return *m_window.GetLoadedEventProvider(); }

private:
    CGUISkinWindow& m_window;
};

CGUISkinWindow::CGUISkinWindow()
    : GUI::CWidgetEventsTarget(GUI::CCustomWidget::GetEventsTarget())
    , GUI::CMouseTarget(GUI::CCustomWidget::GetMouseTarget())
    , m_modelChangedCommand(this, &CGUISkinWindow::OnModelChanged)
    , m_threadedTimer(&GetThreadInvoker(), false)
    , m_timerSource(&GUI::CCustomWidget::GetTimerProvider())
    , m_timerMultiplexer(&m_timerSource)
    , m_modelInvoker(&GetThreadInvoker(), &m_timerMultiplexer, kModelThreadRefreshMs)
    , m_collectionMaker(GUI::CResourcesManager::GetInstance())
    , m_skinData(&m_timerMultiplexer, &m_modelInvoker, &m_log)
    , m_parser(&m_log)
    , m_factoryTarget(std::make_unique<CFactoryTarget>(*this))
    , m_factory(std::make_unique<CSkinUIFactory>(
          &m_log, &m_parser, m_factoryTarget.get(), GUI::CResourcesManager::GetInstance()))
{
    m_factory->GetHandler().SetCollectionFactoryMaker(&m_collectionMaker);
}

CGUISkinWindow::~CGUISkinWindow()
{
    UnloadSkin();
    m_background.reset();
    GUI::CResourcesManager::GetInstance()->Refresh(false);
    // The multiplexer leaves its provider alone when it goes: unregister now.
    m_modelInvoker.Stop();
    m_timerMultiplexer.Enable(false);
    m_threadedTimer.Enable(false);
}

ISkinModelExposure* CGUISkinWindow::ParseSkin(const char* skinFile, const Core::CStopCheck& stop)
{
    ClearCutModel();
    bool ok = false;
    {
        const Core::CStopPhase phase(stop, Core::EStopPhase::kSkin);
        const CLoadStop loadStop(m_parser.GetBudget(), GetCollectionBudget(), stop);
        ok = m_factory->PreParseModel(skinFile);
    }
    const int errors = CountErrors();
    if (m_showParseMessages)
        ReportParseMessages(HasNativeView() ? this : nullptr);
    m_log.Clear();
    return ok && errors == 0 ? &GetSkinModel().GetExposure() : nullptr;
}

bool CGUISkinWindow::CreateWithSkin(
    GUI::IWidget* parent, const char* skinFile, bool visible, const Core::CStopCheck& stop)
{
    m_skinFile = skinFile ? skinFile : "";
    SetVisible(visible);
    if (!parent)
        return false;
    m_createStop = stop;
    const bool created = Create(*parent);
    // Only the loaded skin's items keep the check.
    m_createStop = Core::CStopCheck();
    return created;
}

CCollectionBudget& CGUISkinWindow::GetCollectionBudget()
{
    return *m_factory->GetHandler().GetModelFactory().GetCollectionBudget();
}

int CGUISkinWindow::CountErrors() const
{
    return m_log.CountMessages(Core::IMessageLog::kError);
}

void CGUISkinWindow::ReportParseMessages(GUI::IWidget* owner)
{
    if (!m_keepParseReport) {
        ReportSkinParseMessages(m_log, owner, m_showWarnings, m_showInfo);
        return;
    }
    auto report = std::make_unique<CSkinParseReport>(m_log, m_showWarnings, m_showInfo);
    if (!m_keptReport && report->GetKind() != CSkinParseReport::kNothing)
        m_keptReport = std::move(report);
}

bool CGUISkinWindow::OnCreate(const GUI::IWindowCreateEvent& event)
{
    m_windowOpacity = 1.0f;
    // The view replaced wrote its state as it went, as what it was.
    m_standIn = m_loadStandIn;
    const bool created = GUI::CWidgetEventsTarget::OnCreate(event);
    SetCanTakeFocus(false);
    bool result = false;
    if (created) {
        // Skins reach the model thread's refresh time as "model_thread".
        auto modelThread = std::make_unique<Runtime::CDynamicObject>();
        AddModelMember<Core::IRefreshTime>(*modelThread, &m_modelInvoker, Runtime::MemberIds::IRefreshTime);
        GetSkinModel().GetObjects().Add("model_thread", modelThread.release(), true);

        // Errors of a collection's items are reported with the skin's, but
        // leave out only what failed in those items: the skin still loads.
        CCollectionBudget& items = GetCollectionBudget();
        const int itemErrorsBefore = items.CountReportedItemErrors();
        bool ok = false;
        // What the skin built of its own, which its next load builds again.
        long long built = 0;
        {
            // A load the host's ending cuts short loses nothing: the window keeps the state saved before it.
            const Core::CStopPhase phase(m_createStop, Core::EStopPhase::kSkin);
            // A skin's texts need the font system, whose first set-up may take seconds: the load waits for it
            // asking its stop, and a stop there ends the parse at its first step.
            Graphics::AwaitFontSetUp(m_createStop);
            const CLoadStop loadStop(m_parser.GetBudget(), items, m_createStop);
            ok = m_factory->Parse(m_skinFile.GetString());
            built = m_factory->GetLoadBudget().GetCost();
            // The values the window was given are applied as part of the load: past its bound the skin is refused,
            // and the window keeps them. Given fewer than its persistent objects hold (none on a first load), it is
            // charged those, as the session it writes will be at its next load.
            const long long values
                = std::max<long long>(m_savedState.Get()->CountValues(), GetSkinModel().CountPersistentValues());
            ok = ok && m_factory->GetLoadBudget().AdmitBuild(CLoadBudget::EBuild::kStateValue, nullptr, values);
        }
        // What follows of the load, and every paint of the window, belong to the load's round.
        const Core::CLoadRound::CScope round(m_factory->GetLoadRound());
        SetLoadRound(m_factory->GetLoadRound());
        const int errors = CountErrors() - (items.CountReportedItemErrors() - itemErrorsBefore);
        if (m_showParseMessages)
            ReportParseMessages(this);
        const Core::C2DSize size = GetSize();
        if (size.cx == 0 || size.cy == 0)
            SetSize(Core::C2DSize(20, 20));
        m_log.Clear();
        if (errors == 0 && ok) {
            GUI::CResourcesManager::GetInstance()->Refresh(false);
            // The items built from now on (the state's restore below, counts set later) end at a stop as the load's
            // did: the state document keeps the values of those left unbuilt.
            items.SetStopCheck(m_createStop);
            // What the window writes from now on, its next load reads back: the items the state's counts build
            // are held to it as those built later, as the next load builds them again.
            items.SetNextLoad(built, &GetSkinModel());
            GetSkinModel().SetKeptValues(&m_savedState);
            ApplyState(&m_factory->GetLoadBudget());
            GetSkinModel().GetPersistentChangedEvent().AddListener(&m_modelChangedCommand);
            m_modelInvoker.Start();
            if (m_skinData.GetRefreshPriority() != 0)
                m_threadedTimer.Enable(true);
            m_loaded = true;
            {
                // What the skin's links make of its being loaded is its own move.
                const Core::CSelfMoves::CScope self;
                m_loadedEvent.Notify();
            }
            result = true;
        }
    }
    m_parser.ResetElementHandlers();
    m_parser.ClearFileExistsCache();
    m_factory->ResetState();
    return result;
}

void CGUISkinWindow::UnloadSkin()
{
    m_threadedTimer.Enable(false);
    m_modelInvoker.Stop();
    m_modelInvoker.DiscardQueued();
    m_skinData.GetModel().GetPersistentChangedEvent().RemoveListener(&m_modelChangedCommand);
    // A load a stop cut short, or a loaded skin once a stop was asked (the items it built after the load cut short,
    // a session's restore among them): the host's session is ending, and the model is left whole, as its freeing
    // would only hold the end back.
    CCollectionBudget& items = GetCollectionBudget();
    if ((!m_loaded && m_parser.WasStopped()) || items.WasStopped() || (m_loaded && items.GetStopCheck().IsAsked())) {
        // Nothing of the model runs meanwhile: its timers wait with the window's.
        m_modelCut = true;
        m_timerMultiplexer.Enable(false);
    }
    items.ClearNextLoad();
    items.SetStopCheck(Core::CStopCheck::ReadWhole());
    // A model left whole keeps the elements its items hang in till it is cleared.
    if (m_modelCut)
        m_skinData.DisconnectKeepingModel();
    else
        m_skinData.Clear();
    // Clearing the skin can queue commands of its own.
    m_modelInvoker.DiscardQueued();
    if (m_loaded) {
        m_loaded = false;
        m_loadedEvent.Notify();
    }
}

void CGUISkinWindow::ClearCutModel()
{
    if (!m_modelCut)
        return;
    m_modelCut = false;
    m_skinData.Clear();
    // As in UnloadSkin: clearing the model can queue commands of its own.
    m_modelInvoker.DiscardQueued();
    m_timerMultiplexer.Enable(true);
}

void CGUISkinWindow::OnDestroy(const GUI::IEvent& event)
{
    // A refused skin keeps the state saved before it: its model is partial.
    if (GetNativeHandle() && m_loaded)
        CaptureState();
    GUI::CWidgetEventsTarget::OnDestroy(event);
    UnloadSkin();
}

void CGUISkinWindow::OnSize(const GUI::ISizeEvent& event)
{
    GUI::CWidgetEventsTarget::OnSize(event);
    // Sized once when set, the background would not follow the skin's layout.
    if (m_background)
        m_background->SetSize(GetSize());
}

void CGUISkinWindow::OnWindowChanged(const GUI::IEvent& event)
{
    GUI::CWidgetEventsTarget::OnWindowChanged(event);
    SetWindowOpacity(m_windowOpacity);
}

void CGUISkinWindow::OnRightClick(const GUI::IMouseEvent&)
{
    if (m_contextClickCommand)
        m_contextClickCommand->Execute();
}

void CGUISkinWindow::OnLeftClick(const GUI::IMouseEvent& event)
{
    if (m_contextClickCommand && event.IsModifierDown(kControlModifier))
        m_contextClickCommand->Execute();
}

void CGUISkinWindow::OnModelChanged()
{
    // Any thread: only a command goes to the GUI thread.
    if (!HasNativeView())
        return;
    GetThreadInvoker().InvokeAsync(
        std::make_unique<Core::TCommand<CGUISkinWindow>>(this, &CGUISkinWindow::FireModelChanged).release(), true);
}

bool CGUISkinWindow::Serialize(Serialization::IWriteDataStream& stream) const
{
    if (HasNativeView() && m_loaded)
        CaptureState();
    const int version = 2;
    stream.WriteInt("version", version);
    // Held while written: nothing a write sets off frees it.
    const CSkinStateDocument::StatePtr state = m_savedState.Get();
    stream.WriteObject("state", *state);
    return true;
}

void CGUISkinWindow::CaptureState() const
{
    // Half applied, the model holds neither the state before nor the one being applied: the document, which is the
    // latter, stands.
    if (m_standIn || m_applying)
        return;
    // Capturing reads the model's values (what the proxies hold pending published first); nothing of the window
    // changes.
    m_savedState.Capture(const_cast<CGUISkinWindow*>(this)->GetSkinModel());
}

void CGUISkinWindow::KeepOnlyShownState()
{
    if (HasNativeView() && m_loaded && !m_standIn && !m_applying)
        m_savedState.KeepOnly(GetSkinModel());
}

void CGUISkinWindow::ApplyState(CLoadBudget* load, bool asRecorded)
{
    if (m_applying) {
        m_applyAgain = true;
        return;
    }
    m_applying = true;
    CSkinModel& model = GetSkinModel();
    for (int pass = 1; pass <= kMaxApplyPasses; ++pass) {
        m_applyAgain = false;
        // Held for the walk: an undo step, a capture or another state handed over meanwhile replaces the document,
        // never what is being walked.
        const CSkinStateDocument::StatePtr state = m_savedState.Get();
        if (load)
            model.SetStateInLoad(*state, *load);
        else if (asRecorded)
            model.SetStateAsRecorded(*state);
        else
            model.SetState(*state);
        if (!m_applyAgain)
            break;
    }
    m_applying = false;
    m_savedState.NoteApplied(model);
}

bool CGUISkinWindow::ReadState(const Serialization::IReadDataStream& stream, CSkinModel::CState& state)
{
    int version = 0;
    const bool result = stream.ReadInt("version", version);
    if (!result)
        version = 0;
    // What reads stands: an entry that does not is left out alone, not the values of the others with it.
    if (version <= 1) {
        // Older versions kept the state's values at the top level.
        state.DeSerialize(stream);
    } else {
        state.Clear();
        stream.ReadObject("state", state);
    }
    return result;
}

bool CGUISkinWindow::DeSerialize(const Serialization::IReadDataStream& stream)
{
    CSkinModel::CState read;
    const bool result = ReadState(stream, read);
    m_stateKept = false;
    if (!HasNativeView() || !m_loaded) {
        m_savedState.Hand(read);
        // Charged in the load that applies it.
        ApplyState(nullptr);
        return result;
    }
    // Applied to the loaded skin, a load of its own, as a session at open is: the items past its bound are left
    // out with their values kept.
    CoreUtilities::CMemMessageLog refusal;
    CLoadBudget load(&refusal, CLoadBudget::EKind::kSkinFile);
    load.NameLoad(kHostState);
    const auto told = [&refusal] {
        return refusal.GetMessageCount() > 0 ? std::string(refusal.GetMessage(0).text.GetString()) : std::string();
    };
    if (load.AdmitBuild(CLoadBudget::EBuild::kStateValue, nullptr, read.CountValues())) {
        load.SetRefusalConsequence("nothing more is built, and what it leaves out keeps its values in the state.");
        m_savedState.Hand(read);
        CCollectionBudget& items = GetCollectionBudget();
        items.SetLoadBudget(&load);
        ApplyState(&load);
        items.SetLoadBudget(nullptr);
        if (load.WasBuildRefused())
            Core::CLimitNotice::Tell(told(), nullptr);
        return result;
    }
    Core::CLimitNotice::Tell(told() + " The window keeps its state: " + kHostState + " is not applied.", nullptr);
    // The host's state was not taken.
    m_stateKept = true;
    return false;
}

void CGUISkinWindow::TakeState(CSkinModel::CState& state)
{
    m_savedState.Hand(state);
    ApplyState(nullptr);
}

void CGUISkinWindow::FinishStateRead()
{
    if (HasNativeView() && m_loaded)
        ApplyState(nullptr, true);
}

void CGUISkinWindow::SetAuthor(const char* author)
{
    m_author = author ? author : "";
}

void CGUISkinWindow::SetComment(const char* comment)
{
    m_comment = comment ? comment : "";
}

void CGUISkinWindow::SetName(const char* name)
{
    m_name = name ? name : "";
}

void CGUISkinWindow::SetLanguageVersion(const char* version)
{
    m_languageVersion = version ? version : "";
}

void CGUISkinWindow::SetEngineLanguageVersion(const char* version)
{
    m_engineLanguageVersion = version ? version : "";
}

void CGUISkinWindow::SetRefreshPriority(int priority)
{
    if (priority == m_skinData.GetRefreshPriority())
        return;
    m_skinData.SetRefreshPriority(priority);
    System::ITimerProvider* provider = (priority == 1 || priority == 2)
        ? static_cast<System::ITimerProvider*>(&m_threadedTimer)
        : &GUI::CCustomWidget::GetTimerProvider();
    // Disabled meanwhile, so the registered timers move over in one step.
    const bool enabled = m_timerMultiplexer.IsEnabled();
    m_timerMultiplexer.Enable(false);
    m_timerSource.SetProvider(provider);
    m_timerMultiplexer.Enable(enabled);
}

void CGUISkinWindow::SetBackground(Graphics::I2DGraphics* graphics)
{
    assert(graphics);
    m_background.reset(graphics);
    if (m_background)
        m_background->SetSize(GetSize());
}

void CGUISkinWindow::SetWindowOpacity(float opacity)
{
    const float previous = m_windowOpacity;
    m_windowOpacity = opacity;
    const GUI::NativeWindow window = GetNativeParentWindow();
    if (!window)
        return;
    // 35.5 / 255 is the least alpha a skin can give its window.
    const float alpha = (220.0f * opacity + 35.5f) * 0.0039215689f;
    GUI::SetWindowOpacity(window, alpha);
    if (previous < opacity || previous > opacity)
        m_windowOpacityEvent.Notify();
}

float CGUISkinWindow::GetWindowOpacity() const
{
    const GUI::NativeWindow window = GetNativeParentWindow();
    if (window && GUI::IsWindowOpacityFixed(window))
        return 1.0f;
    return m_windowOpacity;
}

} // namespace SkinEngine
} // namespace Morvik
