#include "editor/CSkinEditorWindow.h"

#include "Source/Common/Morvik/SkinEngine/Model/PluginObjects.h"
#include "framework/gui/GUIUtilities.h"

namespace Morvik {
namespace Audio {
namespace Plugin {

namespace {
// The engine's own version text.
const char kEngineVersion[] = "1.7";
} // namespace

CSkinEditorWindow::CSkinEditorWindow() : m_exposure(nullptr), m_history(nullptr)
{
}

CSkinEditorWindow::~CSkinEditorWindow()
{
    m_skin.DestroyNativeView();
    m_root.DestroyNativeView();
}

void CSkinEditorWindow::CreateRoot(void* parentView)
{
    m_root.SetPosition(Core::C2DPoint(0, 0));
    m_root.CreateView(static_cast<Platform::ObjC::id>(parentView));
    // Hidden until the host shows it; both calls so the flag and the view agree whatever came before.
    m_root.SetVisible(true);
    m_root.SetVisible(false);
}

void CSkinEditorWindow::MoveRoot(void* parentView)
{
    if (m_root.GetNativeHandle() && parentView)
        GUI::SetNativeViewParent(m_root.GetNativeHandle(), parentView);
    m_root.BringToFront();
}

void CSkinEditorWindow::DestroyRoot()
{
    m_skin.DestroyNativeView();
    m_root.DestroyNativeView();
}

void* CSkinEditorWindow::GetRootView() const
{
    return m_root.GetNativeHandle();
}

void CSkinEditorWindow::ShowRoot(bool shown)
{
    m_root.SetVisible(shown);
}

void CSkinEditorWindow::SetRootPosition(const Core::C2DPoint& position)
{
    m_root.SetPosition(position);
}

void CSkinEditorWindow::SetRootSize(const Core::C2DSize& size)
{
    m_root.SetSize(size);
}

bool CSkinEditorWindow::HasSkinView() const
{
    return m_skin.HasNativeView();
}

void CSkinEditorWindow::DestroySkinView()
{
    m_skin.DestroyNativeView();
}

bool CSkinEditorWindow::IsShown() const
{
    return m_skin.IsShown();
}

Core::C2DSize CSkinEditorWindow::GetSize() const
{
    return m_skin.GetSize();
}

void CSkinEditorWindow::SetSize(const Core::C2DSize& size)
{
    m_skin.SetSize(size);
}

Core::IEventProvider& CSkinEditorWindow::GetSizeChangedEvent()
{
    return m_skin.GetSizeEventProvider();
}

float CSkinEditorWindow::GetOpacity() const
{
    return m_skin.GetWindowOpacity();
}

Core::IEventProvider& CSkinEditorWindow::GetOpacityChangedEvent()
{
    return *m_skin.GetWindowOpacityEventProvider();
}

void CSkinEditorWindow::ReapplyOpacity()
{
    m_skin.ReapplyOpacity();
}

Core::IEventProvider& CSkinEditorWindow::GetDeferredEvent()
{
    return *m_skin.GetDeferredEventProvider();
}

System::IThreadInvoker& CSkinEditorWindow::GetThreadInvoker()
{
    return m_skin.GetThreadInvoker();
}

System::ITimerProvider& CSkinEditorWindow::GetTimerProvider()
{
    return m_skin.GetTimerProvider();
}

Core::C2DPoint CSkinEditorWindow::GetPosition() const
{
    return m_skin.GetPosition();
}

void CSkinEditorWindow::SetPosition(const Core::C2DPoint& position)
{
    m_skin.SetPosition(position);
}

bool CSkinEditorWindow::ParseSkin(const char* path)
{
    m_exposure = m_skin.ParseSkin(path);
    return m_exposure != nullptr;
}

bool CSkinEditorWindow::RefersTo(const char* name) const
{
    return m_exposure && name && m_exposure->IsExposureRequested(name);
}

void CSkinEditorWindow::ExposePluginObjects(IPluginGUIConnections* connections, Core::ICommand* midiInputEdited,
    Core::ICommand* midiOutputEdited, const std::vector<NamedAction>& actions)
{
    SkinEngine::CSkinModel& model = m_skin.GetSkinModel();
    if (connections)
        SkinEngine::ExposePluginObjects(connections, &model, m_exposure, &m_firstModelListener, &m_secondModelListener,
            midiInputEdited, midiOutputEdited);
    for (const NamedAction& action : actions)
        model.RegisterAction(action.first, action.second, false);
}

bool CSkinEditorWindow::CreateWithSkin(const char* path)
{
    m_skin.SetShowParseMessages(true);
    return m_skin.CreateWithSkin(&m_root, path, true);
}

bool CSkinEditorWindow::HasSkinElements() const
{
    return const_cast<SkinEngine::CGUISkinWindow&>(m_skin).GetSkinData().IsEmpty() == false;
}

SSkinInformation CSkinEditorWindow::GetSkinInformation() const
{
    SSkinInformation information;
    information.name = m_skin.GetName();
    information.design = m_skin.GetAuthor();
    information.comment = m_skin.GetComment();
    information.requiredEngineVersion = m_skin.GetLanguageVersion();
    information.engineVersion
        = m_skin.GetEngineLanguageVersion()[0] ? m_skin.GetEngineLanguageVersion() : kEngineVersion;
    return information;
}

bool CSkinEditorWindow::Serialize(Serialization::IWriteDataStream& stream) const
{
    return m_skin.Serialize(stream);
}

bool CSkinEditorWindow::DeSerialize(const Serialization::IReadDataStream& stream)
{
    return m_skin.DeSerialize(stream);
}

void CSkinEditorWindow::SetContextClickCommand(Core::ICommand* command)
{
    m_skin.SetContextClickCommand(command);
}

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
