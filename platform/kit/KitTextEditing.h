#pragma once
// The text, caret and selection of an edited line of text, with the moves and
// edits of the keyboard; positions are byte offsets on UTF-8 character
// boundaries. The pasteboard is the process's own.
#include "platform/nativegraphics/NativeFont.h"

#include <cstddef>
#include <string>

namespace Platform {
namespace Kit {
namespace Detail {

// The position after the UTF-8 character at a position (the text's end at or past it).
size_t NextCharacter(const std::string& text, size_t position);

class CTextEditing
{
public:
    // The text.
    const std::string& GetText() const { return m_text; }
    // Replaces the text; the caret goes to its end.
    void SetText(const std::string& text);
    // The caret (the moving end of the selection).
    size_t GetCaret() const { return m_caret; }
    // The start of the selection.
    size_t SelectionStart() const { return m_caret < m_anchor ? m_caret : m_anchor; }
    // The end of the selection.
    size_t SelectionEnd() const { return m_caret < m_anchor ? m_anchor : m_caret; }
    // Whether some text is selected.
    bool HasSelection() const { return m_caret != m_anchor; }
    // Whether the whole text is selected (an empty text counts).
    bool IsAllSelected() const { return SelectionStart() == 0 && SelectionEnd() == m_text.size(); }
    // The selected text.
    std::string SelectedText() const;

    // Puts the caret at a position (clamped, moved back to a character boundary); extend keeps the anchor.
    void SetCaret(size_t position, bool extend);
    // Selects the whole text.
    void SelectAll();
    // One character left; without extend a selection collapses to its start.
    void MoveLeft(bool extend);
    // One character right; without extend a selection collapses to its end.
    void MoveRight(bool extend);
    // To the start of the text.
    void MoveHome(bool extend) { SetCaret(0, extend); }
    // To the end of the text.
    void MoveEnd(bool extend) { SetCaret(m_text.size(), extend); }

    // The most bytes typing and pasting may make the text hold (0: no limit).
    size_t GetMaxLength() const { return m_maxLength; }
    // Sets that limit; a text already longer stays until it is edited.
    void SetMaxLength(size_t maxLength) { m_maxLength = maxLength; }

    // Replaces the selection with text (invalid UTF-8 is refused), cut before the character that would take the
    // text past the maximum length; answers whether the text changed.
    bool Insert(const std::string& text);
    // Deletes the selection, else the character before the caret; answers whether the text changed.
    bool DeleteBackward();
    // Deletes the selection, else the character after the caret; answers whether the text changed.
    bool DeleteForward();
    // Puts the selection on the pasteboard (nothing without a selection).
    void Copy() const;
    // Copies the selection and deletes it; answers whether the text changed.
    bool Cut();
    // Replaces the selection with the pasteboard's text; answers whether the text changed.
    bool Paste();

    // The horizontal offset of a position in the font.
    double OffsetOf(NativeFontRef font, size_t position) const;
    // The position nearest to a horizontal offset in the font.
    size_t PositionAt(NativeFontRef font, double x) const;

    // The process's pasteboard text.
    static std::string& Pasteboard();

private:
    size_t Previous(size_t position) const;

    std::string m_text;
    size_t m_caret = 0;
    size_t m_anchor = 0;
    size_t m_maxLength = 0;
};

} // namespace Detail
} // namespace Kit
} // namespace Platform
