/*
 * Runs the application object's modal loops and delivers its posted key events. Each running loop
 * keeps a CModalSession on its own stack and lists it in g_sessions; a stop message marks the last
 * entry, and that loop then returns the entry's code. Posted events take a separate path: they
 * wait in g_postedEvents until a drain on the run loop passes them to sendEvent:, which offers
 * keys to the key window's views and then to the window.
 */
#include "platform/kit/KitApplication.h"

#include "platform/desktop/Desktop.h"
#include "platform/desktop/Event.h"
#include "platform/desktop/IModalPump.h"
#include "platform/desktop/IViewDelegate.h"
#include "platform/desktop/IWindowDelegate.h"
#include "platform/desktop/RunLoop.h"
#include "platform/desktop/View.h"
#include "platform/desktop/Window.h"
#include "platform/kit/KitEvent.h"
#include "platform/kit/KitNotificationCenter.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <vector>

namespace Platform {
namespace Kit {

using namespace ObjC;
namespace D = Platform::Desktop;

namespace Detail {

namespace {

struct CModalSession
{
    id window;
    bool stopped = false;
    // stopModal leaves this value alone, so a plain stop answers -1000; stopModalWithCode:
    // replaces it.
    int code = kModalResponseStop;
};

// Innermost loop last. With an alert open over another modal window, a stop ends the alert's loop
// and the outer one goes on.
std::vector<CModalSession*> g_sessions;
std::function<void(id)> g_modalHook;

// A test's hook turns the loop; without one a person answers through the modal pump.
int AppRunModalForWindow(id, SEL, id window)
{
    if (!g_modalHook)
        return RunModalSession(window);
    CModalSession session{window};
    g_sessions.push_back(&session);
    int result = kModalResponseAbort;
    // The bound ends a loop whose hook never stops it; the answer is then abort, -1001.
    for (int turn = 0; turn < 100000; ++turn) {
        if (!g_modalHook)
            break;
        g_modalHook(window);
        D::RunLoop::Current()->RunPending();
        if (session.stopped) {
            result = session.code;
            break;
        }
    }
    // The list holds the address of a local, so the entry must go before this function returns.
    g_sessions.erase(std::remove(g_sessions.begin(), g_sessions.end(), &session), g_sessions.end());
    return result;
}

void AppStopModal(id, SEL)
{
    if (!g_sessions.empty())
        g_sessions.back()->stopped = true;
}

void AppStopModalWithCode(id, SEL, int code)
{
    if (!g_sessions.empty()) {
        g_sessions.back()->stopped = true;
        g_sessions.back()->code = code;
    }
}

id AppShared(id, SEL)
{
    static id app = AllocInit(objc_getClass("NSApplication"));
    return app;
}

// Events posted and not delivered yet, front first; the GUI thread's run loop drains them.
std::deque<id> g_postedEvents;
bool g_drainScheduled = false;

// Keys go where the desktop sends typed keys: the key window's first responder, up the
// superviews, then the window. Only keys are posted here; other events are dropped.
void AppSendEvent(id, SEL, id event)
{
    CEventData* data = EventData(event);
    if (!data)
        return;
    const D::Event& e = data->event;
    if (e.type != D::kEventKeyDown && e.type != D::kEventKeyUp && e.type != D::kEventFlagsChanged)
        return;
    D::Window* window = D::Desktop::Get().GetKeyWindow();
    if (!window)
        return;
    for (D::View* v = window->GetFirstResponder(); v; v = v->GetSuperview())
        if (v->GetDelegate() && v->GetDelegate()->HandleEvent(*v, e))
            return;
    if (window->GetDelegate())
        window->GetDelegate()->HandleKeyEvent(*window, e);
}

void ScheduleDrain();

// Delivers the events queued when the turn began; those posted meanwhile wait for the next turn,
// so an event that posts itself again cannot hold the loop.
void DrainPostedEvents()
{
    // Cleared before delivery, so an event posted by a handler can schedule the next drain; left
    // set, ScheduleDrain would return early.
    g_drainScheduled = false;
    // The count is fixed at the start: with two events queued and the first posting a third at the
    // back, two go out and the third waits. The empty check covers a handler that runs a nested
    // loop whose own drain has already emptied the queue.
    for (size_t n = g_postedEvents.size(); n > 0 && !g_postedEvents.empty(); --n) {
        const id event = g_postedEvents.front();
        g_postedEvents.pop_front();
        objc_msgSend(AppShared(nil, nullptr), S("sendEvent:"), event);
        Release(event);
    }
    if (!g_postedEvents.empty())
        ScheduleDrain();
}

void ScheduleDrain()
{
    if (g_drainScheduled)
        return;
    g_drainScheduled = true;
    D::RunLoop::Current()->Post(DrainPostedEvents);
}

void AppPostEventAtStart(id, SEL, id event, BOOL atStart)
{
    if (!event)
        return;
    // The queue holds its own reference until DrainPostedEvents releases it after sending.
    Retain(event);
    if (atStart)
        g_postedEvents.push_front(event);
    else
        g_postedEvents.push_back(event);
    ScheduleDrain();
}

} // namespace

// The alert asks this before RunModalSession and falls back to its scripted answer on false.
bool PumpServes(id window)
{
    D::IModalPump* pump = D::Desktop::Get().GetModalPump();
    const D::Window* desktop = DesktopWindowOf(window);
    return pump && desktop && pump->Serves(*desktop);
}

int RunModalSession(id window)
{
    D::Window* desktop = DesktopWindowOf(window);
    if (!desktop || !D::Desktop::Get().GetModalPump())
        return kModalResponseAbort;
    CModalSession session{window};
    g_sessions.push_back(&session);
    // The session is already listed here, so a stop sent while the window comes up is not lost.
    objc_msgSend(window, S("makeKeyAndOrderFront:"), static_cast<id>(nil));
    D::Desktop::Get().RunModal(*desktop, [&session] { return session.stopped; });
    g_sessions.erase(std::remove(g_sessions.begin(), g_sessions.end(), &session), g_sessions.end());
    // RunModal can return without a stop, which gives -1001; the alert turns any answer below 1000
    // into 1000, its first button.
    return session.stopped ? session.code : kModalResponseAbort;
}

void RegisterApplication()
{
    const Class app = DefineClass("NSApplication", "NSResponder", false);
    AddClassMethod(app, "sharedApplication", AppShared);
    AddMethod(app, "runModalForWindow:", AppRunModalForWindow);
    AddMethod(app, "stopModal", AppStopModal);
    AddMethod(app, "stopModalWithCode:", AppStopModalWithCode);
    AddMethod(app, "postEvent:atStart:", AppPostEventAtStart);
    AddMethod(app, "sendEvent:", AppSendEvent);
}

} // namespace Detail

std::vector<id> PostedEvents()
{
    // Copies the pointers without retaining them, so an event kept past the next drain needs a
    // reference of the caller's own.
    return std::vector<id>(Detail::g_postedEvents.begin(), Detail::g_postedEvents.end());
}

void SetModalHook(std::function<void(id window)> hook)
{
    Detail::g_modalHook = std::move(hook);
}

} // namespace Kit
} // namespace Platform
