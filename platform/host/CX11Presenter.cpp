#include "platform/host/CX11Presenter.h"

#include "platform/desktop/Event.h"
#include "platform/desktop/NamedKey.h"
#include "platform/desktop/Window.h"
#include "platform/host/CPlugHostError.h"
#include "platform/host/CX11ErrorHandlers.h"
#include "platform/host/CX11MirrorWindow.h"
#include "platform/nativegraphics/NativeCursor.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cstdio>
#include <sys/select.h>

namespace PlugHost {

namespace {

namespace D = Platform::Desktop;

// Desktop modifier bits of an X event's state.
uint32_t Modifiers(unsigned state)
{
    uint32_t flags = 0;
    if (state & ShiftMask)
        flags |= D::kModifierShift;
    if (state & ControlMask)
        flags |= D::kModifierControl;
    if (state & Mod1Mask)
        flags |= D::kModifierOption;
    if (state & Mod4Mask)
        flags |= D::kModifierCommand;
    return flags;
}

struct SKey
{
    int32_t code;
    uint32_t character;
};

// The desktop's key code and character of an X key: named keys with the native keyboard's, printable keys
// with code 0 and their character; {0, 0} for keys that type nothing.
SKey KeyOf(const XKeyEvent& event)
{
    static const struct
    {
        KeySym symbol;
        const char* name;
    } kNames[] = {{XK_Return, "Return"}, {XK_KP_Enter, "Enter"}, {XK_Tab, "Tab"}, {XK_ISO_Left_Tab, "Tab"},
        {XK_space, "Space"}, {XK_BackSpace, "Backspace"}, {XK_Delete, "Delete"}, {XK_KP_Delete, "Delete"},
        {XK_Escape, "Escape"}, {XK_Left, "Left"}, {XK_KP_Left, "Left"}, {XK_Right, "Right"}, {XK_KP_Right, "Right"},
        {XK_Up, "Up"}, {XK_KP_Up, "Up"}, {XK_Down, "Down"}, {XK_KP_Down, "Down"}, {XK_Home, "Home"},
        {XK_KP_Home, "Home"}, {XK_End, "End"}, {XK_KP_End, "End"}, {XK_Prior, "PageUp"}, {XK_KP_Prior, "PageUp"},
        {XK_Next, "PageDown"}, {XK_KP_Next, "PageDown"}};
    // Control travels as a modifier flag: the character is the key's own ('a' for Control-A, not 0x01),
    // as the text fields' editing keys expect.
    XKeyEvent plain = event;
    plain.state &= ~static_cast<unsigned>(ControlMask);
    char typed[8] = {};
    KeySym symbol = 0;
    const int count = XLookupString(&plain, typed, sizeof typed - 1, &symbol, nullptr);
    for (const auto& entry : kNames)
        if (entry.symbol == symbol) {
            const D::NamedKey* key = D::FindNamedKey(entry.name);
            return SKey{key->keyCode, key->character};
        }
    // Key symbols of the basic plane carry their character directly.
    if (symbol >= 0x1000100 && symbol <= 0x100FFFF)
        return SKey{0, uint32_t(symbol - 0x1000000)};
    if (count == 1)
        return SKey{0, static_cast<unsigned char>(typed[0])};
    return SKey{0, 0};
}

unsigned FontCursorOf(int32_t kind)
{
    switch (kind) {
    case kNativeCursorPointingHand: return XC_hand2;
    case kNativeCursorCrosshair: return XC_crosshair;
    case kNativeCursorResizeUp: return XC_top_side;
    case kNativeCursorResizeLeftRight: return XC_sb_h_double_arrow;
    case kNativeCursorResizeUpDown: return XC_sb_v_double_arrow;
    case kNativeCursorOperationNotAllowed: return XC_X_cursor;
    case kNativeCursorIBeam: return XC_xterm;
    case kNativeCursorOpenHand: return XC_fleur;
    default: return XC_left_ptr;
    }
}

// The name an X window shows for a desktop window: the editor keeps the host's, untitled windows their kind's.
std::string NameOf(const SHIWindowInfo& info, bool editor)
{
    if (editor)
        return "plughost editor";
    if (info.title && *info.title)
        return info.title;
    switch (info.kind) {
    case D::kWindowKindMenu: return "plughost menu";
    case D::kWindowKindTooltip: return "plughost tooltip";
    case D::kWindowKindAlert: return "plughost message";
    case D::kWindowKindPanel: return "plughost file panel";
    case D::kWindowKindDialog: return "plughost dialog";
    default: return "plughost window";
    }
}

// The pointer buttons of an X state.
constexpr unsigned kButtons = Button1Mask | Button2Mask | Button3Mask | Button4Mask | Button5Mask;

// A desktop point in no window: where the pointer goes when it leaves the host's X windows.
constexpr int32_t kNowhere = -10000;

// What a person waits to see answered at once, so the paint pacing ends for it: a press, a key, a window uncovered
// or shown. Pointer motion waits its turn: hovering over a slow graph would otherwise paint it back to back.
bool EndsPacing(int type)
{
    switch (type) {
    case ButtonPress:
    case ButtonRelease:
    case KeyPress:
    case Expose:
    case MapNotify: return true;
    default: return false;
    }
}

// How often long work may read the X connection for a close: a few times a frame.
constexpr std::chrono::milliseconds kEndingPoll(4);

// What ends the session when it comes from the server in the middle of long work.
struct SEditorEnd
{
    ::Window window;
    Atom deleteWindow;
};

// Whether an X event closes the editor's window (called inside Xlib: no requests here).
Bool EndsEditor(Display*, XEvent* event, XPointer end)
{
    const SEditorEnd& editor = *reinterpret_cast<const SEditorEnd*>(end);
    if (event->xany.window != editor.window)
        return False;
    return event->type == DestroyNotify
        || (event->type == ClientMessage && Atom(event->xclient.data.l[0]) == editor.deleteWindow);
}

// A window's place on one axis, its frame (before and after it) kept inside the screen's length; a frame longer
// than the screen keeps its start (the title bar) on it.
int32_t Clamp(int32_t value, int32_t size, int32_t before, int32_t after, int32_t limit)
{
    return std::max(before, std::min(value, limit - size - after));
}

} // namespace

Display* CX11Presenter::OpenDisplay()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        throw CPlugHostError("cannot open the X display (is DISPLAY set?)");
    return display;
}

