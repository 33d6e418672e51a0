#include "editor/CSkinEditorWindow.h"

#include "Source/Common/Morvik/SkinEngine/Core/CSkinCollectionBase.h"
#include "Source/Common/Morvik/SkinEngine/Core/ReportSkinParseMessages.h"
#include "Source/Common/Morvik/SkinEngine/Model/ModelPublishing.h"
#include "Source/Common/Morvik/SkinEngine/Model/PluginObjects.h"
#include "framework/audio/IPluginGUIConnections.h"
#include "framework/datamodel/TICaptureObject.h"
#include "framework/foundation/serialization/IHistoryManager.h"
#include "framework/gui/GUIUtilities.h"
#include "framework/foundation/core/CGlides.h"
#include "framework/foundation/core/CRunningHandlers.h"

#include <algorithm>

namespace Morvik {
namespace Audio {
namespace Plugin {

namespace {
// The engine's own version text, when the skin window names none.
const char kEngineVersion[] = "1.7";
// The skin window's state version.
const int kStateVersion = 2;

// For its life the editor's own work goes on: the edits that end meanwhile are cut short by it.
class CEditorWindowOwnWork
{
public:
    explicit CEditorWindowOwnWork(bool& flag) : m_flag(flag), m_was(flag) { m_flag = true; }
    ~CEditorWindowOwnWork() { m_flag = m_was; }
    CEditorWindowOwnWork(const CEditorWindowOwnWork&) = delete;
    CEditorWindowOwnWork& operator=(const CEditorWindowOwnWork&) = delete;

private:
    bool& m_flag;
    const bool m_was;
};
} // namespace

System::IThreadInvoker* CSkinEditorWindow::CInvoker::GetTarget() const
{
    // An open editor whose skin did not load (or whose load a stop cut short) still saves its state: the root's
    // view lives from the opening to the closing.
    if (m_owner.m_skin && m_owner.m_skin->HasNativeView())
        return &m_owner.m_skin->GetThreadInvoker();
    if (m_owner.m_root && m_owner.m_root->GetNativeHandle())
        return &m_owner.m_root->GetThreadInvoker();
    return nullptr;
}

bool CSkinEditorWindow::CInvoker::InvokeSync(Core::ICommand* command, bool owned)
{
    if (System::IThreadInvoker* target = GetTarget())
        return target->InvokeSync(command, owned);
    if (!command)
        return false;
    command->Execute();
    if (owned)
        delete command;
    return true;
}

bool CSkinEditorWindow::CInvoker::InvokeAsync(Core::ICommand* command, bool owned)
{
    if (System::IThreadInvoker* target = GetTarget())
        return target->InvokeAsync(command, owned);
    if (owned)
        delete command;
    return false;
}

CSkinEditorWindow::CSkinEditorWindow()
    : m_sizeForwarder(&m_sizeChanged, &Core::CEventProvider::Notify)
    , m_opacityForwarder(&m_opacityChanged, &Core::CEventProvider::Notify)
    , m_deferredForwarder(&m_deferred, &Core::CEventProvider::Notify)
    , m_invoker(*this)
    , m_pendingForNextSkin(false)
    , m_contextClick(nullptr)
    , m_showParseMessages(true)
    , m_keepParseReport(false)
    , m_exposure(nullptr)
    , m_history(nullptr)
    , m_ownWork(false)
    , m_stepOwed(false)
    , m_alive(std::make_shared<const bool>(true))
    , m_editEnded(this, &CSkinEditorWindow::OnEditEnded)
{
}

CSkinEditorWindow::~CSkinEditorWindow()
{
    ForgetEdits();
    if (m_skin) {
        m_skin->GetSkinModel().GetPersistentEditEndedEvent().RemoveListener(&m_editEnded);
        m_skin->GetSizeEventProvider().RemoveListener(&m_sizeForwarder);
        m_skin->GetWindowOpacityEventProvider()->RemoveListener(&m_opacityForwarder);
        m_skin->GetDeferredEventProvider()->RemoveListener(&m_deferredForwarder);
    }
    DestroyViews(true);
}

void CSkinEditorWindow::MakeWindows()
{
    if (m_skin)
        return;
    m_root = std::make_unique<GUI::CIsolationWidget>();
    m_skin = std::make_unique<SkinEngine::CGUISkinWindow>();
    m_skin->GetSizeEventProvider().AddListener(m_sizeForwarder);
    m_skin->GetWindowOpacityEventProvider()->AddListener(m_opacityForwarder);
    m_skin->GetDeferredEventProvider()->AddListener(m_deferredForwarder);
    // The skin's own values are steps as the plug-in's parameters are; its model lives as long as the window.
    m_skin->GetSkinModel().GetPersistentEditEndedEvent().AddListener(m_editEnded);
    m_skin->SetContextClickCommand(m_contextClick);
    m_skin->SetShowParseMessages(m_showParseMessages);
    m_skin->SetKeepParseReport(m_keepParseReport);
    // The state read while there was no window goes to it.
    m_skin->TakeState(m_pendingState);
}

SkinEngine::CGUISkinWindow& CSkinEditorWindow::GetSkinWindow()
{
    MakeWindows();
    return *m_skin;
}

void CSkinEditorWindow::CreateRoot(void* parentView)
{
    MakeWindows();
    m_root->SetPosition(Core::C2DPoint(0, 0));
    m_root->CreateView(static_cast<Platform::ObjC::id>(parentView));
    // Hidden until the host shows it; both calls so the flag and the view agree whatever came before.
    m_root->SetVisible(true);
    m_root->SetVisible(false);
}

void CSkinEditorWindow::MoveRoot(void* parentView)
{
    if (!m_root)
        return;
    if (m_root->GetNativeHandle() && parentView)
        GUI::SetNativeViewParent(m_root->GetNativeHandle(), parentView);
    m_root->BringToFront();
}

void CSkinEditorWindow::DestroyRoot()
{
    DestroyViews(true);
}

void CSkinEditorWindow::DestroyViews(bool withRoot)
{
    // An edit whose widget goes is cut short, not ended by the user: no step, the more so as the views go in
    // the middle of a state read or an undo.
    const CEditorWindowOwnWork going(m_ownWork);
    if (m_skin)
        m_skin->DestroyNativeView();
    if (withRoot && m_root)
        m_root->DestroyNativeView();
}

void* CSkinEditorWindow::GetRootView() const
{
    return m_root ? m_root->GetNativeHandle() : nullptr;
}

void CSkinEditorWindow::ShowRoot(bool shown)
{
    if (m_root)
        m_root->SetVisible(shown);
}

void CSkinEditorWindow::SetRootPosition(const Core::C2DPoint& position)
{
    if (m_root)
        m_root->SetPosition(position);
}

void CSkinEditorWindow::SetRootSize(const Core::C2DSize& size)
{
    if (m_root)
        m_root->SetSize(size);
}

bool CSkinEditorWindow::HasSkinView() const
{
    return m_skin && m_skin->HasNativeView();
}

void CSkinEditorWindow::DestroySkinView()
{
    DestroyViews(false);
}

bool CSkinEditorWindow::IsShown() const
{
    return m_skin && m_skin->IsShown();
}

Core::C2DSize CSkinEditorWindow::GetSize() const
{
    return m_skin ? m_skin->GetSize() : Core::C2DSize(0, 0);
}

void CSkinEditorWindow::SetSize(const Core::C2DSize& size)
{
    GetSkinWindow().SetSize(size);
}

Core::IEventProvider& CSkinEditorWindow::GetSizeChangedEvent()
{
    return m_sizeChanged;
}

float CSkinEditorWindow::GetOpacity() const
{
    return m_skin ? m_skin->GetWindowOpacity() : 1.0f;
}

Core::IEventProvider& CSkinEditorWindow::GetOpacityChangedEvent()
{
    return m_opacityChanged;
}

void CSkinEditorWindow::ReapplyOpacity()
{
    if (m_skin)
        m_skin->ReapplyOpacity();
}

Core::IEventProvider& CSkinEditorWindow::GetDeferredEvent()
{
    return m_deferred;
}

System::IThreadInvoker& CSkinEditorWindow::GetThreadInvoker()
{
    return m_invoker;
}

System::ITimerProvider& CSkinEditorWindow::GetTimerProvider()
{
    return GetSkinWindow().GetTimerProvider();
}

Core::C2DPoint CSkinEditorWindow::GetPosition() const
{
    return m_skin ? m_skin->GetPosition() : Core::C2DPoint(0, 0);
}

void CSkinEditorWindow::SetPosition(const Core::C2DPoint& position)
{
    GetSkinWindow().SetPosition(position);
}

bool CSkinEditorWindow::ParseSkin(const char* path, const Core::CStopCheck& stop)
{
    m_exposure = GetSkinWindow().ParseSkin(path, stop);
    return m_exposure != nullptr;
}

void CSkinEditorWindow::ShowParseMessages(bool shown)
{
    m_showParseMessages = shown;
    if (m_skin)
        m_skin->SetShowParseMessages(shown);
}

void CSkinEditorWindow::KeepParseReport(bool kept)
{
    m_keepParseReport = kept;
    if (!m_skin)
        return;
    m_skin->SetKeepParseReport(kept);
    if (!kept)
        m_parseReport = m_skin->TakeParseReport();
}

void CSkinEditorWindow::ShowParseReport()
{
    if (const std::unique_ptr<SkinEngine::CSkinParseReport> report = std::move(m_parseReport))
        SkinEngine::ShowSkinParseReport(*report, GetRootView());
}

bool CSkinEditorWindow::RefersTo(const char* name) const
{
    return m_exposure && name && m_exposure->IsExposureRequested(name);
}

void CSkinEditorWindow::ExposePluginObjects(IPluginGUIConnections* connections, Core::ICommand* midiInputEdited,
    Core::ICommand* midiOutputEdited, const std::vector<NamedAction>& actions)
{
    SkinEngine::CSkinModel& model = GetSkinWindow().GetSkinModel();
    ForgetEdits();
    if (IPluginGUIConnections::InputParams* inputs = connections ? connections->GetInputParams() : nullptr) {
        for (int i = 0; i < inputs->GetCount(); ++i) {
            Core::IConstCapture& edits = inputs->GetAt(i);
            edits.GetEndCaptureEvent().AddListener(m_editEnded);
            m_followedEdits.push_back(std::make_unique<Core::CActEdit>(edits));
        }
    }
    if (connections)
        SkinEngine::ExposePluginObjects(connections, &model, m_exposure, &m_firstModelListener, &m_secondModelListener,
            midiInputEdited, midiOutputEdited);
    for (const NamedAction& action : actions)
        model.RegisterAction(action.first, action.second, false);
    // The plug-in model's skin models live on its own thread: the skin sees them through proxies.
    if (connections)
        SkinEngine::PublishPluginModels(connections->GetModel(), &model, m_exposure);
}

bool CSkinEditorWindow::CreateWithSkin(const char* path, const Core::CStopCheck& stop, bool standIn)
{
    MakeWindows();
    if (m_pendingForNextSkin) {
        m_pendingForNextSkin = false;
        const CEditorWindowOwnWork reading(m_ownWork);
        m_skin->TakeState(m_pendingState);
    }
    m_skin->SetStandIn(standIn);
    return m_skin->CreateWithSkin(m_root.get(), path, true, stop);
}

bool CSkinEditorWindow::WasLoadStopped() const
{
    return m_skin && m_skin->WasLoadStopped();
}

bool CSkinEditorWindow::HasSkinElements() const
{
    return m_skin && !m_skin->GetSkinData().IsEmpty();
}

SSkinInformation CSkinEditorWindow::GetSkinInformation() const
{
    SSkinInformation information;
    information.engineVersion = kEngineVersion;
    if (!m_skin)
        return information;
    information.name = m_skin->GetName();
    information.design = m_skin->GetAuthor();
    information.comment = m_skin->GetComment();
    information.requiredEngineVersion = m_skin->GetLanguageVersion();
    if (m_skin->GetEngineLanguageVersion()[0])
        information.engineVersion = m_skin->GetEngineLanguageVersion();
    return information;
}

bool CSkinEditorWindow::Serialize(Serialization::IWriteDataStream& stream) const
{
    if (m_skin && !m_pendingForNextSkin) {
        // Writing hands the plug-in's pending values to the skin first: an edit that ends meanwhile (an item a
        // coupled value's link takes away) is the host's change, written whole with this state, not a step inside
        // the one this write may be taking.
        const CEditorWindowOwnWork writing(m_ownWork);
        return m_skin->Serialize(stream);
    }
    stream.WriteInt("version", kStateVersion);
    stream.WriteObject("state", m_pendingState);
    return true;
}

bool CSkinEditorWindow::DeSerialize(const Serialization::IReadDataStream& stream)
{
    // The latest state read is the one that stands.
    m_pendingForNextSkin = false;
    if (!m_skin)
        return ReadPendingState(stream);
    // An edit the state's apply ends (a glide whose item it takes away) is cut short: a step now would hold the
    // skin's part of the state beside the plug-in's parameters before they are read.
    const CEditorWindowOwnWork reading(m_ownWork);
    return m_skin->DeSerialize(stream);
}

bool CSkinEditorWindow::WasStateKept() const
{
    return m_skin && m_skin->WasStateKept();
}

void CSkinEditorWindow::KeepOnlyShownState()
{
    if (m_skin && !m_pendingForNextSkin)
        m_skin->KeepOnlyShownState();
}

bool CSkinEditorWindow::DeSerializeForNextSkin(const Serialization::IReadDataStream& stream)
{
    m_pendingForNextSkin = m_skin != nullptr;
    return ReadPendingState(stream);
}

bool CSkinEditorWindow::ReadPendingState(const Serialization::IReadDataStream& stream)
{
    // The skin window's own rules.
    return SkinEngine::CGUISkinWindow::ReadState(stream, m_pendingState);
}

bool CSkinEditorWindow::IsHandlingEvent() const
{
    return Core::CRunningHandlers::Any();
}

void CSkinEditorWindow::FinishStateRead()
{
    // A state read for the next skin is not the shown one's.
    if (!m_skin || m_pendingForNextSkin)
        return;
    const CEditorWindowOwnWork reading(m_ownWork);
    m_skin->FinishStateRead();
}

void CSkinEditorWindow::SetHistoryManager(Serialization::IHistoryManager* history)
{
    m_history = history;
    // Detached: the parameters may go before the editor.
    if (!history)
        ForgetEdits();
}

void CSkinEditorWindow::OnEditEnded()
{
    // What a glide ends as it moves on (the edit it held till it arrived) ends with the act that began it, which took
    // its step; an edit the editor's own work cuts short is none.
    if (!m_history || m_ownWork || Core::CGlides::Any())
        return;
    // Items going end the edits they held (their links let go, their boxes lose the keys) inside the change that
    // takes them away, before it is passed on whole (a connection or link may not have told the other side yet):
    // the step waits till the handler running that change returned.
    if (SkinEngine::CSkinCollectionBase::AnyItemsChanging()) {
        OweStep();
        return;
    }
    TakeStep();
}

void CSkinEditorWindow::TakeStep()
{
    // An edit ending while another act holds one open (a connection's other side, a gesture whose change took an
    // item away) is part of that act: its end takes the whole. An edit a glide holds open till its target arrives is
    // no act's: the act that began it ended.
    const bool open = std::any_of(m_followedEdits.begin(), m_followedEdits.end(),
        [](const std::unique_ptr<Core::CActEdit>& edit) { return edit->IsOpen(); });
    if (open || (m_skin && m_skin->GetSkinModel().IsEditing()))
        return;
    m_stepOwed = false;
    m_history->TakeSnapshot();
}

void CSkinEditorWindow::OweStep()
{
    if (m_stepOwed)
        return;
    m_stepOwed = true;
    const std::weak_ptr<const bool> alive = m_alive;
    Core::CRunningHandlers::AfterOutermost([this, alive] {
        // A step taken meanwhile (the act's own end) holds the change already.
        if (!alive.lock() || !m_stepOwed)
            return;
        m_stepOwed = false;
        if (m_history && !m_ownWork)
            TakeStep();
    });
}

void CSkinEditorWindow::ForgetEdits()
{
    for (const std::unique_ptr<Core::CActEdit>& edit : m_followedEdits)
        edit->GetEdits().GetEndCaptureEvent().RemoveListener(&m_editEnded);
    m_followedEdits.clear();
}

void CSkinEditorWindow::SetContextClickCommand(Core::ICommand* command)
{
    m_contextClick = command;
    if (m_skin)
        m_skin->SetContextClickCommand(command);
}

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
