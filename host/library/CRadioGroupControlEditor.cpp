/*
 * Turns a row of sub-views into a one-of-many switch, where a sub-view's place among its siblings
 * is its control position. TrackMouse maps the mouse to a position and sets the index;
 * ValueChanged maps the index back to a sub-view and moves the highlight there. Both compare
 * against m_selected, which only ValueChanged updates after construction.
 */
#include "host/library/CRadioGroupControlEditor.h"

#include "host/library/CDAEError.h"
#include "host/library/CDescriptionParser.h"
#include "platform/hostsdk/HostErrorCodes.h"

CRadioGroupControlEditor::CRadioGroupControlEditor() : m_selected(nullptr), m_frameEnabled(false), m_frameShown(false)
{
}

CPlugInView* CRadioGroupControlEditor::SubViewAt(int32_t position)
{
    CPlugInView* sub = GetFirstSubView();
    for (int32_t i = 0; sub && i < position; ++i)
        sub = sub->GetNextSibling();
    // A negative position skips the loop and would yield the first sub-view; one past the end has
    // already run to null.
    return position >= 0 ? sub : nullptr;
}

void CRadioGroupControlEditor::TrackMouse(EventRecord*, bool synthetic)
{
    Rect visible;
    GetVisibleRect(&visible);
    // An ordinary click makes one pass; a synthetic one repeats while the button is down, so the
    // choice follows the mouse.
    do {
        Point pt;
        GetMouse(&pt);
        if (!PtInRect(pt, &visible))
            break;
        int32_t position = 0;
        CPlugInView* hit = GetFirstSubView();
        for (; hit; hit = hit->GetNextSibling(), ++position) {
            Rect f;
            hit->GetFrameRect(&f);
            if (PtInRect(pt, &f))
                break;
        }
        // Sub-views beyond the control's number of steps stand for no value, so a click on them
        // ends the tracking.
        if (!hit || position >= GetNumSteps())
            break;
        if (hit != m_selected) {
            SetIndex(position);
            YieldGroupToHost();
        }
    } while (synthetic && StillDown());
}

void CRadioGroupControlEditor::Configure(CDescriptionParser* parser)
{
    CControlEditor::Configure(parser);
    for (const SDescriptionNode* e = parser->TakeGroup(); e; e = parser->Next(e)) {
        if (e->kind != kNodeString)
            throw CDAEError(HostError::kPrecondition);
        if (parser->StringOf(e) == "EnableHighlight")
            m_frameEnabled = true;
    }
}

void CRadioGroupControlEditor::ValueChanged()
{
    CPlugInView* sub = SubViewAt(GetIndex());
    if (sub == m_selected)
        return;
    if (m_selected)
        m_selected->SetHighlight(false);
    if (sub)
        sub->SetHighlight(true);
    // Null when the index has no sub-view, which leaves nothing highlighted.
    m_selected = sub;
}

void CRadioGroupControlEditor::ValueChangedLater()
{
    ValueChanged();
}

Point CRadioGroupControlEditor::GetHotSpot()
{
    CPlugInView* sub = SubViewAt(GetIndex());
    if (!sub)
        return CControlEditor::GetHotSpot();
    Rect f;
    sub->GetFrameRect(&f);
    return Point{int16_t((f.top + f.bottom) / 2), int16_t((f.left + f.right) / 2)};
}

void CRadioGroupControlEditor::Draw(Rect*)
{
    if (!m_frameEnabled)
        return;
    Rect frame;
    GetFrameRect(&frame);
    if (IsHostHighlighted()) {
        int16_t colour = 0, value = 0;
        char text[256] = {0};
        GetHostHighlight(&colour, &value, text);
        RGBColor c;
        switch (colour) {
        case 0: c = RGBColor{0xFFFF, 0x0000, 0x0000}; break;
        case 1: c = RGBColor{0x0000, 0x0000, 0xAAAA}; break;
        case 3: c = RGBColor{0xFFFF, 0xCCCC, 0x0000}; break;
        default: c = RGBColor{0x0000, 0xDDDD, 0x0000}; break;
        }
        RGBColor saved;
        ::GetForeColor(&saved);
        RGBForeColor(&c);
        FrameRect(&frame);
        RGBForeColor(&saved);
        m_frameShown = true;
    } else if (m_frameShown) {
        // Cleared here so that the end of a highlight invalidates the old frame once and not on
        // each later draw.
        m_frameShown = false;
        if (GetPort())
            InvalWindowRect(GetWindowFromPort(GetPort()), &frame);
    }
}