CX11Presenter::CX11Presenter(const SHIWindowServer& server, int32_t left, int32_t top)
    : CX11Presenter(server, left, top, OpenDisplay())
{
}

CX11Presenter::CX11Presenter(const SHIWindowServer& server, int32_t left, int32_t top, Display* display)
    : m_server(server)
    , m_display(display)
    , m_left(left)
    , m_top(top)
    , m_last(std::chrono::steady_clock::now())
    , m_lastEndingPoll(m_last)
{
    m_errors = std::make_unique<CX11ErrorHandlers>(m_display);
    // select takes descriptors below FD_SETSIZE alone.
    m_wake = m_server.wakeDescriptor ? m_server.wakeDescriptor() : -1;
    if (m_wake >= FD_SETSIZE)
        m_wake = -1;
    m_deleteAtom = XInternAtom(m_display, "WM_DELETE_WINDOW", False);
    m_frameExtentsAtom = XInternAtom(m_display, "_NET_FRAME_EXTENTS", False);
    // A held key repeats its press alone, without a release before each: a key's repeats then reach the desktop
    // as repeats, which act only where its press did (without the server's support each repeat is a new press).
    Bool detectable = False;
    XkbSetDetectableAutoRepeat(m_display, True, &detectable);
    // The X windows show the desktop windows' content alone; their title bars are the window manager's, if any.
    // A press the server gives a window must land in it, not in an unseen title bar of the desktop's over it.
    m_server.setHostTitleBars(true);
}

CX11Presenter::~CX11Presenter()
{
    m_server.setHostTitleBars(false);
    if (m_grabbed) {
        XUngrabPointer(m_display, CurrentTime);
        XUngrabKeyboard(m_display, CurrentTime);
    }
    m_mirrors.clear();
    if (m_cursor)
        XFreeCursor(m_display, m_cursor);
    XCloseDisplay(m_display);
}

