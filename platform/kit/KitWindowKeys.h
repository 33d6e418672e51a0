#pragma once
// The keys a window takes itself when its first responder leaves them:
// Return and Enter click the default button, Escape the cancel button (the
// one whose key equivalent is Escape), Tab and Shift-Tab move the focus
// along the key views (editable text fields and lists, top to bottom, then
// left to right).
#include "platform/desktop/Geometry.h"
#include "platform/kit/KitCommon.h"

#include <vector>

namespace Platform {
namespace Kit {
namespace Detail {

// keyDown: of windows.
void WindowKeyDown(id self, SEL selector, id event);

// selectNextKeyView: of windows: the focus goes to the next key view (round).
void WindowSelectNextKeyView(id self, SEL, id);

// selectPreviousKeyView: of windows.
void WindowSelectPreviousKeyView(id self, SEL, id);

// The key view the focus goes to from the current one (-1: none) a step on, round; -1 without key views.
int NextKeyViewIndex(int count, int current, int step);

// Whether a key view at a window point comes before one at another in focus order (top to bottom, then left to
// right).
bool PrecedesInFocusOrder(D::Point a, D::Point b);

// The window's key views in focus order.
std::vector<id> KeyViews(id window);

} // namespace Detail
} // namespace Kit
} // namespace Platform
