/*
 * Lets a framework widget live in a desktop view, so that tests can drive it with desktop events
 * and see what it paints. CreateIn makes the view with the widget as its delegate; the view's
 * callbacks are turned into framework test events and go to the widget's current mouse, keyboard
 * or events target. Painting goes through a back buffer that is blended onto the window's pixels.
 * Presses and the pointer's presence are remembered between events, so clicks, enters and leaves
 * depend on the order of events.
 */
#include "testsupport/gui/DesktopHostWidget.h"

#include "framework/graphics/CSimple2DRegion.h"
#include "framework/graphics/IDrawSurface.h"
#include "framework/gui/IEnableEvent.h"
#include "framework/gui/ISizeEvent.h"
#include "platform/desktop/Window.h"

namespace GuiTest {

using namespace Platform::Desktop;

namespace {

uint32_t Modifiers(uint32_t flags)
{
    return ((flags & kModifierOption) ? 1u : 0u) | ((flags & kModifierShift) ? 2u : 0u)
        | ((flags & kModifierControl) ? 4u : 0u);
}

// A framework mouse event over a desktop event.
class CMouse : public CTestMouseEvent
{
public:
    explicit CMouse(const Platform::Desktop::Event& e)
        : CTestMouseEvent(Core::C2DPoint(e.location.x, e.location.y), e.pressedButtons & 7u, Modifiers(e.modifierFlags))
    {
    }
};

// A framework key event: Escape gives 4, one character gives 0 and the character.
class CKey : public CTestKeyEvent
{
public:
    // Text of any other length, empty included, gives 15 and -1. Escape is tested first, so it
    // stays 4 even when it comes with one character, which is still passed on.
    explicit CKey(const Platform::Desktop::Event& e)
        : CTestKeyEvent(e.keyCode == kKeyCodeEscape ? 4
                : e.characters.size() == 1          ? 0
                                                    : 15,
            e.characters.size() == 1 ? int(e.characters[0]) : -1)
    {
        repeat = e.isRepeat;
    }
};

struct CSize : CTestEvent, ISizeEvent
{
    explicit CSize(Core::C2DSize size) : size(size) { }
    Core::C2DSize GetSize() const override { return size; }
    Core::C2DSize size;
};

} // namespace

CDesktopHostWidget::CDesktopHostWidget() : m_eventsHandler(this), m_nativeMouse(this), m_nativeKeyboard(this)
{
}

CDesktopHostWidget::~CDesktopHostWidget()
{
    // The view holds this widget as its delegate, so it goes first, while the widget's members are
    // still alive; m_view is only a copy of its pointer.
    m_desktopView.reset();
    m_view = nullptr;
}

void CDesktopHostWidget::CreateIn(View& parent)
{
    Core::C2DPoint p = m_position;
    Core::C2DSize s = m_size;
    m_desktopView.reset(new View(Rect{p.x, p.y, s.cx, s.cy}, this));
    m_desktopView->SetUserData(static_cast<IWidget*>(this));
    m_desktopView->AddTrackingRect(Rect{0, 0, 1 << 20, 1 << 20});
    parent.AddSubview(m_desktopView.get());
    m_view = m_desktopView.get();
    m_desktopView->SetHidden(!m_visible);
}

bool CDesktopHostWidget::HitTestPoint(const Core::C2DPoint& point)
{
    if (!IsMouseSensitive())
        return false;
    if (!IsTransparent())
        return true;
    // From here on the widget is transparent: its graphics decide point by point, and without
    // graphics it takes every point.
    Graphics::I2DGraphics* graphics = GetGraphics();
    return !graphics || graphics->HitTest(point);
}

void CDesktopHostWidget::Invalidate(const Core::C2DRectangle& rect)
{
    invalidated.push_back(rect);
    if (m_desktopView)
        m_desktopView->SetNeedsDisplay(Rect{rect.x, rect.y, rect.cx, rect.cy});
}

void CDesktopHostWidget::Draw(View&, const DrawContext& context)
{
    Graphics::I2DGraphics* graphics = GetGraphics();
    if (!graphics)
        return;
    Core::C2DSize size = GetSize();
    if (!m_backBuffer || m_backBuffer->GetSize() != size)
        m_backBuffer.reset(new Graphics::CDIBBitmap(size, 32));
    Rect clip = context.clip;
    Graphics::CSimple2DRegion region(Core::C2DRectangle(clip.x, clip.y, clip.width, clip.height));
    // The buffer outlives a draw, so graphics that leave pixels uncovered would otherwise be
    // painted over the previous frame and build up.
    if (graphics->IsTransparent())
        m_backBuffer->Clear();
    std::unique_ptr<Graphics::IDrawSurface> surface(m_backBuffer->CreateDrawSurface(0));
    if (!surface)
        return;
    graphics->Draw(*surface, &region);
    surface.reset();
    // Source-over the back buffer's rectangle onto the backing.
    const uint8_t* data = m_backBuffer->GetData();
    int32_t rowBytes = int32_t(m_backBuffer->GetSize().cx) * 4;
    for (int32_t y = clip.y; y < clip.y + clip.height; ++y) {
        const uint32_t* src = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(rowBytes));
        // dst starts at the view's left edge, so the view's x indexes both rows; the stride is in
        // bytes, hence the division by 4.
        uint32_t* dst = context.pixels + size_t(context.origin.y + y) * size_t(context.stride / 4) + context.origin.x;
        for (int32_t x = clip.x; x < clip.x + clip.width; ++x) {
            uint32_t s = src[x], a = s >> 24;
            uint32_t d = dst[x], out = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                // The source is added unscaled, so its colours must already be multiplied by
                // alpha. With a = 128, a source of 100 over 200 gives 100 + (200 * 127 + 127) /
                // 255 = 200. A colour larger than its alpha can pass 255; the cap below keeps it
                // out of the next channel.
                uint32_t c = ((s >> shift) & 0xFF) + (((d >> shift) & 0xFF) * (255 - a) + 127) / 255;
                out |= (c > 255 ? 255 : c) << shift;
            }
            dst[x] = out;
        }
    }
}

