/*
 * Draws views as bevelled plates coloured from a fixed table, or leaves them to the plain base
 * view. Configure or SetPlate chooses the look; on each draw GetSchemeIndex lets the view's own
 * highlight, then the host's, override the stored scheme. Two background patterns are process-wide
 * globals, loaded by whichever view first manages it and counted per view, so that the last
 * counted view disposes of them. The globals have no locking, so views must be created and
 * destroyed on one thread.
 */
#include "host/library/CCustomView.h"

#include "host/library/CDAEError.h"
#include "host/library/CDescriptionParser.h"
#include "platform/hostsdk/HostErrorCodes.h"

namespace {

// One row per scheme, with columns running from light to dark. DrawPlate uses column 2 for the
// face, 3 for the inner edge and corners, and the pairs 0, 1 and 4, 5 for the lit and shaded
// edges.
const RGBColor kSchemes[7][6] = {
    {{0xDDDD, 0xDDDD, 0xDDDD}, {0xBBBB, 0xBBBB, 0xBBBB}, {0xAAAA, 0xAAAA, 0xAAAA}, {0x8888, 0x8888, 0x8888},
        {0x5555, 0x5555, 0x5555}, {0x2222, 0x2222, 0x2222}},
    {{0xFFFF, 0xFFFF, 0xFFFF}, {0xFFFF, 0xFFFF, 0xFFFF}, {0xEEEE, 0xEEEE, 0xEEEE}, {0xCCCC, 0xCCCC, 0xCCCC},
        {0x8888, 0x8888, 0x8888}, {0x3333, 0x3333, 0x3333}},
    {{0xFFFF, 0xCCCC, 0xCCCC}, {0xFFFF, 0x9999, 0x9999}, {0xFFFF, 0x9999, 0x9999}, {0xFFFF, 0x6666, 0x6666},
        {0xFFFF, 0x3333, 0x3333}, {0x6666, 0x0000, 0x0000}},
    {{0xCCCC, 0xFFFF, 0xCCCC}, {0xCCCC, 0xFFFF, 0x9999}, {0x9999, 0xCCCC, 0x9999}, {0x6666, 0x9999, 0x6666},
        {0x3333, 0x6666, 0x3333}, {0x0000, 0x3333, 0x0000}},
    {{0xEEEE, 0xEEEE, 0xEEEE}, {0xEEEE, 0xEEEE, 0xEEEE}, {0xDDDD, 0xDDDD, 0xDDDD}, {0xBBBB, 0xBBBB, 0xBBBB},
        {0x7777, 0x7777, 0x7777}, {0x3333, 0x3333, 0x3333}},
    {{0xFFFF, 0xFFFF, 0xFFFF}, {0xCCCC, 0xFFFF, 0xFFFF}, {0x9999, 0xCCCC, 0xFFFF}, {0x6666, 0x9999, 0xCCCC},
        {0x3333, 0x6666, 0x9999}, {0x0000, 0x3333, 0x6666}},
    {{0xFFFF, 0xFFFF, 0xCCCC}, {0xFFFF, 0xFFFF, 0x9999}, {0xCCCC, 0xCCCC, 0x6666}, {0x9999, 0x9999, 0x3333},
        {0x6666, 0x6666, 0x0000}, {0x3333, 0x3333, 0x0000}},
};

PixPatHandle gLightPattern = nullptr;
PixPatHandle gDarkPattern = nullptr;
int32_t gSharingCount = 0;

} // namespace

CCustomView::CCustomView() : m_scheme(0), m_plate(false), m_inverse(false), m_ridges(0), m_counted(false)
{
    LoadSharedPatterns();
}

CCustomView::~CCustomView()
{
    // The old count is compared, so the step from 1 to 0 frees the patterns. A view that was never
    // counted must not lower the count.
    if (m_counted && gSharingCount-- == 1) {
        DisposePixPat(gLightPattern);
        DisposePixPat(gDarkPattern);
        // Cleared so that a view created later loads them again instead of using disposed handles.
        gLightPattern = nullptr;
        gDarkPattern = nullptr;
    }
}

void CCustomView::LoadSharedPatterns()
{
    // Runs from the constructor and again from Configure, so a view made before the patterns could
    // be loaded gets a second try. Only a missing pattern is fetched.
    if (!gLightPattern || !gDarkPattern) {
        // Without the plug-in's resource file the plate is erased plainly.
        try {
            int16_t previous = UsePlugInResFile();
            if (!gLightPattern)
                gLightPattern = LoadPixPat(1001);
            if (!gDarkPattern)
                gDarkPattern = LoadPixPat(1002);
            RestorePlugInResFile(previous);
        } catch (const CDAEError&) {
        }
    }
    // The flag keeps the second call from counting the same view twice. One loaded pattern is
    // enough to be counted.
    if (!m_counted && (gLightPattern || gDarkPattern)) {
        m_counted = true;
        ++gSharingCount;
    }
}

