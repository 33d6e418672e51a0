// The X11 presenter over a desktop of the test's own, on a virtual X server: every visible desktop window
// shows in an X window of its own where it lies from the editor, pixels and moves follow, and the server's
// pointer and keys (xdotool) go back to the window they land in, held by a modal run while it lasts.
#include "XvfbDisplay.h"

#include "platform/carbonwindows/CarbonWindows.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/IViewDelegate.h"
#include "platform/desktop/IWindowDelegate.h"
#include "platform/desktop/ManualClock.h"
#include "platform/desktop/View.h"
#include "platform/desktop/Window.h"
#include "platform/desktop/RunLoop.h"
#include "platform/host/CX11EditorWindow.h"
#include "platform/host/CStopSignals.h"
#include "platform/host/CX11Presenter.h"
#include "testsupport/desktop/CPatternDelegate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <pthread.h>
#include <string>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>
#include <vector>

// Last: Xlib's macros (None, Status) would otherwise rename what the headers above declare.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace PlugHost {
namespace {

namespace D = Platform::Desktop;

// Fills its view with one colour; records the events it gets.
class CPaintedView : public D::IViewDelegate
{
public:
    explicit CPaintedView(uint32_t color) : m_color(color) { }
    void Draw(D::View&, const D::DrawContext& c) override
    {
        for (int32_t y = c.clip.y; y < c.clip.y + c.clip.height; ++y)
            for (int32_t x = c.clip.x; x < c.clip.x + c.clip.width; ++x)
                c.pixels[(c.origin.y + y) * (c.stride / 4) + c.origin.x + x] = m_color;
    }
    bool HandleEvent(D::View&, const D::Event& e) override
    {
        events.push_back(e);
        return true;
    }
    bool AcceptsFirstResponder(D::View&) override { return true; }
    void SetColor(uint32_t color) { m_color = color; }
    std::vector<D::Event> events;

private:
    uint32_t m_color;
};

// Records what a window is told.
class CWindowRecorder : public D::IWindowDelegate
{
public:
    bool HandleKeyEvent(D::Window&, const D::Event& e) override
    {
        keys.push_back(e);
        return true;
    }
    void Closed(D::Window&) override { ++closed; }
    void PressedOutside(D::Window&, const D::Event& e) override { outside.push_back(e.screenLocation); }
    std::vector<D::Event> keys;
    std::vector<D::Point> outside;
    int closed = 0;
};

// A desktop window of a kind with one painted view.
struct SShown
{
    SShown(D::Rect content, D::WindowKind kind, uint32_t color, const char* title = "")
        : view(color), root(D::Rect(), &view), window(content, kind == D::kWindowKindDialog, &recorder)
    {
        window.SetKind(kind);
        window.SetTitle(title);
        window.SetContentView(&root);
        window.SetCanBecomeKey(kind != D::kWindowKindMenu && kind != D::kWindowKindTooltip);
    }
    CPaintedView view;
    CWindowRecorder recorder;
    D::View root;
    D::Window window;
};

// Paints nothing at first; its second paint sets off what ends the session, then goes on (as a skin's drawing that
// takes long) until the desktop's long work is told the session is ending, or a generous guard runs out.
class CLongPaint : public D::IViewDelegate
{
public:
    explicit CLongPaint(std::function<void()> ending) : m_ending(std::move(ending)) { }
    void Draw(D::View& view, const D::DrawContext&) override
    {
        if (++m_paints == 1) {
            // The X windows are on the server by the next turn: the ending may look for them.
            D::RunLoop::Current()->Post([&view] { view.SetNeedsDisplay(); });
            return;
        }
        if (m_paints != 2)
            return;
        m_ending();
        const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!D::RunLoop::Current()->IsStopPending() && std::chrono::steady_clock::now() < guard) {
        }
        noticed = D::RunLoop::Current()->IsStopPending();
    }
    bool noticed = false;

private:
    std::function<void()> m_ending;
    int m_paints = 0;
};

// Paints its view in one colour and takes long doing it while slow (as a graph of the largest size under a
// translucent picture does); records when its last paint began and ended.
class CSlowPaint : public D::IViewDelegate
{
public:
    void Draw(D::View&, const D::DrawContext& c) override
    {
        ++paints;
        began = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() - began < length) {
        }
        ended = std::chrono::steady_clock::now();
        for (int32_t y = c.clip.y; y < c.clip.y + c.clip.height; ++y)
            for (int32_t x = c.clip.x; x < c.clip.x + c.clip.width; ++x)
                c.pixels[(c.origin.y + y) * (c.stride / 4) + c.origin.x + x] = 0xFF406080;
    }
    // Until when the pacer surely puts the next paint off: it waits twice a paint's length after its end, and the
    // paint it measures holds this one.
    std::chrono::steady_clock::time_point PacedUntil() const { return ended + 2 * (ended - began); }

    std::chrono::steady_clock::duration length{0};
    int paints = 0;
    std::chrono::steady_clock::time_point began;
    std::chrono::steady_clock::time_point ended;
};

// Whether the thread waits in select (or a call like it) now.
bool WaitsInSelect(pid_t thread)
{
    std::ifstream file("/proc/self/task/" + std::to_string(thread) + "/syscall");
    long number = -1;
    if (!(file >> number))
        return false;
#ifdef SYS_select
    if (number == SYS_select)
        return true;
#endif
    return number == SYS_pselect6 || number == SYS_poll || number == SYS_ppoll;
}

std::vector<int32_t> Types(const std::vector<D::Event>& events)
{
    std::vector<int32_t> types;
    for (const D::Event& e : events)
        types.push_back(e.type);
    return types;
}

// How long a test turns the presenter at most for what it waits for (a loaded machine of two cores included): a
// fault fails saying what it waited for rather than hangs.
constexpr std::chrono::seconds kWaitGuard = kDisplayWaitBound;

class PresenterTest : public ::testing::Test
{
protected:
    // On a screen of that size.
    explicit PresenterTest(int width = 1280, int height = 1024) : display(width, height) { }
    // What a fixture starts on the display before the presenter shows the editor (a window manager); false: the
    // test is skipped.
    virtual bool StartOnDisplay() { return true; }

