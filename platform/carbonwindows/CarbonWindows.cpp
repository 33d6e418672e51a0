/*
 * Keeps a front-first list of Carbon windows, ties them to kit windows on the offscreen desktop,
 * and hands a host a table of functions to drive that desktop. The first request for the kit
 * window of an unbound Carbon window makes one if a host listener is exported, then passes that
 * listener the table. Host calls come back through the table's exception guards and go on to the
 * desktop, the run loop or the kit. The list and the bindings share one mutex, while desktop calls
 * take no lock here. Code that may call back, such as closing a window or notifying the host, runs
 * after that mutex is released, because it is not recursive.
 */
#include "platform/carbonwindows/CarbonWindows.h"

#include "platform/desktop/Desktop.h"
#include "platform/desktop/IModalPump.h"
#include "platform/desktop/ManualClock.h"
#include "platform/desktop/RunLoop.h"
#include "platform/desktop/View.h"
#include "platform/desktop/Window.h"
#include "platform/kit/Kit.h"

#include <algorithm>
#include <dlfcn.h>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

using Platform::Kit::Selector;
using Platform::ObjC::id;
using Platform::ObjC::objc_msgSend;
namespace D = Platform::Desktop;

// One Carbon window of the list.
struct SCarbonWindow
{
    WindowRef ref;
    WindowClass windowClass;
    bool visible;
    bool active;
    bool titled;
    std::string title;
};

struct SBindings
{
    std::mutex lock;
    std::vector<SCarbonWindow> list; // front first
    // Holds both the windows a host bound itself and those made here. Only the latter also appear
    // in made, which is how CloseWindow tells them apart.
    std::map<WindowRef, id> windows;
    std::map<WindowRef, id> made; // kit windows made here for a host's Carbon windows
    std::unique_ptr<D::ManualClock> clock; // the host's virtual time, once a host drives the desktop
};

SBindings& Bindings()
{
    // Built on first use, so it is ready even for a call made during another file's static
    // initialisation.
    static SBindings bindings;
    return bindings;
}

void MouseMove(int32_t x, int32_t y)
{
    D::Desktop::Get().MouseMove(D::Point{x, y});
}

void MouseDown(int32_t button)
{
    D::Desktop::Get().MouseDown(button);
}

void MouseUp(int32_t button)
{
    D::Desktop::Get().MouseUp(button);
}

void Wheel(float lines)
{
    D::Desktop::Get().Wheel(lines);
}

void SetModifiers(uint32_t flags)
{
    D::Desktop::Get().SetModifiers(flags);
}

void Key(int32_t keyCode, uint32_t character)
{
    D::Desktop::Get().PressKey(keyCode, char16_t(character));
}

void KeyDown(int32_t keyCode, uint32_t character)
{
    D::Desktop::Get().KeyDown(keyCode, char16_t(character));
}

void KeyUp(int32_t keyCode, uint32_t character)
{
    D::Desktop::Get().KeyUp(keyCode, char16_t(character));
}

void PushMenuAnswer(const int32_t* path, int32_t count)
{
    // A zero or negative count gives an empty path, so the end of the range never falls before its
    // start.
    Platform::Kit::PushMenuAnswer(std::vector<int>(path, path + (count > 0 ? count : 0)));
}

void PushPanelAnswer(const char* path)
{
    if (path)
        Platform::Kit::PushPanelAnswer(path);
    else
        Platform::Kit::PushPanelCancel();
}

void SetAlertAnswer(int32_t button)
{
    D::Desktop::Get().SetAlertAnswer(button);
}

void Advance(uint64_t ms)
{
    D::RunLoop::Current()->AdvanceAndRun(ms);
}

int64_t MsToNextWork()
{
    return D::RunLoop::Current()->GetMsToNextWork();
}

int WakeDescriptor()
{
    // Not the guard's 0: that is the standard input.
    try {
        return D::RunLoop::Current()->GetWakeDescriptor();
    } catch (...) {
        return -1;
    }
}

