#pragma once

#include "framework/gui/CNativeKeyboardTarget.h"
#include "framework/gui/CNativeWidgetEventsHandler.h"
#include "framework/gui/ICreatableWindow.h"
#include "framework/gui/osx/CWindowBase.h"

namespace Morvik {
namespace GUI {

// A framework window on the screen: creation of the kit window (frame,
// style, parent, level), a modal run, closing on Escape, and default events
// and keyboard targets. Derived windows choose the kind of window in
// CreateNativeWindowHook.
class CWindow : public CWindowBase, public virtual ICreatableWindow
{
public:
    // No native window yet.
    CWindow();
    // Destroys the window.
    ~CWindow() override;

    // Creates the window over the window of a light widget's host.
    bool CreateInContext(ILightWidget& parent) override;
    // Creates the window over the window of a widget.
    bool Create(IWidget& parent) override;
    // Creates the window as a child of another window.
    bool CreateForObject(IWindow& parent) override;
    // Creates the window over a widget's window, moved by the widget's screen position.
    virtual bool CreateAsChildOf(IWidget& widget);
    // Creates the native window under the native parent (may be nil).
    virtual bool CreateNativeWindowHook(id parent) = 0;

    // Creates the native window; true when one exists afterwards.
    bool CreateNativeWindow(id parent, Class superclass, const char* baseName, unsigned styleMask);
    // A titled, closable window.
    bool CreateAsStandardWindow(id parent);
    // A utility panel without zoom and miniaturize buttons and without parent.
    bool CreateAsPanel(id parent);
    // Runs the window modally until it closes.
    void RunModal();
    // Whether RunModal is running.
    bool IsInModalRun() const { return m_inModalRun; }

    // Adds the back-pointer variable to the window class.
    Class BuildWindowClass(Class superclass, const char* fullName) override;
    // The events target's destroy handler, then the invoker stops.
    void OnNativeDestroy(const IEvent& event) override;
    // Escape closes the window when it may; other keys go to the superclass.
    void OnKeyDown(INativeEvent& event) override;
    // Always YES.
    void OnCanBecomeKeyWindow(Private::COSXNativeBoolReturnEvent& event) override;
    // Ends a modal run.
    void OnWillClose() override;

    // The events target (replaceable by derived windows).
    virtual IWidgetEventsTarget* GetEventsTarget() { return &m_eventsTarget; }
    // The keyboard target (replaceable by derived windows).
    virtual IKeyboardTarget* GetKeyboardTarget() { return &m_keyboardTarget; }

private:
    CNativeWidgetEventsHandler m_eventsTarget;
    CNativeKeyboardTarget m_keyboardTarget;
    bool m_inModalRun;
};

// Centres the window on the screen.
void CenterWindow(CWindow& window);

} // namespace GUI
} // namespace Morvik