    void SetUp() override
    {
        // The test's own connections (the inspector, a window manager's probe) may ask about a window another client
        // has just destroyed; the presenter reports such errors while it lives, and Xlib's own handler would end the
        // process (its X server left behind) once it does not.
        keptErrorHandler = XSetErrorHandler(IgnorePresenterTestError);
        if (!DisplayToolsPresent(display))
            GTEST_SKIP() << "Xvfb and xdotool are not installed";
        if (!StartOnDisplay())
            GTEST_SKIP() << "the window manager is not installed";
        // The rest would only wait for what a window manager that did not start never does.
        ASSERT_FALSE(HasFailure()) << "what the test starts on the display did not start";
        // The presenter opens the display the process names; the next test gets the one it had.
        if (const char* kept = std::getenv("DISPLAY"))
            keptDisplay = kept;
        setenv("DISPLAY", display.GetName().c_str(), 1);
        D::Desktop::Get().Reset();
        editor.window.MakeKeyAndOrderFront();
        {
            // As a session opens it (the display the process names).
            const CDisplayWait wait(display, "the presenter's connection to " + display.GetName() + " opened");
            presenter = std::make_unique<CX11Presenter>(HIDesktopWindowServer(), 40, 40);
        }
        inspector = display.Open("the test's inspector");
        ASSERT_NE(nullptr, inspector);
        Turn();
    }
    void TearDown() override
    {
        D::Desktop::Get().SetModalPump(nullptr);
        presenter.reset();
        if (inspector)
            XCloseDisplay(inspector);
        XSetErrorHandler(keptErrorHandler);
        if (keptDisplay)
            setenv("DISPLAY", keptDisplay->c_str(), 1);
        else
            unsetenv("DISPLAY");
    }
    static int IgnorePresenterTestError(Display*, XErrorEvent*) { return 0; }
    // A few turns of the presenter, each ending with a round trip, so what the server did has reached it.
    void Turn()
    {
        const CDisplayWait wait(display, "a few turns of the presenter, each ending with a round trip");
        for (int i = 0; i < 3; ++i) {
            presenter->Turn(0);
            presenter->Drain();
        }
    }
    // Turns until done() holds, while another process (a window manager) answers what was asked or a paint the
    // pacer put off (a slow paint on a loaded machine) comes due; answers whether it held before the bound passed,
    // and fails the test naming what it waited for when not.
    template <typename Condition>
    bool TurnUntil(const std::string& what, Condition done)
    {
        CDisplayWait wait(display, what, kWaitGuard);
        while (!done()) {
            if (wait.Over())
                return false;
            presenter->Turn(10);
            presenter->Drain();
        }
        return true;
    }
    // The X window of that name, or None: a top-level one, or one a window manager put in its frame.
    Window Find(const std::string& name)
    {
        return FindWhere(DefaultRootWindow(inspector), [&](Window window) {
            char* text = nullptr;
            bool same = false;
            if (XFetchName(inspector, window, &text) && text) {
                same = name == text;
                XFree(text);
            }
            return same;
        });
    }
    // The frontmost X window inside that one that passes the test, or None.
    Window FindWhere(Window window, const std::function<bool(Window)>& test)
    {
        Window root = None, parent = None, *children = nullptr;
        unsigned count = 0;
        Window found = None;
        XQueryTree(inspector, window, &root, &parent, &children, &count);
        for (unsigned i = 0; i < count; ++i) {
            const Window inside = test(children[i]) ? children[i] : FindWhere(children[i], test);
            if (inside)
                found = inside;
        }
        if (children)
            XFree(children);
        return found;
    }
    // Orders a desktop window front and answers its X window, found by name (None when it did not show).
    Window ShowAndFind(SShown& shown, const std::string& name)
    {
        shown.window.OrderFront();
        Turn();
        return Find(name);
    }
    // Where an X window lies on the root.
    D::Point RootPosition(Window window)
    {
        int x = 0, y = 0;
        Window child = None;
        XTranslateCoordinates(inspector, window, DefaultRootWindow(inspector), 0, 0, &x, &y, &child);
        return D::Point{x, y};
    }
    // The one atom an X window's property holds, by its name ("_NET_WM_WINDOW_TYPE_..."), or "".
    std::string AtomProperty(Window window, const char* property)
    {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        std::string name;
        if (XGetWindowProperty(inspector, window, XInternAtom(inspector, property, False), 0, 1, False, XA_ATOM, &type,
                &format, &count, &after, &data)
                == Success
            && data && count == 1) {
            char* text = XGetAtomName(inspector, *reinterpret_cast<Atom*>(data));
            name = text;
            XFree(text);
        }
        if (data)
            XFree(data);
        return name;
    }
    // A text property of an X window: the name of its type ("" without it) and its bytes.
    std::pair<std::string, std::string> TextProperty(Window window, const char* property)
    {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        std::pair<std::string, std::string> text;
        if (XGetWindowProperty(inspector, window, XInternAtom(inspector, property, False), 0, 1024, False,
                AnyPropertyType, &type, &format, &count, &after, &data)
                == Success
            && type != None) {
            char* name = XGetAtomName(inspector, type);
            text.first = name;
            XFree(name);
            if (data && format == 8)
                text.second.assign(reinterpret_cast<const char*>(data), count);
        }
        if (data)
            XFree(data);
        return text;
    }
    // An X window's WM_NAME in UTF-8, read as Xlib reads it for a window manager that knows no other name.
    std::string WmNameAsRead(Window window)
    {
        XTextProperty property = {};
        std::string text;
        if (!XGetWMName(inspector, window, &property))
            return text;
        char** list = nullptr;
        int count = 0;
        if (Xutf8TextPropertyToTextList(inspector, &property, &list, &count) >= 0 && list) {
            for (int i = 0; i < count; ++i)
                text += list[i];
            XFreeStringList(list);
        }
        if (property.value)
            XFree(property.value);
        return text;
    }
    // Paints the whole editor at the turn the pacer lets it (the one after a slow paint waits); answers how long
    // that turn took.
    std::chrono::steady_clock::duration PaintSlowly(const CSlowPaint& slow)
    {
        editor.window.Invalidate(D::Rect{0, 0, 300, 200});
        const int paints = slow.paints;
        std::chrono::steady_clock::duration turn{0};
        CDisplayWait wait(display, "the slow paint", kWaitGuard);
        while (slow.paints == paints && !wait.Over()) {
            const auto start = std::chrono::steady_clock::now();
            presenter->Turn(1);
            turn = std::chrono::steady_clock::now() - start;
        }
        return turn;
    }
    // The keys the editor's view got: modifier flags of each key down.
    std::vector<uint32_t> KeyModifiers()
    {
        const uint32_t flags = D::kModifierShift | D::kModifierControl | D::kModifierOption | D::kModifierCommand;
        std::vector<uint32_t> modifiers;
        for (const D::Event& e : editor.view.events)
            if (e.type == D::kEventKeyDown)
                modifiers.push_back(e.modifierFlags & flags);
        return modifiers;
    }
    // The X window with the server's input focus.
    Window FocusedWindow()
    {
        Window focus = None;
        int revert = 0;
        XGetInputFocus(inspector, &focus, &revert);
        return focus;
    }
    // As a window manager asks a client to close a window.
    void AskToClose(Window window)
    {
        XEvent close = {};
        close.xclient.type = ClientMessage;
        close.xclient.window = window;
        close.xclient.message_type = XInternAtom(inspector, "WM_PROTOCOLS", False);
        close.xclient.format = 32;
        close.xclient.data.l[0] = long(XInternAtom(inspector, "WM_DELETE_WINDOW", False));
        XSendEvent(inspector, window, False, NoEventMask, &close);
        XSync(inspector, False);
    }
    // Whether an X window shows (mapped, its owners too).
    bool Shown(Window window)
    {
        XWindowAttributes attributes = {};
        XGetWindowAttributes(inspector, window, &attributes);
        return attributes.map_state == IsViewable;
    }
    // The functions a window offers through the Motif hints ("_MOTIF_WM_HINTS"), or 0 without them.
    unsigned long MotifFunctions(Window window)
    {
        const Atom motif = XInternAtom(inspector, "_MOTIF_WM_HINTS", False);
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        unsigned long functions = 0;
        if (XGetWindowProperty(inspector, window, motif, 0, 5, False, motif, &type, &format, &count, &after, &data)
                == Success
            && data && count >= 2)
            functions = reinterpret_cast<unsigned long*>(data)[1];
        if (data)
            XFree(data);
        return functions;
    }
    // Whether another client holds the server's pointer: the inspector cannot take it (taken, it lets go at once).
    bool PointerHeldByAnother()
    {
        const int grab = XGrabPointer(inspector, DefaultRootWindow(inspector), False, ButtonPressMask, GrabModeAsync,
            GrabModeAsync, None, None, CurrentTime);
        XUngrabPointer(inspector, CurrentTime);
        XSync(inspector, False);
        return grab == AlreadyGrabbed;
    }
    unsigned long PixelAt(Window window, int x, int y)
    {
        XImage* image = XGetImage(inspector, window, x, y, 1, 1, AllPlanes, ZPixmap);
        if (!image)
            return ~0ul;
        const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
        XDestroyImage(image);
        return pixel;
    }

    // A modal run of the test (its state the test) turns the presenter until it ends (or the bound passes).
    static void PumpTurns(void* test, bool (*ended)(void* state), void* state)
    {
        PresenterTest& self = *static_cast<PresenterTest*>(test);
        CDisplayWait wait(self.display, "the modal run's end", kWaitGuard);
        while (!ended(state) && !wait.Over())
            self.presenter->Turn(10);
    }

    CXvfbDisplay display;
    SShown editor{D::Rect{40, 40, 300, 200}, D::kWindowKindDocument, 0xFF204080};
    std::unique_ptr<CX11Presenter> presenter;
    Display* inspector = nullptr;
    std::optional<std::string> keptDisplay;
    XErrorHandler keptErrorHandler = nullptr;
};

