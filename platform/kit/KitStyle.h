#pragma once
// The one plain look of the kit's controls: colours, sizes and the font they
// draw with when none is set.
#include "platform/nativegraphics/NativeFont.h"

namespace Platform {
namespace Kit {
namespace Detail {

// A colour with alpha, components 0..1.
struct CKitColor
{
    double r;
    double g;
    double b;
    double a;
};

// The colours and sizes of the kit's look.
namespace Style {

// Window and pane background.
const CKitColor kWindow{0.925, 0.925, 0.925, 1};
// Face of buttons and pop-up buttons.
const CKitColor kFace{0.98, 0.98, 0.98, 1};
// Face of a button held down or switched on.
const CKitColor kFacePressed{0.78, 0.8, 0.84, 1};
// Face of the default button.
const CKitColor kDefaultFace{0.24, 0.49, 0.89, 1};
// Face of the default button held down.
const CKitColor kDefaultFacePressed{0.16, 0.36, 0.72, 1};
// Frames of controls.
const CKitColor kFrame{0.55, 0.55, 0.57, 1};
// Frames of disabled controls.
const CKitColor kFrameDisabled{0.75, 0.75, 0.77, 1};
// Text.
const CKitColor kText{0.1, 0.1, 0.1, 1};
// Text of disabled controls and items.
const CKitColor kTextDisabled{0.6, 0.6, 0.6, 1};
// Text on the default button and on highlighted items.
const CKitColor kTextInverted{1, 1, 1, 1};
// Background of text fields and lists.
const CKitColor kField{1, 1, 1, 1};
// Background of disabled text fields.
const CKitColor kFieldDisabled{0.96, 0.96, 0.96, 1};
// Selected text and rows while focused.
const CKitColor kSelection{0.7, 0.82, 1, 1};
// Highlighted menu items and the focused selection of lists.
const CKitColor kHighlight{0.22, 0.46, 0.86, 1};
// The focus ring.
const CKitColor kFocus{0.35, 0.6, 0.95, 1};
// Inside of tab views and group boxes.
const CKitColor kPane{0.9, 0.9, 0.9, 1};
// Menus and tooltips.
const CKitColor kMenu{0.97, 0.97, 0.97, 1};
// Tooltip background.
const CKitColor kTooltip{1, 1, 0.86, 1};
// Scroller track.
const CKitColor kTrack{0.9, 0.9, 0.9, 1};
// Scroller knob.
const CKitColor kKnob{0.62, 0.62, 0.64, 1};

// Width of a scroller.
const double kScrollerWidth = 14;
// Height of a tab view's tab strip.
const double kTabHeight = 22;
// Side of a check box's or radio button's box.
const double kBoxSide = 14;
// Height of a menu item.
const double kMenuItemHeight = 20;
// Height of a menu separator.
const double kMenuSeparatorHeight = 9;
// Height of a list row.
const double kRowHeight = 18;

// The font controls draw with when none is set (not retained for the caller).
NativeFontRef DefaultFont();

} // namespace Style

} // namespace Detail
} // namespace Kit
} // namespace Platform
