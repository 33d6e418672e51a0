/*
 * Edits one line of UTF-8 text held as bytes with a caret and an anchor, the selection being what
 * lies between them. Typing, pasting, cutting and deleting all end in Insert, which replaces the
 * selection and applies the length limit, so a deletion is an insertion of nothing. Left, right,
 * home and end moves go through SetCaret, which keeps the caret on a character boundary.
 */
#include "platform/kit/KitTextEditing.h"

#include "platform/kit/KitPainter.h"

#include <cmath>

namespace Platform {
namespace Kit {
namespace Detail {

namespace {

// Bytes after the first of a multi-byte character have the form 10xxxxxx: in é (C3 A9), A9 masked
// with C0 gives 80.
bool IsContinuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

size_t NextCharacter(const std::string& text, size_t position)
{
    if (position >= text.size())
        return text.size();
    ++position;
    while (position < text.size() && IsContinuation(text[position]))
        ++position;
    return position;
}

void CTextEditing::SetText(const std::string& text)
{
    // Invalid UTF-8 leaves the text empty, and the maximum length is not applied here.
    m_text = NativeTextIsValid(text.c_str()) ? text : std::string();
    m_caret = m_anchor = m_text.size();
}

std::string CTextEditing::SelectedText() const
{
    return m_text.substr(SelectionStart(), SelectionEnd() - SelectionStart());
}

size_t CTextEditing::Previous(size_t position) const
{
    if (position == 0)
        return 0;
    --position;
    while (position > 0 && IsContinuation(m_text[position]))
        --position;
    return position;
}

void CTextEditing::SetCaret(size_t position, bool extend)
{
    if (position > m_text.size())
        position = m_text.size();
    // Runs after the clamp, so the index is in range; position 2 in "aé" falls inside the é and
    // moves back to 1.
    while (position > 0 && position < m_text.size() && IsContinuation(m_text[position]))
        --position;
    m_caret = position;
    if (!extend)
        m_anchor = position;
}

void CTextEditing::SelectAll()
{
    m_anchor = 0;
    m_caret = m_text.size();
}

void CTextEditing::MoveLeft(bool extend)
{
    if (HasSelection() && !extend)
        SetCaret(SelectionStart(), false);
    else
        SetCaret(Previous(m_caret), extend);
}

void CTextEditing::MoveRight(bool extend)
{
    if (HasSelection() && !extend)
        SetCaret(SelectionEnd(), false);
    else
        SetCaret(NextCharacter(m_text, m_caret), extend);
}

bool CTextEditing::Insert(const std::string& text)
{
    if (!NativeTextIsValid(text.c_str()) || (text.empty() && !HasSelection()))
        return false;
    const size_t start = SelectionStart();
    const size_t kept = m_text.size() - (SelectionEnd() - start);
    size_t length = text.size();
    if (m_maxLength > 0 && kept + length > m_maxLength) {
        // Only the room beside the kept text may be filled, and there is none when that text is
        // already over the limit. With a limit of 5, "abcd" in place and "éx" to insert, one byte
        // fits; it would split the é, so the length drops to 0 and nothing is inserted.
        length = m_maxLength > kept ? m_maxLength - kept : 0;
        while (length > 0 && IsContinuation(text[length]))
            --length;
        if (length == 0 && !HasSelection())
            return false;
    }
    m_text.replace(start, SelectionEnd() - start, text, 0, length);
    m_caret = m_anchor = start + length;
    return true;
}

bool CTextEditing::DeleteBackward()
{
    if (!HasSelection()) {
        if (m_caret == 0)
            return false;
        // Selects the character before the caret, which the Insert below then replaces with
        // nothing.
        m_anchor = Previous(m_caret);
    }
    return Insert(std::string());
}

bool CTextEditing::DeleteForward()
{
    if (!HasSelection()) {
        if (m_caret >= m_text.size())
            return false;
        m_anchor = NextCharacter(m_text, m_caret);
    }
    return Insert(std::string());
}

void CTextEditing::Copy() const
{
    if (HasSelection())
        Pasteboard() = SelectedText();
}

bool CTextEditing::Cut()
{
    if (!HasSelection())
        return false;
    Copy();
    return Insert(std::string());
}

bool CTextEditing::Paste()
{
    // A line takes no line breaks or tabs: each becomes a blank (a CR LF pair is one break).
    const std::string& pasted = Pasteboard();
    std::string text;
    for (size_t i = 0; i < pasted.size(); ++i) {
        const char c = pasted[i];
        // Skipping the CR lets the LF behind it supply the single blank: "a\r\nb" becomes "a b".
        if (c == '\r' && i + 1 < pasted.size() && pasted[i + 1] == '\n')
            continue;
        text += c == '\n' || c == '\r' || c == '\t' ? ' ' : c;
    }
    return Insert(text);
}

double CTextEditing::OffsetOf(NativeFontRef font, size_t position) const
{
    return CKitPainter::TextWidth(font, m_text.substr(0, position < m_text.size() ? position : m_text.size()));
}

size_t CTextEditing::PositionAt(NativeFontRef font, double x) const
{
    size_t best = 0;
    double bestDistance = std::fabs(x);
    for (size_t p = NextCharacter(m_text, 0); p <= m_text.size(); p = NextCharacter(m_text, p)) {
        // With offsets 0, 10 and 20, an x of 14 is 14, 4 and 6 away, so the position at 10 wins;
        // on a tie the earlier position stays.
        const double distance = std::fabs(OffsetOf(font, p) - x);
        if (distance < bestDistance) {
            best = p;
            bestDistance = distance;
        } else if (distance > bestDistance) {
            // The offsets only grow: past x every further position lies farther.
            break;
        }
        // NextCharacter answers the end again when asked from the end, so without this the loop
        // might not stop.
        if (p == m_text.size())
            break;
    }
    return best;
}

std::string& CTextEditing::Pasteboard()
{
    static std::string text;
    return text;
}

} // namespace Detail
} // namespace Kit
} // namespace Platform