// The presenter on a 1024 x 768 screen under a window manager that frames its windows (twm, which states no frame
// extents; openbox, which does) or none, where a test does what a window manager would itself (Minimise).
class PresenterUnderWindowManager : public PresenterTest, public ::testing::WithParamInterface<const char*>
{
protected:
    PresenterUnderWindowManager() : PresenterTest(kSmallScreenWidth, kSmallScreenHeight) { }
    bool StartOnDisplay() override
    {
        const std::string manager = GetParam();
        if (manager.empty())
            return true;
        if (!WindowManagerPresent(manager))
            return false;
        windowManager.emplace(display, manager);
        return true;
    }
    // Turns until a round through everyone leaves the screen as it was (the windows, their places and whether they
    // show, the keys): the presenter's turn and what it asked of the server done, the window manager's answers and
    // the presenter's input from them handled. Where a test checks that something does not happen, whatever the
    // presenter or the window manager would do in answer to what came before is done then. Fails naming what it
    // waited for when the screen does not come to rest.
    void TurnUntilQuiet(const std::string& what)
    {
        CDisplayWait wait(display, what + " (the screen kept changing)", kWaitGuard);
        for (std::string before = Screen();;) {
            presenter->Turn(0);
            presenter->Drain();
            if (windowManager && !windowManager->HandledAllBefore())
                return;
            presenter->Drain();
            const std::string after = Screen();
            if (after == before || wait.Over())
                return;
            before = after;
        }
    }
    // What shows on the screen: every mapped window's place, size and whether its owners are mapped too, in stacking
    // order, and which window has the keys.
    std::string Screen()
    {
        std::string screen = "focus " + std::to_string(FocusedWindow());
        const std::function<void(Window)> list = [&](Window window) {
            Window root = None, parent = None, *children = nullptr;
            unsigned count = 0;
            XQueryTree(inspector, window, &root, &parent, &children, &count);
            for (unsigned i = 0; i < count; ++i) {
                XWindowAttributes a = {};
                XGetWindowAttributes(inspector, children[i], &a);
                if (a.map_state == IsUnmapped)
                    continue;
                screen += "\n" + std::to_string(children[i]) + " " + std::to_string(a.map_state) + " "
                    + std::to_string(a.x) + "," + std::to_string(a.y) + " " + std::to_string(a.width) + "x"
                    + std::to_string(a.height);
                list(children[i]);
            }
            if (children)
                XFree(children);
        };
        list(DefaultRootWindow(inspector));
        return screen;
    }
    // Whether the X window of that name shows.
    bool Showing(const std::string& name)
    {
        const Window window = Find(name);
        return window != None && Shown(window);
    }
    // Turns until the X window of that name shows (placed by the window manager), and answers it (None: it did not).
    Window ShownWindow(const std::string& name)
    {
        // What the desktop did first (a window of that name it closed goes).
        Turn();
        return TurnUntil("the window " + name + " shown", [&] { return Showing(name); }) ? Find(name) : None;
    }
    // Minimises a window as a person does through the window manager; without one, the test does what a window
    // manager does (it unmaps the window). Answers whether it went; fails the test when it did not.
    bool Minimise(Window window)
    {
        if (windowManager)
            XIconifyWindow(inspector, window, DefaultScreen(inspector));
        else
            XUnmapWindow(inspector, window);
        XSync(inspector, False);
        CDisplayWait wait(display, "window " + std::to_string(window) + " minimised", kWaitGuard);
        while (Shown(window)) {
            if (wait.Over())
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Shows a minimised window again, as a person does (the client maps it again).
    void Restore(Window window)
    {
        XMapWindow(inspector, window);
        XSync(inspector, False);
    }
    // What shows of a window on the screen: its window manager's frame (the ancestor that is a child of the root,
    // borders included), or the window itself.
    D::Rect Frame(Window window)
    {
        Window top = window;
        for (;;) {
            Window root = None, parent = None, *children = nullptr;
            unsigned count = 0;
            XQueryTree(inspector, top, &root, &parent, &children, &count);
            if (children)
                XFree(children);
            if (parent == root || parent == None)
                break;
            top = parent;
        }
        XWindowAttributes attributes = {};
        XGetWindowAttributes(inspector, top, &attributes);
        const int border = attributes.border_width;
        return D::Rect{attributes.x, attributes.y, attributes.width + 2 * border, attributes.height + 2 * border};
    }

    static bool OnScreen(const D::Rect& r)
    {
        return r.x >= 0 && r.y >= 0 && r.x + r.width <= kSmallScreenWidth && r.y + r.height <= kSmallScreenHeight;
    }

    static constexpr int kSmallScreenWidth = 1024;
    static constexpr int kSmallScreenHeight = 768;
    std::optional<CWindowManager> windowManager;
};

} // namespace

TEST_F(PresenterTest, EveryVisibleWindowShowsWhereItLiesFromTheEditor)
{
    SShown menu(D::Rect{140, 90, 80, 60}, D::kWindowKindMenu, 0xFF00C000, "First menu");
    SShown submenu(D::Rect{220, 100, 80, 40}, D::kWindowKindMenu, 0xFFC00000, "Sub-menu");
    SShown dialog(D::Rect{500, 300, 200, 100}, D::kWindowKindDialog, 0xFF808080, "Settings");
    SShown tooltip(D::Rect{60, 60, 50, 16}, D::kWindowKindTooltip, 0xFFFFFFC0);
    SShown hidden(D::Rect{60, 260, 50, 16}, D::kWindowKindDialog, 0xFF000000, "Hidden");
    menu.window.AddChildWindow(&submenu.window);
    for (SShown* shown : {&menu, &submenu, &dialog, &tooltip})
        shown->window.OrderFront();
    Turn();

    const Window editorWindow = Find("plughost editor");
    ASSERT_NE(None, editorWindow);
    const D::Point origin = RootPosition(editorWindow);
    EXPECT_EQ(0x204080u, PixelAt(editorWindow, 10, 10));
    const struct
    {
        const char* name;
        D::Point offset;
        bool undecorated;
        unsigned long color;
    } cases[] = {{"First menu", {100, 50}, true, 0x00C000}, {"Sub-menu", {180, 60}, true, 0xC00000},
        {"Settings", {460, 260}, false, 0x808080}, {"plughost tooltip", {20, 20}, true, 0xFFFFC0}};
    for (const auto& c : cases) {
        const Window window = Find(c.name);
        ASSERT_NE(None, window) << c.name;
        const D::Point at = RootPosition(window);
        EXPECT_EQ(origin.x + c.offset.x, at.x) << c.name;
        EXPECT_EQ(origin.y + c.offset.y, at.y) << c.name;
        XWindowAttributes attributes = {};
        XGetWindowAttributes(inspector, window, &attributes);
        EXPECT_EQ(c.undecorated, bool(attributes.override_redirect)) << c.name;
        EXPECT_EQ(c.color, PixelAt(window, 5, 5)) << c.name;
    }
    Window owner = None;
    XGetTransientForHint(inspector, Find("Settings"), &owner);
    EXPECT_EQ(editorWindow, owner);
    EXPECT_EQ(None, Find("Hidden"));

    // Painted areas follow; windows that go away leave the server.
    submenu.view.SetColor(0xFF0000C0);
    submenu.window.Invalidate(D::Rect{0, 0, 10, 10});
    menu.window.OrderOut();
    Turn();
    TurnUntil("the sub-menu's new colour", [&] { return PixelAt(Find("Sub-menu"), 5, 5) == 0x0000C0u; });
    EXPECT_EQ(None, Find("First menu"));
}

// A change painted in part of a window reaches its X window where it lies, and what shows there is the window's
// pixels, everywhere: the part copied alone and the rest shown before.
TEST_F(PresenterTest, APaintedAreaReachesTheServerPixelForPixel)
{
    CPatternDelegate pattern;
    pattern.changed = D::Rect{37, 21, 51, 33};
    D::View patterned(D::Rect{0, 0, 300, 200}, &pattern);
    editor.root.AddSubview(&patterned);
    editor.window.Invalidate(D::Rect{0, 0, 300, 200});
    Turn();
    pattern.generation = 1;
    editor.window.Invalidate(pattern.changed);
    // The first paint may have been slow enough for the pacer to put this one off.
    const D::Point corner{pattern.changed.x, pattern.changed.y};
    TurnUntil("the changed area painted", [&] {
        return (editor.window.GetPixel(corner) & 0xFFFFFFu) == (pattern.ColorAt(corner.x, corner.y) & 0xFFFFFFu);
    });
    const Window window = Find("plughost editor");
    ASSERT_NE(None, window);
    // The X window's pixels unlike the desktop window's (all of them when they cannot be read).
    const auto wrongPixels = [&] {
        XImage* image = XGetImage(inspector, window, 0, 0, 300, 200, AllPlanes, ZPixmap);
        if (!image)
            return 300 * 200;
        int wrong = 0;
        for (int32_t y = 0; y < 200; ++y)
            for (int32_t x = 0; x < 300; ++x)
                wrong += (XGetPixel(image, x, y) & 0xFFFFFFu) == (editor.window.GetPixel(D::Point{x, y}) & 0xFFFFFFu)
                    ? 0
                    : 1;
        XDestroyImage(image);
        return wrong;
    };
    // Copied to the server at the turn the pacer lets it (a slow paint on a loaded machine puts it off).
    TurnUntil("the X window showing the editor's pixels", [&] { return wrongPixels() == 0; });
    EXPECT_EQ(0, wrongPixels());
    int changed = 0;
    for (int32_t y = 0; y < 200; ++y)
        for (int32_t x = 0; x < 300; ++x) {
            const uint32_t pixel = editor.window.GetPixel(D::Point{x, y}) & 0xFFFFFFu;
            changed += pattern.changed.Contains({x, y}) && pixel == (pattern.ColorAt(x, y) & 0xFFFFFFu) ? 1 : 0;
        }
    // The change is there at all: the area shows the new generation.
    EXPECT_EQ(51 * 33, changed);
    patterned.RemoveFromSuperview();
}

TEST_F(PresenterTest, AModalRunHoldsThePointerAndKeysOfTheServer)
{
    SShown menu(D::Rect{140, 90, 80, 60}, D::kWindowKindMenu, 0xFF00C000, "First menu");
    SShown submenu(D::Rect{220, 100, 80, 40}, D::kWindowKindMenu, 0xFFC00000, "Sub-menu");
    menu.window.AddChildWindow(&submenu.window);
    menu.window.OrderFront();
    submenu.window.OrderFront();
    Turn();
    HIDesktopWindowServer().setModalPump(PumpTurns, this, ~0u);
    bool grabbed = false;
    std::optional<CDisplayWait> grab(std::in_place, display, "the menu's run holding the server's pointer", kWaitGuard);
    const bool ran = D::Desktop::Get().RunModal(menu.window, [&] {
        if (!grabbed) {
            // Once the presenter's requests of its last turn are done, a turn of the run grabbed the server.
            presenter->Drain();
            grabbed = PointerHeldByAnother();
            if (!grabbed)
                return grab->Over();
            grab.reset();
            // The editor and the bare screen are outside the run; the sub-menu is inside; keys go to the menu.
            EXPECT_EQ(0, display.Xdotool("search --name 'plughost editor' mousemove --window %1 10 10 click 1"));
            EXPECT_EQ(0, display.Xdotool("mousemove 1000 900 click 1"));
            EXPECT_EQ(0, display.Xdotool("search --name 'Sub-menu' mousemove --window %1 7 9 click 1 key Escape"));
        }
        return !menu.recorder.keys.empty();
    });
    ASSERT_TRUE(grabbed);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(editor.view.events.empty());
    ASSERT_EQ(2u, menu.recorder.outside.size());
    EXPECT_EQ(40 + 10, menu.recorder.outside[0].x);
    EXPECT_EQ((std::vector<int32_t>{D::kEventLeftMouseDown, D::kEventLeftMouseUp}), Types(submenu.view.events));
    ASSERT_FALSE(submenu.view.events.empty());
    EXPECT_EQ(7, submenu.view.events[0].location.x);
    EXPECT_EQ(9, submenu.view.events[0].location.y);
    EXPECT_EQ((std::vector<int32_t>{D::kEventKeyDown, D::kEventKeyUp}), Types(menu.recorder.keys));
    EXPECT_EQ(D::kKeyCodeEscape, menu.recorder.keys[0].keyCode);
    EXPECT_EQ(u"\x1b", menu.recorder.keys[0].characters);

    // The run over, the editor takes the pointer again and the server is not grabbed.
    Turn();
    EXPECT_EQ(0, display.Xdotool("search --name 'plughost editor' mousemove --window %1 12 14 click 1"));
    Turn();
    EXPECT_EQ((std::vector<int32_t>{D::kEventLeftMouseDown, D::kEventLeftMouseUp}), Types(editor.view.events));
}

TEST_F(PresenterTest, KeysOfTheServerCarryTheNativeCodesAndCharacters)
{
    ASSERT_TRUE(editor.window.MakeFirstResponder(&editor.root));
    Turn();
    EXPECT_EQ(0,
        display.Xdotool("search --name 'plughost editor' windowfocus --sync %1 "
                        "key Return Prior Next Home End Left BackSpace Delete Tab a shift+b ctrl+a"));
    Turn();
    std::vector<int32_t> codes;
    std::u16string characters;
    uint32_t lastModifiers = 0;
    for (const D::Event& e : editor.view.events)
        if (e.type == D::kEventKeyDown) {
            codes.push_back(e.keyCode);
            characters += e.characters;
            lastModifiers = e.modifierFlags;
        }
    EXPECT_EQ(
        (std::vector<int32_t>{D::kKeyCodeReturn, D::kKeyCodePageUp, D::kKeyCodePageDown, D::kKeyCodeHome,
            D::kKeyCodeEnd, D::kKeyCodeLeft, D::kKeyCodeDelete, D::kKeyCodeForwardDelete, D::kKeyCodeTab, 0, 0, 0}),
        codes);
    // Control-A types its key's own character, with the Control flag (the text fields' select-all).
    EXPECT_EQ(u"\r\xf72c\xf72d\xf729\xf72b\xf702\x7f\xf728\taBa", characters);
    EXPECT_NE(0u, lastModifiers & D::kModifierControl);
}

// A key held on the server is held on the desktop: its press goes down alone (a momentary switch held by Return stays
// on), its presses while it is down (the server's own repeats among them) are repeats, and its release goes up with
// the press's character though Shift went up first.
TEST_F(PresenterTest, AKeyHeldOnTheServerIsHeldOnTheDesktopUntilItGoesUp)
{
    ASSERT_TRUE(editor.window.MakeFirstResponder(&editor.root));
    Turn();
    using Seen = std::vector<std::pair<int32_t, bool>>;
    const auto keys = [this]() {
        Seen seen;
        for (const D::Event& e : editor.view.events)
            if (e.type == D::kEventKeyDown || e.type == D::kEventKeyUp)
                seen.emplace_back(e.type, e.isRepeat);
        return seen;
    };
    EXPECT_EQ(0, display.Xdotool("search --name 'plughost editor' windowfocus --sync %1 keydown Return"));
    ASSERT_TRUE(TurnUntil("the press of Return", [&] { return !keys().empty(); }));
    EXPECT_EQ((std::pair<int32_t, bool>(D::kEventKeyDown, false)), keys().front());
    EXPECT_EQ(0, display.Xdotool("keydown Return"));
    ASSERT_TRUE(TurnUntil("the second press of Return", [&] { return keys().size() >= 2; }));
    EXPECT_EQ(0, display.Xdotool("keyup Return"));
    ASSERT_TRUE(TurnUntil("the release of Return", [&] { return keys().back().first == D::kEventKeyUp; }));
    Seen held = keys();
    EXPECT_EQ((std::pair<int32_t, bool>(D::kEventKeyDown, false)), held.front());
    EXPECT_EQ((std::pair<int32_t, bool>(D::kEventKeyUp, false)), held.back());
    for (size_t i = 1; i + 1 < held.size(); ++i)
        EXPECT_EQ((std::pair<int32_t, bool>(D::kEventKeyDown, true)), held[i]) << i;
    // "B" pressed with Shift, Shift let go, then "b": the release is of "B", and "B" pressed again is no repeat.
    editor.view.events.clear();
    EXPECT_EQ(0, display.Xdotool("keydown shift+b keyup shift keyup b key shift+b"));
    const auto firsts = [&]() {
        Seen seen = keys();
        seen.erase(std::remove_if(seen.begin(), seen.end(), [](const auto& k) { return k.second; }), seen.end());
        return seen;
    };
    ASSERT_TRUE(TurnUntil("two presses and releases of B", [&] { return firsts().size() >= 4; }));
    std::u16string characters;
    for (const D::Event& e : editor.view.events)
        if (e.type == D::kEventKeyUp || (e.type == D::kEventKeyDown && !e.isRepeat))
            characters += e.characters;
    EXPECT_EQ(u"BBBB", characters);
    EXPECT_EQ(
        (Seen{{D::kEventKeyDown, false}, {D::kEventKeyUp, false}, {D::kEventKeyDown, false}, {D::kEventKeyUp, false}}),
        firsts());
}

TEST_F(PresenterTest, ADialogMovedOrClosedOnTheServerIsMovedOrClosedOnTheDesktop)
{
    SShown dialog(D::Rect{500, 300, 200, 100}, D::kWindowKindDialog, 0xFF808080, "Settings");
    const Window window = ShowAndFind(dialog, "Settings");
    ASSERT_NE(None, window);
    const D::Point origin = RootPosition(Find("plughost editor"));
    XMoveWindow(inspector, window, 700, 500);
    XSync(inspector, False);
    Turn();
    EXPECT_EQ(40 + 700 - origin.x, dialog.window.GetContentRect().x);
    EXPECT_EQ(40 + 500 - origin.y, dialog.window.GetContentRect().y);

    AskToClose(window);
    Turn();
    EXPECT_EQ(1, dialog.recorder.closed);
    EXPECT_FALSE(dialog.window.IsVisible());
    EXPECT_EQ(None, Find("Settings"));
}

TEST_F(PresenterTest, EachWindowTellsTheWindowManagerWhatItIs)
{
    SShown dialog(D::Rect{500, 300, 200, 100}, D::kWindowKindDialog, 0xFF808080, "Settings");
    SShown alert(D::Rect{500, 450, 180, 90}, D::kWindowKindAlert, 0xFF808080, "Message");
    SShown panel(D::Rect{300, 300, 240, 160}, D::kWindowKindPanel, 0xFF808080, "Load Preset");
    SShown menu(D::Rect{140, 90, 80, 60}, D::kWindowKindMenu, 0xFF00C000, "First menu");
    SShown tooltip(D::Rect{60, 60, 50, 16}, D::kWindowKindTooltip, 0xFFFFFFC0);
    // A plug-in's modal window may be a plain one (the settings dialogs).
    SShown plain(D::Rect{600, 100, 150, 80}, D::kWindowKindDocument, 0xFF808080, "Preset Settings");
    for (SShown* shown : {&dialog, &alert, &panel, &menu, &tooltip, &plain})
        shown->window.OrderFront();
    Turn();
    const Window editorWindow = Find("plughost editor");
    ASSERT_NE(None, editorWindow);
    // Decorated windows keep the size of their pixels: a window manager can neither resize nor maximise them;
    // dialogs go with the editor (no minimising of their own); menus and tooltips bypass the window manager.
    const struct
    {
        const char* name;
        const char* type;
        int width;
        int height;
        bool decorated;
    } cases[] = {{"plughost editor", "_NET_WM_WINDOW_TYPE_NORMAL", 300, 200, true},
        {"Settings", "_NET_WM_WINDOW_TYPE_DIALOG", 200, 100, true},
        {"Message", "_NET_WM_WINDOW_TYPE_DIALOG", 180, 90, true},
        {"Load Preset", "_NET_WM_WINDOW_TYPE_DIALOG", 240, 160, true},
        {"Preset Settings", "_NET_WM_WINDOW_TYPE_DIALOG", 150, 80, true},
        {"First menu", "_NET_WM_WINDOW_TYPE_POPUP_MENU", 80, 60, false},
        {"plughost tooltip", "_NET_WM_WINDOW_TYPE_TOOLTIP", 50, 16, false}};
    for (const auto& c : cases) {
        const Window window = Find(c.name);
        ASSERT_NE(None, window) << c.name;
        EXPECT_EQ(c.type, AtomProperty(window, "_NET_WM_WINDOW_TYPE")) << c.name;
        // None of them is in a modal run.
        EXPECT_EQ("", AtomProperty(window, "_NET_WM_STATE")) << c.name;
        XWindowAttributes attributes = {};
        XGetWindowAttributes(inspector, window, &attributes);
        EXPECT_EQ(!c.decorated, bool(attributes.override_redirect)) << c.name;
        if (!c.decorated)
            continue;
        XSizeHints hints = {};
        long supplied = 0;
        ASSERT_TRUE(XGetWMNormalHints(inspector, window, &hints, &supplied)) << c.name;
        EXPECT_EQ(PMinSize | PMaxSize, hints.flags & (PMinSize | PMaxSize)) << c.name;
        EXPECT_EQ((std::vector<int>{c.width, c.height, c.width, c.height}),
            (std::vector<int>{hints.min_width, hints.min_height, hints.max_width, hints.max_height}))
            << c.name;
        // Its place stated, where it lies: no window manager places it by hand (twm holds the server until a person
        // has).
        EXPECT_EQ(USPosition | PPosition, hints.flags & (USPosition | PPosition)) << c.name;
        const D::Point at = RootPosition(window);
        EXPECT_EQ((std::vector<int>{at.x, at.y}), (std::vector<int>{hints.x, hints.y})) << c.name;
        // Moving and closing for every one; minimising for the editor alone.
        const unsigned long kMove = 4, kMinimize = 8, kClose = 32;
        const unsigned long functions = MotifFunctions(window);
        EXPECT_EQ(kMove | kClose, functions & (kMove | kClose)) << c.name;
        EXPECT_EQ(window == editorWindow, (functions & kMinimize) != 0) << c.name;
        Window owner = None;
        const bool transient = XGetTransientForHint(inspector, window, &owner);
        EXPECT_EQ(window != editorWindow, transient) << c.name;
        EXPECT_EQ(window != editorWindow ? editorWindow : None, owner) << c.name;
    }

    // A new size on the desktop is the new fixed size.
    D::Rect frame = dialog.window.GetFrame();
    frame.width += 60;
    frame.height += 20;
    dialog.window.SetFrame(frame);
    Turn();
    XSizeHints hints = {};
    long supplied = 0;
    ASSERT_TRUE(XGetWMNormalHints(inspector, Find("Settings"), &hints, &supplied));
    EXPECT_EQ((std::vector<int>{260, 120, 260, 120}),
        (std::vector<int>{hints.min_width, hints.min_height, hints.max_width, hints.max_height}));
}

// A title reads as written whichever name a window manager reads: _NET_WM_NAME in UTF-8, and WM_NAME as Latin-1 text
// where every character is one of it, as compound text where one is not. A byte that begins no UTF-8 character reads
// as U+FFFD. So does a window's new title.
TEST_F(PresenterTest, ATitlePastASCIIReadsAsWrittenInEitherOfItsNames)
{
    const struct
    {
        const char* title;
        const char* read; // UTF-8
        const char* latin1; // WM_NAME's bytes as Latin-1 text; null: compound text
    } cases[] = {{"Settings", "Settings", "Settings"}, {"Délai", "Délai", "D\xE9lai"},
        {"Brücke… überschreiben?", "Brücke… überschreiben?", nullptr}, {"音色 €", "音色 €", nullptr},
        {"Caf\xE9 \xC3(", "Caf\uFFFD \uFFFD(", nullptr}};
    const auto isDialog
        = [this](Window window) { return AtomProperty(window, "_NET_WM_WINDOW_TYPE") == "_NET_WM_WINDOW_TYPE_DIALOG"; };
    const auto expectNamed = [this](Window window, const std::string& read, const char* latin1) {
        EXPECT_EQ(std::make_pair(std::string("UTF8_STRING"), read), TextProperty(window, "_NET_WM_NAME"));
        EXPECT_EQ(read, WmNameAsRead(window));
        if (latin1) {
            EXPECT_EQ(std::make_pair(std::string("STRING"), std::string(latin1)), TextProperty(window, "WM_NAME"));
        } else {
            EXPECT_EQ("COMPOUND_TEXT", TextProperty(window, "WM_NAME").first);
        }
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        SShown dialog(D::Rect{500, 300, 200, 100}, D::kWindowKindDialog, 0xFF808080, c.title);
        dialog.window.OrderFront();
        Turn();
        const Window window = FindWhere(DefaultRootWindow(inspector), isDialog);
        ASSERT_NE(None, window);
        expectNamed(window, c.read, c.latin1);
        dialog.window.SetTitle(std::string(c.title) + " 2");
        Turn();
        expectNamed(window, std::string(c.read) + " 2", c.latin1 ? (std::string(c.latin1) + " 2").c_str() : nullptr);
    }
}

TEST_F(PresenterTest, OnlyTheKeyWindowTakesTheServersFocus)
{
    // A tooltip and a dialog that is not key show beside the key editor: the server's keys stay with the editor.
    SShown tooltip(D::Rect{60, 60, 50, 16}, D::kWindowKindTooltip, 0xFFFFFFC0);
    SShown dialog(D::Rect{500, 300, 200, 100}, D::kWindowKindDialog, 0xFF808080, "Settings");
    tooltip.window.OrderFront();
    dialog.window.OrderFront();
    Turn();
    ASSERT_NE(None, Find("Settings"));
    ASSERT_NE(None, Find("plughost tooltip"));
    EXPECT_EQ(Find("plughost editor"), FocusedWindow());

    // The dialog made key takes them.
    dialog.window.MakeKeyAndOrderFront();
    Turn();
    EXPECT_EQ(Find("Settings"), FocusedWindow());
}

TEST_F(PresenterTest, ModifierChordsOfTheServerReachTheDesktopAsItsModifierFlags)
{
    ASSERT_TRUE(editor.window.MakeFirstResponder(&editor.root));
    Turn();
    const struct
    {
        const char* chord;
        uint32_t flags;
    } cases[] = {{"a", 0}, {"shift+a", D::kModifierShift}, {"ctrl+a", D::kModifierControl},
        {"alt+a", D::kModifierOption}, {"super+a", D::kModifierCommand},
        {"ctrl+alt+a", D::kModifierControl | D::kModifierOption},
        {"shift+super+a", D::kModifierShift | D::kModifierCommand},
        {"shift+ctrl+alt+super+a", D::kModifierShift | D::kModifierControl | D::kModifierOption | D::kModifierCommand}};
    std::string chords;
    std::vector<uint32_t> expected;
    for (const auto& c : cases) {
        chords += std::string(" ") + c.chord;
        expected.push_back(c.flags);
    }
    EXPECT_EQ(0, display.Xdotool("search --name 'plughost editor' windowfocus --sync %1 key" + chords));
    Turn();
    EXPECT_EQ(expected, KeyModifiers()) << chords;
}

TEST_F(PresenterTest, AWindowPastTheScreenEdgesIsKeptOnTheScreenAndTheDesktopFollows)
{
    const D::Point origin = RootPosition(Find("plughost editor"));
    // The X screen is 1280 x 1024; the editor lies at (40, 40) on the desktop.
    const struct
    {
        D::Rect content;
        D::Point shown; // on the X screen
    } cases[]
        = {{D::Rect{1300, 300, 200, 100}, D::Point{1080, 260}}, {D::Rect{500, 1100, 200, 100}, D::Point{460, 924}},
            {D::Rect{1250, 1050, 200, 100}, D::Point{1080, 924}}, {D::Rect{-300, -200, 200, 100}, D::Point{0, 0}}};
    for (const auto& c : cases) {
        SShown dialog(c.content, D::kWindowKindDialog, 0xFF808080, "Settings");
        dialog.window.OrderFront();
        Turn();
        const Window window = Find("Settings");
        ASSERT_NE(None, window);
        const D::Point at = RootPosition(window);
        EXPECT_EQ(origin.x + c.shown.x, at.x) << c.content.x << "," << c.content.y;
        EXPECT_EQ(origin.y + c.shown.y, at.y) << c.content.x << "," << c.content.y;
        // Where it shows from the editor is where it lies from it on the desktop: input lands where it shows.
        EXPECT_EQ(40 + at.x - origin.x, dialog.window.GetContentRect().x);
        EXPECT_EQ(40 + at.y - origin.y, dialog.window.GetContentRect().y);
        dialog.window.OrderOut();
        Turn();
    }
}

// A modal run's dialog asks the window manager to keep it modal; a menu bypasses the window manager and holds the
// pointer itself.
TEST_F(PresenterTest, AMenuRunGrabsThePointerAModalDialogDoesNotAndSaysItIsModal)
{
    const struct
    {
        D::WindowKind kind;
        const char* name;
        bool grabbed;
    } cases[] = {{D::kWindowKindMenu, "First menu", true}, {D::kWindowKindDialog, "Settings", false},
        {D::kWindowKindAlert, "Message", false}, {D::kWindowKindPanel, "Load Preset", false}};
    HIDesktopWindowServer().setModalPump(PumpTurns, this, ~0u);
    for (const auto& c : cases) {
        SShown run(D::Rect{140, 90, 120, 60}, c.kind, 0xFF00C000, c.name);
        run.window.MakeKeyAndOrderFront();
        bool shown = false, read = false, held = false;
        std::string state = "unread";
        std::optional<CDisplayWait> wait(
            std::in_place, display, std::string("the run's window ") + c.name + " shown", kWaitGuard);
        D::Desktop::Get().RunModal(run.window, [&] {
            if (!shown) {
                // Shown on the server, found by its name, which comes after its state.
                const Window window = Find(c.name);
                shown = window != None && Shown(window);
                if (!shown)
                    return wait->Over();
                wait.reset();
                // The server's word of it reaches the presenter, whose next turn holds the pointer for a menu.
                presenter->Drain();
                return false;
            }
            // That turn's requests done: whether another client can take the pointer.
            presenter->Drain();
            state = AtomProperty(Find(c.name), "_NET_WM_STATE");
            held = PointerHeldByAnother();
            read = true;
            return true;
        });
        ASSERT_TRUE(read) << c.name;
        EXPECT_EQ(c.grabbed, held) << c.name;
        EXPECT_EQ(c.grabbed ? "" : "_NET_WM_STATE_MODAL", state) << c.name;
        run.window.OrderOut();
        Turn();
    }
}

TEST_F(PresenterTest, ThePointerLeavingTheHostsWindowsLeavesTheDesktopsWindows)
{
    editor.root.AddTrackingRect(D::Rect{0, 0, 300, 200});
    Turn();
    EXPECT_EQ(0, display.Xdotool("search --name 'plughost editor' mousemove --window %1 10 10"));
    Turn();
    ASSERT_FALSE(editor.view.events.empty());
    EXPECT_EQ(D::kEventMouseEntered, editor.view.events.front().type);
    // Out to the bare screen (with a window manager: its frame), where the X windows see no motion.
    editor.view.events.clear();
    EXPECT_EQ(0, display.Xdotool("mousemove 1000 900"));
    Turn();
    EXPECT_EQ((std::vector<int32_t>{D::kEventMouseExited}), Types(editor.view.events));
    // Back in, the desktop follows again.
    editor.view.events.clear();
    EXPECT_EQ(0, display.Xdotool("search --name 'plughost editor' mousemove --window %1 20 20"));
    Turn();
    ASSERT_FALSE(editor.view.events.empty());
    EXPECT_EQ(D::kEventMouseEntered, editor.view.events.front().type);
    // The keyboard focus going to a window of the host's (a dialog becoming key) moves nothing.
    editor.view.events.clear();
    {
        SShown dialog(D::Rect{500, 300, 200, 100}, D::kWindowKindDialog, 0xFF808080, "Settings");
        dialog.window.MakeKeyAndOrderFront();
        Turn();
        Turn();
        EXPECT_EQ(std::vector<int32_t>{}, Types(editor.view.events));
        editor.window.MakeKeyAndOrderFront();
    }
    // The keyboard focus going to another program's window (away from under the pointer) leaves them too.
    const Window other = CreatePlacedWindow(inspector, 900, 700, 50, 50);
    XMapWindow(inspector, other);
    XSync(inspector, False);
    Turn();
    editor.view.events.clear();
    XSetInputFocus(inspector, other, RevertToParent, CurrentTime);
    XSync(inspector, False);
    Turn();
    EXPECT_EQ((std::vector<int32_t>{D::kEventMouseExited}), Types(editor.view.events));

    // During a drag it goes on where the pointer is: the view that has the press gets no move far away.
    XSetInputFocus(inspector, Find("plughost editor"), RevertToParent, CurrentTime);
    XSync(inspector, False);
    EXPECT_EQ(0, display.Xdotool("search --name 'plughost editor' mousemove --window %1 30 30 mousedown 1"));
    Turn();
    editor.view.events.clear();
    XSetInputFocus(inspector, other, RevertToParent, CurrentTime);
    XSync(inspector, False);
    Turn();
    EXPECT_EQ(0, display.Xdotool("mouseup 1"));
    Turn();
    for (const D::Event& e : editor.view.events)
        EXPECT_EQ(30, e.location.x) << e.type;
    EXPECT_EQ(D::kEventLeftMouseUp, editor.view.events.empty() ? 0 : editor.view.events.back().type);
    XDestroyWindow(inspector, other);
}

// A window manager that animates minimising and showing again moves the editor's frame over the screen and says
// with a notice of its own where it put the editor: the editor's dialogs stay where they lie from that place, not
// from a place the frame only passed.
TEST_F(PresenterTest, AWindowManagersNoticeOfAPlaceCountsOverWhereTheFramePasses)
{
    SShown dialog(D::Rect{500, 300, 200, 100}, D::kWindowKindDialog, 0xFF808080, "Settings");
    const Window dialogWindow = ShowAndFind(dialog, "Settings");
    const Window editorWindow = Find("plughost editor");
    ASSERT_NE(None, dialogWindow);
    const D::Point origin = RootPosition(editorWindow);
    const D::Point dialogAt = RootPosition(dialogWindow);
    // The editor in a frame of the window manager's, the frame on its way to the screen's bottom.
    const Window frame = CreatePlacedWindow(inspector, origin.x, origin.y, 300, 200);
    XReparentWindow(inspector, editorWindow, frame, 0, 0);
    XMapWindow(inspector, frame);
    XMoveWindow(inspector, frame, 334, 900);
    XEvent notice = {};
    notice.xconfigure.type = ConfigureNotify;
    notice.xconfigure.event = notice.xconfigure.window = editorWindow;
    notice.xconfigure.x = origin.x;
    notice.xconfigure.y = origin.y;
    notice.xconfigure.width = 300;
    notice.xconfigure.height = 200;
    XSendEvent(inspector, editorWindow, False, StructureNotifyMask, &notice);
    XSync(inspector, False);
    Turn();
    const D::Point dialogNow = RootPosition(dialogWindow);
    EXPECT_EQ(dialogAt.x, dialogNow.x);
    EXPECT_EQ(dialogAt.y, dialogNow.y);
    EXPECT_EQ(500, dialog.window.GetContentRect().x);
    EXPECT_EQ(300, dialog.window.GetContentRect().y);
    XReparentWindow(inspector, editorWindow, DefaultRootWindow(inspector), origin.x, origin.y);
    XDestroyWindow(inspector, frame);
    XSync(inspector, False);
}

TEST_F(PresenterTest, AWindowResizedOnTheServerTakesTheSizeOfItsPixelsBack)
{
    SShown dialog(D::Rect{500, 300, 200, 100}, D::kWindowKindDialog, 0xFF808080, "Settings");
    dialog.window.OrderFront();
    Turn();
    const struct
    {
        const char* name;
        unsigned width;
        unsigned height;
    } cases[] = {{"plughost editor", 300, 200}, {"Settings", 200, 100}};
    for (const auto& c : cases) {
        const Window window = Find(c.name);
        ASSERT_NE(None, window) << c.name;
        // As a window manager without regard for the size hints resizes it.
        XResizeWindow(inspector, window, 900, 700);
        XSync(inspector, False);
        Turn();
        XWindowAttributes attributes = {};
        XGetWindowAttributes(inspector, window, &attributes);
        EXPECT_EQ(c.width, unsigned(attributes.width)) << c.name;
        EXPECT_EQ(c.height, unsigned(attributes.height)) << c.name;
    }
}

// What ends a session (a stop asked for, the editor's window closed, the display gone) ends a paint that takes
// long as soon as it comes, and the session with it; the desktop's work runs to its end again afterwards.
// With nothing due an idle editor sleeps: a turn waits for X input, at most until the desktop's next timer (on the
// driven clock) or at once for a task posted; X input pending ends it before it starts.
TEST_F(PresenterTest, WithNothingDueATurnWaitsForXInputOrTheDesktopsNextTimer)
{
    std::optional<D::ManualClock> clock;
    if (!D::ManualClock::IsInstalled())
        clock.emplace();
    D::RunLoop* loop = D::RunLoop::Current();
    ASSERT_EQ(loop->GetTimerCount(), 0u);
    EXPECT_EQ(presenter->GetWaitMs(250), 250);
    const D::RunLoop::TimerId timer = loop->AddTimer(30, false, [] {});
    EXPECT_EQ(presenter->GetWaitMs(250), 30);
    EXPECT_EQ(presenter->GetWaitMs(20), 20);
    D::ManualClock::Advance(10);
    EXPECT_EQ(presenter->GetWaitMs(250), 20);
    loop->Post([] {});
    EXPECT_EQ(presenter->GetWaitMs(250), 0);
    loop->RunPending();
    loop->RemoveTimer(timer);
    EXPECT_EQ(presenter->GetWaitMs(250), 250);
    // Input the server sent (a window manager's close) ends the wait before it starts.
    const Window editorWindow = Find("plughost editor");
    ASSERT_NE(editorWindow, None);
    XEvent note = {};
    note.xclient.type = ClientMessage;
    note.xclient.window = editorWindow;
    note.xclient.message_type = XInternAtom(inspector, "PLUGHOST_TEST_NOTE", False);
    note.xclient.format = 32;
    XSendEvent(inspector, editorWindow, False, NoEventMask, &note);
    XSync(inspector, False);
    EXPECT_EQ(presenter->GetWaitMs(250), 0);
}

// A paint the pacer put off ends the turn's wait when it may start, though nothing else is due.
TEST_F(PresenterTest, AWaitEndsWhenAPaintPutOffMayStart)
{
    CSlowPaint slow;
    D::View view(D::Rect{0, 0, 300, 200}, &slow);
    editor.root.AddSubview(&view);
    slow.length = std::chrono::milliseconds(60);
    bool putOff = false;
    // A turn that came too late to be put off (the machine busy elsewhere) is tried again.
    for (int attempt = 0; attempt < 20 && !putOff; ++attempt) {
        const std::chrono::steady_clock::duration turn = PaintSlowly(slow);
        const int paints = slow.paints;
        editor.window.Invalidate(D::Rect{0, 0, 300, 200});
        presenter->Turn(0);
        putOff = slow.paints == paints;
        if (!putOff)
            continue;
        presenter->Drain();
        // Not after its start: at most twice the paint's length after the turn that painted.
        const auto most = std::chrono::ceil<std::chrono::milliseconds>(2 * turn).count() + 1;
        EXPECT_LE(presenter->GetWaitMs(60000), most);
    }
    EXPECT_TRUE(putOff) << "no paint was put off";
    view.RemoveFromSuperview();
}

// After a slow paint the next waits its turn while the pointer moves over the window (hovering over a slow
// graph would paint it back to back), but not after a press, a key or an exposure: a person waits to see those
// answered.
TEST_F(PresenterTest, PressesKeysAndExposuresEndThePaintPacingButMotionDoesNot)
{
    CSlowPaint slow;
    D::View view(D::Rect{0, 0, 300, 200}, &slow);
    editor.root.AddSubview(&view);
    ASSERT_EQ(0, display.Xdotool("search --name 'plughost editor' windowfocus --sync %1 mousemove --window %1 20 20"));
    // The exposure comes to a window beside the editor: an exposed window is painted at once whatever the pacing, so
    // only the pacing's end paints the editor with it. Found once, it shows till the end.
    SShown beside(D::Rect{520, 300, 120, 80}, D::kWindowKindDialog, 0xFF808080, "Beside");
    const Window besideWindow = ShowAndFind(beside, "Beside");
    ASSERT_NE(None, besideWindow);
    Turn();
    // Paced for two seconds after its end: input sent then (an xdotool started on a loaded machine) still finds the
    // pacing on.
    slow.length = std::chrono::milliseconds(1000);
    const auto input = [this](const char* words) {
        return [this, words] {
            EXPECT_EQ(0, display.Xdotool(std::string("search --name 'plughost editor' ") + words)) << words;
        };
    };
    // Sent as the server sends it once another window moved off; synchronised, so the server has queued it for the
    // presenter before the presenter's next round trip, which then brings it.
    const auto expose = [&] {
        XEvent notice = {};
        notice.xexpose.type = Expose;
        notice.xexpose.window = besideWindow;
        notice.xexpose.width = 120;
        notice.xexpose.height = 80;
        EXPECT_NE(0, XSendEvent(inspector, besideWindow, False, ExposureMask, &notice));
        XSync(inspector, False);
    };
    const struct
    {
        const char* what;
        std::function<void()> act;
        bool paced;
    } cases[] = {{"pointer motion", input("mousemove --window %1 60 40 mousemove --window %1 90 70"), true},
        {"a press", input("mousemove --window %1 20 20 click 1"), false}, {"a key", input("key a"), false},
        {"an exposure", expose, false}};
    for (const auto& c : cases) {
        bool decided = false;
        // Input that came too late to find the pacing on (the machine busy elsewhere) is tried again.
        for (int attempt = 0; attempt < 20 && !decided; ++attempt) {
            PaintSlowly(slow);
            const auto pacedUntil = slow.PacedUntil();
            const int paints = slow.paints;
            editor.window.Invalidate(D::Rect{0, 0, 300, 200});
            c.act();
            Turn();
            // Decided while the pacing was surely on: a paint begun before its end, or none by then.
            const bool painted = slow.paints != paints;
            decided = (painted ? slow.began : std::chrono::steady_clock::now()) < pacedUntil;
            if (decided) {
                EXPECT_EQ(c.paced, !painted) << c.what;
            }
        }
        EXPECT_TRUE(decided) << c.what << ": the input never came while the pacing was on";
    }
    view.RemoveFromSuperview();
}

// Work another thread brings the desktop (a value the host's thread set, a command queued for the skin's model)
// ends a turn's wait at once, as X input does; so does a stop's signal: the session ends then, not once the wait is
// over.
TEST_F(PresenterTest, WorkFromAnotherThreadOrAStopEndsTheWait)
{
    D::RunLoop* loop = D::RunLoop::Current();
    const pid_t self = pid_t(syscall(SYS_gettid));
    const pthread_t selfThread = pthread_self();
    // Noted as a session notes it, the flag watched as a session watches it.
    const CStopSignals stops;
    presenter->WatchStopFlag(CStopSignals::GetFlag());
    const struct
    {
        const char* what;
        std::function<void()> end;
    } cases[] = {{"the posted work", [loop] { loop->Post([] {}); }},
        // To the waiting thread, as the kernel gives a process's signal to its main thread when that one takes it.
        {"the stop", [selfThread] { pthread_kill(selfThread, SIGTERM); }}};
    for (const auto& c : cases) {
        std::mutex lock;
        std::condition_variable changed;
        bool ended = false;
        bool woken = false;
        bool waited = false;
        std::thread ender([&] {
            // Once the turn sleeps in its wait (ended all the same when it never does, so the turn ends).
            const auto guard = std::chrono::steady_clock::now() + kWaitGuard;
            while (!(waited = WaitsInSelect(self)) && std::chrono::steady_clock::now() < guard)
                std::this_thread::yield();
            c.end();
            std::unique_lock<std::mutex> hold(lock);
            woken = changed.wait_for(hold, std::chrono::seconds(20), [&] { return ended; });
            if (woken)
                return;
            // Ended by X input instead, so the test goes on.
            Display* other = display.Open("the test's second client");
            if (!other)
                return;
            XEvent note = {};
            note.xclient.type = ClientMessage;
            note.xclient.window = Find("plughost editor");
            note.xclient.message_type = XInternAtom(other, "PLUGHOST_TEST_NOTE", False);
            note.xclient.format = 32;
            XSendEvent(other, note.xclient.window, False, NoEventMask, &note);
            XCloseDisplay(other);
        });
        presenter->Turn(60000);
        {
            const std::lock_guard<std::mutex> hold(lock);
            ended = true;
        }
        changed.notify_all();
        ender.join();
        EXPECT_TRUE(waited) << c.what << ": waited " << kWaitGuard.count() << " s for the turn to wait in select";
        EXPECT_TRUE(woken) << "waited 20 s for " << c.what << " to end the turn's wait";
    }
    EXPECT_TRUE(CStopSignals::IsAsked());
}

TEST_F(PresenterTest, ALongPaintEndsAsSoonAsTheSessionIsToEnd)
{
    // The session shows the editor itself.
    presenter.reset();
    auto closeEditor = [this] { AskToClose(Find("plughost editor")); };
    auto loseDisplay = [this] {
        // Closed first: its connection would break too.
        XCloseDisplay(inspector);
        inspector = nullptr;
        display.Kill();
    };
    const struct
    {
        const char* what;
        std::function<void()> ending;
        bool displayKept;
    } cases[] = {{"a stop", [] { std::raise(SIGTERM); }, true}, {"the editor closed", closeEditor, true},
        {"the display lost", loseDisplay, false}};
    for (const auto& c : cases) {
        CLongPaint paint(c.ending);
        D::View slow(D::Rect{0, 0, 300, 200}, &paint);
        editor.root.AddSubview(&slow);
        {
            const CDisplayWait wait(display, std::string("the session, its display opened, ended by ") + c.what);
            EXPECT_EQ(c.displayKept, CX11EditorWindow().Run(HIDesktopWindowServer(), 40, 40)) << c.what;
        }
        EXPECT_TRUE(paint.noticed) << c.what;
        EXPECT_FALSE(D::RunLoop::Current()->IsStopPending()) << c.what;
        slow.RemoveFromSuperview();
    }
}

// The editor near the screen's bottom; dialogs the desktop puts over its bottom edge, past the screen's right and
// bottom edges, and past its top and left edges (as a dialog larger than the room above the editor's middle).
TEST_P(PresenterUnderWindowManager, ADialogShowsWithItsWholeFrameOnTheScreen)
{
    // Moved once the window manager has shown it where it likes.
    const Window editorWindow = ShownWindow("plughost editor");
    ASSERT_NE(None, editorWindow);
    const D::Point shownAt = RootPosition(editorWindow);
    XMoveWindow(inspector, editorWindow, 300, kSmallScreenHeight - 230);
    XSync(inspector, False);
    ASSERT_TRUE(TurnUntil("the editor moved", [&] {
        const D::Point at = RootPosition(editorWindow);
        return at.x != shownAt.x || at.y != shownAt.y;
    }));
    // Where the window manager put it in the end, the presenter having what the server did.
    TurnUntilQuiet("the moved editor at rest");
    const D::Point editorContent = RootPosition(editorWindow);
    ASSERT_TRUE(OnScreen(Frame(editorWindow)));
    // Where a frame ends up on one axis: where the desktop put it from the editor, or against the screen's start or
    // end.
    enum EAxis
    {
        kKept,
        kAtStart,
        kAtEnd
    };
    const struct
    {
        const char* what;
        D::Rect content; // on the desktop, where the editor's content lies at (40, 40)
        EAxis horizontal;
        EAxis vertical;
    } cases[] = {{"over the editor's bottom edge", D::Rect{90, 140, 200, 150}, kKept, kAtEnd},
        {"past the right and bottom edges", D::Rect{900, 200, 200, 150}, kAtEnd, kAtEnd},
        {"past the top and left edges", D::Rect{-400, -700, 200, 150}, kAtStart, kAtStart},
        {"inside the screen", D::Rect{0, -200, 200, 150}, kKept, kKept}};
    const auto expect = [](EAxis axis, int start, int end, int limit, int content, int wanted) {
        switch (axis) {
        case kAtStart: return start == 0;
        case kAtEnd: return end == limit;
        default: return content == wanted;
        }
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SShown dialog(c.content, D::kWindowKindDialog, 0xFF808080, "Global Settings");
        dialog.window.OrderFront();
        const Window window = ShownWindow("Global Settings");
        ASSERT_NE(None, window);
        // Where the window manager and the presenter put it in the end: on the screen, the desktop window following.
        const auto placed = [&] {
            const D::Rect frame = Frame(window);
            const D::Point content = RootPosition(window);
            return OnScreen(frame)
                && expect(c.horizontal, frame.x, frame.x + frame.width, kSmallScreenWidth, content.x,
                    editorContent.x + c.content.x - 40)
                && expect(c.vertical, frame.y, frame.y + frame.height, kSmallScreenHeight, content.y,
                    editorContent.y + c.content.y - 40)
                && dialog.window.GetContentRect().x == 40 + content.x - editorContent.x
                && dialog.window.GetContentRect().y == 40 + content.y - editorContent.y;
        };
        TurnUntil("the dialog placed", placed);
        const D::Rect frame = Frame(window);
        const D::Point content = RootPosition(window);
        EXPECT_TRUE(OnScreen(frame)) << frame.x << "," << frame.y << " " << frame.width << "x" << frame.height;
        // Moved no further than its frame needs.
        EXPECT_TRUE(expect(c.horizontal, frame.x, frame.x + frame.width, kSmallScreenWidth, content.x,
            editorContent.x + c.content.x - 40))
            << frame.x << " " << frame.width << ", content at " << content.x;
        EXPECT_TRUE(expect(c.vertical, frame.y, frame.y + frame.height, kSmallScreenHeight, content.y,
            editorContent.y + c.content.y - 40))
            << frame.y << " " << frame.height << ", content at " << content.y;
        // Input lands where it shows: the desktop window lies from the editor as the X window does.
        EXPECT_EQ(40 + content.x - editorContent.x, dialog.window.GetContentRect().x);
        EXPECT_EQ(40 + content.y - editorContent.y, dialog.window.GetContentRect().y);
        dialog.window.OrderOut();
        TurnUntil("the dialog gone", [&] { return !Showing("Global Settings"); });
    }
}

// A dialog offers no minimising of its own, but a window manager may minimise it all the same: it shows again while
// the editor shows (twm minimises the dialog alone, openbox the editor with it). With the editor minimised, the
// dialog stays hidden until the editor shows again.
TEST_P(PresenterUnderWindowManager, ADialogMinimisedOnItsOwnShowsAgainWhileTheEditorShows)
{
    const Window editorWindow = ShownWindow("plughost editor");
    ASSERT_NE(None, editorWindow);
    SShown dialog(D::Rect{500, 300, 200, 100}, D::kWindowKindDialog, 0xFF808080, "Settings");
    dialog.window.OrderFront();
    const Window dialogWindow = ShownWindow("Settings");
    ASSERT_NE(None, dialogWindow);
    ASSERT_TRUE(Minimise(dialogWindow));
    // Shown again with the editor, or minimised with it; then neither changes.
    TurnUntil("the dialog shown with the editor or minimised with it",
        [&] { return Shown(editorWindow) == Shown(dialogWindow); });
    TurnUntilQuiet("the dialog and the editor at rest");
    EXPECT_EQ(Shown(editorWindow), Shown(dialogWindow));
    Minimise(editorWindow);
    Minimise(dialogWindow);
    // The presenter has both minimised; the dialog stays so.
    Turn();
    TurnUntilQuiet("the minimised editor and dialog at rest");
    EXPECT_FALSE(Shown(dialogWindow));
    Restore(editorWindow);
    TurnUntil("the editor and the dialog shown again", [&] { return Shown(editorWindow) && Shown(dialogWindow); });
    EXPECT_TRUE(Shown(editorWindow));
    EXPECT_TRUE(Shown(dialogWindow));
}

// A window manager minimises a modal dialog with the editor it belongs to, and without a task bar nothing would
// bring them back while the run holds the editor: both show again at once.
TEST_P(PresenterUnderWindowManager, AModalDialogMinimisedWithTheEditorShowsAgainWithIt)
{
    ASSERT_NE(None, ShownWindow("plughost editor"));
    HIDesktopWindowServer().setModalPump(PumpTurns, this, ~0u);
    SShown run(D::Rect{500, 300, 200, 100}, D::kWindowKindDialog, 0xFF808080, "Settings");
    run.window.MakeKeyAndOrderFront();
    bool minimised = false, editorShown = false, dialogShown = false;
    // Ends once both show again after the minimising (or when the pump's guard passes).
    D::Desktop::Get().RunModal(run.window, [&] {
        if (!minimised) {
            if (Showing("Settings")) {
                Minimise(Find("Settings"));
                minimised = Minimise(Find("plughost editor"));
            }
            return false;
        }
        editorShown = Showing("plughost editor");
        dialogShown = Showing("Settings");
        return editorShown && dialogShown;
    });
    EXPECT_TRUE(minimised);
    EXPECT_TRUE(editorShown);
    EXPECT_TRUE(dialogShown);
}

// Without a modal run, a window with the keys (the fine-edit panel, a plain window of its own) holds the editor
// too: a window manager that minimises the panel minimises the editor with it, and both show again at once, the
// panel with the keys, as they do when the editor alone is minimised. A dialog without the keys goes with the
// editor and stays minimised.
TEST_P(PresenterUnderWindowManager, APanelWithTheKeysMinimisedWithTheEditorShowsAgainWithIt)
{
    const struct
    {
        const char* what;
        bool panelHasKeys;
        bool panelMinimised;
        bool shown;
    } cases[]
        = {{"the panel minimised with the editor", true, true, true}, {"the editor minimised alone", true, false, true},
            {"the editor with the keys minimised with the panel", false, true, false}};
    const Window editorWindow = ShownWindow("plughost editor");
    ASSERT_NE(None, editorWindow);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SShown panel(D::Rect{60, 160, 80, 24}, D::kWindowKindDocument, 0xFF808080, "Gain");
        if (c.panelHasKeys)
            panel.window.MakeKeyAndOrderFront();
        else
            panel.window.OrderFront();
        const Window panelWindow = ShownWindow("Gain");
        ASSERT_NE(None, panelWindow);
        if (c.panelMinimised)
            Minimise(panelWindow);
        ASSERT_TRUE(Minimise(editorWindow));
        if (c.shown) {
            TurnUntil("the editor and the panel shown again", [&] {
                return Shown(editorWindow) && Shown(panelWindow) && (!c.panelHasKeys || FocusedWindow() == panelWindow);
            });
        } else {
            // The presenter has both minimised; they stay so.
            Turn();
            TurnUntilQuiet("the minimised editor and panel at rest");
        }
        EXPECT_EQ(c.shown, Shown(editorWindow));
        EXPECT_EQ(c.shown, Shown(panelWindow));
        // Shown again, the panel has the server's keys again.
        if (c.panelHasKeys) {
            EXPECT_EQ(panelWindow, FocusedWindow());
        }
        Restore(editorWindow);
        editor.window.MakeKeyAndOrderFront();
        TurnUntil("the editor shown again", [&] { return Shown(editorWindow); });
    }
}

