#include "platform/kit/KitTextField.h"

#include "platform/kit/KitControl.h"

#include <string>

namespace Platform {
namespace Kit {

using namespace ObjC;
namespace D = Platform::Desktop;

namespace Detail {

namespace {

void FieldSetBordered(id self, SEL, BOOL flag)
{
    Control(self).bordered = flag == YES;
}

BOOL FieldIsBordered(id self, SEL)
{
    return Control(self).bordered ? YES : NO;
}

void FieldSetTextColor(id self, SEL, id color)
{
    SetRetained(Control(self).textColor, color);
}

id FieldTextColor(id self, SEL)
{
    return Control(self).textColor;
}

void FieldSetBackgroundColor(id self, SEL, id color)
{
    SetRetained(Control(self).backgroundColor, color);
}

id FieldBackgroundColor(id self, SEL)
{
    return Control(self).backgroundColor;
}

void FieldSelectText(id self, SEL, id)
{
    Control(self).selected = 1;
}

BOOL FieldIsAllSelected(id self, SEL)
{
    return Control(self).selected == 1 ? YES : NO;
}

// Cells of text fields: only the scrolling flag matters.
void CellSetScrollable(id, SEL, BOOL)
{
}

} // namespace

void RegisterTextField()
{
    const Class field = DefineClass("NSTextField", "NSControl", false);
    AddMethod(field, "setBordered:", FieldSetBordered, "v@:c");
    AddMethod(field, "isBordered", FieldIsBordered, "c@:");
    AddMethod(field, "setTextColor:", FieldSetTextColor, "v@:@");
    AddMethod(field, "textColor", FieldTextColor, "@@:");
    AddMethod(field, "setBackgroundColor:", FieldSetBackgroundColor, "v@:@");
    AddMethod(field, "backgroundColor", FieldBackgroundColor, "@@:");
    AddMethod(field, "selectText:", FieldSelectText, "v@:@");
    AddMethod(field, "isAllSelected", FieldIsAllSelected, "c@:");
    for (const char* name : {"textDidBeginEditing:", "textDidChange:", "textDidEndEditing:"})
        AddMethod(field, name, DoNothingWithObject, "v@:@");
    AddMethod(RootClass(), "setScrollable:", CellSetScrollable, "v@:c");
}

} // namespace Detail

void TypeText(id field, const std::string& text)
{
    Detail::CControlState& state = Detail::Control(field);
    const id notification = nil;
    if (!state.editing) {
        state.editing = true;
        objc_msgSend(field, Selector("textDidBeginEditing:"), notification);
    }
    for (char c : text) {
        state.text.push_back(c);
        objc_msgSend(field, Selector("textDidChange:"), notification);
    }
}

void EndEditing(id field)
{
    Detail::CControlState& state = Detail::Control(field);
    if (!state.editing)
        return;
    state.editing = false;
    objc_msgSend(field, Selector("textDidEndEditing:"), static_cast<id>(nil));
}

} // namespace Kit
} // namespace Platform
