/*
 * Keeps the frame, pixels, focus and parent links of an offscreen window and repaints what has
 * changed. Invalidate gathers changes into one dirty box; Display takes that box, fills it with
 * the background, and lets DrawView walk the view tree into the backing store. The painted area
 * then piles up separately until TakePaintedRect collects it. The backing always matches the
 * content size, so a resize discards its pixels and marks everything dirty. Stacking and key
 * status live in the shared Desktop, while views, delegates and related windows are held as plain
 * pointers and not owned.
 */
#include "platform/desktop/Window.h"

#include <algorithm>
#include <atomic>

#include "platform/desktop/Desktop.h"
#include "platform/desktop/IViewDelegate.h"
#include "platform/desktop/IWindowDelegate.h"
#include "platform/desktop/PngFile.h"
#include "platform/desktop/View.h"
#include "platform/nativegraphics/NativeMemory.h"

namespace Platform {
namespace Desktop {

namespace {

// Source-over of a premultiplied pixel scaled by alpha (0..255).
uint32_t BlendOver(uint32_t dst, uint32_t src, uint32_t alpha)
{
    // All four bytes get the same formula, and adding 127 before dividing by 255 rounds to
    // nearest. Opaque red 0xFFFF0000 at alpha 128 over opaque green gives srcA 128, red 128, green
    // 127: 0xFF807F00. The clamp matters only for a source whose colour exceeds its alpha.
    uint32_t out = 0;
    uint32_t srcA = (((src >> 24) & 0xFF) * alpha + 127) / 255;
    for (int shift = 0; shift < 32; shift += 8) {
        uint32_t s = (((src >> shift) & 0xFF) * alpha + 127) / 255;
        uint32_t d = (dst >> shift) & 0xFF;
        uint32_t c = s + (d * (255 - srcA) + 127) / 255;
        out |= std::min(c, 255u) << shift;
    }
    return out;
}

uint64_t NextSerial()
{
    static std::atomic<uint64_t> last{0};
    return ++last;
}

// Paints begun on this thread, and the number of the one under way (0 outside a paint).
thread_local uint64_t t_paintsBegun = 0;
// Both counters are per thread, so paint numbers can be compared only within one thread.
thread_local uint64_t t_paintNumber = 0;

} // namespace

Window::Window(Rect contentRect, bool titled, IWindowDelegate* delegate)
    : m_serial(NextSerial()), m_delegate(delegate), m_frame(contentRect), m_titled(titled)
{
    // The bar is added above the content, which stays where the caller asked: content at y 100 and
    // 100 high gives a frame at y 78 and 122 high.
    if (titled) {
        m_frame.y -= kTitleBarHeight;
        m_frame.height += kTitleBarHeight;
    }
    ResizeBacking();
    Desktop::Get().AddWindow(this);
}

// Children are orphaned, not destroyed. Dropping the content view can still call a focused view's
// delegate, so that delegate must be alive here.
Window::~Window()
{
    if (m_parent)
        m_parent->RemoveChildWindow(this);
    for (Window* child : m_children)
        child->m_parent = nullptr;
    if (m_contentView)
        SetContentView(nullptr);
    Desktop::Get().RemoveWindow(this);
}

int32_t Window::ContentHeight() const
{
    return std::max(0, m_frame.height - (m_titled ? kTitleBarHeight : 0));
}

Rect Window::GetContentRect() const
{
    int32_t bar = m_titled ? kTitleBarHeight : 0;
    return Rect{m_frame.x, m_frame.y + bar, m_frame.width, ContentHeight()};
}

void Window::ResizeBacking()
{
    Size size = GetBackingSize();
    // Each side is widened before multiplying, so the product is not computed in 32 bits.
    const size_t count = size_t(std::max(0, size.width)) * size_t(std::max(0, size.height));
    // Shrinking, or growing again within the capacity, reuses the allocation.
    if (count > m_backing.capacity()) {
        // The old pixels go first; the fresh memory is advised before it is first written.
        std::vector<uint32_t>().swap(m_backing);
        m_backing.reserve(count);
        NativeAdviseHugePages(m_backing.data(), count * sizeof(uint32_t));
    }
    // The capacity already suffices, so this does not reallocate and the advised memory stays in
    // use.
    m_backing.assign(count, m_background);
    m_dirty = Rect{0, 0, size.width, size.height};
}

void Window::SetFrame(Rect frame)
{
    Rect old = m_frame;
    if (old.x == frame.x && old.y == frame.y && old.width == frame.width && old.height == frame.height)
        return;
    m_frame = frame;
    // Children shift by the change of origin only and pass it on to their own children; a pure
    // resize leaves them in place.
    for (Window* child : m_children) {
        Rect f = child->GetFrame();
        child->SetFrame(f.Offset(frame.x - old.x, frame.y - old.y));
    }
    // A plain move keeps the pixels and repaints nothing.
    if (old.width != frame.width || old.height != frame.height) {
        ResizeBacking();
        if (m_contentView) {
            Size size = GetBackingSize();
            m_contentView->SetFrame(Rect{0, 0, size.width, size.height});
        }
    }
    if (m_delegate)
        m_delegate->FrameChanged(*this);
}

void Window::CentreOverOwner()
{
    const Desktop& desktop = Desktop::Get();
    const Window* owner = m_parent;
    if (!owner && desktop.GetKeyWindow() != this)
        owner = desktop.GetKeyWindow();
    // Runs only while no owner is found, from the back of the list, where the frontmost window is.
    for (auto it = desktop.GetWindows().rbegin(); !owner && it != desktop.GetWindows().rend(); ++it)
        if (*it != this && (*it)->IsVisible() && (*it)->GetKind() == kWindowKindDocument)
            owner = *it;
    const Rect visible = desktop.GetVisibleArea();
    SetFrame(m_frame.CentredOn(owner ? owner->GetFrame() : visible).KeptIn(visible));
}

void Window::SetContentView(View* view)
{
    if (view == m_contentView)
        return;
    View* old = m_contentView;
    // Cleared before the old view is told, so its callbacks no longer find it installed.
    m_contentView = nullptr;
    if (old) {
        old->SetContentWindow(nullptr);
        // Told once the view is out, as when a view leaves its superview.
        ForgetView(old);
    }
    if (view) {
        view->RemoveFromSuperview();
        m_contentView = view;
        Size size = GetBackingSize();
        view->SetFrame(Rect{0, 0, size.width, size.height});
        view->SetContentWindow(this);
    }
    Invalidate(Rect{0, 0, GetBackingSize().width, GetBackingSize().height});
}

// A refusal leaves the current responder untouched. A view without a delegate cannot take the
// focus.
bool Window::MakeFirstResponder(View* view)
{
    if (view == m_firstResponder)
        return true;
    if (view
        && (view->GetWindow() != this || !view->GetDelegate() || !view->GetDelegate()->AcceptsFirstResponder(*view)))
        return false;
    View* old = m_firstResponder;
    m_firstResponder = view;
    if (old && old->GetDelegate())
        old->GetDelegate()->FocusChanged(*old, false);
    // The old view's handler may have moved the focus or removed the new view, so the gain is
    // announced only if it still holds.
    if (view && m_firstResponder == view)
        view->GetDelegate()->FocusChanged(*view, true);
    return true;
}

void Window::ForgetView(View* view)
{
    // Covers the whole subtree: removing a page also takes the focus from a field inside it.
    if (m_firstResponder && m_firstResponder->IsDescendantOf(view)) {
        View* old = m_firstResponder;
        m_firstResponder = nullptr;
        if (old->GetDelegate())
            old->GetDelegate()->FocusChanged(*old, false);
    }
}

void Window::OrderFront()
{
    m_visible = true;
    Desktop::Get().BringToFront(this);
}

void Window::OrderOut()
{
    m_visible = false;
    // No other window is chosen as key in its place.
    if (IsKey())
        Desktop::Get().SetKeyWindow(nullptr);
}

void Window::MakeKeyAndOrderFront()
{
    OrderFront();
    MakeKey();
}

void Window::MakeKey()
{
    if (m_canBecomeKey)
        Desktop::Get().SetKeyWindow(this);
}

bool Window::IsKey() const
{
    return Desktop::Get().GetKeyWindow() == this;
}

void Window::Close()
{
    OrderOut();
    if (m_parent)
        m_parent->RemoveChildWindow(this);
    // Comes last, with no member touched afterwards.
    if (m_delegate)
        m_delegate->Closed(*this);
}

void Window::AddChildWindow(Window* child)
{
    if (!child || child == this || child->m_parent == this)
        return;
    if (child->m_parent)
        child->m_parent->RemoveChildWindow(child);
    child->m_parent = this;
    m_children.push_back(child);
}

void Window::RemoveChildWindow(Window* child)
{
    auto it = std::find(m_children.begin(), m_children.end(), child);
    // The pointer is looked up before it is dereferenced, so null or a window that is not a child
    // is ignored.
    if (it == m_children.end())
        return;
    m_children.erase(it);
    child->m_parent = nullptr;
}

void Window::Invalidate(Rect rect)
{
    Size size = GetBackingSize();
    // Clipping keeps the box inside the backing, which Display relies on when it fills rows. Boxes
    // merge: 5 by 5 areas at (10,10) and (30,20) become 25 by 15 at (10,10).
    m_dirty = m_dirty.Union(rect.Intersect(Rect{0, 0, size.width, size.height}));
}

uint32_t Window::GetPixel(Point p) const
{
    Size size = GetBackingSize();
    if (p.x < 0 || p.y < 0 || p.x >= size.width || p.y >= size.height)
        return 0;
    return m_backing[size_t(p.y) * size_t(size.width) + size_t(p.x)];
}

// Origin is the view's top left corner in window coordinates. Each level narrows the clip to its
// own bounds, so a subview never gets an area outside its ancestors.
void Window::DrawView(View& view, Point origin, Rect clip, uint32_t* pixels, Rect covered)
{
    if (view.IsHidden())
        return;
    Rect area = clip.Intersect(view.GetBounds().Offset(origin.x, origin.y));
    if (area.IsEmpty())
        return;
    std::vector<uint32_t> scratch;
    uint32_t* target = pixels;
    Rect targetArea = covered;
    bool blend = view.GetAlpha() < 1.0f;
    if (blend) {
        // A translucent view composes its subtree off to the side first, in a scratch of just the area it repaints:
        // one of the whole window would cost 64 MB a paint in the largest window.
        scratch.assign(size_t(area.width) * size_t(area.height), 0);
        target = scratch.data();
        targetArea = area;
    }
    if (IViewDelegate* delegate = view.GetDelegate()) {
        DrawContext context;
        context.pixels = target;
        context.stride = targetArea.width * 4;
        context.bufferSize = Size{targetArea.width, targetArea.height};
        // The origin may be negative: a view at 10 repainted from 18 into a scratch has origin -8
        // and clip start 8, which meet at scratch pixel 0.
        context.origin = Point{origin.x - targetArea.x, origin.y - targetArea.y};
        context.clip = area.Offset(-origin.x, -origin.y);
        delegate->Draw(view, context);
    }
    // Walks a copy, so a change to the subview list during drawing does not upset the loop. Later
    // subviews land on top.
    for (View* child : std::vector<View*>(view.GetSubviews())) {
        Rect f = child->GetFrame();
        DrawView(*child, Point{origin.x + f.x, origin.y + f.y}, area, target, targetArea);
    }
    if (blend) {
        // Rounds to nearest, so 0.5 becomes 128.
        uint32_t alpha = uint32_t(view.GetAlpha() * 255.0f + 0.5f);
        for (int32_t y = area.y; y < area.y + area.height; ++y) {
            // The destination may itself be an enclosing translucent view's scratch, so each
            // buffer is indexed from its own corner.
            uint32_t* out = pixels + size_t(y - covered.y) * size_t(covered.width) + size_t(area.x - covered.x);
            const uint32_t* in = scratch.data() + size_t(y - area.y) * size_t(area.width);
            for (int32_t x = 0; x < area.width; ++x)
                out[x] = BlendOver(out[x], in[x], alpha);
        }
    }
}

bool Window::Display()
{
    Rect dirty = m_dirty;
    // Emptied before drawing, so areas invalidated by a view while it draws wait for the next
    // Display.
    m_dirty = Rect();
    if (dirty.IsEmpty())
        return false;
    // Saved so that a paint started inside another one hands the outer number back.
    const uint64_t outer = t_paintNumber;
    t_paintNumber = ++t_paintsBegun;
    Size size = GetBackingSize();
    // Views blend over what is there, so old pixels must go first or translucent ones would build
    // up.
    for (int32_t y = dirty.y; y < dirty.y + dirty.height; ++y)
        std::fill_n(
            m_backing.begin() + size_t(y) * size_t(size.width) + size_t(dirty.x), size_t(dirty.width), m_background);
    if (m_contentView)
        DrawView(*m_contentView, Point{0, 0}, dirty, m_backing.data(), Rect{0, 0, size.width, size.height});
    t_paintNumber = outer;
    m_painted = m_painted.Union(dirty);
    return true;
}

uint64_t Window::GetPaintNumber()
{
    return t_paintNumber;
}

Rect Window::TakePaintedRect()
{
    Size size = GetBackingSize();
    // A rectangle painted before the window shrank may reach past the present backing.
    Rect painted = m_painted.Intersect(Rect{0, 0, size.width, size.height});
    m_painted = Rect();
    return painted;
}

void Window::DisplayAll()
{
    Size size = GetBackingSize();
    Invalidate(Rect{0, 0, size.width, size.height});
    Display();
}

bool Window::SaveToPNG(const std::string& path) const
{
    // Writes the pixels as last painted; pending dirty areas are not drawn first.
    Size size = GetBackingSize();
    return WritePremultipliedPNG(path, m_backing.data(), size.width, size.height, size.width * 4);
}

} // namespace Desktop
} // namespace Platform