bool CX11Presenter::Turn(int waitMs)
{
    PumpEvents(true);
    if (!m_open || IsDisplayLost())
        return false;
    // Virtual time follows the wall clock while the windows are shown.
    const auto now = std::chrono::steady_clock::now();
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(now - m_last).count();
    m_last = now;
    m_server.advance(uint64_t(std::max<int64_t>(0, elapsed)));
    if (!m_open)
        return false;
    Synchronize();
    XFlush(m_display);
    Wait(waitMs);
    return m_open && !IsDisplayLost();
}

int CX11Presenter::GetWaitMs(int waitMs)
{
    // The desktop's next timer ends the wait too: until then only X input changes what is shown.
    const int64_t work = m_server.msToNextWork ? m_server.msToNextWork() : -1;
    if (work >= 0)
        waitMs = int(std::min<int64_t>(waitMs, work));
    // So does the paint put off in the turn.
    if (m_paintDeferred)
        waitMs = int(std::min<int64_t>(waitMs, m_pacer.MsToDue(std::chrono::steady_clock::now())));
    if (IsDisplayLost() || XPending(m_display) > 0)
        return 0;
    return std::max(waitMs, 0);
}

void CX11Presenter::SetIdle(void (*idle)(void* state), void* state, int periodMs)
{
    m_idle = idle;
    m_idleState = state;
    m_idlePeriod = std::chrono::milliseconds(std::max(periodMs, 1));
    m_nextIdle = std::chrono::steady_clock::now();
}

void CX11Presenter::Wait(int waitMs)
{
    using Clock = std::chrono::steady_clock;
    waitMs = GetWaitMs(waitMs);
    const Clock::time_point until = Clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        // A stop ends the wait: its signal breaks the select below, and the session ends now rather than when the
        // wait is over.
        if (m_stopFlag && *m_stopFlag)
            return;
        Clock::time_point now = Clock::now();
        if (m_idle && now >= m_nextIdle) {
            m_idle(m_idleState);
            m_nextIdle = now + m_idlePeriod;
            // What the idle handed the desktop (a value that woke a timer) shows in a turn of its own.
            if (GetWaitMs(waitMs) == 0)
                return;
            now = Clock::now();
        }
        Clock::time_point end = until;
        if (m_idle)
            end = std::min(end, m_nextIdle);
        if (end <= now) {
            if (now >= until)
                return;
            continue;
        }
        const int64_t us = std::chrono::duration_cast<std::chrono::microseconds>(end - now).count();
        // Work another thread brings the desktop (a value set, a queued command) ends it too.
        const int connection = ConnectionNumber(m_display);
        fd_set descriptors;
        FD_ZERO(&descriptors);
        FD_SET(connection, &descriptors);
        if (m_wake >= 0)
            FD_SET(m_wake, &descriptors);
        // Microseconds stay below a second: select refuses more.
        timeval wait = {time_t(us / 1000000), suseconds_t(us % 1000000)};
        if (select(std::max(connection, m_wake) + 1, &descriptors, nullptr, nullptr, &wait) <= 0)
            continue;
        if (FD_ISSET(connection, &descriptors) || (m_wake >= 0 && FD_ISSET(m_wake, &descriptors)))
            return;
    }
}

bool CX11Presenter::IsDisplayLost() const
{
    return m_errors->IsLost();
}

bool CX11Presenter::IsEnding()
{
    if (!m_open || IsDisplayLost() || (m_stopFlag && *m_stopFlag))
        return true;
    const auto now = std::chrono::steady_clock::now();
    const auto editor = m_mirrors.find(m_editor);
    if (now - m_lastEndingPoll < kEndingPoll || editor == m_mirrors.end())
        return false;
    m_lastEndingPoll = now;
    // Reading the connection also finds it broken.
    SEditorEnd end{editor->second->GetWindow(), m_deleteAtom};
    XEvent event;
    if (XCheckIfEvent(m_display, &event, EndsEditor, reinterpret_cast<XPointer>(&end)))
        m_open = false;
    return !m_open || IsDisplayLost();
}

void CX11Presenter::Drain()
{
    XSync(m_display, False);
    PumpEvents(false);
}

