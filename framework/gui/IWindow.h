#pragma once

#include "framework/gui/IObject.h"
#include "framework/gui/ISystemObject.h"
#include "framework/gui/IWidget.h"

namespace Morvik {
namespace GUI {

class CDefaultButtonManager;

// A framework window.
class IWindow : public virtual IObject, public virtual ISystemObject
{
public:
    // The native window, null before it exists.
    virtual NativeWindow GetNativeHandle() const = 0;
    // Raises the window to the screen-saver level and makes it key and front.
    virtual void BringToTop() = 0;
    // Sets the title (UTF-8).
    virtual void SetTitle(const char* title) = 0;
    // The title (UTF-8), valid until the next call.
    virtual const char* GetTitle() = 0;
    // The widget of the content view, or null.
    virtual IWidget* GetContentWidget() = 0;
    // Makes the widget's view the content view; ownership mode 1 hands it to the window.
    virtual void SetContentWidget(IWidget* widget, int ownership) = 0;
    // The default-button manager.
    virtual CDefaultButtonManager& GetDefaultButtonManager() = 0;
    // Whether Escape destroys the native window.
    virtual void SetCloseOnEscape(bool close) = 0;
};

} // namespace GUI
} // namespace Morvik
