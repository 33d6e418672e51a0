#pragma once

#include "framework/foundation/core/CLoadRound.h"
#include "framework/foundation/core/TCommand.h"
#include "framework/gui/COSXTimerProvider.h"
#include "framework/gui/CWidgetRoot.h"
#include "framework/gui/osx/COSXNativeBoolEvent.h"
#include "framework/gui/osx/COSXNativeBoolReturnEvent.h"
#include "framework/gui/osx/COSXNativeEvent.h"
#include "framework/gui/osx/COSXNativeHitTestEvent.h"
#include "framework/gui/osx/COSXNativeNSEvent.h"
#include "framework/gui/osx/COSXThreadInvoker.h"

#include <memory>
#include <utility>

namespace Morvik {
namespace GUI {

// The base of every widget backed by a kit view: the view's run-time class
// routes mouse, keyboard, responder, hit-test, visibility, enable, frame and
// dealloc messages to virtual operations; a tracking area reports pointer
// movement; a timer provider and a thread invoker belong to the widget's thread.
class CWidgetBase : public CWidgetRoot
{
public:
    // No view yet; makes the tracker that will own the tracking area.
    CWidgetBase();
    // Detaches from the view and removes it from its superview.
    ~CWidgetBase() override;

    // The has-focus flag.
    bool HasFocus() const override { return m_hasFocus; }
    // Takes or gives up the view's focus; nothing when the view is already
    // taking or giving it up (a focus handler asking again).
    void SetFocus(bool focus) override;
    // Clamps to [0, 1] and gives the view that alpha, then stores it.
    void SetOpacity(float opacity) override;
    // Marks a rectangle (widget coordinates) for redisplay; may queue a refresh.
    void Invalidate(const Core::C2DRectangle& rectangle) override;
    // Marks the view for redisplay; may queue a refresh.
    void Invalidate() override;
    // No effect.
    void ReservedA() override { }
    // No effect.
    void ReservedB() override { }
    // The view's canBecomeKeyView (false without view).
    bool CanTakeFocus() const override;
    // Stores the answer the view gives to canBecomeKeyView.
    void SetCanTakeFocus(bool can) override { m_canBecomeKeyView = can; }
    // Whether invalidation also queues an immediate redraw on the widget's thread.
    void SetAsynchronousRefresh(bool asynchronous) override { m_asyncRefresh = asynchronous; }
    // Removes the view; detaches from it when something else keeps it alive.
    void DestroyNativeView() override;
    // The widget's timers, on the run loop of its constructing thread.
    System::ITimerProvider& GetTimerProvider() override { return m_timerProvider; }
    // The invoker bound to the thread of the view.
    System::IThreadInvoker& GetThreadInvoker() override { return m_threadInvoker; }
    // Lets the native superclass process the event.
    void DefaultProcessing(INativeEvent& event) override;

    // Allocates the view class and adds the widget methods; returned unregistered.
    virtual Class BuildNativeClass(Class superclass, const char* fullName);
    // Observes the view's frame and installs the tracking area.
    virtual void AttachNativeNotifications();
    // Undoes AttachNativeNotifications.
    virtual void DetachNativeNotifications();
    // The view is being deallocated.
    virtual void OnNativeDealloc(Private::COSXNativeEvent& event);
    // A mouse, key, modifier or wheel message (default processing here).
    virtual void OnNativeEvent(Private::COSXNativeNSEvent& event);
    // A tracking message that reached the widget.
    virtual void OnTrackingEvent(Private::COSXNativeNSEvent& event);
    // The view is going: stops the invoker and drops its calls.
    virtual void OnNativeDestroy(const IEvent& event);
    // The view's frame changed.
    virtual void OnNativeFrameChanged();
    // hitTest: (default processing here).
    virtual void OnNativeHitTest(Private::COSXNativeHitTestEvent& event);
    // acceptsFirstResponder (default processing here).
    virtual void OnAcceptsFirstResponder(Private::COSXNativeBoolReturnEvent& event);
    // becomeFirstResponder (default processing here).
    virtual void OnBecomeFirstResponder(Private::COSXNativeBoolReturnEvent& event);
    // resignFirstResponder (default processing here).
    virtual void OnResignFirstResponder(Private::COSXNativeBoolReturnEvent& event);
    // setEnabled: after the superclass ran.
    virtual void OnNativeEnable(Private::COSXNativeBoolEvent& event);
    // The view is its window's first responder and the window became the key
    // window (true) or gave that up: the keys come back or go elsewhere.
    virtual void OnWindowKeyChanged(bool key);

    // Clears every pointer from the view back to this widget, so that a view
    // that outlives the widget no longer reaches it.
    virtual void DetachBackPointers(id view);

    // The run-time class of this widget class over the kit class, built on first use.
    Class GetOrBuildNativeClass(Class superclass, const char* widgetClassName);
    // A tracking message of the tracker: hover, cursor and listeners.
    void HandleTrackingEvent(Private::COSXNativeNSEvent& event);
    // The view's frame changed: keeps subviews at the top edge and tells the targets.
    void HandleFrameChanged();
    // Runs the command (when given), then tells the native event listeners.
    void NotifyNativeEventListeners(Private::COSXNativeNSEvent& event, Core::ICommand* command);
    // The queued refresh: draws the marked area now.
    void DoRefresh();

    // The kit view, or nil.
    id GetView() const { return static_cast<id>(m_view); }
    // The kit class the run-time class derives from, or nil.
    Class GetNativeSuperclass() const { return m_nativeSuperclass; }
    // The invoker as its own type.
    COSXThreadInvoker& GetOSXThreadInvoker() { return m_threadInvoker; }
    // Whether a refresh is queued.
    bool IsRefreshPending() const { return m_refreshPending; }
    // The skin load the widget's paints, input events and timers belong to: the one it was made in, unless given
    // another.
    const std::shared_ptr<Core::CLoadRound>& GetLoadRound() const { return m_loadRound; }
    // Makes its paints, input events and timers belong to round (a widget made before the load that fills it).
    void SetLoadRound(std::shared_ptr<Core::CLoadRound> round) { m_loadRound = std::move(round); }

    // The run-time class methods.
    struct CMethods;
    // What each of them that runs the widget's handlers enters for their span.
    class CHandlerScope;

protected:
    // Sets the view (null: none) and the native superclass.
    void SetView(id view, Class superclass);
    // Points the invoker at the current thread.
    void BindInvokerToCurrentThread();
    // Forgets the view and the native superclass, clears the keep-origin flag.
    void ForgetView();
    // The last size seen at a frame change.
    Core::C2DSize m_lastSize;

private:
    // Which responder change the view is in the middle of.
    enum class EFocusChange
    {
        eNone,
        eTaking,
        eGivingUp
    };

    void QueueRefresh();
    void FireFocus(bool hasFocus);

    Class m_nativeSuperclass;
    std::shared_ptr<Core::CLoadRound> m_loadRound;
    COSXTimerProvider m_timerProvider;
    COSXThreadInvoker m_threadInvoker;
    id m_trackingArea;
    id m_tracker;
    bool m_hasFocus;
    EFocusChange m_focusChange;
    bool m_notificationsAttached;
    bool m_canBecomeKeyView;
    bool m_keepOriginOnResize;
    bool m_refreshPending;
    bool m_asyncRefresh;
    Core::TCommand<CWidgetBase> m_refreshCommand;
};

// Whether the widget's window is the key window.
bool IsInKeyWindow(IWidget& widget);
// Converts a point of the widget into screen coordinates, in place.
void WidgetPointToScreen(IWidget& widget, Core::C2DPoint& point);

} // namespace GUI
} // namespace Morvik