void CX11Presenter::PumpEvents(bool whileOpen)
{
    while ((m_open || !whileOpen) && !IsDisplayLost() && XPending(m_display) > 0) {
        XEvent event;
        XNextEvent(m_display, &event);
        Handle(&event);
    }
}

uint64_t CX11Presenter::SerialOf(unsigned long window) const
{
    for (const auto& mirror : m_mirrors)
        if (mirror.second->GetWindow() == window)
            return mirror.first;
    return 0;
}

void CX11Presenter::Handle(const void* any)
{
    XEvent event = *static_cast<const XEvent*>(any);
    if (event.type == MappingNotify) {
        XRefreshKeyboardMapping(&event.xmapping);
        return;
    }
    // A key goes up wherever it went down, in a window that may be gone since (Return closed a dialog).
    if (event.type == KeyRelease) {
        m_pacer.NoteEvent();
        ReleaseKey(&event);
        m_server.advance(0);
        return;
    }
    const uint64_t serial = SerialOf(event.xany.window);
    if (!serial)
        return;
    if (EndsPacing(event.type))
        m_pacer.NoteEvent();
    CX11MirrorWindow& mirror = *m_mirrors[serial];
    switch (event.type) {
    case ClientMessage:
        if (Atom(event.xclient.data.l[0]) == m_deleteAtom) {
            if (serial == m_editor)
                m_open = false;
            else
                m_server.closeDesktopWindow(serial);
        }
        break;
    case DestroyNotify:
        if (serial == m_editor)
            m_open = false;
        break;
    case MapNotify:
        mirror.SetMapped(true);
        Reframe(serial, mirror);
        break;
    case ReparentNotify: Reframe(serial, mirror); break;
    case PropertyNotify:
        if (event.xproperty.atom == m_frameExtentsAtom)
            Reframe(serial, mirror);
        break;
    case UnmapNotify:
        mirror.SetMapped(false);
        // Shown again, it takes the keys again.
        if (m_focused == serial)
            m_focused = 0;
        break;
    case ConfigureNotify:
        // A window manager that refuses a size answers with a sent notice: only real changes are put back.
        if (!event.xconfigure.send_event)
            mirror.KeepSize(event.xconfigure.width, event.xconfigure.height);
        NoteMoved(serial, mirror, event.xconfigure.send_event ? &event.xconfigure : nullptr);
        break;
    case Expose: mirror.Repaint(); break;
    case FocusIn:
        // Where the server's keys are now: a window manager may give them to another of the host's windows than the
        // one with the desktop's keys (openbox focuses the editor it shows again, the panel with the keys shown all
        // along), and the next turn gives them back.
        if ((event.xfocus.mode == NotifyNormal || event.xfocus.mode == NotifyWhileGrabbed)
            && event.xfocus.detail != NotifyPointer)
            m_focused = serial;
        break;
    case FocusOut:
        // Focus gone to another program's window: the pointer is not over the editor's any more (a tooltip goes);
        // a drag goes on.
        if (event.xfocus.mode == NotifyNormal && event.xfocus.detail != NotifyInferior
            && event.xfocus.detail != NotifyPointer && !FocusIsOurs()) {
            // The keys held go up there, unseen: they are released here.
            ReleaseKeys();
            if (!ButtonsDown())
                PointerLeft();
            m_server.advance(0);
        }
        break;
    case EnterNotify:
    case LeaveNotify:
        Cross(any, serial);
        m_server.advance(0);
        break;
    case MotionNotify:
    case ButtonPress:
    case ButtonRelease:
    case KeyPress:
        Forward(any, serial);
        // What the input queued (asynchronous commands, refreshes) runs before the next input, as between events.
        m_server.advance(0);
        break;
    default: break;
    }
}

