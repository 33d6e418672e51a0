/*
 * Moves the editor between two homes: an offscreen view, where it is opened so that its size can
 * be read early, and an own window parented to the host's window. SetHostWindow attaches with a
 * port and detaches with null, and m_attached tells the other methods which state holds. While
 * attached, a size change in the editor is carried to the host view, the own window and its root
 * widget, and then announced to the host by a token. Opacity changes go to the host's window.
 */
#include "host/adapter/CRTASPluginViewHelper.h"

#include "framework/foundation/core/Precondition.h"
#include "framework/gui/IWidget.h"
#include "framework/gui/osx/COSXAutoreleasePool.h"
#include "framework/gui/osx/OSXGUIUtilities.h"
#include "host/adapter/CMyRTASWindow.h"
#include "host/adapter/HostStopCheck.h"
#include "host/library/CPlugInView.h"
#include "host/library/CProcess.h"
#include "host/library/HostFrameworkCalls.h"
#include "platform/carbonwindows/CarbonWindows.h"
#include "platform/kit/Kit.h"

namespace MorvikExt {
namespace RTASPlugin {

using Morvik::Core::C2DPoint;
using Morvik::Core::C2DSize;
using Platform::Kit::KitClass;
using Platform::Kit::Selector;
using Platform::ObjC::id;
using Platform::ObjC::objc_msgSend;
using Platform::ObjC::objc_msgSendClass;

namespace {

constexpr uint32_t kSETV = FicFourCC("SETV");
constexpr uint32_t kWNRS = FicFourCC("WNRS");
constexpr uint32_t kRIDU = FicFourCC("RIDU");
constexpr uint32_t kProc = FicFourCC("Proc");

void Release(id object)
{
    if (object)
        objc_msgSend(object, Selector("release"));
}

} // namespace

CRTASPluginViewHelper::CRTASPluginViewHelper(Morvik::Audio::Plugin::IPluginGUI* editor, CProcess* process)
    : m_sizeCommand(this, &CRTASPluginViewHelper::OnEditorSizeChanged)
    , m_editor(editor)
    , m_process(process)
    , m_offscreenView(nullptr)
    , m_hostWindow(nullptr)
    , m_lastSize(0, 0)
    , m_opacityCommand(this, &CRTASPluginViewHelper::OnEditorOpacityChanged)
    , m_attached(false)
{
    MORVIK_PRECONDITION(editor && process);
    m_editor->GetSizeChangedEventProvider().AddListener(m_sizeCommand);
    m_editor->GetOpacityChangedEventProvider().AddListener(m_opacityCommand);
}

CRTASPluginViewHelper::~CRTASPluginViewHelper()
{
    Morvik::GUI::COSXAutoreleasePool pool;
    Release(m_offscreenView);
    // The own window is destroyed while its parent is still retained; only then is the host window
    // given back.
    if (m_window)
        m_window->DestroyNativeWindow();
    ReleaseHostWindow();
    // Both commands are members, so they must be off the editor's lists before this object goes;
    // the editor has to be alive here.
    m_editor->GetSizeChangedEventProvider().RemoveListener(&m_sizeCommand);
    m_editor->GetOpacityChangedEventProvider().RemoveListener(&m_opacityCommand);
    m_window.reset();
}

// Makes only what does not exist yet, so GetViewRect and SetHostWindow can call it in either order
// and repeatedly.
void CRTASPluginViewHelper::MakeNativeObjects()
{
    if (!m_offscreenView)
        m_offscreenView
            = objc_msgSend<id>(objc_msgSendClass<id>(KitClass("NSView"), Selector("alloc")), Selector("init"));
    if (!m_window)
        m_window = std::make_unique<CMyRTASWindow>();
}

void CRTASPluginViewHelper::GetViewRect(Rect* rect)
{
    MORVIK_PRECONDITION(rect);
    // Once attached, the editor is not opened again here, which would hand it the offscreen view
    // in place of the host's window.
    if (!m_attached) {
        Morvik::GUI::COSXAutoreleasePool pool;
        MakeNativeObjects();
        m_editor->Open(m_offscreenView, HostStopCheck());
    }
    // The rectangle runs top, left, bottom, right: an editor 800 wide and 600 high gives {0, 0,
    // 600, 800}.
    const C2DSize size = m_editor->GetSize();
    *rect = Rect{0, 0, int16_t(size.cy), int16_t(size.cx)};
}

void CRTASPluginViewHelper::SetHostWindow(CGrafPtr port)
{
    Morvik::GUI::COSXAutoreleasePool pool;
    // A null port means the host takes its window away: the editor closes before the window
    // holding it is destroyed. The m_window object itself stays for a later port.
    if (!port) {
        m_editor->Close();
        if (m_window)
            m_window->DestroyNativeWindow();
        ReleaseHostWindow();
        m_attached = false;
        return;
    }
    WindowRef carbonWindow = GetWindowFromPort(port);
    if (!carbonWindow)
        return;
    // The retained kit window that shows the host's Carbon window.
    const id hostWindow = HICocoaWindowFromCarbonWindow(carbonWindow);
    // Up to here nothing has been changed, so a failed lookup leaves an earlier attachment as it
    // was.
    if (!hostWindow)
        return;
    MakeNativeObjects();
    // The link to the earlier parent is cut before that window's reference is released.
    if (const id own = m_window->GetWindow())
        objc_msgSend(own, Selector("setParentWindow:"), static_cast<id>(nullptr));
    ReleaseHostWindow();
    // Takes over the reference that came with the lookup; ReleaseHostWindow gives it back. If the
    // same window comes again, the new reference is already held when the old one is released.
    m_hostWindow = hostWindow;
    if (const id own = m_window->GetWindow()) {
        objc_msgSend(own, Selector("setParentWindow:"), m_hostWindow);
        objc_msgSend(own, Selector("orderFront:"), static_cast<id>(nullptr));
    } else {
        // A new native window starts empty and hidden; it is shown below, once position and size
        // are set.
        m_window->SetSize(C2DSize(0, 0));
        m_window->SetVisible(false);
        m_window->CreateNativeWindowHook(m_hostWindow);
    }
    Morvik::GUI::IWidget* root = m_window->GetContentWidget();
    if (!root)
        return;
    m_editor->Open(root->GetNativeHandle(), HostStopCheck());
    // Set after Open, so size events during a first opening are ignored by OnEditorSizeChanged;
    // the size is read directly below.
    m_attached = true;
    // A port whose bounds start above or left of the origin shows the editor shifted by as much.
    C2DPoint offset(0, 0);
    Rect bounds{};
    GetPortBounds(port, &bounds);
    // Bounds starting at left -10, top -20 give an offset of (10, 20). If either is positive, the
    // offset stays zero.
    if (bounds.left <= 0 && bounds.top <= 0)
        offset = C2DPoint(-bounds.left, -bounds.top);
    const id content = objc_msgSend<id>(m_hostWindow, Selector("contentView"));
    C2DPoint position = Morvik::GUI::GetNativeViewScreenPosition(content);
    position += offset;
    m_window->SetPosition(position);
    m_lastSize = m_editor->GetSize();
    m_editor->Show(true);
    m_window->SetSize(m_lastSize);
    root->SetSize(m_lastSize);
    m_window->SetVisible(true);
    // No opacity event need have come since attaching, so the editor's current opacity is applied
    // to the new host window here.
    OnEditorOpacityChanged();
}

void CRTASPluginViewHelper::OnEditorSizeChanged()
{
    CPlugInView* view = m_process->GetView();
    if (!m_attached || !view)
        return;
    const C2DSize size = m_editor->GetSize();
    if (size == m_lastSize)
        return;
    // Recorded before the calls below, so a nested notification with the same size ends at the
    // comparison above.
    m_lastSize = size;
    const Rect frame{0, 0, int16_t(size.cy), int16_t(size.cx)};
    view->SetFrameRect(&frame);
    m_window->SetSize(size);
    if (Morvik::GUI::IWidget* root = m_window->GetContentWidget())
        root->SetSize(size);
    // Sent last, when the view's frame and the own window already have the new size.
    SendResizeRequest();
}

void CRTASPluginViewHelper::OnEditorOpacityChanged()
{
    if (!m_hostWindow)
        return;
    // Through zero, so the window server redraws the whole stack.
    Morvik::GUI::SetNativeWindowAlpha(m_hostWindow, 0.0f);
    Morvik::GUI::SetNativeWindowAlpha(m_hostWindow, m_editor->GetOpacity());
}

void CRTASPluginViewHelper::ReleaseHostWindow()
{
    Release(m_hostWindow);
    // Nulled so that a second call releases nothing and OnEditorOpacityChanged sees that no host
    // window is held.
    m_hostWindow = nullptr;
}

void CRTASPluginViewHelper::SendResizeRequest()
{
    void* reference = nullptr;
    m_process->GetInstanceNameID(&reference);
    // The instance's reference goes into both target fields of the token, as a 32-bit number.
    const uint32_t target = uint32_t(reinterpret_cast<uintptr_t>(reference));
    // Zeroed first, so fields not set below go out as zero.
    SFicToken token{};
    token.fTarget = target;
    token.fType = kSETV;
    token.fSubType = kWNRS;
    token.fManufacturer = kRIDU;
    token.fProtocol = kProc;
    token.fTarget2 = target;
    token.fSize = int16_t(sizeof(SFicToken));
    DAESDSDispatchToken(&token);
}

} // namespace RTASPlugin
} // namespace MorvikExt
