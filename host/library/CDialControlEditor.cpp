/*
 * Lets the user set a control's value by pointing around the centre of a dial, and shows the value
 * as a line. TrackMouse turns pointer positions into values through AngleToValue; IndicatorPoints
 * goes the other way for the display. ValueChanged keeps the line's ends in m_inner and m_outer,
 * so that the old line can be erased before the new one is drawn. Unless the dial is cyclical, the
 * full range covers 144 degrees to either side of the top.
 */
#include "host/library/CDialControlEditor.h"

#include <cmath>

#include "host/library/CControlView.h"
#include "host/library/CDAEError.h"
#include "host/library/CDescriptionParser.h"
#include "platform/hostsdk/HostErrorCodes.h"

namespace {

const RGBColor kDialFace = {0xAAAA, 0xAAAA, 0xAAAA};

bool SamePoint(Point a, Point b)
{
    return a.h == b.h && a.v == b.v;
}

} // namespace

CDialControlEditor::CDialControlEditor() : m_cyclical(false), m_reverse(false), m_inner{0, 0}, m_outer{0, 0}
{
}

// The stored points share the frame's coordinates and must move with it, or the next erase would
// miss the line.
void CDialControlEditor::Offset(int16_t dh, int16_t dv)
{
    CPlugInView::Offset(dh, dv);
    m_inner.h = int16_t(m_inner.h + dh);
    m_inner.v = int16_t(m_inner.v + dv);
    m_outer.h = int16_t(m_outer.h + dh);
    m_outer.v = int16_t(m_outer.v + dv);
}

void CDialControlEditor::GetForeColor(RGBColor* out)
{
    SchemeForeColor(GetControlView() && GetControlView()->IsHostHighlighted() && IsHighlighted(), out);
}

void CDialControlEditor::Configure(CDescriptionParser* parser)
{
    CControlEditor::Configure(parser);
    // TakeGroup throws when no group is left, so the option group must be present even if it is
    // empty.
    for (const SDescriptionNode* e = parser->TakeGroup(); e; e = parser->Next(e)) {
        if (e->kind == kNodeKeyword && e->value == kKeyReverse)
            m_reverse = true;
        else if (e->kind == kNodeKeyword && e->value == kKeyCyclical)
            m_cyclical = true;
        else
            throw CDAEError(HostError::kPrecondition);
    }
}

int32_t CDialControlEditor::AngleToValue(Point pt, Point, int32_t current)
{
    Rect frame;
    GetFrameRect(&frame);
    int16_t degrees = 0;
    PtToAngle(&frame, pt, &degrees);
    // Angles run clockwise from the top. The left half becomes negative, so 270 turns into -90.
    int32_t angle = degrees > 180 ? degrees - 360 : degrees;
    if (m_reverse)
        angle = -angle;
    // Stretches 144 degrees to 180: a pointer at 72 degrees gives 90 and so position 16384. In the
    // arc at the bottom beyond 144 the value stays at the nearer end.
    if (!m_cyclical)
        angle = angle * 10 / 8;
    int16_t position;
    if (angle >= 180)
        position = 0x7FFF;
    else if (angle < -180)
        position = -32768;
    else
        position = int16_t(angle * 65536 / 360);
    // Within the same step the old value is returned whole, so its low 16 bits survive.
    if (position == int16_t(current >> 16))
        return current;
    if (position > 0)
        return int32_t(int64_t(position) * 65536 + (2 * int64_t(position)) % 65536);
    return int32_t(int64_t(position) * 65536);
}

void CDialControlEditor::IndicatorPoints(int32_t value, Point* inner, Point* outer)
{
    // Exact pi: the ten-digit constants lean the indicator of value 0 one pixel left after truncation.
    double a = value / 2147483647.0 * M_PI;
    if (!m_cyclical)
        a *= 0.8;
    // Taking off a quarter turn puts value 0 at the top. In a 40 by 40 frame at the origin the
    // outer end is then h 20, v 8 and the inner end h 20, v 17.
    const double angle = m_reverse ? -a - M_PI_2 : a - M_PI_2;
    Rect r;
    GetFrameRect(&r);
    InsetRect(&r, 8, 8);
    const int ch = (r.left + r.right) / 2, cv = (r.top + r.bottom) / 2;
    const int hw = (r.right - r.left) / 2, hh = (r.bottom - r.top) / 2;
    *outer = Point{int16_t(std::trunc(cv + std::sin(angle) * hh)), int16_t(std::trunc(ch + std::cos(angle) * hw))};
    *inner = Point{
        int16_t(std::trunc(cv + 0.25 * std::sin(angle) * hh)), int16_t(std::trunc(ch + 0.25 * std::cos(angle) * hw))};
}

