/*
 * Draws a groove with a movable knob and turns knob drags into control values. GetKnobRect is the
 * one mapping from value to place: LoadContents, ValueChanged, ValueChangedLater and GetHotSpot
 * take the knob's position from it. TrackMouse goes the other way, from mouse distance to value,
 * then calls ValueChanged to move the knob. The knob exists only after LoadContents, so the
 * methods that move or track it test m_knob first.
 */
#include "host/library/CSliderControlEditor.h"

#include <memory>

#include "platform/hostsdk/FicPlugIn.h"
#include "host/library/CControlView.h"
#include "host/library/CDAEError.h"
#include "host/library/CDescriptionParser.h"
#include "platform/hostsdk/HostErrorCodes.h"
#include "host/library/HostValueConversions.h"

CSliderControlEditor::CSliderControlEditor() : m_knob(nullptr), m_reverse(false), m_knobLength(0)
{
}

bool CSliderControlEditor::IsVertical()
{
    Rect f;
    GetFrameRect(&f);
    return f.bottom - f.top > f.right - f.left;
}

// Example: a frame 20 wide and 100 high has a knob of 15 and a travel of 85. Value 0 gives q =
// 16384 and pos = 42, measured up from the bottom; reversed, pos is 43. A square frame counts as
// horizontal.
void CSliderControlEditor::GetKnobRect(Rect* out)
{
    Rect f;
    GetFrameRect(&f);
    const int32_t w = f.right - f.left, h = f.bottom - f.top;
    const bool vertical = h > w;
    m_knobLength = int16_t((vertical ? w : h) * 3 / 4);
    const int32_t travel = (vertical ? h : w) - m_knobLength;
    const int32_t v = GetValue();
    // From 0x7FFF8000 up the addition would overflow; those values reach the top q of 32767
    // without it.
    const int32_t shifted = v < 0x7FFF8000 ? v + 0x8000 : v;
    const int32_t q = (shifted >> 17) + 0x4000;
    int32_t pos = int32_t(int64_t(travel) * q / 32767);
    if (m_reverse)
        pos = travel - pos;
    if (vertical)
        *out = Rect{int16_t(f.bottom - pos - m_knobLength), f.left, int16_t(f.bottom - pos), f.right};
    else
        *out = Rect{f.top, int16_t(f.left + pos), f.bottom, int16_t(f.left + pos + m_knobLength)};
}

int32_t CSliderControlEditor::GetFineFactor()
{
    return 6;
}

void CSliderControlEditor::LoadContents()
{
    auto knob = std::make_unique<CCustomView>();
    Rect r;
    GetKnobRect(&r);
    knob->SetFrameRect(&r);
    // Disabled and not draggable by itself: the slider's TrackMouse tests the click against the
    // knob's frame and moves the knob.
    knob->SetEnabled(false);
    knob->SetDraggable(false);
    knob->SetID(FicFourCC("Knob"));
    knob->SetPlate(true, 0, IsVertical() ? 1 : 2);
    knob->SetUp();
    m_knob = knob.get();
    // The view tree owns its sub-views.
    AddSubView(knob.release(), true);
    CPlugInView::LoadContents();
}

void CSliderControlEditor::EraseBackground(Rect* area)
{
    if (GetParent() || !area)
        return;
    RGBColor saved;
    ::GetBackColor(&saved);
    const RGBColor grey = {0x8888, 0x8888, 0x8888};
    RGBBackColor(&grey);
    ApplyBackPattern();
    EraseRect(area);
    RestoreBackPattern();
    RGBBackColor(&saved);
}

