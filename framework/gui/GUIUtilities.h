#pragma once
// Platform services for portable code: system colours and cursors, the
// pointer, message boxes, and window and view operations that prefer the
// framework object attached to a native object.
#include "framework/foundation/core/C2DPoint.h"
#include "framework/graphics/CColor.h"
#include "framework/graphics/ICursor.h"
#include "framework/gui/NativeHandles.h"

namespace Morvik {
namespace GUI {

class IWindow;

// Kind 0 the text colour, 1 and 2 the text background colour, others the missing colour.
Graphics::CColor GetSystemColor(int kind);
// (The system cursors of a kind come from the native layer's CreateNativeSystemCursor.)
// A cursor from a named resource: there are none on this platform, so null.
NativeCursorRef CreateNativeCursor(const char* name);
// Makes the cursor current unless it already is.
void SetNativeCursor(NativeCursorRef cursor);
// The current cursor, not retained.
NativeCursorRef GetNativeCursor();
// The pointer on the screen (top-left origin of the main screen).
Core::C2DPoint GetMousePosition();

// A modal error box (critical style): title as the message, text as the explanation.
void ShowErrorMessageBox(NativeView owner, const char* text, const char* title);
// A modal warning box.
void ShowWarningMessageBox(NativeView owner, const char* text, const char* title);
// A modal information box.
void ShowInformationMessageBox(NativeView owner, const char* text, const char* title);

// The framework window attached to a native window, or null.
IWindow* GetWindowOfNativeWindow(NativeWindow window);
// Whether the window's opacity cannot change (an alpha of exactly 1).
bool IsWindowOpacityFixed(NativeWindow window);
// Sets the window's opacity (through its framework window when it has one).
void SetWindowOpacity(NativeWindow window, float opacity);
// The screen position of a view (through its framework widget when it has one).
Core::C2DPoint GetNativeViewScreenPosition(NativeView view);
// Moves a view under another parent view keeping its position.
void SetNativeViewParent(NativeView view, NativeView parent);
// A screen point in a view's coordinates.
Core::C2DPoint ScreenToViewPosition(NativeView view, const Core::C2DPoint& screen);

} // namespace GUI
} // namespace Morvik
