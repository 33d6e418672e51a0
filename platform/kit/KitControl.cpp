#include "platform/kit/KitControl.h"

#include "platform/kit/KitStyle.h"
#include "platform/kit/KitView.h"

#include <map>
#include <memory>

namespace Platform {
namespace Kit {

using namespace ObjC;
namespace D = Platform::Desktop;

namespace Detail {

std::map<id, std::unique_ptr<CControlState>> g_controls;

CControlState& Control(id self)
{
    std::unique_ptr<CControlState>& state = g_controls[self];
    if (!state)
        state.reset(new CControlState);
    return *state;
}

void ControlDealloc(id self, SEL selector)
{
    g_controls.erase(self);
    ViewDealloc(self, selector);
}

namespace {

void ControlSetEnabled(id self, SEL, BOOL flag)
{
    CViewData* data = ViewData(self);
    if (!data || data->view->IsEnabled() == (flag == YES))
        return;
    data->view->SetEnabled(flag == YES);
    data->view->SetNeedsDisplay();
}

BOOL ControlIsEnabled(id self, SEL)
{
    CViewData* data = ViewData(self);
    return data && data->view->IsEnabled() ? YES : NO;
}

void ControlSetFont(id self, SEL, id font)
{
    SetRetained(Control(self).font, font);
    Redraw(self);
}

id ControlFont(id self, SEL)
{
    return Control(self).font;
}

id ControlCell(id self, SEL)
{
    CControlState& state = Control(self);
    if (!state.cell)
        state.cell = AllocInit(RootClass());
    return state.cell;
}

} // namespace

void SendAction(id self)
{
    const CControlState& state = Control(self);
    if (state.action)
        objc_msgSend(state.target, state.action, self);
}

NativeFontRef ControlFontOf(id self)
{
    const NativeFontRef font = NativeFontOf(Control(self).font);
    return font ? font : Style::DefaultFont();
}

bool IsEnabled(id self)
{
    CViewData* data = ViewData(self);
    return data && data->view->IsEnabled();
}

void Redraw(id self)
{
    if (CViewData* data = ViewData(self))
        data->view->SetNeedsDisplay();
}

id ControlOfCell(id cell)
{
    if (!cell)
        return nil;
    for (const auto& control : g_controls)
        if (control.second->cell == cell)
            return control.first;
    return nil;
}

void RegisterControl()
{
    const Class control = DefineClass("NSControl", "NSView", false);
    AddMethod(control, "dealloc", ControlDealloc, "v@:");
    AddMethod(control, "setEnabled:", ControlSetEnabled, "v@:c");
    AddMethod(control, "isEnabled", ControlIsEnabled, "c@:");
    AddMethod(control, "setTarget:", SetField<CControlState, id, &CControlState::target, Control>, "v@:@");
    AddMethod(control, "target", GetField<CControlState, id, &CControlState::target, Control>, "@@:");
    AddMethod(control, "setAction:", SetField<CControlState, SEL, &CControlState::action, Control>, "v@::");
    AddMethod(control, "action", GetField<CControlState, SEL, &CControlState::action, Control>, ":@:");
    AddMethod(control, "setFont:", ControlSetFont, "v@:@");
    AddMethod(control, "font", ControlFont, "@@:");
    AddMethod(control, "cell", ControlCell, "@@:");
    AddMethod(control, "setStringValue:", SetStringFieldAndRedraw<&CControlState::text>, "v@:@");
    AddMethod(control, "stringValue", GetStringField<CControlState, &CControlState::text, Control>, "@@:");
    AddMethod(control, "setTag:", SetField<CControlState, int, &CControlState::tag, Control>, "v@:i");
    AddMethod(control, "tag", GetField<CControlState, int, &CControlState::tag, Control>, "i@:");
    AddMethod(control, "isOpaque", ReturnYes, "c@:");
    AddMethod(control, "acceptsFirstResponder", ReturnYes, "c@:");
}

} // namespace Detail

} // namespace Kit
} // namespace Platform