void CSliderControlEditor::Draw(Rect* area)
{
    Rect f;
    GetFrameRect(&f);
    Rect groove;
    // A null area means the whole frame; the area then grows by one pixel at each end of the long
    // axis.
    Rect grown = area ? *area : f;
    if (IsVertical()) {
        const int16_t c = int16_t((f.right - f.left) / 2);
        groove = Rect{int16_t(f.top + 2), int16_t(f.left + c - 1), int16_t(f.bottom - 2), int16_t(f.left + c + 1)};
        grown.top = int16_t(grown.top - 1);
        grown.bottom = int16_t(grown.bottom + 1);
    } else {
        const int16_t d = int16_t((f.bottom - f.top) / 2);
        groove = Rect{int16_t(f.top + d - 1), int16_t(f.left + 2), int16_t(f.top + d + 1), int16_t(f.right - 2)};
        grown.left = int16_t(grown.left - 1);
        grown.right = int16_t(grown.right + 1);
    }
    RGBColor saved;
    ::GetForeColor(&saved);
    PenNormal();
    const RGBColor black = {0, 0, 0}, dark = {0x3333, 0x3333, 0x3333}, light = {0x9999, 0x9999, 0x9999};
    RGBForeColor(&black);
    EraseBackground(&grown);
    // Dark left and top edges with light right and bottom ones make the groove look sunken.
    RGBForeColor(&dark);
    ::MoveTo(groove.left, int16_t(groove.bottom - 1));
    LineTo(groove.left, groove.top);
    LineTo(int16_t(groove.right - 1), groove.top);
    RGBForeColor(&light);
    ::MoveTo(groove.right, groove.top);
    LineTo(groove.right, int16_t(groove.bottom - 1));
    LineTo(groove.left, int16_t(groove.bottom - 1));
    RGBForeColor(&saved);
}

void CSliderControlEditor::TrackMouse(EventRecord* event, bool synthetic)
{
    Rect knob;
    if (m_knob)
        m_knob->GetFrameRect(&knob);
    // A click beside the knob, or before there is one, gets the plain view's handling.
    if (!m_knob || !PtInRect(event->where, &knob)) {
        CPlugInView::TrackMouse(event, synthetic);
        return;
    }
    Rect f;
    GetFrameRect(&f);
    const bool vertical = IsVertical();
    const int32_t travel
        = vertical ? (f.bottom - f.top) - (knob.bottom - knob.top) : (f.right - f.left) - (knob.right - knob.left);
    // A Command-drag spreads the values over a longer range: with a travel of 85 and the factor 6,
    // one pixel is 1/510 of the range instead of 1/85.
    const int32_t range = (event->modifiers & cmdKey) ? travel * GetFineFactor() : travel;
    const int32_t start = IntegerFromHostValue(GetValue(), 0, range);
    int32_t last = GetValue();
    m_knob->SetHighlight(true);
    while (StillDown()) {
        Point pt;
        GetMouse(&pt);
        if (SyntheticClickLeft(pt, synthetic))
            break;
        // Measured from the original click and not from the last pass, so rounding does not add
        // up. Upward counts as positive on a vertical slider.
        const int32_t delta = vertical ? event->where.v - pt.v : pt.h - event->where.h;
        const int32_t value = HostValueFromInteger(m_reverse ? start - delta : start + delta, 0, range);
        if (value == last) {
            IdleControlView();
        } else {
            SetValue(value);
            last = value;
        }
        ValueChanged();
    }
    m_knob->SetHighlight(false);
}

void CSliderControlEditor::Configure(CDescriptionParser* parser)
{
    CControlEditor::Configure(parser);
    const SDescriptionNode* e = parser->TakeGroup();
    // At most one entry is accepted, the reverse keyword; an absent group means not reversed.
    if (e && (e->kind != kNodeKeyword || e->value != kKeyReverse || parser->Next(e)))
        throw CDAEError(HostError::kPrecondition);
    m_reverse = e != nullptr;
}

void CSliderControlEditor::ValueChanged()
{
    if (!m_knob)
        return;
    Rect now, wanted;
    m_knob->GetFrameRect(&now);
    GetKnobRect(&wanted);
    m_knob->OffsetRedrawing(int16_t(wanted.left - now.left), int16_t(wanted.top - now.top));
}

void CSliderControlEditor::ValueChangedLater()
{
    if (!m_knob)
        return;
    Rect wanted;
    GetKnobRect(&wanted);
    m_knob->MoveTo(wanted.left, wanted.top);
}

Point CSliderControlEditor::GetHotSpot()
{
    // Taken from the value and not from the knob view, so it also works before LoadContents.
    Rect k;
    GetKnobRect(&k);
    return Point{int16_t((k.top + k.bottom) / 2), int16_t((k.left + k.right) / 2)};
}
