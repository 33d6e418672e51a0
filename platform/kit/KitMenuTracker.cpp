/*
 * Runs a menu and its sub-menus as a stack of panels: index 0 is the root, and each further panel
 * is the sub-menu of an item in the one before it. Run opens the root and waits in the desktop's
 * modal loop while events arrive through Pointer and Key. Those move the highlight, push and pop
 * panels, or record a result in m_chosen and m_done. The loop watches m_done, and nothing sets it
 * back to false, so a tracker serves one Run.
 */
#include "platform/kit/KitMenuTracker.h"

#include "platform/desktop/Desktop.h"
#include "platform/desktop/Window.h"
#include "platform/kit/KitMenuPanel.h"
#include "platform/kit/KitStyle.h"

#include <cstdlib>

namespace Platform {
namespace Kit {
namespace Detail {

namespace {

// Pixels the pointer moves before a release counts as a choice.
const int32_t kArmDistance = 3;

} // namespace

CMenuTracker::CMenuTracker(id menu, const CMenuPlacement& placement) : m_menu(menu), m_placement(placement)
{
    if (!m_placement.font)
        m_placement.font = Style::DefaultFont();
}

CMenuTracker::~CMenuTracker()
{
    // Sub-menu windows are shown with the root's window as their parent, so they go before it.
    CloseAfter(0);
    m_panels.clear();
}

id CMenuTracker::Run()
{
    D::Desktop& desktop = D::Desktop::Get();
    std::unique_ptr<CMenuPanel> root(new CMenuPanel(*this, m_menu, m_placement.font, m_placement.minWidth));
    const D::Rect& anchor = m_placement.anchor;
    D::Point topLeft{anchor.x, anchor.y};
    if (m_placement.item >= 0 && m_placement.item < root->GetCount()) {
        // The item lies over the anchor, centred on it.
        const int32_t itemHeight = root->ItemRect(m_placement.item).height;
        // For an anchor at y 200 of height 20, and an item 18 high that starts 40 below the
        // window's top, the window goes to 200 + 1 - 40 = 161.
        topLeft.y = anchor.y + (anchor.height - itemHeight) / 2 - root->ItemTop(m_placement.item);
    } else {
        // Where there is no room on the right or below, the menu opens to the left or above the corner: the
        // pointer stays outside its items either way.
        const D::Size size = root->GetSize();
        const D::Rect visible = desktop.GetVisibleArea();
        // In a visible area from 0 to 1000, a menu 200 wide at x 950 would end at 1150, so it
        // moves to 750 and ends at 950.
        if (topLeft.x + size.width > visible.x + visible.width)
            topLeft.x -= size.width;
        if (topLeft.y + size.height > visible.y + visible.height)
            topLeft.y -= size.height;
    }
    root->Show(topLeft, nullptr);
    m_panels.push_back(std::move(root));
    if (m_placement.item >= 0 && m_panels[0]->IsSelectable(m_placement.item))
        m_panels[0]->SetHighlighted(m_placement.item);
    m_openedAt = desktop.GetPointer();
    desktop.RunModal(*m_panels[0]->GetWindow(), [this] { return m_done; });
    CloseAfter(0);
    m_panels.clear();
    return m_chosen;
}

int CMenuTracker::PanelAt(D::Point screen) const
{
    // Searched from the deepest panel back, since a sub-menu can overlap the panels it came from.
    for (size_t i = m_panels.size(); i-- > 0;)
        if (m_panels[i]->Contains(screen))
            return int(i);
    return -1;
}

void CMenuTracker::Highlight(size_t panel, int item)
{
    // An item that can't be selected clears the highlight, and the branch below then closes the
    // sub-menus after this panel.
    m_panels[panel]->SetHighlighted(m_panels[panel]->IsSelectable(item) ? item : -1);
    if (m_panels[panel]->SubmenuOf(item) && m_panels[panel]->IsSelectable(item))
        OpenSubmenu(panel, item);
    else
        CloseAfter(panel);
}

void CMenuTracker::OpenSubmenu(size_t panel, int item)
{
    const id submenu = m_panels[panel]->SubmenuOf(item);
    // Further pointer moves over the same row end here, which keeps the open sub-menu, its
    // highlight and any deeper panels.
    if (panel + 1 < m_panels.size() && m_panels[panel + 1]->GetMenu() == submenu)
        return;
    CloseAfter(panel);
    std::unique_ptr<CMenuPanel> next(new CMenuPanel(*this, submenu, m_placement.font, 0));
    const D::Rect row = m_panels[panel]->ItemRect(item);
    const D::Size size = next->GetSize();
    // Beside its parent, its first item level with the row; where there is no room on the right, on the left.
    D::Point topLeft{row.x + row.width, row.y - next->ItemTop(0)};
    const D::Rect visible = D::Desktop::Get().GetVisibleArea();
    if (topLeft.x + size.width > visible.x + visible.width)
        topLeft.x = row.x - size.width;
    next->Show(topLeft, m_panels[0]->GetWindow());
    m_panels.push_back(std::move(next));
}

void CMenuTracker::CloseAfter(size_t panel)
{
    // The given panel itself stays, so closing the root takes a separate clear of m_panels.
    while (m_panels.size() > panel + 1)
        m_panels.pop_back();
}

void CMenuTracker::Choose(size_t panel, int item)
{
    if (!m_panels[panel]->IsSelectable(item))
        return;
    // An item with a sub-menu is never the result: it opens, m_done stays false and the run goes
    // on.
    if (m_panels[panel]->SubmenuOf(item)) {
        OpenSubmenu(panel, item);
        return;
    }
    m_chosen = m_panels[panel]->ItemObject(item);
    m_done = true;
}

void CMenuTracker::Pointer(const D::Event& event)
{
    if (m_done)
        return;
    const D::Point p = event.screenLocation;
    // A menu opened with the pointer at x 100 is armed at 104 but not at 103. Arming lasts, even
    // if the pointer comes back.
    if (std::abs(p.x - m_openedAt.x) > kArmDistance || std::abs(p.y - m_openedAt.y) > kArmDistance)
        m_armed = true;
    const int panel = PanelAt(p);
    const int item = panel >= 0 ? m_panels[size_t(panel)]->ItemAt(p) : -1;
    switch (event.type) {
    case D::kEventLeftMouseDown:
    case D::kEventRightMouseDown:
        m_armed = true;
        if (panel >= 0)
            Highlight(size_t(panel), item);
        break;
    case D::kEventLeftMouseUp:
    case D::kEventRightMouseUp:
        if (m_armed && panel >= 0)
            Choose(size_t(panel), item);
        break;
    case D::kEventMouseMoved:
    case D::kEventLeftMouseDragged:
    case D::kEventRightMouseDragged:
    case D::kEventMouseEntered:
        // Off the menus, the deepest highlight goes out unless its item has a sub-menu.
        if (panel >= 0)
            Highlight(size_t(panel), item);
        else if (m_panels.back()->SubmenuOf(m_panels.back()->GetHighlighted()) == nil)
            m_panels.back()->SetHighlighted(-1);
        break;
    default: break;
    }
}

void CMenuTracker::Key(const D::Event& event)
{
    if (m_done || event.type != D::kEventKeyDown)
        return;
    // Keys go to the deepest panel. The root must be open here, or the subtraction would wrap
    // around.
    const size_t last = m_panels.size() - 1;
    CMenuPanel& deepest = *m_panels[last];
    const int lit = deepest.GetHighlighted();
    switch (event.keyCode) {
    case D::kKeyCodeDown:
    case D::kKeyCodeUp: {
        const int next = deepest.NextSelectable(event.keyCode == D::kKeyCodeDown ? 1 : -1);
        if (next >= 0)
            deepest.SetHighlighted(next);
        break;
    }
    case D::kKeyCodeRight:
        if (deepest.SubmenuOf(lit) && deepest.IsSelectable(lit)) {
            OpenSubmenu(last, lit);
            m_panels.back()->SetHighlighted(m_panels.back()->NextSelectable(1));
        }
        break;
    case D::kKeyCodeLeft:
        // This destroys the panel that deepest refers to, so nothing below may use it.
        if (last > 0)
            CloseAfter(last - 1);
        break;
    case D::kKeyCodeReturn:
    case D::kKeyCodeKeypadEnter:
    case D::kKeyCodeSpace:
        if (lit >= 0) {
            Choose(last, lit);
            // One more panel without a result means that Choose opened a sub-menu; its first
            // selectable item is lit so the keys can go on from there.
            if (!m_done && m_panels.size() > last + 1)
                m_panels.back()->SetHighlighted(m_panels.back()->NextSelectable(1));
        }
        break;
    case D::kKeyCodeEscape: Dismiss(); break;
    default: break;
    }
}

void CMenuTracker::Dismiss()
{
    m_chosen = nil;
    m_done = true;
}

} // namespace Detail
} // namespace Kit
} // namespace Platform