bool SaveSnapshot(int32_t x, int32_t y, const char* path)
{
    // Pending work may move, open or close windows, so it runs before the lookup by point; a
    // pointer found earlier could be stale.
    D::RunLoop::Current()->RunPending();
    D::Window* window = D::Desktop::Get().WindowAt(D::Point{x, y});
    if (!window || !path)
        return false;
    // What is dirty only: the backing holds the rest as painted (a whole repaint of the largest window takes seconds).
    window->Display();
    return window->SaveToPNG(path);
}

// Hands out the window's backing size and, when it fits the capacity, its pixels (the caller has redrawn it).
void CopyBacking(const D::Window& window, uint32_t* out, size_t capacity, int32_t* width, int32_t* height)
{
    // The size is written even when the pixels are not copied, so a caller can pass a null out,
    // read the size, allocate and call again.
    const D::Size size = window.GetBackingSize();
    const std::vector<uint32_t>& backing = window.GetBacking();
    *width = size.width;
    *height = size.height;
    // Capacity counts pixels, not bytes: a 200 x 100 backing needs 20000. There is no partial
    // copy; with less room, out stays untouched.
    if (out && backing.size() <= capacity)
        std::copy(backing.begin(), backing.end(), out);
}

void CopyPixels(int32_t x, int32_t y, uint32_t* out, size_t capacity, int32_t* width, int32_t* height)
{
    D::RunLoop::Current()->RunPending();
    // With no window at the point, the size set to 0 x 0 just below is the host's only sign of it,
    // as nothing is returned.
    D::Window* window = D::Desktop::Get().WindowAt(D::Point{x, y});
    *width = 0;
    *height = 0;
    if (!window)
        return;
    window->Display();
    CopyBacking(*window, out, capacity, width, height);
}

void CloseWindow(WindowRef window)
{
    id made = nullptr;
    {
        SBindings& bindings = Bindings();
        std::lock_guard<std::mutex> guard(bindings.lock);
        // Only windows made here are closed. One the host bound through HIBindCarbonWindow is not
        // in this map, so the call leaves it and its binding alone.
        const auto it = bindings.made.find(window);
        if (it == bindings.made.end())
            return;
        made = it->second;
        // Both entries go before the close, so a lookup made while the kit window is closing
        // cannot find it, and a second call returns early.
        bindings.made.erase(it);
        bindings.windows.erase(window);
    }
    // Released when closed: the reference the bindings held.
    objc_msgSend(made, Selector("close"));
    // Work queued by the close runs now, before control returns to the host.
    D::RunLoop::Current()->RunPending();
}

// Hosts name windows by serial rather than by pointer, so a request about a window already gone
// finds null here instead of following a stale pointer.
D::Window* WindowOfSerial(uint64_t serial)
{
    for (D::Window* window : D::Desktop::Get().GetWindows())
        if (window->GetSerial() == serial)
            return window;
    return nullptr;
}

int32_t ListWindows(SHIWindowInfo* out, int32_t capacity)
{
    const D::Desktop& desktop = D::Desktop::Get();
    int32_t count = 0;
    for (D::Window* window : desktop.GetWindows()) {
        if (!window->IsVisible())
            continue;
        // Windows past the capacity are counted but not written. With 5 visible and a capacity of
        // 3, three records are filled and 5 is returned; a null out just counts.
        if (out && count < capacity) {
            const D::Rect content = window->GetContentRect();
            const D::Window* parent = window->GetParentWindow();
            out[count] = SHIWindowInfo{window->GetSerial(), parent ? parent->GetSerial() : 0, window->GetKind(),
                window->GetLevel(), content.x, content.y, content.width, content.height, window->IsKey(),
                window == desktop.GetModalWindow(), window->GetTitle().c_str()};
        }
        ++count;
    }
    return count;
}