void CX11Presenter::Forward(const void* any, uint64_t serial)
{
    XEvent event = *static_cast<const XEvent*>(any);
    const auto latest = m_latest.find(serial);
    if (latest == m_latest.end())
        return;
    // Points in the X window are points in the desktop window's content.
    const int32_t left = latest->second.x;
    const int32_t top = latest->second.y;
    switch (event.type) {
    case MotionNotify:
        m_server.setModifiers(Modifiers(event.xmotion.state));
        MoveTo(left + event.xmotion.x, top + event.xmotion.y);
        break;
    case ButtonPress:
    case ButtonRelease: {
        const unsigned button = event.xbutton.button;
        m_server.setModifiers(Modifiers(event.xbutton.state));
        MoveTo(left + event.xbutton.x, top + event.xbutton.y);
        if (button == Button4 || button == Button5) {
            if (event.type == ButtonPress)
                m_server.wheel(button == Button4 ? 1.0f : -1.0f);
            break;
        }
        if (button > Button5)
            break;
        const int32_t desktopButton = button == Button1 ? 0 : button == Button3 ? 1 : 2;
        if (event.type == ButtonPress) {
            // A click gives the server's keys to the desktop's key window as the windows are next synchronised,
            // whatever the host last knew of them: another program may have taken them since, and without a window
            // manager nobody else gives them.
            m_focused = 0;
            m_server.mouseDown(desktopButton);
        } else
            m_server.mouseUp(desktopButton);
        break;
    }
    case KeyPress: {
        const SKey key = KeyOf(event.xkey);
        m_server.setModifiers(Modifiers(event.xkey.state));
        if (key.code == 0 && key.character == 0)
            break;
        // A momentary switch is held while its key is: press and release go each at their time.
        m_heldKeys[event.xkey.keycode] = std::make_pair(key.code, key.character);
        m_server.keyDown(key.code, key.character);
        break;
    }

    default: break;
    }
}

void CX11Presenter::Cross(const void* any, uint64_t serial)
{
    const XCrossingEvent& event = static_cast<const XEvent*>(any)->xcrossing;
    // Crossings a grab makes move nothing; neither does a drag, which goes on outside the window that has it.
    if (event.mode != NotifyNormal || event.detail == NotifyInferior || (event.state & kButtons))
        return;
    if (event.type == LeaveNotify) {
        // Out of the host's windows (to the window manager's frame, another program, the bare screen).
        PointerLeft();
        return;
    }
    const auto latest = m_latest.find(serial);
    if (latest == m_latest.end())
        return;
    m_server.setModifiers(Modifiers(event.state));
    MoveTo(latest->second.x + event.x, latest->second.y + event.y);
}

void CX11Presenter::ReleaseKey(const void* any)
{
    const XKeyEvent& event = static_cast<const XEvent*>(any)->xkey;
    const auto held = m_heldKeys.find(event.keycode);
    if (held == m_heldKeys.end())
        return;
    const std::pair<int32_t, uint32_t> key = held->second;
    m_heldKeys.erase(held);
    m_server.setModifiers(Modifiers(event.state));
    m_server.keyUp(key.first, key.second);
}

void CX11Presenter::ReleaseKeys()
{
    const auto held = std::move(m_heldKeys);
    m_heldKeys.clear();
    for (const auto& key : held)
        m_server.keyUp(key.second.first, key.second.second);
}

void CX11Presenter::PointerLeft()
{
    MoveTo(kNowhere, kNowhere);
}

bool CX11Presenter::ButtonsDown() const
{
    ::Window root = None, child = None;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned state = 0;
    XQueryPointer(m_display, DefaultRootWindow(m_display), &root, &child, &rootX, &rootY, &x, &y, &state);
    return (state & kButtons) != 0;
}

bool CX11Presenter::FocusIsOurs() const
{
    ::Window focus = None;
    int revert = 0;
    XGetInputFocus(m_display, &focus, &revert);
    return SerialOf(focus) != 0;
}

void CX11Presenter::MoveTo(int32_t x, int32_t y)
{
    // A press or release where the pointer already is moves nothing (and drags nothing).
    if (m_pointerKnown && x == m_pointerX && y == m_pointerY)
        return;
    m_pointerKnown = true;
    m_pointerX = x;
    m_pointerY = y;
    m_server.mouseMove(x, y);
}