// A window manager may give the server's keys to another of the host's windows than the one with the desktop's keys
// (openbox focuses the editor it shows again, the panel with the keys shown all along): they go back to the panel.
// Given to another program's window, they stay there.
TEST_P(PresenterUnderWindowManager, TheKeysAWindowManagerGivesTheEditorGoBackToThePanelWithThem)
{
    const Window editorWindow = ShownWindow("plughost editor");
    ASSERT_NE(None, editorWindow);
    SShown panel(D::Rect{60, 160, 80, 24}, D::kWindowKindDocument, 0xFF808080, "Gain");
    panel.window.MakeKeyAndOrderFront();
    const Window panelWindow = ShownWindow("Gain");
    ASSERT_NE(None, panelWindow);
    ASSERT_TRUE(TurnUntil("the panel with the server's keys", [&] { return FocusedWindow() == panelWindow; }));
    // The presenter has every focus change up to here.
    TurnUntilQuiet("the keys at rest with the panel");
    XSetInputFocus(inspector, editorWindow, RevertToParent, CurrentTime);
    XSync(inspector, False);
    TurnUntil("the server's keys back with the panel", [&] { return FocusedWindow() == panelWindow; });
    EXPECT_EQ(panelWindow, FocusedWindow());
    const Window other = CreatePlacedWindow(inspector, 900, 700, 50, 50);
    XMapWindow(inspector, other);
    XSync(inspector, False);
    ASSERT_TRUE(TurnUntil("the other program's window shown", [&] { return Shown(other); }));
    XSetInputFocus(inspector, other, RevertToParent, CurrentTime);
    XSync(inspector, False);
    TurnUntilQuiet("the keys at rest after the other program took them");
    EXPECT_EQ(other, FocusedWindow());
    XDestroyWindow(inspector, other);
}