// Unlike CopyPixels, this runs no pending work. With an unknown serial the outputs are left as
// they were.
bool CopyWindow(uint64_t serial, uint32_t* out, size_t capacity, int32_t* width, int32_t* height, int32_t painted[4])
{
    D::Window* window = WindowOfSerial(serial);
    if (!window)
        return false;
    window->Display();
    // Taken after the redraw, so the area includes what Display just painted. It is taken even
    // when the pixels do not fit, so a host can pass a null out and fetch just that area with
    // CopyWindowArea, as the benchmark does.
    const D::Rect area = window->TakePaintedRect();
    painted[0] = area.x;
    painted[1] = area.y;
    painted[2] = area.width;
    painted[3] = area.height;
    CopyBacking(*window, out, capacity, width, height);
    return true;
}

bool CopyWindowArea(uint64_t serial, const int32_t area[4], uint32_t* out, size_t capacity)
{
    const D::Window* window = WindowOfSerial(serial);
    if (!window || !area || !out)
        return false;
    const D::Size size = window->GetBackingSize();
    const D::Rect wanted{area[0], area[1], area[2], area[3]};
    // An area that sticks out is refused, not clipped. In a 200 x 100 backing, {190, 0, 20, 10}
    // intersects to a width of 10, which differs from the wanted 20, so the answer is false. The
    // product is taken in size_t so that large sides do not overflow 32 bits.
    const D::Rect inside = wanted.Intersect(D::Rect{0, 0, size.width, size.height});
    if (wanted.IsEmpty() || inside.x != wanted.x || inside.y != wanted.y || inside.width != wanted.width
        || inside.height != wanted.height || size_t(wanted.width) * size_t(wanted.height) > capacity)
        return false;
    const uint32_t* backing = window->GetBacking().data();
    for (int32_t row = 0; row < wanted.height; ++row) {
        // Source rows are a full backing width apart, while rows in out are packed. With a backing
        // 200 wide and an area at (10, 5) 20 wide, row 2 starts at 7 * 200 + 10 = 1410 and lands
        // at out + 40.
        const uint32_t* from = backing + size_t(wanted.y + row) * size_t(size.width) + size_t(wanted.x);
        std::copy(from, from + wanted.width, out + size_t(row) * size_t(wanted.width));
    }
    return true;
}

void MoveWindow(uint64_t serial, int32_t x, int32_t y)
{
    D::Window* window = WindowOfSerial(serial);
    if (!window)
        return;
    // The host gives the content's corner but SetFrame wants the whole frame, so the frame shifts
    // by the content's difference and any border keeps its size. With the frame at y 100, content
    // at y 122 and a request for y 322, the frame moves by 200 to y 300.
    const D::Rect frame = window->GetFrame();
    const D::Rect content = window->GetContentRect();
    window->SetFrame(frame.Offset(x - content.x, y - content.y));
}

void CloseDesktopWindow(uint64_t serial)
{
    D::Window* window = WindowOfSerial(serial);
    if (!window)
        return;
    // Through the kit window when there is one, so its owner hears of it as of a click on its close box.
    if (const id shown = Platform::Kit::WindowOfDesktopWindow(window))
        objc_msgSend(shown, Selector("close"));
    else
        window->Close();
}

int32_t CurrentCursor()
{
    return NativeCursorGetKind(D::Desktop::Get().GetCurrentCursor());
}

// Modal runs of this image wait in the host's loop.
class CHostModalPump : public D::IModalPump
{
public:
    SHIModalPumpProc proc = nullptr;
    void* context = nullptr;
    // One bit per window kind; Serves tests it.
    uint32_t kinds = 0;

    // Bridges a C++ predicate to a plain C callback. The lambda captures nothing, so it converts
    // to a function pointer, and the predicate's address travels as the state. The const_cast only
    // gets it through void*; the lambda casts back to const. The state belongs to the caller of
    // Pump, so the host must not use it after proc returns.
    void Pump(const std::function<bool()>& ended) override
    {
        proc(
            context, [](void* state) { return (*static_cast<const std::function<bool()>*>(state))(); },
            const_cast<std::function<bool()>*>(&ended));
    }

