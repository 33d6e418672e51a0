// The X11 presenter under window managers that frame its windows (twm, which states no frame extents; openbox,
// which does) and under none, on a 1024 x 768 screen with the editor near its bottom: a dialog the desktop puts past
// the screen's edges shows with its whole frame (title bar and borders) on the screen, and lies on the desktop where
// it shows.
#include "XvfbDisplay.h"

#include "platform/carbonwindows/CarbonWindows.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/View.h"
#include "platform/desktop/Window.h"
#include "platform/host/CX11Presenter.h"
#include "testsupport/desktop/CPatternDelegate.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

// Last: Xlib's macros (None, Status) would otherwise rename what the headers above declare.
#include <X11/Xlib.h>

namespace PlugHost {
namespace {

namespace D = Platform::Desktop;

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

// A rectangle on the X screen.
struct SArea
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool OnScreen() const { return x >= 0 && y >= 0 && x + width <= kScreenWidth && y + height <= kScreenHeight; }
};

std::ostream& operator<<(std::ostream& out, const SArea& a)
{
    return out << a.width << "x" << a.height << "+" << a.x << "+" << a.y;
}

// A desktop window with a painted view.
struct SShown
{
    SShown(D::Rect content, D::WindowKind kind, const char* title) : root(D::Rect(), &pattern), window(content, true)
    {
        window.SetKind(kind);
        window.SetTitle(title);
        window.SetContentView(&root);
    }
    CPatternDelegate pattern;
    D::View root;
    D::Window window;
};

class WindowManagerPlacement : public ::testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        if (!DisplayToolsPresent(display))
            GTEST_SKIP() << "Xvfb and xdotool are not installed";
        const std::string manager = GetParam();
        if (!manager.empty()) {
            if (!WindowManagerPresent(manager))
                GTEST_SKIP() << manager << " is not installed";
            windowManager.emplace(display, manager);
        }
        if (const char* kept = std::getenv("DISPLAY"))
            keptDisplay = kept;
        setenv("DISPLAY", display.GetName().c_str(), 1);
        D::Desktop::Get().Reset();
        editor.window.MakeKeyAndOrderFront();
        presenter = std::make_unique<CX11Presenter>(HIDesktopWindowServer(), 40, 40);
        inspector = XOpenDisplay(display.GetName().c_str());
        ASSERT_NE(nullptr, inspector);
        Turns();
    }
    void TearDown() override
    {
        presenter.reset();
        if (inspector)
            XCloseDisplay(inspector);
        if (keptDisplay)
            setenv("DISPLAY", keptDisplay->c_str(), 1);
        else
            unsetenv("DISPLAY");
    }
    // Turns of the presenter, each ending with a round trip, while the window manager answers what they asked.
    void Turns()
    {
        for (int i = 0; i < 30; ++i) {
            presenter->Turn(10);
            presenter->Drain();
        }
    }
    // The top-level X window of that name, or None.
    Window Find(const std::string& name)
    {
        Window root = DefaultRootWindow(inspector), parent = None, *children = nullptr;
        unsigned count = 0;
        Window found = None;
        XQueryTree(inspector, root, &root, &parent, &children, &count);
        for (unsigned i = 0; i < count && !found; ++i)
            found = FindIn(children[i], name);
        if (children)
            XFree(children);
        return found;
    }
    // The window of that name among a window and its descendants (a window manager's frame holds the client).
    Window FindIn(Window window, const std::string& name)
    {
        char* text = nullptr;
        if (XFetchName(inspector, window, &text) && text) {
            const bool same = name == text;
            XFree(text);
            if (same)
                return window;
        }
        Window root = None, parent = None, *children = nullptr;
        unsigned count = 0;
        Window found = None;
        XQueryTree(inspector, window, &root, &parent, &children, &count);
        for (unsigned i = 0; i < count && !found; ++i)
            found = FindIn(children[i], name);
        if (children)
            XFree(children);
        return found;
    }
    // Where a window's content lies on the screen.
    SArea Content(Window window)
    {
        XWindowAttributes attributes = {};
        XGetWindowAttributes(inspector, window, &attributes);
        int x = 0, y = 0;
        Window child = None;
        XTranslateCoordinates(inspector, window, DefaultRootWindow(inspector), 0, 0, &x, &y, &child);
        return SArea{x, y, attributes.width, attributes.height};
    }
    // What shows of a window on the screen: its window manager's frame (the ancestor that is a child of the root,
    // borders included), or the window itself.
    SArea Frame(Window window)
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
        return SArea{attributes.x, attributes.y, attributes.width + 2 * border, attributes.height + 2 * border};
    }

    CXvfbDisplay display{kScreenWidth, kScreenHeight};
    std::optional<CWindowManager> windowManager;
    SShown editor{D::Rect{40, 40, 300, 200}, D::kWindowKindDocument, ""};
    std::unique_ptr<CX11Presenter> presenter;
    Display* inspector = nullptr;
    std::optional<std::string> keptDisplay;
};

} // namespace

// The editor near the screen's bottom; dialogs the desktop puts over its bottom edge, past the screen's right and
// bottom edges, and past its top and left edges (as a dialog larger than the room above the editor's middle).
TEST_P(WindowManagerPlacement, ADialogShowsWithItsWholeFrameOnTheScreen)
{
    const Window editorWindow = Find("plughost editor");
    ASSERT_NE(None, editorWindow);
    XMoveWindow(inspector, editorWindow, 300, kScreenHeight - 230);
    XSync(inspector, False);
    Turns();
    const SArea editorContent = Content(editorWindow);
    ASSERT_TRUE(Frame(editorWindow).OnScreen()) << Frame(editorWindow);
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
        SShown dialog(c.content, D::kWindowKindDialog, "Global Settings");
        dialog.window.OrderFront();
        Turns();
        const Window window = Find("Global Settings");
        ASSERT_NE(None, window);
        const SArea frame = Frame(window);
        const SArea content = Content(window);
        EXPECT_TRUE(frame.OnScreen()) << frame;
        // Moved no further than its frame needs.
        EXPECT_TRUE(expect(
            c.horizontal, frame.x, frame.x + frame.width, kScreenWidth, content.x, editorContent.x + c.content.x - 40))
            << frame << ", content " << content;
        EXPECT_TRUE(expect(
            c.vertical, frame.y, frame.y + frame.height, kScreenHeight, content.y, editorContent.y + c.content.y - 40))
            << frame << ", content " << content;
        // Input lands where it shows: the desktop window lies from the editor as the X window does.
        EXPECT_EQ(40 + content.x - editorContent.x, dialog.window.GetContentRect().x);
        EXPECT_EQ(40 + content.y - editorContent.y, dialog.window.GetContentRect().y);
        dialog.window.OrderOut();
        Turns();
    }
}

INSTANTIATE_TEST_SUITE_P(Managers, WindowManagerPlacement, ::testing::Values("", "twm", "openbox"),
    [](const ::testing::TestParamInfo<const char*>& info) { return std::string(*info.param ? info.param : "none"); });

} // namespace PlugHost
