#pragma once
// NSButton: push buttons, check boxes, radio buttons and toggles, drawn in
// the kit's look; a press highlights, the release inside clicks.
#include "platform/kit/KitControl.h"

#include <string>

namespace Platform {
namespace Kit {
namespace Detail {

class CKitPainter;
struct CBox;

// Button types whose state toggles when clicked, and the two with a mark instead of a bezel.
enum EButtonType
{
    kButtonMomentary = 0,
    kButtonPushOnPushOff = 1,
    kButtonToggle = 2,
    kButtonSwitch = 3,
    kButtonRadio = 4,
};

// A button's state: its title, type and on/off state, and the press in progress.
class CButtonData : public CControlData
{
public:
    std::string title;
    int buttonType = kButtonMomentary;
    int bezelStyle = 0;
    bool allowsMixed = false;
    int state = 0;
    // Held down with the pointer inside, and the press that began it.
    bool highlighted = false;
    bool pressed = false;
    std::string keyEquivalent;

    // A click: toggles check boxes and on/off buttons, turns radio buttons on.
    void Click();
    // The pointer goes down on the button.
    void Press();
    // The pointer moves with the button held: highlighted while inside; answers whether that changed.
    bool Drag(bool inside);
    // The pointer goes up: answers whether that clicks (the press began here and ends inside).
    bool Lift(bool inside);
};

// mouseUp: of buttons: clicks when the press began on the button and ends inside it.
void ButtonMouseUp(id self, SEL, id event);

// The face and frame of a push button (also of pop-up buttons).
void DrawBezel(CKitPainter& painter, const CBox& box, bool enabled, bool pressed, bool isDefault);

// Registers NSButton.
void RegisterButton();

} // namespace Detail
} // namespace Kit
} // namespace Platform