    bool Serves(const D::Window& window) const override
    {
        // The range check comes first because shifting a 32-bit value by a negative amount or by
        // 32 or more is undefined. Kind 3 is served by kinds 0x8 but not by 0x6.
        return window.GetKind() >= 0 && window.GetKind() < 32 && (kinds & (1u << window.GetKind()));
    }
};

void SetModalPump(SHIModalPumpProc pump, void* context, uint32_t kinds)
{
    // Static so that the address given to the desktop outlives this call. Later calls overwrite
    // the same object, and a null pump withdraws it.
    static CHostModalPump hostPump;
    hostPump.proc = pump;
    hostPump.context = context;
    hostPump.kinds = kinds;
    D::Desktop::Get().SetModalPump(pump ? &hostPump : nullptr);
}

void SetStopCheck(bool (*pending)(void* context), void* context)
{
    D::RunLoop::Current()->SetStopCheck(pending, context);
}

void SetHostTitleBars(bool host)
{
    D::Desktop::Get().SetHostTitleBars(host);
}

void SetVisibleArea(int32_t x, int32_t y, int32_t width, int32_t height)
{
    D::Desktop::Get().SetVisibleArea(D::Rect{x, y, width, height});
}

// Selects the item of that label of a tab view among the views; false when none has one.
bool PickTabIn(const std::vector<D::View*>& views, const std::string& label)
{
    const Platform::ObjC::Class tabViewClass = Platform::Kit::KitClass("NSTabView");
    for (D::View* view : views) {
        // Each view is tested before its subviews, so the search goes depth first and the first
        // matching label wins.
        const id tabs = Platform::Kit::ViewOfDesktopView(view);
        if (objc_msgSend<Platform::ObjC::BOOL>(tabs, Selector("isKindOfClass:"), tabViewClass)) {
            const int count = objc_msgSend<int>(tabs, Selector("numberOfTabViewItems"));
            for (int i = 0; i < count; ++i) {
                const id item = objc_msgSend<id>(tabs, Selector("tabViewItemAtIndex:"), i);
                const id text = objc_msgSend<id>(item, Selector("label"));
                const char* utf8 = text ? objc_msgSend<const char*>(text, Selector("UTF8String")) : nullptr;
                if (utf8 && label == utf8) {
                    objc_msgSend(tabs, Selector("selectTabViewItem:"), item);
                    return true;
                }
            }
        }
        // Also reached for a tab view without a matching label, since another tab view may be
        // nested inside it.
        if (PickTabIn(view->GetSubviews(), label))
            return true;
    }
    return false;
}

bool PickTab(const char* label)
{
    const D::Desktop& desktop = D::Desktop::Get();
    D::Window* window = desktop.GetModalWindow() ? desktop.GetModalWindow() : desktop.GetKeyWindow();
    // The desktop lists windows back to front, so walking in reverse meets the front one first.
    // The loop is skipped when a modal or key window was found and stops at the first visible
    // window.
    for (auto it = desktop.GetWindows().rbegin(); !window && it != desktop.GetWindows().rend(); ++it)
        if ((*it)->IsVisible())
            window = *it;
    if (!label || !window || !window->GetContentView())
        return false;
    return PickTabIn({window->GetContentView()}, label);
}

// The window's entry in the list, or null (the caller holds the lock).
SCarbonWindow* Find(SBindings& bindings, WindowRef window)
{
    // The result points into the vector, so it goes stale once an entry is inserted or erased; use
    // it only under the same lock. A null window finds nothing.
    for (SCarbonWindow& entry : bindings.list)
        if (window && entry.ref == window)
            return &entry;
    return nullptr;
}