void CX11Presenter::NoteMoved(uint64_t serial, CX11MirrorWindow& mirror, const void* notice)
{
    // A window manager's notice says where it put the window on the root. Where the window lies now may be a place
    // it only passes: a window manager that animates minimising and showing again moves its frame over the screen.
    int x = 0, y = 0;
    ::Window child = None;
    if (notice) {
        x = static_cast<const XConfigureEvent*>(notice)->x;
        y = static_cast<const XConfigureEvent*>(notice)->y;
    } else if (!XTranslateCoordinates(
                   m_display, mirror.GetWindow(), DefaultRootWindow(m_display), 0, 0, &x, &y, &child))
        return;
    if (x == mirror.GetX() && y == mirror.GetY())
        return;
    mirror.SetPlace(x, y);
    if (serial == m_editor) {
        m_editorMoved = true;
        return;
    }
    const auto editor = m_mirrors.find(m_editor);
    const auto placed = m_placed.find(serial);
    const auto editorPlaced = m_placed.find(m_editor);
    if (!mirror.IsDecorated() || editor == m_mirrors.end() || placed == m_placed.end()
        || editorPlaced == m_placed.end())
        return;
    // A person or the window manager moved it: the desktop window follows, so input lands where it shows.
    placed->second = ToDesktop(placed->second, x, y);
    m_server.moveWindow(serial, placed->second.x, placed->second.y);
}

void CX11Presenter::Reframe(uint64_t serial, CX11MirrorWindow& mirror)
{
    if (!mirror.IsDecorated() || !mirror.MeasureFrame())
        return;
    if (mirror.IsFramed())
        m_frameGuess = mirror.GetFrame();
    // Placed again with its own frame kept on the screen (the editor stays where the X screen has it).
    if (serial != m_editor)
        m_reframed.insert(serial);
}

void CX11Presenter::Synchronize()
{
    std::vector<SHIWindowInfo> windows = ListWindows();
    if (!FindEditor(windows))
        return;
    DropHostWindows(windows);
    RetireMirrors();
    // The editor first, so the others have a place to go by.
    std::stable_partition(
        windows.begin(), windows.end(), [this](const SHIWindowInfo& info) { return info.serial == m_editor; });
    // A modal run's window holds the editor, and so does another window with the keys (the fine-edit panel): the
    // user is in the middle of something there.
    const bool held = std::any_of(windows.begin(), windows.end(), [this](const SHIWindowInfo& info) {
        return (info.modal || info.key) && info.serial != m_editor && info.kind != D::kWindowKindMenu;
    });
    const auto start = std::chrono::steady_clock::now();
    m_paintDeferred = !m_pacer.IsDue(start);
    for (const SHIWindowInfo& info : windows) {
        // What is left of the turn would only delay the end.
        if (IsEnding())
            return;
        CX11MirrorWindow& mirror = PlaceMirror(info);
        // A window shown anew or exposed is painted whole at once.
        if (!m_paintDeferred || mirror.NeedsRepaint())
            Paint(info.serial, mirror);
        KeepShown(info.serial, mirror, held);
        Focus(info, mirror);
    }
    if (!m_paintDeferred)
        m_pacer.Painted(start, std::chrono::steady_clock::now());
    m_editorMoved = false;
    Grab(windows);
    UpdateCursor();
}

std::vector<SHIWindowInfo> CX11Presenter::ListWindows()
{
    std::vector<SHIWindowInfo> windows(size_t(std::max(0, m_server.listWindows(nullptr, 0))));
    windows.resize(size_t(std::max(
        0, std::min<int32_t>(int32_t(windows.size()), m_server.listWindows(windows.data(), int32_t(windows.size()))))));
    m_latest.clear();
    for (const SHIWindowInfo& info : windows)
        m_latest[info.serial] = info;
    return windows;
}

bool CX11Presenter::FindEditor(const std::vector<SHIWindowInfo>& windows)
{
    if (!m_editor) {
        // The frontmost plain window at the host's place: the editor, in front of the host's window it sits in.
        for (const SHIWindowInfo& info : windows)
            if (info.kind == D::kWindowKindDocument && m_left >= info.x && m_top >= info.y
                && m_left < info.x + info.width && m_top < info.y + info.height)
                m_editor = info.serial;
        return m_editor != 0;
    }
    // Gone from the desktop: the session is over.
    if (!m_latest.count(m_editor))
        m_open = false;
    return m_open;
}

