/*
 * Implements the pop-up button as a subclass of the kit's button whose state adds a menu and the
 * index of the item shown. The item methods forward to the menu, which is made on first use, while
 * the selection lives in the button as a plain index. A press runs the menu to its end inside
 * mouseDown:, stores the index of the chosen item and redraws. Drawing looks the title up from
 * that index each time, so no copy of the title has to be kept in step with the menu.
 */
#include "platform/kit/KitPopUpButton.h"

#include "platform/kit/KitButton.h"
#include "platform/kit/KitControl.h"
#include "platform/kit/KitMenu.h"
#include "platform/kit/KitPainter.h"
#include "platform/kit/KitView.h"

#include <cmath>
#include <string>

namespace Platform {
namespace Kit {

using namespace ObjC;
namespace D = Platform::Desktop;

namespace Detail {

// Gives up the reference PopUpMenu got from AllocInit; menu is still nil if nothing ever asked for
// it.
CPopUpButtonData::~CPopUpButtonData()
{
    Release(menu);
}

namespace {

CPopUpButtonData& PopUp(id self)
{
    return StateOf<CPopUpButtonData>(self);
}

// Makes the menu on the first call and returns the same one afterwards. The button keeps the
// ownership, so callers must not release the result. The other methods go through here rather than
// read the field, which may still be nil.
id PopUpMenu(id self, SEL)
{
    CPopUpButtonData& state = PopUp(self);
    if (!state.menu)
        state.menu = AllocInit(objc_getClass("NSMenu"));
    return state.menu;
}

void PopUpSetPullsDown(id self, SEL, BOOL flag)
{
    PopUp(self).pullsDown = flag == YES;
}

void PopUpSetAutoenables(id self, SEL, BOOL flag)
{
    objc_msgSend(PopUpMenu(self, nullptr), S("setAutoenablesItems:"), flag);
}

// Adding an item leaves the selected index alone, so a new button stays at -1 until a selection is
// made.
void PopUpAddItem(id self, SEL, id title)
{
    objc_msgSend<id>(PopUpMenu(self, nullptr), S("addItemWithTitle:action:keyEquivalent:"), title,
        static_cast<SEL>(nullptr), ConstantString(""));
}

int PopUpNumberOfItems(id self, SEL)
{
    return objc_msgSend<int>(PopUpMenu(self, nullptr), S("numberOfItems"));
}

id PopUpItemAtIndex(id self, SEL, int index)
{
    return objc_msgSend<id>(PopUpMenu(self, nullptr), S("itemAtIndex:"), index);
}

// The index is stored without a range check; SelectedTitle copes with one that yields no item.
void PopUpSelectItemAtIndex(id self, SEL, int index)
{
    PopUp(self).selected = index;
    Redraw(self);
}

int PopUpIndexOfSelected(id self, SEL)
{
    return PopUp(self).selected;
}

void PopUpSetObjectValue(id self, SEL, id value)
{
    PopUp(self).selected = objc_msgSend<int>(value, S("intValue"));
    Redraw(self);
}

// The menu opens over the button; the item chosen becomes the selected one.
void PopUpMouseDown(id self, SEL, id)
{
    if (!IsEnabled(self))
        return;
    CPopUpButtonData& state = PopUp(self);
    const id menu = PopUpMenu(self, nullptr);
    state.highlighted = true;
    Redraw(self);
    // Keeps the button, and with it the state read below, alive while the menu is tracked, even if
    // its last other owner lets go meanwhile.
    Retain(self);
    CMenuPlacement placement;
    placement.anchor = ScreenRectOfViewRect(self, ViewBounds(self, nullptr));
    // With nothing selected (-1) the menu is placed by its first item.
    placement.item = state.selected >= 0 ? state.selected : 0;
    placement.minWidth = placement.anchor.width;
    placement.font = ControlFontOf(self);
    const id chosen = TrackMenu(menu, placement);
    // No choice gives -1, which leaves the earlier selection in place.
    const int index = chosen ? objc_msgSend<int>(menu, S("indexOfItem:"), chosen) : -1;
    CPopUpButtonData& after = PopUp(self);
    after.highlighted = false;
    if (index >= 0)
        after.selected = index;
    Redraw(self);
    Release(self);
}

std::string SelectedTitle(id self)
{
    const id item = objc_msgSend<id>(PopUpMenu(self, nullptr), S("itemAtIndex:"), PopUp(self).selected);
    return item ? Utf8Of(objc_msgSend<id>(item, S("title"))) : std::string();
}

void PopUpDraw(id self, SEL, NSRect)
{
    CKitPainter painter(self);
    if (!painter.IsValid())
        return;
    // For a box 100 wide and 22 high the separator stands at x 83, the arrows centre on x 91 with
    // their tips at y 5 and 17, and the title is clipped to x 6 through 80, so a long one stops
    // short of the separator.
    const CBox box = BoundsBox(self);
    const bool enabled = IsEnabled(self);
    DrawBezel(painter, box, enabled, PopUp(self).highlighted, false);
    const double arrows = 16;
    const CKitColor ink = enabled ? Style::kText : Style::kTextDisabled;
    painter.Fill(CBox{box.width - arrows - 1, 4, 1, box.height - 8}, enabled ? Style::kFrame : Style::kFrameDisabled);
    const double cx = box.width - arrows / 2 - 1;
    const double mid = std::floor(box.height / 2);
    painter.Triangle(cx, mid - 6, 4, false, ink);
    painter.Triangle(cx, mid + 6, 4, true, ink);
    painter.Save();
    painter.Clip(CBox{6, 0, box.width - arrows - 10, box.height});
    painter.TextIn(
        CBox{8, 0, box.width - arrows - 10, box.height}, SelectedTitle(self), ControlFontOf(self), ink, false);
    painter.Restore();
}

} // namespace

void RegisterPopUpButton()
{
    const Class popUp = DefineClass("NSPopUpButton", "NSButton", false);
    AddMethod(popUp, "initWithFrame:", ViewInitWithFrameAs<CPopUpButtonData>);
    AddMethod(popUp, "menu", PopUpMenu);
    AddMethod(popUp, "setPullsDown:", PopUpSetPullsDown);
    AddMethod(popUp, "setAutoenablesItems:", PopUpSetAutoenables);
    AddMethod(popUp, "addItemWithTitle:", PopUpAddItem);
    AddMethod(popUp, "numberOfItems", PopUpNumberOfItems);
    AddMethod(popUp, "itemAtIndex:", PopUpItemAtIndex);
    AddMethod(popUp, "selectItemAtIndex:", PopUpSelectItemAtIndex);
    AddMethod(popUp, "indexOfSelectedItem", PopUpIndexOfSelected);
    AddMethod(popUp, "setObjectValue:", PopUpSetObjectValue);
    AddMethod(popUp, "synchronizeTitleAndSelectedItem", DoNothing);
    AddMethod(popUp, "mouseDown:", PopUpMouseDown);
    // The press is dealt with wholly in mouseDown:, so these two replace what the button class
    // would do with the rest of the gesture.
    AddMethod(popUp, "mouseUp:", DoNothingWithObject);
    AddMethod(popUp, "mouseDragged:", DoNothingWithObject);
    AddMethod(popUp, "drawRect:", PopUpDraw);
}

} // namespace Detail

} // namespace Kit
} // namespace Platform
