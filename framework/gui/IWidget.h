#pragma once

#include "framework/foundation/containers/TIIterator.h"
#include "framework/gui/ISystemObject.h"
#include "framework/gui/IWidgetBase.h"

namespace Morvik {
namespace GUI {

// A native widget: a widget with a native view.
class IWidget : public virtual IWidgetBase, public virtual ISystemObject
{
public:
    // The native view, null before it exists.
    virtual NativeView GetNativeHandle() const = 0;
    // No effect in this toolkit.
    virtual void ReservedA() = 0;
    // The widget of the parent view; null for a content view or without view.
    virtual IWidget* GetParent() = 0;
    // Moves the view under another widget's view.
    virtual void SetParent(IWidget& parent) = 0;
    // A new iterator over the child views' widgets, owned by the caller.
    virtual Containers::TIIterator<IWidget>* GetChildren() = 0;
    // Puts this view directly above a sibling view.
    virtual void PlaceAbove(IWidget& other) = 0;
    // Whether the view can become the key view.
    virtual bool CanTakeFocus() const = 0;
    // What the view answers when asked whether it can become the key view.
    virtual void SetCanTakeFocus(bool can) = 0;
    // The position of the view in its parent view, read from the view.
    virtual Core::C2DPoint GetViewPosition() const = 0;
    // The screen position of the view's top-left corner.
    virtual Core::C2DPoint GetScreenPosition() const = 0;
    // No effect in this toolkit.
    virtual void ReservedB() = 0;
    // 0 none, 1 card, 2 default.
    virtual void SetOffscreenMode(int mode) = 0;
    // Redraw requests are posted to the widget's thread instead of drawn at once.
    virtual void SetAsynchronousRefresh(bool asynchronous) = 0;
};

} // namespace GUI
} // namespace Morvik
