#pragma once
// NSControl: the state every control keeps (target, action, text, font)
// and the plain look the controls are drawn with.
#include "platform/kit/KitCommon.h"
#include "platform/kit/KitListView.h"
#include "platform/kit/KitTextEditing.h"
#include "platform/nativegraphics/NativeFont.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Platform {
namespace Kit {
namespace Detail {

// A control's own state; its view data stays the view's.
class CControlState
{
public:
    id target = nil;
    SEL action = nullptr;
    std::string title;
    std::string text;
    int buttonType = 0;
    int bezelStyle = 0;
    bool allowsMixed = false;
    int state = 0;
    bool bordered = false;
    bool editing = false;
    bool scrollable = false;
    id font = nil;
    id textColor = nil;
    id backgroundColor = nil;
    id cell = nil;
    id menu = nil;
    int selected = -1;
    bool pullsDown = false;
    // Buttons: held down with the pointer inside, the press that began it, the key that clicks it.
    int tag = 0;
    bool highlighted = false;
    bool pressed = false;
    std::string keyEquivalent;
    // Text fields: labels are neither editable nor bordered nor drawing a background.
    bool editable = true;
    bool drawsBackground = true;
    CTextEditing edit;
    // Text fields and scroll views: how far the content is scrolled; scroll views: the scroller being dragged
    // (0 none, 1 vertical, 2 horizontal), where the knob was taken, and whether the views are being placed.
    double scrollX = 0;
    double scrollY = 0;
    int dragAxis = 0;
    int borderType = 0;
    double grab = 0;
    bool tiling = false;
    // Tab views and scroll views.
    std::vector<id> tabs;
    id selectedTab = nil;
    id tabContent = nil;
    id documentView = nil;
    id clipView = nil;
    BOOL autohides = NO;
    BOOL hasHorizontal = NO;
    BOOL hasVertical = NO;
    float horizontalLine = 0;
    float verticalLine = 0;
    // Tab view items.
    std::string label;
    id itemView = nil;
    // Lists: the rows and the message a double click sends (the selected row is in selected).
    std::vector<CListRow> rows;
    SEL doubleAction = nullptr;
    ~CControlState()
    {
        for (id tab : tabs)
            Release(tab);
        for (id object : {font, textColor, backgroundColor, cell, menu, documentView, itemView})
            Release(object);
    }
};

/** The state of each control, tab view item and scroll view alive. */
extern std::map<id, std::unique_ptr<CControlState>> g_controls;

/** The control's state, made on first use. */
CControlState& Control(id self);

/** dealloc of controls: drops the state, then the view. */
void ControlDealloc(id self, SEL selector);

/** Sends the control's action to its target. */
void SendAction(id self);

/** The native font the control draws with (its font, else the kit's default). */
NativeFontRef ControlFontOf(id self);

/** Whether the control's view is enabled. */
bool IsEnabled(id self);

/** Marks the whole view for redrawing. */
void Redraw(id self);

/** A setter of one text field of a control's state that redraws the control. */
template <std::string CControlState::*Field>
void SetStringFieldAndRedraw(id self, SEL selector, id value)
{
    SetStringField<CControlState, Field, Control>(self, selector, value);
    Redraw(self);
}

/** The control whose cell is cell, or nil. */
id ControlOfCell(id cell);

/** Registers NSControl. */
void RegisterControl();

} // namespace Detail
} // namespace Kit
} // namespace Platform
