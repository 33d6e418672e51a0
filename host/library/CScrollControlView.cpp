/*
 * Ties a control value to the scroll offset of an item list. Extents measures the list along the
 * chosen axis; AttachTarget turns that into a page count and a starting value, and SetValue turns
 * a value back into a scroll distance. The page count is worked out only on attaching, so a list
 * whose size changes must be attached again to get a new one.
 */
#include "host/library/CScrollControlView.h"

#include "host/library/CDAEError.h"
#include "host/library/CItemListView.h"
#include "platform/hostsdk/HostErrorCodes.h"
#include "host/library/HostValueConversions.h"

CScrollControlView::CScrollControlView() : m_target(nullptr), m_axis(0), m_pages(1)
{
}

int32_t CScrollControlView::GetNumSteps()
{
    return m_pages;
}

bool CScrollControlView::Extents(int32_t* content, int32_t* visible, int32_t* offset)
{
    CItemListView* list = dynamic_cast<CItemListView*>(m_target);
    if (!list)
        return false;
    Rect f, c;
    list->GetFrameRect(&f);
    list->GetContentBounds(&c);
    if (m_axis == 1) {
        *content = c.right - c.left;
        *visible = f.right - f.left;
        *offset = f.left - c.left;
    } else {
        *content = c.bottom - c.top;
        *visible = f.bottom - f.top;
        *offset = f.top - c.top;
    }
    if (*offset < 0)
        throw CDAEError(HostError::kPrecondition);
    // A frame of no extent shows nothing to page through: everything counts as visible.
    if (*visible <= 0)
        *visible = *content;
    return true;
}

void CScrollControlView::SetValue(int32_t value)
{
    int32_t content = 0, visible = 0, offset = 0;
    if (Extents(&content, &visible, &offset) && content > visible) {
        // The minimum value stands for offset 0, the maximum for the last page's edge.
        const int32_t wanted = IntegerFromHostValue(value, 0, content - visible);
        // With content 300, visible 100 and offset 50, the maximum value wants 200 and d is -150.
        const int16_t d = int16_t(offset - wanted);
        if (d)
            static_cast<CItemListView*>(m_target)->Scroll(m_axis == 1 ? d : 0, m_axis == 1 ? 0 : d);
    }
    // Stored even without a list or with nothing to scroll, but not when Extents throws.
    StoreValue(value);
}

void CScrollControlView::AttachTarget(CCustomView* target, int16_t axis)
{
    m_target = target;
    m_axis = axis;
    int32_t content = 0, visible = 0, offset = 0;
    if (!Extents(&content, &visible, &offset))
        return;
    if (content <= visible) {
        m_pages = 1;
        StoreValue(INT32_MIN);
        return;
    }
    // Rounds up: content 250 over visible 100 gives 3 pages. Extents and the return above keep
    // visible greater than 0 here.
    m_pages = (content + visible - 1) / visible;
    StoreValue(HostValueFromInteger(offset, 0, content - visible));
}