void CX11Presenter::DropHostWindows(std::vector<SHIWindowInfo>& windows)
{
    // The host's window the editor sits in is the editor's X window itself.
    for (uint64_t host = m_latest[m_editor].parent; m_latest.count(host);) {
        const uint64_t next = m_latest[host].parent;
        windows.erase(std::remove_if(windows.begin(), windows.end(),
                          [host](const SHIWindowInfo& info) { return info.serial == host; }),
            windows.end());
        m_latest.erase(host);
        host = next;
    }
}

void CX11Presenter::RetireMirrors()
{
    for (auto it = m_mirrors.begin(); it != m_mirrors.end();) {
        if (m_latest.count(it->first)) {
            ++it;
            continue;
        }
        if (m_grabbed == it->first)
            Grab({});
        m_placed.erase(it->first);
        m_reframed.erase(it->first);
        it = m_mirrors.erase(it);
    }
}

CX11MirrorWindow& CX11Presenter::PlaceMirror(const SHIWindowInfo& info)
{
    std::unique_ptr<CX11MirrorWindow>& mirror = m_mirrors[info.serial];
    const bool editor = info.serial == m_editor;
    int32_t x = mirror ? mirror->GetX() : 0, y = mirror ? mirror->GetY() : 0;
    // The editor stays where the X screen has it; the others go where they lie from it.
    bool placed = true;
    if (editor)
        m_placed[info.serial] = info;
    else
        placed = Place(info, mirror.get(), x, y);
    if (!mirror) {
        const ::Window owner = editor ? None : m_mirrors[m_editor]->GetWindow();
        mirror = std::make_unique<CX11MirrorWindow>(
            m_display, info.kind, owner, NameOf(info, editor), info.modal, x, y, info.width, info.height);
        if (m_cursor)
            mirror->SetCursor(m_cursor);
    } else {
        mirror->SetName(NameOf(info, editor));
        if (placed)
            mirror->Place(x, y, info.width, info.height);
    }
    if (editor) {
        // The X screen where the desktop sees it from the editor: the plug-in places its dialogs and menus there.
        const int screen = DefaultScreen(m_display);
        m_server.setVisibleArea(info.x - mirror->GetX(), info.y - mirror->GetY(),
            int32_t(DisplayWidth(m_display, screen)), int32_t(DisplayHeight(m_display, screen)));
    }
    return *mirror;
}

void CX11Presenter::Paint(uint64_t serial, CX11MirrorWindow& mirror)
{
    // Asked first without pixels: on most turns nothing was painted, and then nothing is copied.
    int32_t width = 0, height = 0, painted[4] = {};
    if (!m_server.copyWindow(serial, nullptr, 0, &width, &height, painted) || width <= 0 || height <= 0 || IsEnding())
        return;
    // Only the painted area is copied (the whole of the largest window is 64 MB), the whole after an exposure.
    const int32_t whole[4] = {0, 0, width, height};
    const int32_t* area = mirror.NeedsRepaint() ? whole : painted;
    if (area[2] <= 0 || area[3] <= 0)
        return;
    m_pixels.resize(std::max(m_pixels.size(), size_t(area[2]) * size_t(area[3])));
    if (!m_server.copyWindowArea(serial, area, m_pixels.data(), m_pixels.size())) {
        mirror.Repaint();
        return;
    }
    mirror.Paint(m_pixels.data(), area[0], area[1], area[2], area[3]);
}