void CCustomView::GetBackColor(RGBColor* out)
{
    if (!m_plate) {
        CPlugInView::GetBackColor(out);
        return;
    }
    if (out)
        *out = SchemeColour(GetSchemeIndex(), 2);
}

PixPatHandle CCustomView::GetBackPattern()
{
    if (!m_plate)
        return CPlugInView::GetBackPattern();
    // Follows the stored scheme and ignores highlights: scheme 0 gets the light pattern, the
    // others the dark one. Either may be null if loading failed.
    return m_scheme == 0 ? gLightPattern : gDarkPattern;
}

void CCustomView::EraseBackground(Rect* area)
{
    if (m_plate) {
        DrawPlate(area);
        return;
    }
    Rect frame;
    GetFrameRect(&frame);
    // A null area means the whole frame; otherwise the erase is clipped to the frame so that it
    // cannot spill onto neighbouring views.
    Rect erase = frame;
    if (area)
        SectRect(area, &frame, &erase);
    CPlugInView::EraseBackground(&erase);
}

void CCustomView::Configure(CDescriptionParser* parser)
{
    // Derived classes call this first, because each TakeGroup moves on to the next argument group.
    const SDescriptionNode* element = parser->TakeGroup();
    if (!element)
        throw CDAEError(HostError::kObjectMissing);
    if (element->kind != kNodeFourCC)
        throw CDAEError(HostError::kPrecondition);
    SetID(uint32_t(element->value));
    // The options may come in any order, and a later scheme number replaces an earlier one. An
    // unknown element is an error.
    for (element = parser->Next(element); element; element = parser->Next(element)) {
        if (element->kind == kNodeKeyword && element->value == kKeyPlate) {
            m_plate = true;
        } else if (element->kind == kNodeKeyword && element->value == kKeyInversePlate) {
            m_plate = true;
            m_inverse = true;
        } else if (element->kind == kNodeInteger) {
            m_scheme = int16_t(element->value);
        } else {
            throw CDAEError(HostError::kPrecondition);
        }
    }
    LoadSharedPatterns();
}

void CCustomView::SetPlate(bool plate, int16_t scheme, int16_t ridges)
{
    m_plate = plate;
    m_scheme = scheme;
    m_ridges = ridges;
    // Without a port the settings are only stored and appear at the first draw. The inverse flag
    // is not touched.
    if (GetPort()) {
        Rect frame = GetRect();
        Update(&frame);
    }
}

int16_t CCustomView::GetSchemeIndex()
{
    // The view's own highlight wins over the host's.
    if (IsHighlighted())
        return 1;
    if (!IsHostHighlighted())
        return m_scheme;
    int16_t colour = 0, value = 0;
    // Sized for the longest highlight text CControlView hands out, 255 characters and a
    // terminator.
    char text[256] = {0};
    GetHostHighlight(&colour, &value, text);
    const int16_t scheme = SchemeForHostColour(colour);
    // An unknown host colour keeps the view's own scheme instead of reaching the table as -1.
    return scheme < 0 ? m_scheme : scheme;
}

int16_t CCustomView::SchemeForHostColour(int16_t colour)
{
    // By the table's colours, code 0 gives the red row, 1 the blue, 2 the green and 3 the yellow.
    switch (colour) {
    case 0: return 2;
    case 1: return 5;
    case 2: return 3;
    case 3: return 6;
    default: return -1;
    }
}

void CCustomView::SchemeForeColor(bool hostHighlighted, RGBColor* out)
{
    if (!out)
        return;
    // The caller's flag decides here, not IsHostHighlighted, so the host colour is read even if
    // the two differ.
    if (hostHighlighted) {
        int16_t colour = 0, value = 0;
        char text[256] = {0};
        GetHostHighlight(&colour, &value, text);
        const int16_t scheme = SchemeForHostColour(colour);
        if (scheme >= 0)
            *out = SchemeColour(scheme, 4);
        else
            CPlugInView::GetForeColor(out);
        return;
    }
    switch (GetSchemeIndex()) {
    case 1: *out = RGBColor{0x0000, 0x6666, 0xFFFF}; break;
    case 4: *out = RGBColor{0x0000, 0x0000, 0xAAAA}; break;
    default: CPlugInView::GetForeColor(out); break;
    }
}

RGBColor CCustomView::SchemeColour(int16_t scheme, int index)
{
    // A scheme number outside the table falls back to the normal one.
    if (scheme < 0 || scheme > 6)
        scheme = 0;
    if (index < 0 || index > 5)
        index = 0;
    return kSchemes[scheme][index];
}

PixPatHandle CCustomView::GetLightPattern()
{
    return gLightPattern;
}

PixPatHandle CCustomView::GetDarkPattern()
{
    return gDarkPattern;
}

int32_t CCustomView::GetSharingCount()
{
    return gSharingCount;
}

