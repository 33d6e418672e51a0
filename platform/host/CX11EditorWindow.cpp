#include "platform/host/CX11EditorWindow.h"

#include "platform/desktop/Event.h"
#include "platform/host/CPlugHostError.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <chrono>
#include <csignal>
#include <memory>
#include <sys/select.h>
#include <vector>

namespace PlugHost {

namespace {

volatile std::sig_atomic_t g_stop = 0;

void AskToStop(int)
{
    g_stop = 1;
}

// Desktop modifier bits of an X event's state.
uint32_t Modifiers(unsigned state)
{
    namespace D = Platform::Desktop;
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

// The desktop's key code of an X key (0 for keys that only type a character).
int32_t KeyCodeOf(KeySym symbol)
{
    namespace D = Platform::Desktop;
    switch (symbol) {
    case XK_Return: return D::kKeyCodeReturn;
    case XK_Tab: return D::kKeyCodeTab;
    case XK_space: return D::kKeyCodeSpace;
    case XK_BackSpace: return D::kKeyCodeDelete;
    case XK_Escape: return D::kKeyCodeEscape;
    case XK_Left: return D::kKeyCodeLeft;
    case XK_Right: return D::kKeyCodeRight;
    case XK_Down: return D::kKeyCodeDown;
    case XK_Up: return D::kKeyCodeUp;
    default: return 0;
    }
}

struct SDisplayCloser
{
    void operator()(Display* display) const { XCloseDisplay(display); }
};

} // namespace

CX11EditorWindow::CX11EditorWindow(
    const SHIWindowServer& server, int32_t left, int32_t top, int32_t width, int32_t height)
    : fServer(server), fLeft(left), fTop(top), fWidth(width), fHeight(height)
{
}

void CX11EditorWindow::Forward(const void* any)
{
    const XEvent& event = *static_cast<const XEvent*>(any);
    switch (event.type) {
    case MotionNotify:
        fServer.setModifiers(Modifiers(event.xmotion.state));
        fServer.mouseMove(fLeft + event.xmotion.x, fTop + event.xmotion.y);
        break;
    case ButtonPress:
    case ButtonRelease: {
        const unsigned button = event.xbutton.button;
        fServer.setModifiers(Modifiers(event.xbutton.state));
        fServer.mouseMove(fLeft + event.xbutton.x, fTop + event.xbutton.y);
        if (button == Button4 || button == Button5) {
            if (event.type == ButtonPress)
                fServer.wheel(button == Button4 ? 1.0f : -1.0f);
            break;
        }
        const int32_t desktopButton = button == Button1 ? 0 : button == Button3 ? 1 : 2;
        if (event.type == ButtonPress)
            fServer.mouseDown(desktopButton);
        else
            fServer.mouseUp(desktopButton);
        break;
    }
    case KeyPress: {
        XKeyEvent key = event.xkey;
        char typed[8] = {};
        KeySym symbol = 0;
        const int count = XLookupString(&key, typed, sizeof typed - 1, &symbol, nullptr);
        const int32_t code = KeyCodeOf(symbol);
        const uint32_t character = count == 1 ? static_cast<unsigned char>(typed[0]) : 0;
        fServer.setModifiers(Modifiers(key.state));
        if (code != 0 || character != 0)
            fServer.key(code, character);
        break;
    }
    default: break;
    }
}

void CX11EditorWindow::Run()
{
    std::unique_ptr<Display, SDisplayCloser> display(XOpenDisplay(nullptr));
    if (!display)
        throw CPlugHostError("cannot open the X display (is DISPLAY set?)");
    Display* d = display.get();
    const int screen = DefaultScreen(d);
    const Window window = XCreateSimpleWindow(d, RootWindow(d, screen), 0, 0, unsigned(fWidth), unsigned(fHeight), 0,
        BlackPixel(d, screen), BlackPixel(d, screen));
    XSelectInput(d, window,
        ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | KeyPressMask | StructureNotifyMask);
    Atom closeAtom = XInternAtom(d, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(d, window, &closeAtom, 1);
    XMapWindow(d, window);
    // The name comes last: whoever finds the window by it finds it mapped and listening.
    XStoreName(d, window, "plughost editor");
    XSync(d, False);
    const GC gc = XCreateGC(d, window, 0, nullptr);

    struct sigaction action = {};
    action.sa_handler = AskToStop;
    struct sigaction oldTerm = {}, oldInt = {};
    sigaction(SIGTERM, &action, &oldTerm);
    sigaction(SIGINT, &action, &oldInt);
    g_stop = 0;

    std::vector<uint32_t> pixels(size_t(fWidth) * size_t(fHeight));
    auto last = std::chrono::steady_clock::now();
    bool open = true;
    while (open && !g_stop) {
        while (XPending(d) > 0) {
            XEvent event;
            XNextEvent(d, &event);
            if (event.type == ClientMessage && Atom(event.xclient.data.l[0]) == closeAtom)
                open = false;
            else if (event.type == DestroyNotify)
                open = false;
            Forward(&event);
        }
        // Virtual time follows the wall clock while the window is shown.
        const auto now = std::chrono::steady_clock::now();
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(now - last).count();
        fServer.advance(uint64_t(elapsed));
        last = now;
        int32_t width = 0, height = 0;
        fServer.copyPixels(fLeft + 1, fTop + 1, pixels.data(), pixels.size(), &width, &height);
        if (width * height > 0 && size_t(width) * size_t(height) <= pixels.size()) {
            // Premultiplied pixels over black: the colour words as they are.
            XImage* image = XCreateImage(d, DefaultVisual(d, screen), unsigned(DefaultDepth(d, screen)), ZPixmap, 0,
                reinterpret_cast<char*>(pixels.data()), unsigned(width), unsigned(height), 32, 0);
            if (image) {
                XPutImage(d, window, gc, image, 0, 0, 0, 0, unsigned(width), unsigned(height));
                image->data = nullptr; // the pixels stay ours
                XDestroyImage(image);
            }
        }
        XFlush(d);
        fd_set descriptors;
        FD_ZERO(&descriptors);
        FD_SET(ConnectionNumber(d), &descriptors);
        timeval wait = {0, 16000};
        select(ConnectionNumber(d) + 1, &descriptors, nullptr, nullptr, &wait);
    }
    // Input the server took before the end still reaches the editor.
    XSync(d, False);
    while (XPending(d) > 0) {
        XEvent event;
        XNextEvent(d, &event);
        Forward(&event);
    }
    fServer.advance(0);
    sigaction(SIGTERM, &oldTerm, nullptr);
    sigaction(SIGINT, &oldInt, nullptr);
    XFreeGC(d, gc);
    XDestroyWindow(d, window);
}

} // namespace PlugHost