bool CX11Presenter::Place(const SHIWindowInfo& info, const CX11MirrorWindow* mirror, int32_t& x, int32_t& y)
{
    SHIWindowInfo& placed = m_placed[info.serial];
    const bool moved = !mirror || m_editorMoved || m_reframed.erase(info.serial) || placed.x != info.x
        || placed.y != info.y || placed.width != info.width || placed.height != info.height;
    if (!moved)
        return false;
    // Where it lies from the editor on the desktop, kept on the X screen with the window manager's frame around it
    // (a new window's own frame is not known before it shows: it is taken to be as the last one measured).
    const SX11FrameExtents frame = !CX11MirrorWindow::IsDecorated(info.kind) ? SX11FrameExtents{}
        : mirror && mirror->IsFramed()                                       ? mirror->GetFrame()
                                                                             : m_frameGuess;
    const CX11MirrorWindow& editor = *m_mirrors[m_editor];
    const SHIWindowInfo& editorPlaced = m_placed[m_editor];
    const int screen = DefaultScreen(m_display);
    x = Clamp(editor.GetX() + info.x - editorPlaced.x, info.width, frame.left, frame.right,
        int32_t(DisplayWidth(m_display, screen)));
    y = Clamp(editor.GetY() + info.y - editorPlaced.y, info.height, frame.top, frame.bottom,
        int32_t(DisplayHeight(m_display, screen)));
    placed = ToDesktop(info, x, y);
    // Kept on the X screen: the desktop window follows, so input lands where it shows.
    if (placed.x != info.x || placed.y != info.y)
        m_server.moveWindow(info.serial, placed.x, placed.y);
    return true;
}

SHIWindowInfo CX11Presenter::ToDesktop(SHIWindowInfo info, int32_t x, int32_t y) const
{
    // As far from the editor on the desktop as it is on the X screen.
    const SHIWindowInfo& editorPlaced = m_placed.at(m_editor);
    info.x = editorPlaced.x + x - m_mirrors.at(m_editor)->GetX();
    info.y = editorPlaced.y + y - m_mirrors.at(m_editor)->GetY();
    return info;
}

void CX11Presenter::KeepShown(uint64_t serial, CX11MirrorWindow& mirror, bool held)
{
    if (!mirror.IsDecorated() || !mirror.IsHidden())
        return;
    // While a window holds the editor (a modal run's until it is answered, one with the keys until it closes),
    // neither may stay minimised: a window manager minimises a dialog with the window it belongs to, whichever of
    // them was minimised, and without a task bar nothing brings them back.
    if (serial == m_editor) {
        if (held)
            mirror.ShowAgain();
        return;
    }
    // A desktop dialog cannot be minimised on its own: one a window manager minimised shows again with the editor.
    if (held || m_mirrors.at(m_editor)->IsMapped())
        mirror.ShowAgain();
}

void CX11Presenter::Focus(const SHIWindowInfo& info, CX11MirrorWindow& mirror)
{
    if (!info.key || !mirror.IsMapped() || m_focused == info.serial)
        return;
    XSetInputFocus(m_display, mirror.GetWindow(), RevertToParent, CurrentTime);
    m_focused = info.serial;
}

void CX11Presenter::Grab(const std::vector<SHIWindowInfo>& windows)
{
    // A menu's run sees every press, also those outside the host's windows, and every key.
    uint64_t menu = 0;
    for (const SHIWindowInfo& info : windows)
        if (info.modal && info.kind == D::kWindowKindMenu)
            menu = info.serial;
    if (menu == m_grabbed)
        return;
    if (m_grabbed) {
        XUngrabPointer(m_display, CurrentTime);
        XUngrabKeyboard(m_display, CurrentTime);
        m_grabbed = 0;
    }
    const auto mirror = m_mirrors.find(menu);
    if (!menu || mirror == m_mirrors.end() || !mirror->second->IsMapped())
        return;
    const ::Window window = mirror->second->GetWindow();
    if (XGrabPointer(m_display, window, True, ButtonPressMask | ButtonReleaseMask | PointerMotionMask, GrabModeAsync,
            GrabModeAsync, None, None, CurrentTime)
        != GrabSuccess)
        return;
    XGrabKeyboard(m_display, window, True, GrabModeAsync, GrabModeAsync, CurrentTime);
    m_grabbed = menu;
}

void CX11Presenter::UpdateCursor()
{
    const int32_t kind = m_server.currentCursor();
    if (kind == m_cursorKind)
        return;
    m_cursorKind = kind;
    const Cursor cursor = XCreateFontCursor(m_display, FontCursorOf(kind));
    for (const auto& mirror : m_mirrors)
        mirror.second->SetCursor(cursor);
    if (m_cursor)
        XFreeCursor(m_display, m_cursor);
    m_cursor = cursor;
}

} // namespace PlugHost