// The host calls these from its own image: whatever the plug-in's code
// throws under them stays in the plug-in (the call answers its type's zero).
template <auto Function>
struct TGuarded;
// Deduces the result and argument types from the function itself, so Call has exactly the
// signature its field in the record expects.
template <class TResult, class... TArgs, TResult (*Function)(TArgs...)>
struct TGuarded<Function>
{
    static TResult Call(TArgs... args)
    {
        try {
            return Function(args...);
        } catch (...) {
            // Gives false, 0 or, for void functions, nothing. A throwing ListWindows thus reports
            // 0 windows.
            return TResult();
        }
    }
};

// Filled by position, so the order must match the fields of SHIWindowServer. Several neighbours
// share a signature, such as mouseDown and mouseUp, and swapping them would still compile.
// WakeDescriptor goes in bare because it catches for itself and needs -1, not zero.
const SHIWindowServer kServer = {TGuarded<MouseMove>::Call, TGuarded<MouseDown>::Call, TGuarded<MouseUp>::Call,
    TGuarded<Wheel>::Call, TGuarded<SetModifiers>::Call, TGuarded<Key>::Call, TGuarded<KeyDown>::Call,
    TGuarded<KeyUp>::Call, TGuarded<PushMenuAnswer>::Call, TGuarded<PushPanelAnswer>::Call,
    TGuarded<SetAlertAnswer>::Call, TGuarded<Advance>::Call, TGuarded<SaveSnapshot>::Call, TGuarded<CopyPixels>::Call,
    TGuarded<CloseWindow>::Call, TGuarded<ListWindows>::Call, TGuarded<CopyWindow>::Call, TGuarded<MoveWindow>::Call,
    TGuarded<CloseDesktopWindow>::Call, TGuarded<CurrentCursor>::Call, TGuarded<SetModalPump>::Call,
    TGuarded<PickTab>::Call, TGuarded<SetVisibleArea>::Call, TGuarded<CopyWindowArea>::Call,
    TGuarded<SetStopCheck>::Call, TGuarded<SetHostTitleBars>::Call, TGuarded<MsToNextWork>::Call, WakeDescriptor};

// A borderless kit window where the port lies on the screen, shown.
id MakeWindowForPort(WindowRef window)
{
    Platform::Kit::NSApplicationLoad();
    const int32_t width = window->bounds.right - window->bounds.left;
    const int32_t height = window->bounds.bottom - window->bounds.top;
    const int32_t screenHeight = D::Desktop::Get().GetScreenSize().height;
    // The port's offset counts down from the top of the screen, the kit's y up from the bottom to
    // the window's lower edge. On a screen 1000 high, a port 300 high at v 100 gets y = 1000 - 100
    // - 300 = 600.
    const Platform::Kit::NSRect frame = Platform::Kit::NSMakeRect(float(window->globalOffset.h),
        float(screenHeight - window->globalOffset.v - height), float(width), float(height));
    // Style 0 is borderless, backing 2 is buffered, and the last argument defers the window
    // device. The reference from alloc passes to the bindings.
    id made = objc_msgSend<id>(
        Platform::ObjC::objc_msgSendClass<id>(Platform::Kit::KitClass("NSWindow"), Selector("alloc")),
        Selector("initWithContentRect:styleMask:backing:defer:"), frame, 0u, 2u, static_cast<Platform::ObjC::BOOL>(1));
    if (made)
        objc_msgSend(made, Selector("orderFront:"), static_cast<id>(nullptr));
    return made;
}

} // namespace

const SHIWindowServer& HIDesktopWindowServer()
{
    return kServer;
}

// The kit window is stored without a retain, so whoever binds it must keep it alive until
// unbinding.
void HIBindCarbonWindow(WindowRef window, id cocoaWindow)
{
    SBindings& bindings = Bindings();
    std::lock_guard<std::mutex> guard(bindings.lock);
    if (cocoaWindow)
        bindings.windows[window] = cocoaWindow;
    else
        bindings.windows.erase(window);
}

