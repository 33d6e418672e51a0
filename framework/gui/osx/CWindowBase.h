#pragma once

#include "framework/gui/COSXTimerProvider.h"
#include "framework/gui/CWindowRoot.h"
#include "framework/gui/osx/COSXNativeBoolReturnEvent.h"
#include "framework/gui/osx/COSXNativeEvent.h"
#include "framework/gui/osx/COSXThreadInvoker.h"

namespace Morvik {
namespace GUI {

// The native side of a framework window: a run-time subclass of the kit's
// window or panel class whose methods become virtual calls, observers of
// resizing and closing, timers and an invoker on the window's thread.
class CWindowBase : public CWindowRoot
{
public:
    // No native window yet; the invoker targets the constructing thread.
    CWindowBase();
    // Detaches from a native window still there and closes it.
    ~CWindowBase() override;

    // The widget of the content view (an adapter for a foreign one); null without window.
    IWidget* GetContentWidget() override;
    // Replaces the content widget; mode 1 hands it to the window.
    void SetContentWidget(IWidget* widget, int ownership) override;
    // Closes the native window and forgets it.
    void DestroyNativeWindow() override;
    // Timers on the constructing thread's run loop.
    System::ITimerProvider& GetTimerProvider() override { return m_timerProvider; }
    // The invoker of the window's thread.
    System::IThreadInvoker& GetThreadInvoker() override { return m_threadInvoker; }
    // Lets the superclass process the event.
    void DefaultProcessing(INativeEvent& event) override;

    // Allocates the window class with its methods; returned unregistered.
    virtual Class BuildWindowClass(Class superclass, const char* fullName);
    // Observes the window's resizing and closing.
    virtual void AddNotificationObservers();
    // Stops observing.
    virtual void RemoveNotificationObservers();
    // Cocoa deallocates the window.
    virtual void OnNativeDealloc(Private::COSXNativeEvent& event);
    // keyDown: of the window.
    virtual void OnNativeKeyMessage(INativeEvent& event);
    // The native window goes: stops the invoker.
    virtual void OnNativeDestroy(const IEvent& event);
    // A key-down event of the window (default processing here).
    virtual void OnKeyDown(INativeEvent& event);
    // The window was resized.
    virtual void OnResized() { }
    // acceptsFirstResponder (default processing here).
    virtual void OnAcceptsFirstResponder(Private::COSXNativeBoolReturnEvent& event);
    // canBecomeKeyWindow (default processing here).
    virtual void OnCanBecomeKeyWindow(Private::COSXNativeBoolReturnEvent& event);
    // The window is about to close.
    virtual void OnWillClose() { }
    // Binds the invoker to a thread.
    virtual void SetNativeThread(id thread) { m_threadInvoker.SetThread(thread); }

    // The registered class of that base name over the superclass, built on first use.
    Class GetWindowClass(Class superclass, const char* baseName);
    // The kit window, or nil.
    id GetWindow() const { return static_cast<id>(m_window); }

    // The run-time class methods.
    struct CMethods;

protected:
    // Forgets the native window and the superclass.
    void ForgetWindow();

    Class m_superclass;

private:
    COSXTimerProvider m_timerProvider;
    COSXThreadInvoker m_threadInvoker;
};

} // namespace GUI
} // namespace Morvik
