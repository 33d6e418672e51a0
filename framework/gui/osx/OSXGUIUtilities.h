#pragma once
// Flat kit operations of the native layer: screens, pointer, cursors,
// colours, strings, message boxes, back pointers from kit objects to
// framework objects, and window and view operations. Each takes the kit
// object as an opaque id; a nil object or one of the wrong kind makes the
// operation do nothing and answer zero, nil or false.
#include "framework/foundation/core/C2DPoint.h"
#include "framework/foundation/core/C2DRectangle.h"
#include "framework/foundation/core/C2DSize.h"
#include "framework/foundation/core/CCharString.h"
#include "framework/graphics/CColor.h"
#include "framework/gui/osx/ObjCTypes.h"

namespace Morvik {
namespace GUI {

class CWidgetAdapter;
class CWidgetBase;
class CWindowBase;

// Screens and pointer.
id GetMainScreen();
NSRect GetMainScreenFrame();
Core::C2DPoint GetNativeMousePosition();

// Cursors: the shared cursor of a kind (not retained), the same retained, the current one, making one current.
id GetNativeSystemCursor(int kind);
id CreateNativeSystemCursor(int kind);
id GetCurrentNativeCursor();
void SetNativeCursor(id cursor);

// Colours and strings: kind 0 text, 1 and 2 text background, others black.
Graphics::CColor GetNativeSystemColor(int kind);
Graphics::CColor NSColorToRGB(id color);
// A colour object for a colour (retained for the caller); each component times 1/255.
id CreateNSColorFromRGB(const Graphics::CColor* color);
// A string object (retained for the caller) of the UTF-8 text, "" for null.
id CreateNSStringFromUTF8(const char* text);

// Modal message boxes: style 0 warning, 1 informational, 2 critical.
void ShowNativeMessageBox(id owner, const char* text, const char* title, int style);
void ShowNativeErrorMessageBox(id owner, const char* text, const char* title);
void ShowNativeWarningMessageBox(id owner, const char* text, const char* title);
void ShowNativeInformationMessageBox(id owner, const char* text, const char* title);

// Back pointers.
CWindowBase* GetWindowBase(id window);
void SetWindowBase(id window, CWindowBase* base);
CWidgetBase* GetWidgetBase(id view);
void SetWidgetBase(id view, CWidgetBase* base);
CWidgetAdapter* FindAdapterOfView(id view);
void RegisterAdapterOfView(id view, CWidgetAdapter* adapter);
void RemoveAdapterOfView(id view);

// Windows.
bool IsNativeWindowKey(id window);
id GetNativeParentWindow(id window);
bool IsNativeWindowVisible(id window);
bool IsNativeWindowOpaque(id window);
void SetNativeWindowTitle(id window, const char* title);
void GetNativeWindowTitle(id window, Core::CCharString& title);
void SetNativeWindowAlpha(id window, float alpha);
float GetNativeWindowAlpha(id window);
void SetNativeWindowEnabled(id window, bool enabled);
void MakeNativeWindowKey(id window);
void BringNativeWindowToFront(id window);
void RaiseNativeWindowToTop(id window);
void ShowNativeWindow(id window, bool show);
void CloseNativeWindow(id window);
Core::C2DSize GetNativeWindowSize(id window);
void SetNativeWindowSize(id window, const Core::C2DSize& size);
void OffsetNativeWindow(id window, const Core::C2DPoint& offset);
void MoveNativeWindowTo(id window, const Core::C2DPoint& position);
Core::C2DRectangle GetNativeWindowClientRect(id window);
Core::C2DSize GetNativeWindowClientSize(id window);
void WindowToScreenPoint(id window, Core::C2DPoint& point);
void ScreenToWindowPoint(id window, Core::C2DPoint& point);
Core::C2DPoint GetNativeWindowPosition(id window);

// Views.
id GetNativeViewWindow(id view);
id GetNativeViewParent(id view);
bool IsNativeViewContent(id view);
bool IsNativeViewFocused(id view);
void SetNativeViewFocus(id view);
bool IsNativeViewOpaque(id view);
bool IsNativeViewShown(id view);
void SetNativeViewVisible(id view, bool visible);
void SetNativeViewEnabled(id view, bool enabled);
void InvalidateNativeView(id view);
void InvalidateNativeViewRect(id view, const Core::C2DRectangle& rectangle);
bool NativeViewHitTest(id view, const Core::C2DPoint& point);
void BringNativeViewToFront(id view);
void PlaceNativeViewAbove(id view, id other);
void RemoveNativeView(id view);
void SetNativeViewParent(id view, id parent);
Core::C2DSize GetNativeViewSize(id view);
Core::C2DRectangle GetNativeViewBounds(id view);
Core::C2DPoint GetNativeViewPosition(id view);
void SetNativeViewPosition(id view, const Core::C2DPoint& position);
void OffsetNativeView(id view, const Core::C2DPoint& offset);
void SetNativeViewSize(id view, const Core::C2DSize& size);
void ViewToScreenPoint(id view, Core::C2DPoint& point);
Core::C2DPoint GetNativeViewScreenPosition(id view);
void ScreenToViewPoint(id view, Core::C2DPoint& point);

} // namespace GUI
} // namespace Morvik
