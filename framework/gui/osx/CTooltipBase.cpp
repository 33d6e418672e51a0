/*
 * Gives a widget, or a light widget inside a host widget's view, a native tooltip whose text is
 * looked up each time Cocoa asks. The constructor makes a small Objective-C owner object; Create
 * and CreateInContext first detach from the former target, then Register adds a tooltip rectangle
 * to the view, with that object as owner and the tooltip itself as user data. Cocoa calls
 * StringForToolTip on the owner, which tests the point and returns the text. Size changes of the
 * target run UpdateRect.
 */
#include "framework/gui/osx/CTooltipBase.h"

#include "framework/graphics/CFont.h"
#include "framework/gui/IWindow.h"
#include "framework/gui/osx/OSXCoordinates.h"
#include "framework/gui/osx/OSXGUIUtilities.h"
#include "framework/gui/osx/ObjCRuntimeBridge.h"

namespace Morvik {
namespace GUI {
namespace Widgets {

using namespace Platform::ObjC;
using Platform::Kit::Selector;

namespace {

const char* const kOwnerMember = "m_CallbackDataMember";

id NativeOf(IWidget* widget)
{
    return widget ? AsNSView(static_cast<id>(widget->GetNativeHandle())) : nil;
}

// The light widget's rectangle in its host's view: its position is its parent's.
Core::C2DRectangle LightRect(ILightWidget& light)
{
    const Core::C2DSize size = light.GetSize();
    return Core::C2DRectangle(light.GetNativePosition(), size);
}

} // namespace

// The method Cocoa asks for the text.
struct CTooltipBase::COwnerMethods
{
    static id StringForToolTip(id, SEL, id view, int, NSPoint point, void* userData)
    {
        CTooltipBase* tooltip = static_cast<CTooltipBase*>(userData);
        if (!tooltip)
            return nil;
        Core::C2DPoint p = NSPointToViewPoint(view, point);
        bool hit = false;
        if (tooltip->m_widget)
            hit = tooltip->m_widget->HitTest(p);
        if (tooltip->m_lightWidget) {
            // The host view's point is made relative to the light widget: with its rectangle at
            // (40, 10), a point at (45, 12) is tested as (5, 2).
            const Core::C2DRectangle r = LightRect(*tooltip->m_lightWidget);
            if (p.IsInside(r))
                hit = tooltip->m_lightWidget->HitTest(Core::C2DPoint(p.x - r.x, p.y - r.y));
        }
        if (!hit)
            return nil;
        const id text = CreateNSStringFromUTF8(tooltip->m_text ? tooltip->m_text->GetValue() : nullptr);
        // The caller does not own the result, so the reference from creating the string goes to
        // the autorelease pool.
        return objc_autorelease(text);
    }
};

CTooltipBase::CTooltipBase(Core::TIConstValue<const char*>* text)
    : m_text(text)
    , m_font(new Graphics::CFont())
    , m_widget(nullptr)
    , m_lightWidget(nullptr)
    , m_textListener(this, &CTooltipBase::OnTextChanged)
    , m_sizeListener(this, &CTooltipBase::UpdateRect)
    , m_tag(-1)
    , m_owner(nullptr)
{
    Core::CCharString name;
    name.SetAttached(MakeRuntimeClassName("CTooltipBase_COSXTooltipOwner"));
    Class cls = ObjCGetClass(name.GetString());
    // A class name can be registered only once per process, so a class found under the name is
    // reused. The variable is added before registering, as the run-time refuses it afterwards.
    if (!cls) {
        cls = AllocateRuntimeClass(name.GetString(), nullptr);
        AddMethod(cls, Selector("view:stringForToolTip:point:userData:"), COwnerMethods::StringForToolTip);
        AddPointerIvar(cls, kOwnerMember, "^{CTooltipBase=}");
        RegisterRuntimeClass(cls);
    }
    m_owner = class_createInstance(cls, 0);
    object_setInstanceVariable(m_owner, kOwnerMember, this);
    if (m_text)
        m_text->GetValueChangedEvents().AddListener(&m_textListener);
}

CTooltipBase::~CTooltipBase()
{
    if (m_text)
        m_text->GetValueChangedEvents().RemoveListener(&m_textListener);
    m_font.reset();
    // Must precede the release: the view's tooltip rectangle still refers to the owner and to this
    // object.
    Detach();
    objc_msgSend(m_owner, Selector("release"));
}

id CTooltipBase::CurrentView() const
{
    if (m_widget)
        return NativeOf(m_widget);
    if (m_lightWidget)
        return NativeOf(m_lightWidget->GetHostWidget());
    return nil;
}

void CTooltipBase::Register()
{
    NSRect rect;
    id view;
    if (m_widget) {
        view = NativeOf(m_widget);
        rect = FrameworkRectToNSInView(view, Core::C2DRectangle(Core::C2DPoint(), m_widget->GetSize()));
    } else if (m_lightWidget && m_lightWidget->GetHostWidget()) {
        view = NativeOf(m_lightWidget->GetHostWidget());
        rect = FrameworkRectToNSInView(view, LightRect(*m_lightWidget));
    } else {
        return;
    }
    m_tag
        = objc_msgSend<int>(view, Selector("addToolTipRect:owner:userData:"), rect, m_owner, static_cast<void*>(this));
}

bool CTooltipBase::Create(IWidget& parent)
{
    Detach();
    m_widget = &parent;
    Register();
    parent.GetSizeEventProvider().AddListener(&m_sizeListener);
    return true;
}

bool CTooltipBase::CreateInContext(ILightWidget& parent)
{
    Detach();
    m_lightWidget = &parent;
    // A light widget without a host is still remembered and listened to, so a size change after it
    // gets one registers the tooltip through UpdateRect, although this call returned false.
    const bool hosted = parent.GetHostWidget() != nullptr;
    if (hosted)
        Register();
    parent.GetSizeEventProvider().AddListener(&m_sizeListener);
    return hosted;
}

bool CTooltipBase::CreateForObject(IWindow& parent)
{
    // Without a content widget the earlier target, if there is one, stays attached.
    IWidget* content = parent.GetContentWidget();
    return content ? Create(*content) : false;
}

void CTooltipBase::Detach()
{
    // Done while the widget pointers are still set, because CurrentView finds the view through
    // them.
    if (m_tag != -1)
        objc_msgSend(CurrentView(), Selector("removeToolTip:"), m_tag);
    if (m_widget)
        m_widget->GetSizeEventProvider().RemoveListener(&m_sizeListener);
    if (m_lightWidget)
        m_lightWidget->GetSizeEventProvider().RemoveListener(&m_sizeListener);
    m_widget = nullptr;
    m_lightWidget = nullptr;
}

void CTooltipBase::UpdateRect()
{
    // A tooltip rectangle cannot be resized in place, so the old one is removed and a new one
    // added.
    if (m_tag != -1)
        objc_msgSend(CurrentView(), Selector("removeToolTip:"), m_tag);
    Register();
}

void CTooltipBase::SetFont(const Graphics::IFont& font)
{
    m_font.reset(font.Clone());
}

} // namespace Widgets
} // namespace GUI
} // namespace Morvik
