#pragma once
// NSButton: push buttons, check boxes, radio buttons and toggles, drawn in
// the kit's look; a press highlights, the release inside clicks.
#include "platform/kit/KitCommon.h"

namespace Platform {
namespace Kit {
namespace Detail {

class CKitPainter;
struct CBox;

/** mouseUp: of buttons: clicks when the press began on the button and ends inside it. */
void ButtonMouseUp(id self, SEL, id event);

/** The face and frame of a push button (also of pop-up buttons). */
void DrawBezel(CKitPainter& painter, const CBox& box, bool enabled, bool pressed, bool isDefault);

/** Registers NSButton. */
void RegisterButton();

} // namespace Detail
} // namespace Kit
} // namespace Platform
