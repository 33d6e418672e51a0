#pragma once
// The native operations the portable toolkit needs, implemented by the
// native layer, which installs itself with SetNativeLayer at load time
// (the native layer sits above this library). Until then every operation
// does nothing and answers null, false or zero, as the native operations do
// for a null handle.
#include <string>

#include "framework/foundation/core/C2DPoint.h"
#include "framework/foundation/core/C2DRectangle.h"
#include "framework/foundation/core/C2DSize.h"
#include "framework/foundation/containers/TIIterator.h"
#include "framework/graphics/CColor.h"
#include "framework/graphics/ICursor.h"
#include "framework/gui/NativeHandles.h"

namespace Morvik {
namespace GUI {

class IEvent;
class IWidget;
class IWindow;

class INativeLayer
{
public:
    // Views (framework coordinates: top-left origin, y downwards).

    // The view's window.
    virtual NativeWindow GetViewWindow(NativeView view);
    // Hides or shows the view.
    virtual void SetViewHidden(NativeView view, bool hidden);
    // Enables or disables the view when it understands it.
    virtual void SetViewEnabled(NativeView view, bool enabled);
    // Whether the view or an ancestor is hidden.
    virtual bool IsViewHiddenOrHasHiddenAncestor(NativeView view);
    // Whether the view reports itself opaque.
    virtual bool IsViewOpaque(NativeView view);
    // Makes the view its window's first responder and the window key.
    virtual void MakeViewFirstResponder(NativeView view);
    // Gives up the first responder status of the view.
    virtual void ResignViewFirstResponder(NativeView view);
    // Whether the view is its window's first responder.
    virtual bool IsViewFirstResponder(NativeView view);
    // Re-adds the view above all its siblings.
    virtual void BringViewToFront(NativeView view);
    // Re-adds the view directly above another.
    virtual void PlaceViewAbove(NativeView view, NativeView other);
    // Whether a point (framework coordinates of the view) hits the view or a subview.
    virtual bool HitTestView(NativeView view, const Core::C2DPoint& point);
    // Moves the frame origin by a delta and marks it for redisplay; nothing for (0, 0).
    virtual void OffsetView(NativeView view, const Core::C2DPoint& delta);
    // Places the view at a position keeping its rounded size (never a content view).
    virtual void PlaceView(NativeView view, const Core::C2DPoint& position);
    // The position in the parent ((0, 0) for a content view).
    virtual Core::C2DPoint GetViewPosition(NativeView view);
    // The screen position of the view's origin.
    virtual Core::C2DPoint GetViewScreenPosition(NativeView view);
    // The rounded frame size.
    virtual Core::C2DSize GetViewSize(NativeView view);
    // Resizes the view.
    virtual void ResizeView(NativeView view, const Core::C2DSize& size);
    // Removes the view from its superview.
    virtual void RemoveViewFromSuperview(NativeView view);
    // Moves the view under another parent view keeping its framework position.
    virtual void SetViewParent(NativeView view, NativeView parent);
    // Whether the view is its window's content view.
    virtual bool IsContentView(NativeView view);
    // The widget of the superview (an adapter made for a foreign view); null for a content view.
    virtual IWidget* GetParentWidget(NativeView view);
    // A new iterator over the widgets of the subviews, owned by the caller.
    virtual Containers::TIIterator<IWidget>* CreateChildrenIterator(NativeView view);
    // Converts a point of the view to screen coordinates, in place.
    virtual void ViewToScreen(NativeView view, Core::C2DPoint& point);
    // Converts a screen point to the view's coordinates.
    virtual Core::C2DPoint ScreenToView(NativeView view, const Core::C2DPoint& point);
    // The framework widget attached to the view, or null.
    virtual IWidget* GetWidgetOfView(NativeView view);
    // Whether the native window showing the widget is the key window.
    virtual bool IsWidgetWindowKey(const IWidget& widget);

    // Windows (framework screen coordinates: top-left origin of the main screen).

    // The parent window.
    virtual NativeWindow GetParentWindow(NativeWindow window);
    // Whether the window is key.
    virtual bool IsWindowKey(NativeWindow window);
    // Makes the window key.
    virtual void MakeWindowKey(NativeWindow window);
    // Makes the window key and orders it front.
    virtual void MakeWindowKeyAndOrderFront(NativeWindow window);
    // Orders the window front.
    virtual void OrderWindowFront(NativeWindow window);
    // Orders the window out.
    virtual void OrderWindowOut(NativeWindow window);
    // Gives up the key status of the window.
    virtual void ResignWindowKey(NativeWindow window);
    // Whether the window is visible.
    virtual bool IsWindowVisible(NativeWindow window);
    // Enables or disables the window when it understands it.
    virtual void SetWindowEnabled(NativeWindow window, bool enabled);
    // The alpha value (0 without window).
    virtual float GetWindowAlpha(NativeWindow window);
    // Sets the alpha value.
    virtual void SetWindowAlpha(NativeWindow window, float alpha);
    // Sets the level of a window-level key and makes the window key and front.
    virtual void SetWindowLevelKey(NativeWindow window, int levelKey);
    // Detaches the window from its parent and closes it.
    virtual void CloseWindow(NativeWindow window);
    // Sets the title from UTF-8 text.
    virtual void SetWindowTitle(NativeWindow window, const char* title);
    // The title as UTF-8 text.
    virtual std::string GetWindowTitle(NativeWindow window);
    // The rounded frame size.
    virtual Core::C2DSize GetWindowSize(NativeWindow window);
    // Places the frame at a position keeping its size.
    virtual void SetWindowPosition(NativeWindow window, const Core::C2DPoint& position);
    // Moves the frame origin by a delta.
    virtual void OffsetWindow(NativeWindow window, const Core::C2DPoint& delta);
    // Resizes the frame keeping the top edge.
    virtual void ResizeWindow(NativeWindow window, const Core::C2DSize& size);
    // The screen position of the frame's top-left corner.
    virtual Core::C2DPoint GetWindowScreenPosition(NativeWindow window);
    // The content rectangle ((0, 0) and the content size).
    virtual Core::C2DRectangle GetWindowContentRect(NativeWindow window);
    // The framework window attached to the window, or null.
    virtual IWindow* GetWindowOfWindow(NativeWindow window);

    // Platform services.

    // Colour of a system colour kind: 0 text, 1 text background; others the missing colour.
    virtual Graphics::CColor GetSystemColor(int kind);
    // The current cursor, not retained.
    virtual NativeCursorRef GetCurrentCursor();
    // Makes a cursor current unless it already is.
    virtual void SetCurrentCursor(NativeCursorRef cursor);
    // The pointer location in top-left screen coordinates.
    virtual Core::C2DPoint GetMouseLocation();
    // A modal alert (0 warning, 1 informational, 2 critical); returns when closed.
    virtual void RunAlert(const char* informative, const char* message, int style);
    // An event without native data, for changes the framework itself causes.
    virtual IEvent& GetDummyEvent();

    // Destroys the layer.
    virtual ~INativeLayer() { }
};

// The installed native layer (a do-nothing layer until one is installed).
INativeLayer& GetNativeLayer();
// Installs a native layer (not owned); null goes back to the do-nothing one.
void SetNativeLayer(INativeLayer* layer);

} // namespace GUI
} // namespace Morvik
