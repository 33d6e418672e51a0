/*
 * Renders a widget's view through an NSOpenGLContext made in OnCreate. The view's lockFocus
 * reaches the widget through an instance variable and binds the context to the view; OnDraw later
 * renders into it, and a frame change refreshes both buffers and GL state. Two holdings decide
 * whether anything is drawn: a place in the shared count of contexts, and the bytes in m_buffers.
 * A static pointer shared by the widgets names the one whose GL state was set up last, which is
 * how MakeCurrent knows when InitGL has to run again.
 */
#include "framework/gui/osx/COpenGLWidgetBase.h"

#include "framework/foundation/core/CHeldBudget.h"
#include "framework/graphics/CFrameDrawBudget.h"
#include "framework/gui/osx/CViewPaintFrame.h"
#include "framework/gui/osx/ObjCRuntimeBridge.h"

#include <GL/gl.h>

#include <algorithm>

namespace Morvik {
namespace GUI {
namespace OpenGL {

using namespace Platform::ObjC;
using Platform::Kit::KitClass;
using Platform::Kit::Selector;

namespace {

const char* const kGLMember = "m_COpenGLWidgetBaseMember";

COpenGLWidgetBase* GLWidgetOf(id view)
{
    void* widget = nullptr;
    object_getInstanceVariable(view, kGLMember, &widget);
    return static_cast<COpenGLWidgetBase*>(widget);
}

// Contexts held by the views of the process.
Core::CHeldBudget& LiveContexts()
{
    static Core::CHeldBudget s_live(COpenGLWidgetBase::kMaxLiveContexts, "drawing: more than ",
        COpenGLWidgetBase::kMaxLiveContexts, " 3D views hold a GL context at once; the rest are not drawn");
    return s_live;
}

// The view whose GL state the renderer holds.
const COpenGLWidgetBase*& StateHolder()
{
    static const COpenGLWidgetBase* s_holder = nullptr;
    return s_holder;
}

void ReadString(GLenum name, Core::CCharString& out)
{
    // glGetString returns null when it fails, for instance without a current context; the string
    // then becomes empty.
    const GLubyte* text = glGetString(name);
    out = text ? reinterpret_cast<const char*>(text) : "";
}

} // namespace

struct COpenGLWidgetBase::CGLMethods
{
    // Finds no widget before CreateNativeControl has stored the pointer or after
    // DetachBackPointers has cleared it; the message then goes straight to the superclass.
    static void LockFocus(id self, SEL selector)
    {
        Private::COSXNativeEvent event(self, selector);
        COpenGLWidgetBase* widget = GLWidgetOf(self);
        if (!widget) {
            event.CallSuper(class_getSuperclass(object_getClass(self)));
            return;
        }
        // Runs ahead of the context and buffer checks, so a view that will not be rendered still
        // gets its default handling.
        widget->DefaultProcessing(event);
        const id context = widget->m_context;
        if (!context || !widget->HoldBuffers())
            return;
        // The context's view differs on the first lock and again after HoldBuffers has cleared the
        // drawable, so a view that regains its buffers is bound anew here.
        if (objc_msgSend<id>(context, Selector("view")) != widget->GetView()) {
            objc_msgSend(context, Selector("setView:"), widget->GetView());
            widget->MakeCurrent();
            // MakeCurrent skips InitGL when this widget already holds the GL state, hence the
            // explicit call. Both may run it in a row, so InitGL must bear repeating.
            widget->InitGL();
            ClearCurrentContext();
        }
        objc_msgSend(context, Selector("update"));
    }
};

void ClearCurrentContext()
{
    objc_msgSendClass(KitClass("NSOpenGLContext"), Selector("clearCurrentContext"));
}

COpenGLWidgetBase::COpenGLWidgetBase() : m_context(nullptr), m_vendor(""), m_version(""), m_renderer("")
{
}

COpenGLWidgetBase::~COpenGLWidgetBase()
{
    COpenGLWidgetBase::DetachBackPointers(GetView());
    objc_msgSend(m_context, Selector("clearDrawable"));
    ReleaseContext();
}

int64_t COpenGLWidgetBase::GetLiveContexts()
{
    return LiveContexts().GetHeld();
}

void COpenGLWidgetBase::ReleaseContext()
{
    // The holder must be forgotten with its context: otherwise a new context of this widget, or a
    // later widget at the same address, would pass for the holder and miss its InitGL.
    if (StateHolder() == this)
        StateHolder() = nullptr;
    if (!m_context)
        return;
    objc_msgSend(m_context, Selector("release"));
    m_context = nullptr;
    LiveContexts().Give(1);
}

void COpenGLWidgetBase::DetachBackPointers(id view)
{
    CWidget::DetachBackPointers(view);
    object_setInstanceVariable(view, kGLMember, nullptr);
}

bool COpenGLWidgetBase::CreateNativeControl(IWidget* parent)
{
    if (!CreateNativeView(
            parent ? static_cast<id>(parent->GetNativeHandle()) : nil, KitClass("NSView"), "COpenGLWidgetBase"))
        return false;
    object_setInstanceVariable(GetView(), kGLMember, this);
    return true;
}

Class COpenGLWidgetBase::BuildNativeClass(Class superclass, const char* fullName)
{
    const Class cls = CWidget::BuildNativeClass(superclass, fullName);
    AddMethod(cls, Selector("lockFocus"), CGLMethods::LockFocus);
    // The runtime accepts a new instance variable only until the class is registered, so this has
    // to come before that step.
    AddPointerIvar(cls, kGLMember, "^{COpenGLWidgetBase=}");
    return cls;
}

bool COpenGLWidgetBase::OnCreate(Private::COSXOpenEvent& event)
{
    static const uint32_t kAttributes[3][12] = {
        {73, 5, 72, 12, 32, 55, 1, 56, 4, 0},
        {73, 5, 72, 12, 32, 55, 1, 56, 2, 0},
        {73, 5, 12, 32, 0},
    };
    // Gives back the place of an earlier context first, so creating the view again never counts it
    // twice.
    ReleaseContext();
    // Past the bound the view makes no context and is not drawn.
    if (!LiveContexts().Take(1))
        return CWidget::OnCreate(event);
    const Class formatClass = KitClass("NSOpenGLPixelFormat");
    id format = nil;
    // The attribute lists are tried in order and the first one that yields a format wins; format
    // stays nil if all three fail.
    for (const uint32_t* attributes : kAttributes) {
        format = objc_msgSend<id>(
            objc_msgSendClass<id>(formatClass, Selector("alloc")), Selector("initWithAttributes:"), attributes);
        if (format)
            break;
    }
    m_context = objc_msgSend<id>(objc_msgSendClass<id>(KitClass("NSOpenGLContext"), Selector("alloc")),
        Selector("initWithFormat:shareContext:"), format, static_cast<id>(nullptr));
    objc_msgSend(format, Selector("release"));
    objc_msgSend(m_context, Selector("clearDrawable"));
    if (m_context) {
        // The GL strings can only be read while a context is current.
        MakeCurrent();
        ReadString(GL_VENDOR, m_vendor);
        ReadString(GL_RENDERER, m_renderer);
        ReadString(GL_VERSION, m_version);
    } else {
        // No context was made: its place goes back.
        LiveContexts().Give(1);
    }
    ClearCurrentContext();
    return CWidget::OnCreate(event);
}

void COpenGLWidgetBase::MakeCurrent()
{
    objc_msgSend(m_context, Selector("makeCurrentContext"));
    // A context's GL state may be gone once another view's was current (the stand-in's contexts share one
    // renderer's): the view sets its own up again.
    if (m_context && StateHolder() != this) {
        // Set before the call, so an InitGL that itself calls MakeCurrent does not recurse.
        StateHolder() = this;
        InitGL();
    }
}

bool COpenGLWidgetBase::NeverRenders() const
{
    const Core::C2DSize size = GetSize();
    // A zero or negative side counts as one pixel, and the product is taken in 64 bits so that
    // large sizes do not overflow int.
    return int64_t(std::max(size.cx, 1)) * int64_t(std::max(size.cy, 1)) * kRenderWorkPerPixel
        > Graphics::CFrameDrawBudget::kMaxFrameGraphWork;
}

// Asks for bytes by area: a view of 800 by 600 needs 480,000 pixels times 16, or 7,680,000 bytes.
bool COpenGLWidgetBase::HoldBuffers()
{
    const Core::C2DSize size = GetSize();
    // Buffers for a render no frame can pay for would only be held, never drawn into.
    if (NeverRenders())
        m_buffers.Reset();
    else if (m_buffers.Hold(int64_t(std::max(size.cx, 1)) * int64_t(std::max(size.cy, 1)) * kBufferBytesPerPixel))
        return true;
    objc_msgSend(m_context, Selector("clearDrawable"));
    return false;
}

void COpenGLWidgetBase::OnDraw(Private::COSXNativeDrawEvent&)
{
    // A view too large for any frame still says so when it is not drawn.
    if (!m_context || (!m_buffers.GetBytes() && !NeverRenders()))
        return;
    // One paint of the view is one frame, paid for by the pixels it renders, sharing the window paint's graph work.
    const Core::CLoadRound::CScope round(GetLoadRound());
    Private::CViewPaintFrame frame;
    const Core::C2DSize size = GetSize();
    // The work is requested before the buffers are checked, so a view too large to hold any still
    // makes its request and is not skipped silently.
    if (Graphics::CFrameDrawBudget::TakeGraphWork(int64_t(size.cx) * int64_t(size.cy) * kRenderWorkPerPixel)
        && m_buffers.GetBytes()) {
        MakeCurrent();
        DrawGL();
        objc_msgSend(m_context, Selector("flushBuffer"));
        ClearCurrentContext();
    }
}

void COpenGLWidgetBase::OnNativeFrameChanged()
{
    CWidget::OnNativeFrameChanged();
    if (!m_context || !HoldBuffers())
        return;
    objc_msgSend(m_context, Selector("update"));
    MakeCurrent();
    // The size has changed even if this widget was the last holder, a case in which MakeCurrent
    // alone would not run InitGL.
    InitGL();
    ClearCurrentContext();
}

void COpenGLWidgetBase::OnMovedToWindow(Private::COSXNativeEvent& event)
{
    CWidget::OnMovedToWindow(event);
    // A widget without a context gets here too; this relies on a message to nil doing nothing.
    objc_msgSend(m_context, Selector("update"));
}

} // namespace OpenGL
} // namespace GUI
} // namespace Morvik