// The editor resized again and again (as a collection's count that sizes the skin changes) stays where the window
// manager shows it: its frame and its content on the screen do not move, whether the window manager puts a title bar
// above the content (twm, openbox) or none is there.
TEST_P(PresenterUnderWindowManager, TheEditorResizedManyTimesStaysWhereItIsOnTheScreen)
{
    const Window editorWindow = ShownWindow("plughost editor");
    ASSERT_NE(None, editorWindow);
    // The presenter has where the window manager framed it.
    TurnUntilQuiet("the framed editor at rest");
    const D::Rect frameAt = Frame(editorWindow);
    const D::Point contentAt = RootPosition(editorWindow);
    const auto size = [&] {
        XWindowAttributes attributes = {};
        XGetWindowAttributes(inspector, editorWindow, &attributes);
        return D::Point{attributes.width, attributes.height};
    };
    const auto kept = [&] {
        const D::Rect frame = Frame(editorWindow);
        const D::Point content = RootPosition(editorWindow);
        return std::abs(frame.x - frameAt.x) <= 2 && std::abs(frame.y - frameAt.y) <= 2
            && std::abs(content.x - contentAt.x) <= 2 && std::abs(content.y - contentAt.y) <= 2;
    };
    const auto where = [&] {
        const D::Rect frame = Frame(editorWindow);
        const D::Point content = RootPosition(editorWindow);
        return "frame at " + std::to_string(frame.x) + "," + std::to_string(frame.y) + " (was "
            + std::to_string(frameAt.x) + "," + std::to_string(frameAt.y) + "), content at " + std::to_string(content.x)
            + "," + std::to_string(content.y) + " (was " + std::to_string(contentAt.x) + ","
            + std::to_string(contentAt.y) + ")";
    };
    // Taller and shorter, wider and narrower, in turn.
    const int kRounds = 40;
    for (int round = 1; round <= kRounds; ++round) {
        const D::Point wanted{300 + 40 * (round % 2), 200 + 60 * (round % 3)};
        editor.window.SetFrame(D::Rect{40, 40, wanted.x, wanted.y});
        const std::string what = "round " + std::to_string(round) + ": the editor " + std::to_string(wanted.x) + "x"
            + std::to_string(wanted.y) + " where it was";
        if (!TurnUntil(what, [&] {
                const D::Point now = size();
                return now.x == wanted.x && now.y == wanted.y && kept();
            })) {
            ADD_FAILURE() << where();
            break;
        }
    }
    // Nothing moves it later.
    TurnUntilQuiet("the resized editor at rest");
    EXPECT_TRUE(kept()) << where();
}

INSTANTIATE_TEST_SUITE_P(Managers, PresenterUnderWindowManager, ::testing::Values("", "twm", "openbox"),
    [](const ::testing::TestParamInfo<const char*>& info) { return std::string(*info.param ? info.param : "none"); });

} // namespace PlugHost