HIHostStopPendingProc HIHostStopCheck()
{
    // Looked up once and kept, even when null, so a host must export the symbol before the first
    // call. Initialisation of a local static is thread-safe.
    static const auto pending
        = reinterpret_cast<HIHostStopPendingProc>(dlsym(RTLD_DEFAULT, HI_HOST_STOP_PENDING_SYMBOL));
    return pending;
}

HIHostStopPhaseProc HIHostStopPhase()
{
    // Cached in the same way as the stop check, a null result included.
    static const auto phase = reinterpret_cast<HIHostStopPhaseProc>(dlsym(RTLD_DEFAULT, HI_HOST_STOP_PHASE_SYMBOL));
    return phase;
}

id HICocoaWindowFromCarbonWindow(WindowRef window)
{
    if (!window)
        return nullptr;
    id found = nullptr;
    // Stays null when a binding already exists, so the listener is not told again about a window
    // it already knows.
    HIHostWindowServerProc host = nullptr;
    {
        SBindings& bindings = Bindings();
        std::lock_guard<std::mutex> guard(bindings.lock);
        const auto it = bindings.windows.find(window);
        if (it != bindings.windows.end()) {
            found = it->second;
        } else {
            host = reinterpret_cast<HIHostWindowServerProc>(dlsym(RTLD_DEFAULT, HI_HOST_WINDOW_SERVER_SYMBOL));
            if (host) {
                // The clock goes in before the first kit window is made. One that is already
                // installed is kept, and the bindings own the one made here so that it outlives
                // this call.
                if (!D::ManualClock::IsInstalled())
                    bindings.clock = std::make_unique<D::ManualClock>();
                found = MakeWindowForPort(window);
                if (found) {
                    bindings.windows[window] = found;
                    bindings.made[window] = found;
                }
            }
        }
    }
    if (!found)
        return nullptr;
    // Called without the lock because the host may use the table at once, and CloseWindow takes
    // the same lock. The table is static, so the host may keep the pointer.
    if (host)
        host(window, &kServer);
    // This reference is the caller's, separate from the one the bindings hold for a window made
    // here.
    objc_msgSend<id>(found, Selector("retain"));
    return found;
}

OSStatus CreateNewWindow(WindowClass windowClass, uint32_t, const Rect* bounds, WindowRef* out)
{
    if (!bounds || !out)
        return paramErr;
    // The port's own bounds start at 0, 0 and its place goes into globalOffset. Bounds of top 40,
    // left 100, bottom 240, right 420 give a port 200 high and 320 wide at v 40, h 100.
    WindowRef window
        = QDNewPort(Rect{0, 0, int16_t(bounds->bottom - bounds->top), int16_t(bounds->right - bounds->left)});
    window->globalOffset = Point{bounds->top, bounds->left};
    SBindings& bindings = Bindings();
    std::lock_guard<std::mutex> guard(bindings.lock);
    bindings.list.insert(bindings.list.begin(), SCarbonWindow{window, windowClass, false, false, false, std::string()});
    *out = window;
    return noErr;
}

void DisposeWindow(WindowRef window)
{
    {
        SBindings& bindings = Bindings();
        std::lock_guard<std::mutex> guard(bindings.lock);
        SCarbonWindow* entry = Find(bindings, window);
        // Leaving here for an unknown window keeps a second dispose from freeing the port twice.
        if (!entry)
            return;
        // The entry's distance from the start of the array is its index, which turns the pointer
        // into the iterator erase needs.
        bindings.list.erase(bindings.list.begin() + (entry - bindings.list.data()));
    }
    QDDisposePort(window);
}

void ShowWindow(WindowRef window)
{
    SBindings& bindings = Bindings();
    std::lock_guard<std::mutex> guard(bindings.lock);
    // Changes only the list's flag, which the front and next window searches read; the stacking
    // order and any bound kit window stay as they are.
    if (SCarbonWindow* entry = Find(bindings, window))
        entry->visible = true;
}

