#include "platform/kit/KitScrollView.h"

#include "platform/kit/KitControl.h"
#include "platform/kit/KitView.h"

namespace Platform {
namespace Kit {

using namespace ObjC;
namespace D = Platform::Desktop;

namespace Detail {

namespace {

id ScrollClip(id self)
{
    CControlState& state = Control(self);
    if (!state.clipView) {
        const id clip = objc_msgSend<id>(objc_msgSendClass<id>(objc_getClass("NSClipView"), S("alloc")),
            S("initWithFrame:"), ViewBounds(self, nullptr));
        state.clipView = clip;
        AddSubviewAt(self, clip, 1, nil);
        Release(clip);
    }
    return state.clipView;
}

id ScrollContentView(id self, SEL)
{
    return ScrollClip(self);
}

void ScrollSetContentView(id self, SEL, id clip)
{
    CControlState& state = Control(self);
    if (state.clipView == clip)
        return;
    if (state.clipView)
        ViewRemoveFromSuperview(state.clipView, nullptr);
    state.clipView = clip;
    if (clip)
        AddSubviewAt(self, clip, 1, nil);
}

id ScrollDocumentView(id self, SEL)
{
    return Control(self).documentView;
}

void ScrollSetDocumentView(id self, SEL, id view)
{
    CControlState& state = Control(self);
    if (state.documentView && state.documentView != view)
        ViewRemoveFromSuperview(state.documentView, nullptr);
    SetRetained(state.documentView, view);
    if (view)
        AddSubviewAt(ScrollClip(self), view, 1, nil);
}

} // namespace

void RegisterScrollView()
{
    const Class scroll = DefineClass("NSScrollView", "NSView", false);
    AddMethod(scroll, "dealloc", ControlDealloc, "v@:");
    AddMethod(scroll, "contentView", ScrollContentView, "@@:");
    AddMethod(scroll, "setContentView:", ScrollSetContentView, "v@:@");
    AddMethod(scroll, "documentView", ScrollDocumentView, "@@:");
    AddMethod(scroll, "setDocumentView:", ScrollSetDocumentView, "v@:@");
    AddMethod(
        scroll, "setAutohidesScrollers:", SetField<CControlState, BOOL, &CControlState::autohides, Control>, "v@:c");
    AddMethod(scroll, "autohidesScrollers", GetField<CControlState, BOOL, &CControlState::autohides, Control>, "c@:");
    AddMethod(scroll,
        "setHasHorizontalScroller:", SetField<CControlState, BOOL, &CControlState::hasHorizontal, Control>, "v@:c");
    AddMethod(
        scroll, "hasHorizontalScroller", GetField<CControlState, BOOL, &CControlState::hasHorizontal, Control>, "c@:");
    AddMethod(
        scroll, "setHasVerticalScroller:", SetField<CControlState, BOOL, &CControlState::hasVertical, Control>, "v@:c");
    AddMethod(
        scroll, "hasVerticalScroller", GetField<CControlState, BOOL, &CControlState::hasVertical, Control>, "c@:");
    AddMethod(scroll,
        "setHorizontalLineScroll:", SetField<CControlState, float, &CControlState::horizontalLine, Control>, "v@:f");
    AddMethod(
        scroll, "horizontalLineScroll", GetField<CControlState, float, &CControlState::horizontalLine, Control>, "f@:");
    AddMethod(scroll, "setVerticalLineScroll:", SetField<CControlState, float, &CControlState::verticalLine, Control>,
        "v@:f");
    AddMethod(
        scroll, "verticalLineScroll", GetField<CControlState, float, &CControlState::verticalLine, Control>, "f@:");
    DefineClass("NSClipView", "NSView", false);
}

} // namespace Detail

} // namespace Kit
} // namespace Platform
