#include "platform/host/CX11MirrorWindow.h"

#include "platform/desktop/Window.h"
#include "platform/host/X11WindowName.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>

namespace PlugHost {

namespace {

namespace D = Platform::Desktop;

// Menus and tooltips by their kind; every other window than the editor is a dialog of the editor's (the modal
// windows of a plug-in are plain desktop windows too).
const char* WindowType(int32_t kind, bool editor)
{
    if (kind == D::kWindowKindMenu)
        return "_NET_WM_WINDOW_TYPE_POPUP_MENU";
    if (kind == D::kWindowKindTooltip)
        return "_NET_WM_WINDOW_TYPE_TOOLTIP";
    return editor ? "_NET_WM_WINDOW_TYPE_NORMAL" : "_NET_WM_WINDOW_TYPE_DIALOG";
}

} // namespace

CX11MirrorWindow::CX11MirrorWindow(Display* display, int32_t kind, ::Window owner, const std::string& name, bool modal,
    int32_t x, int32_t y, int32_t width, int32_t height)
    : m_display(display)
    , m_kind(kind)
    , m_editor(owner == None)
    , m_name(name)
    , m_x(x)
    , m_y(y)
    , m_width(std::max(1, width))
    , m_height(std::max(1, height))
{
    const int screen = DefaultScreen(display);
    XSetWindowAttributes attributes = {};
    attributes.background_pixel = BlackPixel(display, screen);
    attributes.override_redirect = IsDecorated() ? False : True;
    attributes.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | KeyPressMask
        | KeyReleaseMask | StructureNotifyMask | EnterWindowMask | LeaveWindowMask | FocusChangeMask
        | PropertyChangeMask;
    m_window = XCreateWindow(display, RootWindow(display, screen), x, y, unsigned(m_width), unsigned(m_height), 0,
        CopyFromParent, InputOutput, CopyFromParent, CWBackPixel | CWOverrideRedirect | CWEventMask, &attributes);
    const Atom type = XInternAtom(display, WindowType(kind, m_editor), False);
    XChangeProperty(display, m_window, XInternAtom(display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32, PropModeReplace,
        reinterpret_cast<const unsigned char*>(&type), 1);
    if (IsDecorated()) {
        Atom closeAtom = XInternAtom(display, "WM_DELETE_WINDOW", False);
        XSetWMProtocols(display, m_window, &closeAtom, 1);
        if (owner != None)
            XSetTransientForHint(display, m_window, owner);
        if (modal) {
            const Atom state = XInternAtom(display, "_NET_WM_STATE_MODAL", False);
            XChangeProperty(display, m_window, XInternAtom(display, "_NET_WM_STATE", False), XA_ATOM, 32,
                PropModeReplace, reinterpret_cast<const unsigned char*>(&state), 1);
        }
        SetHints();
        SetFunctions();
    }
    m_gc = XCreateGC(display, m_window, 0, nullptr);
    XMapRaised(display, m_window);
    // The name comes last: whoever finds the window by it finds it mapped and listening.
    SetX11WindowName(display, m_window, name);
}

CX11MirrorWindow::~CX11MirrorWindow()
{
    XFreeGC(m_display, m_gc);
    XDestroyWindow(m_display, m_window);
}

bool CX11MirrorWindow::IsDecorated(int32_t kind)
{
    return kind != D::kWindowKindMenu && kind != D::kWindowKindTooltip;
}

void CX11MirrorWindow::SetMapped(bool mapped)
{
    m_hidden = !mapped && m_mapped;
    m_mapped = mapped;
}

void CX11MirrorWindow::ShowAgain()
{
    m_hidden = false;
    XMapRaised(m_display, m_window);
}

void CX11MirrorWindow::Place(int32_t x, int32_t y, int32_t width, int32_t height)
{
    width = std::max(1, width);
    height = std::max(1, height);
    if (x == m_x && y == m_y && width == m_width && height == m_height)
        return;
    if (width != m_width || height != m_height)
        m_exposed = true;
    const bool moved = x != m_x || y != m_y;
    m_x = x;
    m_y = y;
    m_width = width;
    m_height = height;
    if (IsDecorated())
        SetHints();
    // A resize alone asks for no place: the place held is the content's, and a window manager that reads a
    // requested place as its frame's (twm, the editor's gravity) would move the window down by its title bar.
    if (moved)
        XMoveResizeWindow(m_display, m_window, x, y, unsigned(width), unsigned(height));
    else
        XResizeWindow(m_display, m_window, unsigned(width), unsigned(height));
}

void CX11MirrorWindow::SetHints()
{
    // Where the desktop put it, not where the window manager likes; the size its pixels have, so the window
    // manager can neither resize nor maximise it into black.
    XSizeHints hints = {};
    hints.flags = USPosition | PPosition | PMinSize | PMaxSize;
    // A dialog's content where it is placed (the host keeps its frame on the screen), not moved down by the
    // title bar a window manager puts at that place; the editor's frame goes where the window manager likes.
    if (!m_editor) {
        hints.flags |= PWinGravity;
        hints.win_gravity = StaticGravity;
    }
    hints.x = m_x;
    hints.y = m_y;
    hints.min_width = hints.max_width = m_width;
    hints.min_height = hints.max_height = m_height;
    XSetWMNormalHints(m_display, m_window, &hints);
}

void CX11MirrorWindow::SetFunctions()
{
    // What the window manager offers (the Motif hints most managers read): moving and closing for every window,
    // minimising only for the editor; dialogs go with the editor they belong to.
    const unsigned long kFunctions = 1, kDecorations = 2;
    const unsigned long kMove = 4, kMinimize = 8, kClose = 32;
    const unsigned long kBorder = 2, kTitle = 8, kMenu = 16, kMinimizeButton = 32;
    const unsigned long hints[5] = {kFunctions | kDecorations, kMove | kClose | (m_editor ? kMinimize : 0ul),
        kBorder | kTitle | kMenu | (m_editor ? kMinimizeButton : 0ul), 0, 0};
    const Atom motif = XInternAtom(m_display, "_MOTIF_WM_HINTS", False);
    XChangeProperty(
        m_display, m_window, motif, motif, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(hints), 5);
}

void CX11MirrorWindow::SetPlace(int32_t x, int32_t y)
{
    m_x = x;
    m_y = y;
}

void CX11MirrorWindow::KeepSize(int32_t width, int32_t height)
{
    if (width != m_width || height != m_height)
        XResizeWindow(m_display, m_window, unsigned(m_width), unsigned(m_height));
}

bool CX11MirrorWindow::MeasureFrame()
{
    SX11FrameExtents frame;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom extents = XInternAtom(m_display, "_NET_FRAME_EXTENTS", False);
    const bool stated = XGetWindowProperty(m_display, m_window, extents, 0, 4, False, XA_CARDINAL, &type, &format,
                            &count, &after, &data)
            == Success
        && data && format == 32 && count == 4;
    if (stated) {
        const long* sides = reinterpret_cast<const long*>(data);
        frame = SX11FrameExtents{int32_t(sides[0]), int32_t(sides[1]), int32_t(sides[2]), int32_t(sides[3])};
    }
    if (data)
        XFree(data);
    const ::Window root = DefaultRootWindow(m_display);
    // The window manager's frame: the window's ancestor that is a child of the root.
    ::Window top = m_window;
    for (::Window at = m_window;;) {
        ::Window rootOf = None, parent = None, *children = nullptr;
        unsigned childCount = 0;
        if (!XQueryTree(m_display, at, &rootOf, &parent, &children, &childCount))
            return false;
        if (children)
            XFree(children);
        if (parent == None || parent == root)
            break;
        top = at = parent;
    }
    XWindowAttributes outer = {};
    int x = 0, y = 0;
    ::Window child = None;
    if (!stated && top != m_window && XGetWindowAttributes(m_display, top, &outer)
        && XTranslateCoordinates(m_display, m_window, root, 0, 0, &x, &y, &child)) {
        const int32_t border = outer.border_width;
        frame.left = x - outer.x;
        frame.top = y - outer.y;
        frame.right = outer.x + outer.width + 2 * border - (x + m_width);
        frame.bottom = outer.y + outer.height + 2 * border - (y + m_height);
    }
    frame.left = std::max(0, frame.left);
    frame.right = std::max(0, frame.right);
    frame.top = std::max(0, frame.top);
    frame.bottom = std::max(0, frame.bottom);
    m_framed = m_framed || stated || top != m_window;
    if (frame == m_frame)
        return false;
    m_frame = frame;
    return true;
}

void CX11MirrorWindow::SetName(const std::string& name)
{
    if (name == m_name)
        return;
    m_name = name;
    SetX11WindowName(m_display, m_window, name);
}

void CX11MirrorWindow::SetCursor(Cursor cursor)
{
    XDefineCursor(m_display, m_window, cursor);
}

void CX11MirrorWindow::Paint(uint32_t* pixels, int32_t x, int32_t y, int32_t width, int32_t height)
{
    if (width <= 0 || height <= 0)
        return;
    m_exposed = false;
    const int screen = DefaultScreen(m_display);
    // Premultiplied pixels over black: the colour words as they are.
    XImage* image = XCreateImage(m_display, DefaultVisual(m_display, screen), unsigned(DefaultDepth(m_display, screen)),
        ZPixmap, 0, reinterpret_cast<char*>(pixels), unsigned(width), unsigned(height), 32, 0);
    if (!image)
        return;
    XPutImage(m_display, m_window, m_gc, image, 0, 0, x, y, unsigned(width), unsigned(height));
    image->data = nullptr; // the pixels stay the caller's
    XDestroyImage(image);
}

} // namespace PlugHost