Boolean IsValidWindowPtr(WindowRef window)
{
    SBindings& bindings = Bindings();
    std::lock_guard<std::mutex> guard(bindings.lock);
    return Find(bindings, window) != nullptr;
}

OSStatus SetWindowTitleWithCFString(WindowRef window, CFStringRef title)
{
    SBindings& bindings = Bindings();
    std::lock_guard<std::mutex> guard(bindings.lock);
    SCarbonWindow* entry = Find(bindings, window);
    if (!entry)
        return errInvalidWindowPtr;
    if (!title)
        return paramErr;
    entry->title = CFStringGetCStringPtr(title, kCFStringEncodingUTF8);
    // Tells a window given an empty title from one never given a title; only the latter makes
    // CopyWindowTitleAsCFString answer errWindowPropertyNotFound.
    entry->titled = true;
    return noErr;
}

OSStatus CopyWindowTitleAsCFString(WindowRef window, CFStringRef* out)
{
    if (!out)
        return paramErr;
    *out = nullptr;
    SBindings& bindings = Bindings();
    std::lock_guard<std::mutex> guard(bindings.lock);
    // The output was cleared before this lookup, so the error returns below leave it null. On
    // success the caller owns the new string and must release it.
    const SCarbonWindow* entry = Find(bindings, window);
    if (!entry)
        return errInvalidWindowPtr;
    if (!entry->titled)
        return errWindowPropertyNotFound;
    *out = CFStringCreateWithCString(kCFAllocatorDefault, entry->title.c_str(), kCFStringEncodingUTF8);
    return noErr;
}

WindowRef FrontNonFloatingWindow()
{
    SBindings& bindings = Bindings();
    std::lock_guard<std::mutex> guard(bindings.lock);
    // The list is front first, so the first match is the frontmost.
    for (const SCarbonWindow& entry : bindings.list)
        if (entry.visible && entry.windowClass != kFloatingWindowClass)
            return entry.ref;
    return nullptr;
}

WindowRef GetNextWindowOfClass(WindowRef window, WindowClass windowClass, Boolean mustBeVisible)
{
    SBindings& bindings = Bindings();
    std::lock_guard<std::mutex> guard(bindings.lock);
    const SCarbonWindow* entry = Find(bindings, window);
    if (!entry)
        return nullptr;
    // Starts one past the given window, so only windows behind it are considered. For the last
    // entry, next equals the end at once and the answer is null.
    for (const SCarbonWindow* next = entry + 1; next != bindings.list.data() + bindings.list.size(); ++next)
        if (next->windowClass == windowClass && (next->visible || !mustBeVisible))
            return next->ref;
    return nullptr;
}

OSStatus ActivateWindow(WindowRef window, Boolean activate)
{
    // Copied out under the lock and used after it is released, since changing the key window may
    // run code that calls back here. Deactivating updates the flag but leaves the desktop's key
    // window alone.
    id bound = nullptr;
    {
        SBindings& bindings = Bindings();
        std::lock_guard<std::mutex> guard(bindings.lock);
        SCarbonWindow* entry = Find(bindings, window);
        if (!entry)
            return errInvalidWindowPtr;
        entry->active = activate;
        const auto it = bindings.windows.find(window);
        if (it != bindings.windows.end())
            bound = it->second;
    }
    // The desktop's key window takes the keys, whatever the kit window's style says.
    if (activate && bound)
        if (D::Window* shown = Platform::Kit::DesktopWindowOf(bound))
            D::Desktop::Get().SetKeyWindow(shown);
    return noErr;
}

Boolean IsWindowActive(WindowRef window)
{
    SBindings& bindings = Bindings();
    std::lock_guard<std::mutex> guard(bindings.lock);
    const SCarbonWindow* entry = Find(bindings, window);
    // A window not on the list counts as inactive.
    return entry && entry->active;
}
