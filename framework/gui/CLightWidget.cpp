/*
 * Places windowless widgets in a tree and links them to one host view. The root holds host and
 * input manager, and descendants look them up through their parents. Invalidations climb from
 * child to parent, shifted and clipped on the way, until the root hands them to the host. Input
 * targets pass events to a forwarder and then to listeners, updating the widget state on pointer
 * and focus changes. SetParent, AddChild and RemoveChild call one another; the recursion ends
 * where a link is already made or an entry already gone.
 */
#include "framework/gui/CLightWidget.h"

#include <algorithm>
#include <cmath>

#include "framework/foundation/containers/TStd2WaysIterator.h"
#include "framework/gui/FindLightWidgetAt.h"
#include "framework/gui/IInputManager.h"
#include "framework/gui/INativeLayer.h"
#include "framework/gui/IWidget.h"

namespace Morvik {
namespace GUI {

namespace {

// Yields the child widget of a child holder.
struct CHolderConverter
{
    static ILightWidget& Convert(const std::unique_ptr<Core::TOwnership<ILightWidget>>& holder)
    {
        return *holder->Get();
    }
};

} // namespace

CLightWidget::CLightWidget()
    : m_state(eNormal)
    , m_parent(nullptr)
    , m_host(nullptr)
    , m_inputManager(nullptr)
    , m_mouseTarget(*this)
    , m_keyboardTarget(*this)
    , m_onGraphics(*this)
{
    UseArrowCursor();
}

CLightWidget::~CLightWidget()
{
    // Focus, capture and pointer must not keep pointing at a dead widget.
    if (IInputManager* manager = GetInputManager())
        manager->ForgetWidget(this);
    // No invalidation now: the concrete widget and its drawer are gone already.
    ReleaseChildren(false);
}

void CLightWidget::ConnectGraphics()
{
    GetGraphics().GetRedrawEventProvider().AddListener(&m_onGraphics);
    GetGraphics().GetSizeEventProvider().AddListener(&m_onGraphics);
}

void CLightWidget::DisconnectGraphics()
{
    GetGraphics().GetRedrawEventProvider().RemoveListener(&m_onGraphics);
    GetGraphics().GetSizeEventProvider().RemoveListener(&m_onGraphics);
}

void CLightWidget::UpdateState()
{
    // Disabled wins over the pointer and the pointer over the focus: a focused widget shows
    // eMouseOver while pointed at and returns to eFocused when the pointer leaves.
    EWidgetState state = !m_enabled ? eDisabled : m_mouseOver ? eMouseOver : HasFocus() ? eFocused : eNormal;
    m_state.SetValue(state);
}

void CLightWidget::SetEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    UpdateState();
    m_enableEvent.Notify();
}

NativeWindow CLightWidget::GetNativeParentWindow() const
{
    IWidget* host = GetHostWidget();
    return host ? host->GetNativeParentWindow() : nullptr;
}

void CLightWidget::SetVisible(bool visible)
{
    if (visible == m_visible)
        return;
    // Invalidate does nothing unless IsShown, which reads m_visible. Hiding must therefore
    // invalidate before the flag changes, and showing after it.
    if (m_visible)
        Invalidate();
    m_visible = visible;
    if (m_visible)
        Invalidate();
    m_visibilityEvent.Notify();
}

// Ancestors' flags are not consulted; an invalidation still stops below a hidden parent, because
// each level makes this check for itself.
bool CLightWidget::IsShown() const
{
    IWidget* host = GetHostWidget();
    return m_visible && host && host->IsShown();
}

void CLightWidget::SetPosition(const Core::C2DPoint& position)
{
    if (position == m_position)
        return;
    if (IsShown()) {
        // Invalidate places its rectangle by m_position, so one call is needed for the area left
        // and another for the area entered.
        Invalidate();
        m_position = position;
        Invalidate();
    } else {
        m_position = position;
    }
}

void CLightWidget::Move(const Core::C2DPoint& delta)
{
    if (delta == Core::C2DPoint(0, 0))
        return;
    Core::C2DPoint position = m_position;
    position += delta;
    SetPosition(position);
}

void CLightWidget::BringToFront()
{
    if (!m_parent)
        return;
    m_parent->RaiseChild(this);
    if (IsShown())
        Invalidate();
}

bool CLightWidget::IsTransparent() const
{
    // Written as a negated comparison so that a NaN opacity would count as transparent too.
    return GetGraphics().IsTransparent() || !(m_opacity >= 1.0f);
}

void CLightWidget::SetFocus(bool focus)
{
    IInputManager* manager = GetInputManager();
    if (!manager)
        return;
    if (focus)
        manager->SetFocus(this);
    else if (manager->GetFocus() == this)
        manager->SetFocus(nullptr);
}

bool CLightWidget::HasFocus() const
{
    IInputManager* manager = GetInputManager();
    return manager && manager->GetFocus() == this;
}

void CLightWidget::SetOpacity(float opacity)
{
    // NaN never compares equal, so without its own test each such call would store it and notify
    // again.
    if (opacity == m_opacity || std::isnan(opacity) || std::isnan(m_opacity))
        return;
    m_opacity = opacity;
    if (IsShown())
        Invalidate();
    m_opacityEvent.Notify();
}

void CLightWidget::SetAutoFocus(bool autoFocus)
{
    if (autoFocus == m_autoFocus)
        return;
    m_autoFocus = autoFocus;
    // With the pointer already inside, no enter event is due that would take the focus, so it is
    // taken here.
    if (autoFocus && m_mouseOver)
        SetFocus(true);
}

bool CLightWidget::HitTest(const Core::C2DPoint& point) const
{
    return GetGraphics().HitTest(point);
}

Core::C2DRectangle CLightWidget::ChildRect(ILightWidget& child) const
{
    return Core::C2DRectangle(child.GetPosition(), child.GetSize());
}

void CLightWidget::Invalidate(const Core::C2DRectangle& rect)
{
    // An empty rectangle or a widget not shown ends here, and the redraw events are not fired
    // either.
    if (rect.cx == 0 || rect.cy == 0 || !IsShown())
        return;
    if (m_parent) {
        // From here on in the parent's coordinates: a 50 x 20 rectangle at (0, 0) of a widget at
        // (80, 10) becomes (80, 10) with 50 x 20, and a 100 x 100 parent clips it to 20 x 20.
        Core::C2DRectangle inParent = rect;
        inParent.Offset(m_position);
        inParent = inParent.Intersection(Core::C2DRectangle(Core::C2DPoint(0, 0), m_parent->GetSize()));
        // Opaque siblings drawn above this widget hide part of the rectangle.
        // Only the topmost few are looked at: with all of them, laying out a
        // container of n widgets would cost n^2 (what stays is redrawn).
        std::unique_ptr<Containers::TI2WaysIterator<ILightWidget>> it(m_parent->GetChildren());
        int looked = 0;
        for (it->Last(); !it->IsAtEnd() && &it->Get() != this && looked < kMaxOccludingSiblings;
             it->Previous(), ++looked) {
            ILightWidget& sibling = it->Get();
            if (sibling.IsVisible() && !sibling.IsTransparent())
                inParent.Subtract(Core::C2DRectangle(sibling.GetPosition(), sibling.GetSize()));
        }
        // If nothing is left, the parent drops the empty rectangle by its own check. Listeners of
        // this widget still get the full rect below, in its own coordinates.
        m_parent->Invalidate(inParent);
    } else if (m_host) {
        m_host->Invalidate(rect);
    }
    m_redrawRectEvent.Notify(rect);
    m_redrawEvent.Notify();
}

void CLightWidget::Invalidate()
{
    Invalidate(Core::C2DRectangle(Core::C2DPoint(0, 0), GetSize()));
}

Core::C2DPoint CLightWidget::GetNativePosition() const
{
    // Sums the positions up to the root: (5, 5) in a parent at (10, 20) under a root at (0, 0)
    // gives (15, 25).
    Core::C2DPoint position = m_position;
    for (ILightWidget* a = m_parent; a; a = a->GetParent())
        position += a->GetPosition();
    return position;
}

IWidget* CLightWidget::GetHostWidget() const
{
    return m_parent ? m_parent->GetHostWidget() : m_host;
}

IInputManager* CLightWidget::GetInputManager() const
{
    return m_parent ? m_parent->GetInputManager() : m_inputManager;
}

void CLightWidget::SetHost(IWidget* host, IInputManager* manager)
{
    // RemoveChild comes back through SetParent(nullptr), which clears host and input manager, so
    // the new ones can only be stored after it.
    if (m_parent) {
        m_parent->RemoveChild(this);
        m_parent = nullptr;
    }
    m_host = host;
    m_inputManager = manager;
}

void CLightWidget::SetParent(ILightWidget* parent, bool owned)
{
    if (parent != m_parent) {
        // The parent is set first: the old one sees where the widget goes.
        ILightWidget* old = m_parent;
        m_parent = parent;
        if (old)
            old->RemoveChild(this);
        // If there was an old parent, its RemoveChild has reset m_parent through
        // SetParent(nullptr). AddChild sets it again by calling SetParent before it makes the
        // entry.
        if (parent)
            parent->AddChild(this, owned);
    }
    // A child always takes host and input manager from its ancestors.
    m_host = nullptr;
    m_inputManager = nullptr;
}

// Returns end() for an unknown child, and also before the first child has made the map. The stored
// iterators stay valid while other entries come and go, as std::list guarantees.
CLightWidget::CChildren::iterator CLightWidget::FindChild(const ILightWidget* child)
{
    if (!m_childPositions)
        return m_children.end();
    auto found = m_childPositions->find(child);
    return found == m_childPositions->end() ? m_children.end() : found->second;
}

void CLightWidget::AddChild(ILightWidget* child, bool owned)
{
    if (!child)
        return;
    // For a new child this calls back into AddChild: the inner call makes the entry, and the outer
    // one then finds it and only sets the ownership flag. Adding a present child again changes
    // that flag alone, without a second entry or a new place in the order.
    child->SetParent(this, owned);
    auto it = FindChild(child);
    if (it != m_children.end()) {
        (*it)->Set(child, owned ? 1 : 0);
        return;
    }
    m_children.emplace_back(new Core::TOwnership<ILightWidget>(child, owned ? 1 : 0));
    if (!m_childPositions)
        m_childPositions.reset(new std::unordered_map<const ILightWidget*, CChildren::iterator>);
    (*m_childPositions)[child] = std::prev(m_children.end());
    Invalidate(ChildRect(*child));
}

// Returns whether the child was owned. The list has given up ownership by then, so after true the
// caller is left to delete the child.
bool CLightWidget::RemoveChild(ILightWidget* child)
{
    auto it = FindChild(child);
    if (it == m_children.end())
        return false;
    bool owned = (*it)->IsOwned();
    IInputManager* manager = GetInputManager();
    // A widget moving to another place of the same tree keeps its focus, capture and pointer.
    ILightWidget* next = child->GetParent();
    // While a child moves, SetParent has already stored the new parent, so next is the
    // destination. If next is still this widget, the child was removed directly and is leaving.
    const bool withinTree = next && next != this && next->GetInputManager() == manager;
    if (manager && !withinTree) {
        // A focused widget that leaves the tree loses the focus as any other would.
        if (IsLightWidgetWithin(manager->GetFocus(), child))
            manager->SetFocus(nullptr);
        // This clears a focus without OnFocusLost, which is why SetFocus(nullptr) has to come
        // first.
        manager->ForgetWidget(child);
    }
    std::unique_ptr<Core::TOwnership<ILightWidget>> holder(std::move(*it));
    // Ownership is cleared before the holder dies, or an owned child would be deleted while it is
    // still used below.
    holder->Set(child, 0);
    m_children.erase(it);
    m_childPositions->erase(child);
    // SetParent may call RemoveChild once more. List and map no longer hold the child, so that
    // call returns false at once.
    child->SetParent(nullptr, true);
    Invalidate(ChildRect(*child));
    return owned;
}

void CLightWidget::RaiseChild(ILightWidget* child)
{
    auto it = FindChild(child);
    if (it == m_children.end())
        return;
    // Splicing keeps the iterator the position map holds.
    m_children.splice(m_children.end(), m_children, it);
    Invalidate(ChildRect(*child));
}

void CLightWidget::DeleteChildren()
{
    ReleaseChildren(true);
}

void CLightWidget::ReleaseChildren(bool invalidate)
{
    CChildren children;
    // The members are emptied first, so a RemoveChild that SetParent sends back during the loop
    // finds nothing and cannot disturb the iteration.
    children.swap(m_children);
    m_childPositions.reset();
    for (auto& holder : children) {
        ILightWidget* child = holder->Get();
        if (invalidate)
            Invalidate(ChildRect(*child));
        // A child that lives on must not keep pointing at this widget.
        if (!holder->IsOwned())
            child->SetParent(nullptr, true);
        // An owned child is deleted with its parent pointer still set, so its destructor can reach
        // the input manager through this widget and be forgotten there.
        holder.reset();
    }
}

// The caller owns the iterator. It walks the live list from the bottom child to the topmost, which
// stands last.
Containers::TI2WaysIterator<ILightWidget>* CLightWidget::GetChildren()
{
    return new Containers::TStd2WaysIterator<ILightWidget, CChildren, CHolderConverter>(&m_children);
}

Graphics::I2DGraphics& CLightWidget::GetRecursiveGraphics()
{
    if (!m_recursiveGraphics)
        m_recursiveGraphics.reset(new CRecursiveGraphics(*this));
    return *m_recursiveGraphics;
}

void CLightWidget::SetBuffered(bool buffered)
{
    // Switching off what was never made needs no work, and creating the recursive graphics for it
    // would defeat their making on first use.
    if (!buffered && !m_recursiveGraphics)
        return;
    GetRecursiveGraphics();
    m_recursiveGraphics->SetBuffered(buffered);
}

Core::C2DPoint CLightWidget::GetScreenPosition() const
{
    return GetLightWidgetScreenPosition(*this);
}

// Mouse target: pointer flag and state, forwarder, input event, extra action.

void CLightWidget::CLightMouseTarget::SetMouseOver(bool over)
{
    m_owner.m_mouseOver = over;
    m_owner.UpdateState();
}

template <class E>
void CLightWidget::CLightMouseTarget::Forward(void (IMouseTarget::*operation)(const E&), const E& event)
{
    (m_owner.m_mouseForwarder.*operation)(event);
    m_owner.m_nativeEvent.Notify(event);
}

void CLightWidget::CLightMouseTarget::Relay(Operation operation, const IMouseEvent& event)
{
    Forward(operation, event);
}

void CLightWidget::CLightMouseTarget::OnLeftButtonDown(const IMouseEvent& event)
{
    SetMouseOver(true);
    Forward(&IMouseTarget::OnLeftButtonDown, event);
    // Comes last, so the handler sees the press before any focus event it causes.
    m_owner.SetFocus(true);
}

void CLightWidget::CLightMouseTarget::OnRightButtonDown(const IMouseEvent& event)
{
    SetMouseOver(true);
    Forward(&IMouseTarget::OnRightButtonDown, event);
    m_owner.SetFocus(true);
}

void CLightWidget::CLightMouseTarget::OnMouseEnter(const IMouseEvent& event)
{
    SetMouseOver(true);
    Forward(&IMouseTarget::OnMouseEnter, event);
    m_owner.m_mouseOverEvent.Notify();
    IWidget* host = m_owner.GetHostWidget();
    // Pointing at a widget in a window that is not key does not move the focus.
    if (m_owner.m_autoFocus && host && GetNativeLayer().IsWidgetWindowKey(*host))
        m_owner.SetFocus(true);
}

void CLightWidget::CLightMouseTarget::OnMouseHover(const IMouseEvent& event)
{
    SetMouseOver(true);
    Forward(&IMouseTarget::OnMouseHover, event);
    m_owner.m_mousePositionEvent.Notify(event.GetPosition());
}

void CLightWidget::CLightMouseTarget::OnMouseLeave(const IEvent& event)
{
    SetMouseOver(false);
    Forward(&IMouseTarget::OnMouseLeave, event);
    m_owner.m_mouseOverEvent.Notify();
}

void CLightWidget::CLightMouseTarget::OnMouseWheel(const IMouseWheelEvent& event)
{
    Forward(&IMouseTarget::OnMouseWheel, event);
}

// Keyboard target.

template <class E>
void CLightWidget::CLightKeyboardTarget::Relay(void (IKeyboardTarget::*operation)(const E&), const E& event)
{
    (m_owner.m_keyboardForwarder.*operation)(event);
    m_owner.m_nativeEvent.Notify(event);
}

void CLightWidget::CLightKeyboardTarget::OnKeyDown(const IKeyEvent& event)
{
    Relay(&IKeyboardTarget::OnKeyDown, event);
}

void CLightWidget::CLightKeyboardTarget::OnKeyUp(const IKeyEvent& event)
{
    Relay(&IKeyboardTarget::OnKeyUp, event);
}

void CLightWidget::CLightKeyboardTarget::OnKeyEvent(const IKeyEvent& event)
{
    Relay(&IKeyboardTarget::OnKeyEvent, event);
}

bool CLightWidget::CLightKeyboardTarget::AcceptsKey(const IKeyEvent& event)
{
    // The answer is kept before the listeners run; they are told of refused keys as well.
    bool accepted = m_owner.m_keyboardForwarder.AcceptsKey(event);
    m_owner.m_nativeEvent.Notify(event);
    return accepted;
}

void CLightWidget::CLightKeyboardTarget::OnFocusGained(const IEvent& event)
{
    // UpdateState asks the input manager, so the state follows the stored focus pointer and not
    // the kind of event.
    m_owner.UpdateState();
    Relay(&IKeyboardTarget::OnFocusGained, event);
    m_owner.m_focusEvent.Notify();
}

void CLightWidget::CLightKeyboardTarget::OnFocusLost(const IEvent& event)
{
    m_owner.UpdateState();
    Relay(&IKeyboardTarget::OnFocusLost, event);
    m_owner.m_focusEvent.Notify();
}

// Free functions.

Core::C2DRectangle GetLightWidgetVisibleRect(const ILightWidget& w)
{
    Core::C2DRectangle rect(w.GetPosition(), w.GetSize());
    for (ILightWidget* a = w.GetParent(); a; a = a->GetParent()) {
        // After the shift, rect and the ancestor's own rectangle share one coordinate system. A 30
        // x 10 widget at (90, 0) in a 100 x 50 parent at (5, 5) moves to (95, 5) and is cut to 10
        // x 10.
        rect.Offset(a->GetPosition());
        rect = rect.Intersection(Core::C2DRectangle(a->GetPosition(), a->GetSize()));
    }
    return rect;
}

void LightWidgetToScreen(const ILightWidget& w, Core::C2DPoint& p)
{
    IWidget* host = w.GetHostWidget();
    if (!host)
        return;
    p += w.GetNativePosition();
    GetNativeLayer().ViewToScreen(host->GetNativeHandle(), p);
}

// Gives (0, 0) for a widget without host, which cannot be told from one at the screen's origin.
Core::C2DPoint GetLightWidgetScreenPosition(const ILightWidget& w)
{
    Core::C2DPoint p(0, 0);
    LightWidgetToScreen(w, p);
    return p;
}

} // namespace GUI
} // namespace Morvik
