/*
 * Shows a short text in a fixed font, kept as a Pascal string with its length in m_text[0] and at
 * most 255 characters. Configure and SetTextString go through SetText, which stores the text and
 * redraws it if there is a port. Drawing runs from Draw through DrawText, which sets up colours
 * and font and puts them back, to DrawTextInRect, which picks wrapped text or single fitted lines.
 */
#include "host/library/CStaticTextView.h"

#include <cstring>

#include "host/library/CDAEError.h"
#include "host/library/CDescriptionParser.h"
#include "platform/hostsdk/HostErrorCodes.h"
#include "platform/textedit/TextEdit.h"

CStaticTextView::CStaticTextView() : m_text{0}, m_justification(0)
{
}

void CStaticTextView::Activate()
{
    SetActiveFlag(true);
}
void CStaticTextView::Deactivate()
{
    SetActiveFlag(false);
}
bool CStaticTextView::AcceptsFocus()
{
    return false;
}

void CStaticTextView::GetForeColor(RGBColor* out)
{
    // No parent counts as an enabled one; a disabled parent suppresses the host colour.
    const bool parentEnabled = !GetParent() || GetParent()->IsEnabled();
    SchemeForeColor(parentEnabled && IsHostHighlighted() && IsHighlighted(), out);
}

void CStaticTextView::Draw(Rect* area)
{
    EraseBackground(area);
    DrawText();
}

void CStaticTextView::Configure(CDescriptionParser* parser)
{
    CCustomView::Configure(parser);
    const SDescriptionNode* e = parser->TakeGroup();
    // Reset first, so configuring again keeps no older settings; after that the last entry of each
    // kind wins.
    m_justification = 0;
    m_text[0] = 0;
    for (; e; e = parser->Next(e)) {
        if (e->kind == kNodeString) {
            SetTextString(parser->StringOf(e).c_str());
            continue;
        }
        if (e->kind != kNodeKeyword)
            throw CDAEError(HostError::kPrecondition);
        switch (e->value) {
        // These are TextEdit's alignment values, handed on to TETextBox as they are.
        case kKeyLeft: m_justification = -2; break;
        case kKeyRight: m_justification = -1; break;
        case kKeyCenter: m_justification = 1; break;
        case kKeyDefault: m_justification = 0; break;
        default: throw CDAEError(HostError::kPrecondition);
        }
    }
}

int16_t CStaticTextView::GetFontID()
{
    return 3;
}
int16_t CStaticTextView::GetFontSize()
{
    return 9;
}
int16_t CStaticTextView::GetFontStyle()
{
    return 0;
}

// Example: top 0 and bottom 20 shrink to 3 and 17; the height 14 is over 11, so both move down by
// 2, and the top then goes back up by 2, giving 3 to 19.
void CStaticTextView::GetTextRect(Rect* r)
{
    r->left = int16_t(r->left + 1);
    r->right = int16_t(r->right - 3);
    r->top = int16_t(r->top + 3);
    r->bottom = int16_t(r->bottom - 3);
    if (r->bottom - r->top > 11) {
        const int16_t d = int16_t((r->bottom - r->top - 11) / 2 + 1);
        r->top = int16_t(r->top + d);
        r->bottom = int16_t(r->bottom + d);
    }
    r->top = int16_t(r->top - 2);
}

void CStaticTextView::DrawText()
{
    GrafPtr port = nullptr;
    ::GetPort(&port);
    if (!port)
        return;
    Rect r;
    GetFrameRect(&r);
    InsetRect(&r, 3, 3);
    RGBColor savedFore, savedBack, fore, back;
    ::GetForeColor(&savedFore);
    ::GetBackColor(&savedBack);
    GetBackColor(&back);
    GetForeColor(&fore);
    RGBBackColor(&back);
    RGBForeColor(&fore);
    const int16_t font = port->txFont, size = port->txSize, face = port->txFace, mode = port->textMode;
    TextFont(GetFontID());
    TextSize(GetFontSize());
    TextFace(GetFontStyle());
    TextMode(1);
    DrawTextInRect(reinterpret_cast<const char*>(m_text + 1), m_text[0], &r, m_justification);
    TextFont(font);
    TextSize(size);
    TextFace(face);
    TextMode(mode);
    RGBForeColor(&savedFore);
    RGBBackColor(&savedBack);
}

void CStaticTextView::DrawTextInRect(const char* text, int16_t length, const Rect* r, int16_t justification)
{
    FontInfo info;
    GetFontInfo(&info);
    const int16_t lineHeight = int16_t(info.ascent + info.descent + info.leading);
    if (r->bottom - r->top >= lineHeight) {
        TETextBox(text, length, r, justification);
        return;
    }
    // The index of the last band; the rectangle may be up to 2 short of a line. With a line height
    // of 12, height 10 gives 0, so one band, and height 9 gives -1, so nothing is drawn.
    const int lines = (r->bottom - r->top + 2) / lineHeight - 1;
    if (lines < 0)
        return;
    Rect band{int16_t(r->top - 2), r->left, int16_t(r->top - 2 + lineHeight), r->right};
    int16_t at = 0;
    for (int i = 0; i <= lines && at < length; ++i) {
        int16_t end = at;
        while (end < length && text[end] != '\r' && text[end] != '\n')
            ++end;
        DrawFittedLine(text + at, int16_t(end - at), band, justification);
        at = int16_t(end < length ? end + 1 : end);
        OffsetRect(&band, 0, lineHeight);
    }
}

void CStaticTextView::DrawFittedLine(const char* text, int16_t length, const Rect& band, int16_t justification)
{
    const int16_t width = int16_t(band.right - band.left);
    // Drops characters from the end until the rest fits; there is no wrapping here.
    while (length > 0 && TextWidth(text, 0, length) > width)
        --length;
    if (length <= 0)
        return;
    EraseRect(&band);
    // With 12 pixels to spare, right-aligned text moves by 12 and centred text by 6; other
    // justifications stay left.
    const int16_t spare = int16_t(width - TextWidth(text, 0, length));
    int16_t left = band.left;
    if (justification == -1)
        left = int16_t(left + spare);
    else if (justification == 1)
        left = int16_t(left + spare / 2);
    FontInfo info;
    GetFontInfo(&info);
    ::MoveTo(left, int16_t(band.bottom - info.descent));
    ::DrawText(text, 0, length);
}

void CStaticTextView::SetText(const unsigned char* text)
{
    // An equal length byte and equal characters leave nothing to redraw.
    if (!text || std::memcmp(text, m_text, size_t(text[0]) + 1) == 0)
        return;
    std::memcpy(m_text, text, size_t(text[0]) + 1);
    if (!GetPort())
        return;
    Rect frame;
    GetFrameRect(&frame);
    BeginDrawing(nullptr);
    try {
        if (GetParent())
            GetParent()->Update(&frame);
        else
            Update(&frame);
    } catch (...) {
        // Balances BeginDrawing when the update throws.
        EndDrawing();
        throw;
    }
    EndDrawing();
}

void CStaticTextView::SetTextString(const char* text)
{
    unsigned char pascal[256];
    // The length must fit one byte; null becomes the empty text.
    const size_t n = text ? strnlen(text, 255) : 0;
    pascal[0] = uint8_t(n);
    std::memcpy(pascal + 1, text ? text : "", n);
    SetText(pascal);
}

void CStaticTextView::GetText(unsigned char* out) const
{
    // The caller's buffer needs room for up to 256 bytes; no terminating zero is added.
    if (out)
        std::memcpy(out, m_text, size_t(m_text[0]) + 1);
}
