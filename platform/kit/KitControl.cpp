/*
 * Controls share one state record holding target, action, font and cell, while the enabled flag
 * lives in the desktop view behind the object. Setters that affect the look mark the view for
 * redrawing. The cell is a small companion object made on demand, through which other code can
 * find the control again.
 */
#include "platform/kit/KitControl.h"

#include "platform/kit/KitStyle.h"

namespace Platform {
namespace Kit {

using namespace ObjC;
namespace D = Platform::Desktop;

namespace Detail {

namespace {

// The cell of a control: it knows its control while the control lives.
class CCellData : public CKitData
{
public:
    id control = nil;
};

} // namespace

CControlData::~CControlData()
{
    // Others may have retained the cell, so it can outlive the control; clearing its back pointer
    // makes ControlOfCell answer nil instead of a dead object.
    if (CCellData* data = Data<CCellData>(cell))
        data->control = nil;
    Release(cell);
    Release(font);
}

namespace {

void ControlSetEnabled(id self, SEL, BOOL flag)
{
    CViewData* data = ViewData(self);
    // Setting the current value again does nothing, which spares a redraw.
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
    SetRetained(StateOf<CControlData>(self).font, font);
    Redraw(self);
}

id ControlCell(id self, SEL)
{
    CControlData& state = StateOf<CControlData>(self);
    if (!state.cell) {
        state.cell = AllocInit(objc_getClass("KitControlCell"));
        // The control owns the cell, but the cell's pointer back is not retained; otherwise the
        // two would keep each other alive.
        EnsureData<CCellData>(state.cell).control = self;
    }
    return state.cell;
}

} // namespace

void SendAction(id self)
{
    const CControlData& state = StateOf<CControlData>(self);
    // Without an action nothing is sent, and a nil target swallows the message. The control passes
    // itself as the sender, which is how StopWithTag reads the tag of the clicked button.
    if (state.action)
        objc_msgSend(state.target, state.action, self);
}

NativeFontRef ControlFontOf(id self)
{
    const NativeFontRef font = NativeFontOf(StateOf<CControlData>(self).font);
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
    const CCellData* data = Data<CCellData>(cell);
    return data ? data->control : nil;
}

void RegisterControl()
{
    const Class control = DefineClass("NSControl", "NSView", false);
    AddMethod(control, "initWithFrame:", ViewInitWithFrameAs<CControlData>);
    AddMethod(control, "setEnabled:", ControlSetEnabled);
    AddMethod(control, "isEnabled", ControlIsEnabled);
    // The target is stored without a retain and the destructor does not release it, so whoever
    // sets it must keep it alive as long as the control may send its action.
    AddMethod(control, "setTarget:", SetStateField<&CControlData::target>);
    AddMethod(control, "target", StateField<&CControlData::target>);
    AddMethod(control, "setAction:", SetStateField<&CControlData::action>);
    AddMethod(control, "action", StateField<&CControlData::action>);
    AddMethod(control, "setFont:", ControlSetFont);
    AddMethod(control, "font", StateField<&CControlData::font>);
    AddMethod(control, "cell", ControlCell);
    AddMethod(control, "setStringValue:", SetStateTextAndRedraw<&CControlData::text>);
    AddMethod(control, "stringValue", StateText<&CControlData::text>);
    AddMethod(control, "setTag:", SetStateField<&CControlData::tag>);
    AddMethod(control, "tag", StateField<&CControlData::tag>);
    AddMethod(control, "isOpaque", ReturnYes);
    AddMethod(control, "acceptsFirstResponder", ReturnYes);
    // ControlCell looks this class up by name, so it must be registered before the first cell
    // message.
    DefineClass("KitControlCell", nullptr, true);
}

} // namespace Detail

} // namespace Kit
} // namespace Platform