void CDialControlEditor::TrackMouse(EventRecord* event, bool synthetic)
{
    Point last = event->where;
    if (!synthetic)
        last.h = int16_t(last.h - 1); // a real click sets the value at once
    int32_t current = GetValue();
    SetHighlight(true);
    while (StillDown()) {
        Point pt;
        GetMouse(&pt);
        if (SyntheticClickLeft(pt, synthetic))
            break;
        IdleControlView();
        if (!SamePoint(pt, last)) {
            const int32_t value = AngleToValue(pt, last, current);
            last = pt;
            SetValue(value);
            current = value;
        }
    }
    SetHighlight(false);
}

void CDialControlEditor::ValueChanged()
{
    Point inner, outer;
    IndicatorPoints(GetValue(), &inner, &outer);
    if (SamePoint(inner, m_inner) && SamePoint(outer, m_outer))
        return;
    const Point oldInner = m_inner, oldOuter = m_outer;
    // Stored even when there is no port, so that a later Draw uses the new position.
    m_inner = inner;
    m_outer = outer;
    if (!GetPort())
        return;
    BeginDrawing(nullptr);
    // The old line goes first because the two can overlap, and erasing last would cut into the new
    // one.
    EraseIndicator(oldInner, oldOuter);
    DrawIndicator(inner, outer);
    EndDrawing();
}

void CDialControlEditor::ValueChangedLater()
{
    Point inner, outer;
    IndicatorPoints(GetValue(), &inner, &outer);
    if (!SamePoint(inner, m_inner) || !SamePoint(outer, m_outer))
        Invalidate();
}

Point CDialControlEditor::GetHotSpot()
{
    return m_outer;
}

void CDialControlEditor::Draw(Rect* area)
{
    EraseBackground(area);
    Rect r;
    GetFrameRect(&r);
    InsetRect(&r, 4, 4);
    RGBColor savedFore, savedBack;
    ::GetForeColor(&savedFore);
    ::GetBackColor(&savedBack);
    // EraseOval fills with the background, so the face colour is set there.
    RGBBackColor(&kDialFace);
    ApplyBackPattern();
    EraseOval(&r);
    RestoreBackPattern();
    PenNormal();
    PenSize(2, 2);
    RGBColor fore;
    GetForeColor(&fore);
    RGBForeColor(&fore);
    FrameOval(&r);
    RGBForeColor(&savedFore);
    RGBBackColor(&savedBack);
    DrawIndicator(m_inner, m_outer);
}

// Draws over the line in the face colour. Pen size and ends must match those of DrawIndicator, or
// traces remain.
void CDialControlEditor::EraseIndicator(Point inner, Point outer)
{
    RGBColor savedFore, savedBack;
    ::GetForeColor(&savedFore);
    ::GetBackColor(&savedBack);
    RGBForeColor(&kDialFace);
    RGBBackColor(&kDialFace);
    PenNormal();
    PenSize(1, 1);
    ::MoveTo(inner.h, inner.v);
    LineTo(outer.h, outer.v);
    RGBForeColor(&savedFore);
    RGBBackColor(&savedBack);
}

void CDialControlEditor::DrawIndicator(Point inner, Point outer)
{
    RGBColor savedFore, fore;
    ::GetForeColor(&savedFore);
    GetForeColor(&fore);
    RGBForeColor(&fore);
    PenNormal();
    PenSize(1, 1);
    ::MoveTo(inner.h, inner.v);
    LineTo(outer.h, outer.v);
    RGBForeColor(&savedFore);
}
