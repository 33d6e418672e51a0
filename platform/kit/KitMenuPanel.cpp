/*
 * Lays out, shows and draws one open menu, and passes its input on to the tracker. The constructor
 * fixes the size and each item's top and height once; drawing and hit testing then read that
 * layout, while titles and enabled states are read afresh from the items. Show must come before
 * the screen lookups can find anything, since they start from the window's content rectangle. The
 * panel decides no choice itself: pointer, key and outside presses go to CMenuTracker.
 */
#include "platform/kit/KitMenuPanel.h"

#include "platform/desktop/Desktop.h"
#include "platform/desktop/View.h"
#include "platform/desktop/Window.h"
#include "platform/kit/KitMenuItem.h"
#include "platform/kit/KitMenuTracker.h"
#include "platform/kit/KitPainter.h"

#include <algorithm>
#include <cmath>

namespace Platform {
namespace Kit {
namespace Detail {

namespace {

// Room above the first item and below the last.
const double kPadding = 4;
// The column of check marks on the left, and room for the sub-menu arrow on the right.
const double kCheckColumn = 22;
const double kArrowColumn = 22;
// Menus float above every other window.
const int32_t kMenuLevel = 101;

} // namespace

// Stacks the items downwards from the top padding. The menu is retained until the destructor;
// items added to it later get no place in this panel.
CMenuPanel::CMenuPanel(CMenuTracker& tracker, id menu, NativeFontRef font, double minWidth)
    : m_tracker(tracker), m_menu(Retain(menu)), m_font(font)
{
    double top = kPadding;
    double widest = 0;
    const int count = objc_msgSend<int>(menu, S("numberOfItems"));
    for (int i = 0; i < count; ++i) {
        const id item = objc_msgSend<id>(menu, S("itemAtIndex:"), i);
        const CMenuItemData& data = ItemData(item);
        const double height = data.separator ? Style::kMenuSeparatorHeight : Style::kMenuItemHeight;
        m_items.push_back(CItem{item, top, height});
        top += height;
        widest = std::max(widest, CKitPainter::TextWidth(font, data.title));
    }
    // A widest title of 80.3 is rounded up to 81 and becomes 125 with the two columns of 22; a
    // minWidth of 150 would win over that.
    m_width = std::max(minWidth, std::ceil(widest) + kCheckColumn + kArrowColumn);
    m_height = top + kPadding;
}

CMenuPanel::~CMenuPanel()
{
    // The window goes first, as it was given this panel to draw it and take its events.
    m_popUp.reset();
    Release(m_menu);
}

D::Size CMenuPanel::GetSize() const
{
    return D::Size{int32_t(m_width), int32_t(m_height)};
}

int32_t CMenuPanel::ItemTop(int index) const
{
    return index >= 0 && index < GetCount() ? int32_t(m_items[size_t(index)].top) : 0;
}

void CMenuPanel::Show(D::Point topLeft, D::Window* parent)
{
    const D::Size size = GetSize();
    // The frame may end up away from topLeft near a screen edge, so ItemAt and ItemRect ask the
    // window where it is.
    const D::Rect frame
        = D::Rect{topLeft.x, topLeft.y, size.width, size.height}.KeptIn(D::Desktop::Get().GetVisibleArea());
    m_popUp.reset(new CPopUpWindow(frame, D::kWindowKindMenu, kMenuLevel, this, this, parent));
    // Given in the view's own coordinates, hence from 0, 0 wherever the window stands.
    m_popUp->GetView().AddTrackingRect(D::Rect{0, 0, size.width, size.height});
}

bool CMenuPanel::Contains(D::Point screen) const
{
    return m_popUp && m_popUp->GetWindow().GetContentRect().Contains(screen);
}

int CMenuPanel::ItemAt(D::Point screen) const
{
    if (!Contains(screen))
        return -1;
    const double y = screen.y - m_popUp->GetWindow().GetContentRect().y;
    // The top edge belongs to an item and the bottom edge does not, so a point on a shared edge
    // finds only the lower item. The padding finds none.
    for (size_t i = 0; i < m_items.size(); ++i)
        if (y >= m_items[i].top && y < m_items[i].top + m_items[i].height)
            return int(i);
    return -1;
}

D::Rect CMenuPanel::ItemRect(int index) const
{
    const D::Rect content = m_popUp ? m_popUp->GetWindow().GetContentRect() : D::Rect{};
    // The index must be valid here; unlike ItemTop and SubmenuOf, this does not check it.
    const CItem& item = m_items[size_t(index)];
    return D::Rect{content.x, content.y + int32_t(item.top), content.width, int32_t(item.height)};
}

// Items with a sub-menu count as selectable, so they can be highlighted, though TrackMenu does not
// accept them as a choice.
bool CMenuPanel::IsSelectable(int index) const
{
    if (index < 0 || index >= GetCount())
        return false;
    const CMenuItemData& data = ItemData(m_items[size_t(index)].item);
    return !data.separator && data.enabled;
}

id CMenuPanel::SubmenuOf(int index) const
{
    return index >= 0 && index < GetCount() ? ItemData(m_items[size_t(index)].item).submenu : nil;
}

void CMenuPanel::SetHighlighted(int index)
{
    if (index == m_highlighted)
        return;
    m_highlighted = index;
    if (m_popUp)
        m_popUp->GetView().SetNeedsDisplay();
}

int CMenuPanel::NextSelectable(int step) const
{
    int at = m_highlighted;
    // With nothing highlighted the search starts just outside the list: of 5 items, step 1 tries
    // item 0 first and step -1 tries item 4.
    if (at < 0)
        at = step > 0 ? -1 : GetCount();
    // Skips separators and disabled items and does not wrap; past either end the answer is -1. A
    // step of 0 would never advance, so it must not be passed.
    for (int i = at + step; i >= 0 && i < GetCount(); i += step)
        if (IsSelectable(i))
            return i;
    return -1;
}

void CMenuPanel::Draw(D::View&, const D::DrawContext& context)
{
    CKitPainter painter(context);
    if (!painter.IsValid())
        return;
    const CBox box{0, 0, m_width, m_height};
    painter.Fill(box, Style::kMenu);
    painter.Frame(box, Style::kFrame);
    for (size_t i = 0; i < m_items.size(); ++i) {
        const CItem& item = m_items[i];
        const CMenuItemData& data = ItemData(item.item);
        // Inset by 1 on both sides so that the highlight leaves the frame visible.
        const CBox row{1, item.top, m_width - 2, item.height};
        if (data.separator) {
            painter.Fill(CBox{1, std::floor(item.top + item.height / 2), m_width - 2, 1}, Style::kFrameDisabled);
            continue;
        }
        // A disabled item may be the highlighted one, but is still drawn plain.
        const bool lit = int(i) == m_highlighted && data.enabled;
        if (lit)
            painter.Fill(row, Style::kHighlight);
        const CKitColor ink = lit ? Style::kTextInverted : data.enabled ? Style::kText : Style::kTextDisabled;
        // Only state 1 shows a check mark; other values draw nothing.
        if (data.state == 1)
            painter.CheckMark(CBox{6, item.top + 4, 12, 12}, ink);
        painter.TextIn(CBox{kCheckColumn, item.top, m_width - kCheckColumn - kArrowColumn, item.height}, data.title,
            m_font, ink, false);
        if (data.submenu)
            painter.RightTriangle(m_width - 8, std::floor(item.top + item.height / 2), 5, ink);
    }
}

// Claims the whole panel, padding and separators included, so presses there reach the tracker too.
bool CMenuPanel::HitTest(D::View&, D::Point)
{
    return true;
}

bool CMenuPanel::HandleEvent(D::View&, const D::Event& event)
{
    m_tracker.Pointer(event);
    return true;
}

// The view declines the focus; keys reach the panel through HandleKeyEvent instead.
bool CMenuPanel::AcceptsFirstResponder(D::View&)
{
    return false;
}

bool CMenuPanel::HandleKeyEvent(D::Window&, const D::Event& event)
{
    m_tracker.Key(event);
    return true;
}

void CMenuPanel::PressedOutside(D::Window&, const D::Event&)
{
    m_tracker.Dismiss();
}

} // namespace Detail
} // namespace Kit
} // namespace Platform