void CCustomView::DrawRidges(int pass)
{
    Rect r = GetRect();
    // The ridges stay 3 pixels inside the frame, clear of the bevel.
    InsetRect(&r, 3, 3);
    int height = r.bottom - r.top;
    int width = r.right - r.left;
    int count;
    // Passes 0 and 1 draw horizontal ridges, 2 and 3 vertical ones, one ridge per 3 pixels. A
    // frame 30 high leaves 24 after the inset, so 8 ridges; under 3 pixels there are none.
    if (pass < 2) {
        width -= 2;
        count = height / 3;
    } else {
        height -= 2;
        count = width / 3;
    }
    ::MoveTo(r.left, r.top);
    // The pen moves are relative, so each round must end exactly 3 pixels further on. In pass 0, x
    // goes 1 + width - width - 1 = 0 and y goes 1 - 1 + 3 = 3.
    for (int i = 0; i < count; ++i) {
        switch (pass) {
        case 0:
            Move(1, 1);
            Line(int16_t(width), 0);
            Line(0, -1);
            Move(int16_t(-width - 1), 3);
            break;
        case 1:
            Move(0, 1);
            Line(0, -1);
            Line(int16_t(width), 0);
            Move(int16_t(-width), 3);
            break;
        case 2:
            Move(1, 1);
            Line(0, int16_t(height));
            Line(-1, 0);
            Move(3, int16_t(-height - 1));
            break;
        default:
            Move(1, 0);
            Line(-1, 0);
            Line(0, int16_t(height));
            Move(3, int16_t(-height));
            break;
        }
    }
}

void CCustomView::DrawPlate(Rect*)
{
    Rect f = GetRect();
    const int16_t T = f.top, L = f.left, B = f.bottom, R = f.right;
    // Read once so that the whole plate is drawn in one scheme.
    int16_t scheme = GetSchemeIndex();
    auto colour = [scheme](int index) {
        RGBColor c = SchemeColour(scheme, index);
        RGBForeColor(&c);
    };
    // The port's fore colour is shared with other drawing, so it is put back at the end.
    RGBColor savedFore;
    ::GetForeColor(&savedFore);

    colour(2);
    // The face moves one pixel down and right when inverse, leaving room for the inner edge on the
    // other side. A 20 by 100 frame at 0, 0 gives 2, 2, 17, 97 raised and 3, 3, 18, 98 inverse.
    Rect face = m_inverse ? Rect{int16_t(T + 3), int16_t(L + 3), int16_t(B - 2), int16_t(R - 2)}
                          : Rect{int16_t(T + 2), int16_t(L + 2), int16_t(B - 3), int16_t(R - 3)};
    PaintRect(&face);

    // Swapping light for dark, 0 with 5 and 1 with 4, is what makes the plate look sunken.
    colour(m_inverse ? 5 : 0);
    ::MoveTo(L, int16_t(B - 2));
    LineTo(L, T);
    LineTo(int16_t(R - 2), T);
    // Ridges must follow the face, which would paint over them, and use the colour just set. Flag
    // 1 is horizontal, flag 2 vertical.
    if (m_ridges & 1)
        DrawRidges(0);
    if (m_ridges & 2)
        DrawRidges(2);

    colour(m_inverse ? 4 : 1);
    ::MoveTo(int16_t(L + 1), int16_t(B - 3));
    LineTo(int16_t(L + 1), int16_t(T + 1));
    LineTo(int16_t(R - 3), int16_t(T + 1));

    colour(3);
    ::MoveTo(L, int16_t(B - 1));
    // A diagonal joins the bottom left corner to the inner edge. That edge then runs along bottom
    // and right when raised, or left and top when inverse, filling the strip the face left free.
    LineTo(int16_t(L + 2), int16_t(B - 3));
    if (m_inverse) {
        LineTo(int16_t(L + 2), int16_t(T + 2));
        LineTo(int16_t(R - 3), int16_t(T + 2));
    } else {
        LineTo(int16_t(R - 3), int16_t(B - 3));
        LineTo(int16_t(R - 3), int16_t(T + 2));
    }
    LineTo(int16_t(R - 1), T);
    // The second ridge passes use this middle colour beside the lines of the first passes, which
    // gives each ridge its two tones.
    if (m_ridges & 1)
        DrawRidges(1);
    if (m_ridges & 2)
        DrawRidges(3);

    colour(m_inverse ? 1 : 4);
    ::MoveTo(int16_t(L + 2), int16_t(B - 2));
    LineTo(int16_t(R - 2), int16_t(B - 2));
    LineTo(int16_t(R - 2), int16_t(T + 2));

    colour(m_inverse ? 0 : 5);
    ::MoveTo(int16_t(L + 1), int16_t(B - 1));
    LineTo(int16_t(R - 1), int16_t(B - 1));
    LineTo(int16_t(R - 1), int16_t(T + 1));

    RGBForeColor(&savedFore);
}
