/*
 * Turns injected pointer, wheel and key input into events and routes them to views and window
 * delegates. Each input first updates the shared pointer, button, key and modifier state, so that
 * MakeEvent copies the new values, then picks a target by hit test, press capture or first
 * responder. The modal stack decides through Reaches which windows may receive it. Handlers can
 * close windows or free views in the middle of a delivery, so targets are kept in registered
 * walks, whose entries RemoveWindow and ForgetView set to null.
 */
#include "platform/desktop/Desktop.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "platform/desktop/IModalPump.h"
#include "platform/desktop/IViewDelegate.h"
#include "platform/desktop/IWindowDelegate.h"
#include "platform/desktop/NamedKey.h"
#include "platform/desktop/RunLoop.h"
#include "platform/desktop/View.h"
#include "platform/desktop/Window.h"

namespace Platform {
namespace Desktop {

Desktop& Desktop::Get()
{
    static Desktop desktop;
    return desktop;
}

Desktop::Desktop()
{
    // This first reference belongs to the desktop, so SetCurrentCursor has one to release when the
    // cursor first changes.
    m_cursor = NativeCursorCreateSystem(kNativeCursorArrow);
}

Rect Desktop::GetVisibleArea() const
{
    return m_visibleArea.IsEmpty() ? Rect{0, 0, m_screen.width, m_screen.height} : m_visibleArea;
}

void Desktop::Reset()
{
    m_screen = Size{1920, 1080};
    m_visibleArea = Rect();
    m_hostTitleBars = false;
    m_pointer = Point();
    m_buttons = 0;
    m_heldKeys.clear();
    m_modifiers = 0;
    m_pressView = nullptr;
    m_inside.clear();
    m_clickCount = 0;
    // No valid button equals -1, so the next press starts a new click sequence at 1.
    m_lastButton = -1;
    m_lastPressTime = 0;
    NativeCursorRef arrow = NativeCursorCreateSystem(kNativeCursorArrow);
    SetCurrentCursor(arrow);
    // SetCurrentCursor holds a reference of its own, so the one from the create call is given
    // back.
    NativeCursorRelease(arrow);
    m_alerts.clear();
    m_alertAnswer = 0;
    m_pump = nullptr;
    // Done last, because it runs a delegate handler, which then finds the rest of the state
    // already reset.
    if (m_keyWindow)
        SetKeyWindow(nullptr);
}

void Desktop::SetKeyWindow(Window* window)
{
    if (window == m_keyWindow)
        return;
    // The new key window is stored before either delegate is told, so a handler that asks for the
    // key window gets the new one. The loser hears first, then the winner.
    Window* old = m_keyWindow;
    m_keyWindow = window;
    if (old && old->GetDelegate())
        old->GetDelegate()->KeyChanged(*old, false);
    if (window && window->GetDelegate())
        window->GetDelegate()->KeyChanged(*window, true);
}

Window* Desktop::WindowAt(Point screen) const
{
    // The list runs from back to front, so the reverse walk meets the frontmost window first.
    for (auto it = m_windows.rbegin(); it != m_windows.rend(); ++it)
        if ((*it)->IsVisible() && (*it)->GetKind() != kWindowKindTooltip
            && (m_hostTitleBars ? (*it)->GetContentRect() : (*it)->GetFrame()).Contains(screen))
            return *it;
    return nullptr;
}

bool Desktop::Reaches(const Window* window) const
{
    // With no modal run everything is reachable, even a null window. Callers rely on the converse:
    // a false answer means m_modal has an entry, so they may call back() on it.
    if (m_modal.empty())
        return true;
    // Climbs the parents, so a child or grandchild of the modal window is reachable too. The loop
    // stops before comparing null, so a modal entry nulled by RemoveWindow matches no window and
    // blocks them all.
    for (const Window* w = window; w; w = w->GetParentWindow())
        if (w == m_modal.back())
            return true;
    return false;
}

View* Desktop::ViewAt(Point screen) const
{
    Window* window = WindowAt(screen);
    if (!window || !window->GetContentView())
        return nullptr;
    // The point is made relative to the content area, then shifted by the root's frame origin.
    // With content at (100, 50) and a root frame at (0, 0), screen point (130, 90) is tested as
    // (30, 40).
    Rect content = window->GetContentRect();
    View* root = window->GetContentView();
    Rect frame = root->GetFrame();
    return root->HitTest(Point{screen.x - content.x + frame.x, screen.y - content.y + frame.y});
}

Event Desktop::MakeEvent(int32_t type, View* view) const
{
    Event event;
    event.type = type;
    event.modifierFlags = m_modifiers;
    event.screenLocation = m_pointer;
    event.pressedButtons = m_buttons;
    event.timestamp = RunLoop::Now();
    // Without a view, location and locationInWindow stay (0, 0); key events and presses outside a
    // modal window are built that way.
    if (view) {
        event.location = view->FromScreen(m_pointer);
        if (Window* window = view->GetWindow()) {
            Rect content = window->GetContentRect();
            event.locationInWindow = Point{m_pointer.x - content.x, m_pointer.y - content.y};
        }
    }
    return event;
}

// Holds a walk among the desktop's while it lives (a handler may throw through it).
class Desktop::WalkScope
{
public:
    WalkScope(std::vector<ResponderWalk*>& walks, ResponderWalk& walk) : m_walks(walks), m_walk(walk)
    {
        // The list keeps the walk's address, so the walk must be declared before its scope and
        // outlive it.
        m_walks.push_back(&m_walk);
    }
    ~WalkScope() { m_walks.erase(std::find(m_walks.begin(), m_walks.end(), &m_walk)); }
    WalkScope(const WalkScope&) = delete;
    WalkScope& operator=(const WalkScope&) = delete;

private:
    std::vector<ResponderWalk*>& m_walks;
    ResponderWalk& m_walk;
};

bool Desktop::DeliverUp(ResponderWalk& walk, const Event& event, bool climb)
{
    // Entries that go during the walk become null and are not erased, so the index and the size
    // stay valid while handlers run.
    for (size_t i = 0; i < walk.views.size(); ++i) {
        View* v = walk.views[i];
        if (!v)
            continue;
        // A key has no location of its own.
        Event local = event;
        if (event.type != kEventKeyDown && event.type != kEventKeyUp && event.type != kEventFlagsChanged)
            local.location = v->FromScreen(m_pointer);
        // The handler may free v, so v is not touched after this call; the next step reads the
        // walk again.
        if (v->GetDelegate() && v->GetDelegate()->HandleEvent(*v, local))
            return true;
        if (!climb)
            return false;
    }
    return false;
}

void Desktop::Deliver(View* view, const Event& event)
{
    // The whole chain is recorded before any handler runs, so a handler that rearranges views does
    // not change the route.
    ResponderWalk walk;
    for (View* v = view; v; v = v->GetSuperview())
        walk.views.push_back(v);
    const WalkScope scope(m_walks, walk);
    // Unhandled wheel events climb the superviews, as in a responder chain.
    DeliverUp(walk, event, event.type == kEventScrollWheel);
}

void Desktop::UpdateTracking()
{
    // Stays empty when no reachable window with content is under the pointer, which makes each
    // view in m_inside get its exit event below.
    std::vector<View*> now;
    Window* window = WindowAt(m_pointer);
    if (window && Reaches(window) && window->GetContentView()) {
        std::vector<View*> stack{window->GetContentView()};
        while (!stack.empty()) {
            View* v = stack.back();
            stack.pop_back();
            // Skipping a hidden view before its children are pushed leaves out its whole subtree.
            if (v->IsHidden())
                continue;
            Point local = v->FromScreen(m_pointer);
            for (const Rect& r : v->GetTrackingRects())
                if (r.Contains(local)) {
                    now.push_back(v);
                    // One matching rectangle is enough; going on could list the view twice.
                    break;
                }
            for (View* child : v->GetSubviews())
                stack.push_back(child);
        }
    }
    // A view's handler may free others of both lists (the focus it takes ends an edit whose value removes views): as
    // walks, they lose what goes.
    ResponderWalk left;
    left.views = m_inside;
    ResponderWalk entered;
    entered.views = now;
    const WalkScope leaving(m_walks, left);
    const WalkScope entering(m_walks, entered);
    // Exits go out before entries. With A and B inside before and B and C now, A gets the exit, C
    // the entry, and then B and C the move if no button is down.
    for (View* v : left.views)
        if (v && std::find(entered.views.begin(), entered.views.end(), v) == entered.views.end()) {
            // The list changes before the handler runs, so a nested UpdateTracking does not send
            // the same exit again. The entry loop below follows the same order.
            m_inside.erase(std::remove(m_inside.begin(), m_inside.end(), v), m_inside.end());
            Deliver(v, MakeEvent(kEventMouseExited, v));
        }
    for (View* v : entered.views)
        if (v && std::find(m_inside.begin(), m_inside.end(), v) == m_inside.end()) {
            m_inside.push_back(v);
            Deliver(v, MakeEvent(kEventMouseEntered, v));
        }
    // Moves are sent only with no button down; MouseMove sends drags itself. The loop runs over a
    // copy because handlers can change m_inside, and the lookup skips views that left it
    // meanwhile.
    if (m_buttons == 0)
        for (View* v : std::vector<View*>(m_inside))
            if (std::find(m_inside.begin(), m_inside.end(), v) != m_inside.end())
                Deliver(v, MakeEvent(kEventMouseMoved, v));
}

void Desktop::MouseMove(Point screen)
{
    m_pointer = screen;
    // A modal run that began while a button was down takes the drag over whatever of it lies under the pointer.
    View* dragged = m_pressView;
    if (!dragged && !m_modal.empty()) {
        dragged = ViewAt(m_pointer);
        if (dragged && !Reaches(dragged->GetWindow()))
            dragged = nullptr;
    }
    if (m_buttons && dragged) {
        // With several buttons down the lowest decides the type: left and right together (mask 3)
        // give a left drag.
        int32_t type = (m_buttons & 1) ? kEventLeftMouseDragged
            : (m_buttons & 2)          ? kEventRightMouseDragged
                                       : kEventOtherMouseDragged;
        Deliver(dragged, MakeEvent(type, dragged));
    }
    UpdateTracking();
}

void Desktop::MouseDown(int32_t button)
{
    // Each button is one bit of the 32-bit mask, so a number outside 0 to 31 would be an invalid
    // shift.
    if (button < 0 || button > 31)
        return;
    uint64_t now = RunLoop::Now();
    // Both limits are inclusive and measured from the previous press, not the first. A press at
    // 1000 ms at (10, 10) and one at 1400 ms at (13, 10) count as 1 and 2; a same-button press at
    // 1800 ms nearby counts as 3, though 800 ms after the first.
    bool continues = button == m_lastButton && now - m_lastPressTime <= kDoubleClickMs
        && std::abs(m_pointer.x - m_lastPress.x) <= kDoubleClickDistance
        && std::abs(m_pointer.y - m_lastPress.y) <= kDoubleClickDistance;
    m_clickCount = continues ? m_clickCount + 1 : 1;
    m_lastButton = button;
    m_lastPressTime = now;
    m_lastPress = m_pointer;
    m_buttons |= 1u << button;
    int32_t type = button == 0 ? kEventLeftMouseDown : button == 1 ? kEventRightMouseDown : kEventOtherMouseDown;

    Window* window = WindowAt(m_pointer);
    // While a view holds the press, further buttons skip this test and go to that view. Otherwise
    // a press the modal run blocks is only reported to the modal window's delegate, or dropped if
    // that window is gone.
    if (!m_pressView && !Reaches(window)) {
        Window* modal = m_modal.back();
        Event event = MakeEvent(type, nullptr);
        event.buttonNumber = button;
        event.clickCount = m_clickCount;
        if (modal && modal->GetDelegate())
            modal->GetDelegate()->PressedOutside(*modal, event);
        return;
    }
    if (window && !window->IsKey() && window->CanBecomeKey())
        window->MakeKeyAndOrderFront();
    // The first press captures its view, and later buttons go there wherever the pointer is, until
    // all are up.
    View* view = m_pressView ? m_pressView : ViewAt(m_pointer);
    if (!view)
        return;
    if (!m_pressView)
        m_pressView = view;
    // The capture is set before the focus is offered, so ForgetView can clear it if the focus
    // change frees the view. Only the left button offers focus.
    if (button == 0 && !OfferFocus(view))
        return;
    Event event = MakeEvent(type, view);
    event.buttonNumber = button;
    event.clickCount = m_clickCount;
    Deliver(view, event);
}

bool Desktop::OfferFocus(View* view)
{
    // A view without a window or delegate cannot take the focus, but its press still goes on.
    if (!view->GetWindow() || !view->GetDelegate())
        return true;
    // The focus leaving its old view may end an edit there whose value frees views, the pressed one among them: the
    // walk learns of it.
    ResponderWalk pressed;
    pressed.views.push_back(view);
    const WalkScope scope(m_walks, pressed);
    // AcceptsFirstResponder is itself a handler, so the walk entry and the window are checked
    // again before the view is used.
    if (view->GetDelegate()->AcceptsFirstResponder(*view) && pressed.views[0] && view->GetWindow())
        view->GetWindow()->MakeFirstResponder(view);
    return pressed.views[0] != nullptr;
}

void Desktop::MouseUp(int32_t button)
{
    // A release with no matching press is ignored.
    if (button < 0 || button > 31 || !(m_buttons & (1u << button)))
        return;
    m_buttons &= ~(1u << button);
    View* view = m_pressView ? m_pressView : ViewAt(m_pointer);
    // The capture ends with the last button. With left and right down, releasing left leaves mask
    // 2, so the view keeps the right release too. The local view still gets this event.
    if (!m_buttons)
        m_pressView = nullptr;
    if (!view || !Reaches(view->GetWindow()))
        return;
    int32_t type = button == 0 ? kEventLeftMouseUp : button == 1 ? kEventRightMouseUp : kEventOtherMouseUp;
    Event event = MakeEvent(type, view);
    event.buttonNumber = button;
    event.clickCount = m_clickCount;
    Deliver(view, event);
}

void Desktop::Click(Point screen, int32_t button)
{
    // The press and the release read the stored pointer, so the move has to come first.
    MouseMove(screen);
    MouseDown(button);
    MouseUp(button);
}

void Desktop::Wheel(float deltaY)
{
    View* view = ViewAt(m_pointer);
    if (!view || !Reaches(view->GetWindow()))
        return;
    Event event = MakeEvent(kEventScrollWheel, view);
    event.deltaY = deltaY;
    Deliver(view, event);
}

void Desktop::DeliverKey(const Event& event)
{
    // A modal run keeps the keys unless its own window (or a child) is key.
    Window* window = Reaches(m_keyWindow) ? m_keyWindow : m_modal.back();
    // Null when there is no key window, or when the modal window has been removed; the key is then
    // dropped.
    if (!window)
        return;
    ResponderWalk walk;
    for (View* v = window->GetFirstResponder(); v; v = v->GetSuperview())
        walk.views.push_back(v);
    // Recorded so that RemoveWindow can clear it if a view's handler closes the window before its
    // delegate gets its turn.
    walk.window = window;
    const WalkScope scope(m_walks, walk);
    if (DeliverUp(walk, event, true))
        return;
    if (walk.window && walk.window->GetDelegate())
        walk.window->GetDelegate()->HandleKeyEvent(*walk.window, event);
}

void Desktop::Key(int32_t type, int32_t keyCode, char16_t character)
{
    Event event = MakeEvent(type, nullptr);
    event.keyCode = keyCode;
    // Code and character together identify a key. Type sends code 0 for each character, so the
    // character is what tells those keys apart.
    const std::pair<int32_t, char16_t> key(keyCode, character);
    const auto held = std::find(m_heldKeys.begin(), m_heldKeys.end(), key);
    if (type == kEventKeyDown) {
        // A key already held is marked as a repeat and not added again, so a single release ends
        // it. A release of a key that is not held is still delivered.
        event.isRepeat = held != m_heldKeys.end();
        if (!event.isRepeat)
            m_heldKeys.push_back(key);
    } else if (held != m_heldKeys.end()) {
        m_heldKeys.erase(held);
    }
    if (character) {
        event.characters = std::u16string(1, character);
        event.charactersIgnoringModifiers = event.characters;
    }
    DeliverKey(event);
}

void Desktop::KeyDown(int32_t keyCode, char16_t character)
{
    Key(kEventKeyDown, keyCode, character);
}

void Desktop::KeyUp(int32_t keyCode, char16_t character)
{
    Key(kEventKeyUp, keyCode, character);
}

void Desktop::PressKey(int32_t keyCode, char16_t character)
{
    KeyDown(keyCode, character);
    KeyUp(keyCode, character);
}

void Desktop::PressKey(const char* name)
{
    const NamedKey* key = FindNamedKey(name);
    if (!key)
        throw std::invalid_argument(std::string("no key is named ") + (name ? name : "(null)"));
    PressKey(key->keyCode, key->character);
}

void Desktop::Type(const std::string& text)
{
    // Each character is released before the next is pressed, so a doubled letter gives two
    // separate presses and no repeat.
    for (char c : text)
        PressKey(0, char16_t(c));
}

void Desktop::SetModifiers(uint32_t flags)
{
    if (flags == m_modifiers)
        return;
    // The exclusive or keeps the bits that differ, whether set or cleared. One event covers the
    // whole change, with the key code of the first match: going from shift to option changes both
    // bits and reports shift.
    uint32_t changed = flags ^ m_modifiers;
    m_modifiers = flags;
    Event event = MakeEvent(kEventFlagsChanged, nullptr);
    event.keyCode = (changed & kModifierShift) ? kKeyCodeShift
        : (changed & kModifierOption)          ? kKeyCodeOption
        : (changed & kModifierControl)         ? kKeyCodeControl
                                               : 55;
    DeliverKey(event);
}

void Desktop::SetCurrentCursor(NativeCursorRef cursor)
{
    if (cursor == m_cursor)
        return;
    // The new cursor is retained before the old one is released, so the desktop holds a reference
    // at each step.
    NativeCursorRetain(cursor);
    NativeCursorRelease(m_cursor);
    m_cursor = cursor;
}

bool Desktop::RunModal(Window& window, const std::function<bool()>& ended)
{
    if (!m_pump || !m_pump->Serves(window))
        return false;
    // The depth before the push is what SPop restores, so nested runs end in order.
    const size_t depth = m_modal.size();
    m_modal.push_back(&window);
    // A press that began outside the run does not follow the pointer into it.
    if (m_pressView && !Reaches(m_pressView->GetWindow()))
        m_pressView = nullptr;
    // The push has changed what Reaches allows, so views outside the run get their exit events
    // before the pump starts.
    UpdateTracking();
    {
        // The run's window leaves the stack also when the pump throws: no input stays held by a run that is over.
        struct SPop
        {
            std::vector<Window*>& modal;
            size_t depth;
            ~SPop() { modal.resize(depth); }
        } pop{m_modal, depth};
        m_pump->Pump(ended);
    }
    // The stack is popped by now, so views under the pointer that the run had blocked get their
    // entry events.
    UpdateTracking();
    return true;
}

int32_t Desktop::RunAlert(int32_t style, const std::string& message, const std::string& informative)
{
    m_alerts.push_back(AlertRecord{style, message, informative});
    std::fprintf(stderr, "[alert %d] %s: %s\n", style, message.c_str(), informative.c_str());
    // The scripted answer returns at once, with no wait for input.
    return m_alertAnswer;
}

bool Desktop::ToolTipAt(Point screen, std::string& text) const
{
    Window* window = WindowAt(screen);
    if (!window || !window->GetContentView())
        return false;
    // The topmost shown view with a tooltip rectangle at the point answers.
    std::vector<View*> order;
    // Collects the shown views in drawing order: a parent before its children, siblings in list
    // order. For a root with children A and B that gives root, A, B, and the reverse search below
    // asks B first.
    std::vector<View*> stack{window->GetContentView()};
    while (!stack.empty()) {
        View* v = stack.back();
        stack.pop_back();
        if (v->IsHidden())
            continue;
        order.push_back(v);
        // Pushed in reverse so that the first child is popped first.
        for (auto it = v->GetSubviews().rbegin(); it != v->GetSubviews().rend(); ++it)
            stack.push_back(*it);
    }
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if ((*it)->ToolTipAt((*it)->FromScreen(screen), text))
            return true;
    return false;
}

void Desktop::AddWindow(Window* window)
{
    m_windows.push_back(window);
}

void Desktop::RemoveWindow(Window* window)
{
    m_windows.erase(std::remove(m_windows.begin(), m_windows.end(), window), m_windows.end());
    // A modal run whose window goes keeps the input from the others until it ends.
    std::replace(m_modal.begin(), m_modal.end(), window, static_cast<Window*>(nullptr));
    // Cleared directly and not through SetKeyWindow, so no delegate hears of the change while the
    // window goes.
    if (m_keyWindow == window)
        m_keyWindow = nullptr;
    if (m_pressView && m_pressView->GetWindow() == window)
        m_pressView = nullptr;
    for (ResponderWalk* walk : m_walks)
        if (walk->window == window)
            walk->window = nullptr;
}

void Desktop::BringToFront(Window* window)
{
    auto it = std::find(m_windows.begin(), m_windows.end(), window);
    if (it == m_windows.end())
        return;
    // Taken out before the search, so the insert position is found among the other windows only.
    // With levels 0, 0, 3, raising the first window puts it second, just below the one at level 3.
    m_windows.erase(it);
    // In front of every window of its level or below.
    auto at = std::find_if(
        m_windows.begin(), m_windows.end(), [window](Window* w) { return w->GetLevel() > window->GetLevel(); });
    m_windows.insert(at, window);
    // Child windows stay in front of their parent.
    for (Window* child : window->GetChildWindows())
        if (child->IsVisible())
            BringToFront(child);
}

void Desktop::ForgetView(View* view)
{
    // Only the pointer is compared and the view is not called, so it gets no exit event.
    m_inside.erase(std::remove(m_inside.begin(), m_inside.end(), view), m_inside.end());
    if (m_pressView == view)
        m_pressView = nullptr;
    // Entries are nulled, not erased, because DeliverUp and UpdateTracking may be looping over
    // these lists.
    for (ResponderWalk* walk : m_walks)
        std::replace(walk->views.begin(), walk->views.end(), view, static_cast<View*>(nullptr));
}

} // namespace Desktop
} // namespace Platform