bool CDesktopHostWidget::HitTest(View&, Point p)
{
    return HitTestPoint(Core::C2DPoint(p.x, p.y));
}

bool CDesktopHostWidget::AcceptsFirstResponder(View&)
{
    // Replacing either native target is enough to make the widget focusable.
    return canTakeFocus || GetKeyboardTarget() != &m_nativeKeyboard || GetMouseTarget() != &m_nativeMouse;
}

void CDesktopHostWidget::FocusChanged(View&, bool isFirstResponder)
{
    CTestEvent event("focus");
    if (isFirstResponder)
        GetKeyboardTarget()->OnFocusGained(event);
    else
        GetKeyboardTarget()->OnFocusLost(event);
    m_focusEvent.Notify();
}

void CDesktopHostWidget::FrameChanged(View&)
{
    GetEventsTarget()->OnSize(CSize(GetSize()));
    m_sizeEvent.Notify();
}

bool CDesktopHostWidget::HandleEvent(View&, const Platform::Desktop::Event& event)
{
    if (event.type == kEventKeyDown || event.type == kEventKeyUp)
        return HandleKey(event);
    HandleMouse(event);
    return true;
}

bool CDesktopHostWidget::HandleKey(const Platform::Desktop::Event& event)
{
    CKey key(event);
    if (!GetKeyboardTarget()->AcceptsKey(key))
        return false;
    if (event.type == kEventKeyDown)
        GetKeyboardTarget()->OnKeyDown(key);
    else
        GetKeyboardTarget()->OnKeyUp(key);
    return true;
}

void CDesktopHostWidget::HandleMouse(const Platform::Desktop::Event& event)
{
    // Fetched once, so a release and its click reach the same target even if the first handler
    // sets another.
    IMouseTarget& target = *GetMouseTarget();
    CMouse mouse(event);
    int button = event.buttonNumber;
    switch (event.type) {
    case kEventLeftMouseDown:
    case kEventRightMouseDown:
        m_pressSeen[button] = true;
        // The second press of a double click only sets m_pressSeen. With click counts 1, 1, 2, 2
        // the target gets down, up, click, up, double click.
        if (event.clickCount <= 1)
            button == 0 ? target.OnLeftButtonDown(mouse) : target.OnRightButtonDown(mouse);
        break;
    case kEventLeftMouseUp:
    case kEventRightMouseUp: {
        button == 0 ? target.OnLeftButtonUp(mouse) : target.OnRightButtonUp(mouse);
        bool seen = m_pressSeen[button];
        // Cleared before the click handlers run. A release whose press was not seen here gives an
        // up but no click.
        m_pressSeen[button] = false;
        if (seen && event.clickCount <= 1)
            button == 0 ? target.OnLeftClick(mouse) : target.OnRightClick(mouse);
        else if (seen && event.clickCount == 2)
            button == 0 ? target.OnLeftDoubleClick(mouse) : target.OnRightDoubleClick(mouse);
        break;
    }
    case kEventLeftMouseDragged:
    case kEventRightMouseDragged:
    case kEventOtherMouseDragged: target.OnMouseDrag(mouse); break;
    case kEventScrollWheel: {
        CTestWheelEvent wheel(int(event.deltaY), Modifiers(event.modifierFlags));
        target.OnMouseWheel(wheel);
        break;
    }
    case kEventMouseMoved: {
        // The hit test decides, not the view's frame, so moving onto a see-through part also
        // counts as leaving. m_mouseOver changes before the handlers run, and the enter comes
        // before the first move.
        bool over = HitTestPoint(mouse.GetPosition());
        if (over && !m_mouseOver) {
            m_mouseOver = true;
            target.OnMouseEnter(mouse);
            m_mouseOverEvent.Notify();
        } else if (!over && m_mouseOver) {
            m_mouseOver = false;
            target.OnMouseLeave(CTestEvent("leave"));
            m_mouseOverEvent.Notify();
        }
        if (over)
            target.OnMouseMove(mouse);
        break;
    }
    case kEventMouseExited:
        // A leave already sent by a move onto a see-through part is not sent twice.
        if (m_mouseOver) {
            m_mouseOver = false;
            target.OnMouseLeave(CTestEvent("exit"));
            m_mouseOverEvent.Notify();
        }
        break;
    default: break;
    }
}

} // namespace GuiTest
