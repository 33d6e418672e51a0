/*
 * Stores one control's value and keeps the editors showing it in a singly linked list threaded
 * through the editors themselves. Attaching binds an editor, appends it and has it show the value;
 * detaching unlinks and unbinds it, and neither takes ownership. SetValue alone is silent, so the
 * caller must use NotifyEditors to have a new value shown. Highlight changes redraw the editors
 * directly. Positions are converted to 32-bit values and back, with the middle position of an odd
 * step count pinned to 0.
 */
#include "host/library/CControlView.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "host/library/CControlEditor.h"
#include "host/library/CDAEError.h"
#include "host/library/CDescriptionParser.h"
#include "platform/hostsdk/HostErrorCodes.h"
#include "host/library/HostValueConversions.h"

// The value starts at the lowest 32-bit number while the default is 0, the middle of the range.
CControlView::CControlView()
    : m_firstEditor(nullptr)
    , m_steps(1)
    , m_value(INT32_MIN)
    , m_default(0)
    , m_name{0}
    , m_hostHighlighted(false)
    , m_highlightColour(0)
    , m_highlightValue(0)
    , m_highlightText{0}
{
}

bool CControlView::IsProcessControl()
{
    return false;
}

bool CControlView::IsHostHighlighted()
{
    return m_hostHighlighted;
}

void CControlView::GetHostHighlight(int16_t* colour, int16_t* value, char* text)
{
    if (colour)
        *colour = m_highlightColour;
    if (value)
        *value = int16_t(m_highlightValue);
    // Copies the terminator too, so the caller's buffer must take up to 256 bytes.
    if (text)
        std::memcpy(text, m_highlightText, std::strlen(m_highlightText) + 1);
}

void CControlView::Configure(CDescriptionParser* parser)
{
    CCustomView::Configure(parser);
    // The base class has taken the id group; this one holds three or four elements, and a fifth is
    // refused. Without the fourth, the default is not changed.
    const SDescriptionNode* name = parser->TakeGroup();
    const SDescriptionNode* steps = parser->Next(name);
    const SDescriptionNode* value = parser->Next(steps);
    const SDescriptionNode* fallback = parser->Next(value);
    if (!name || !steps || !value)
        throw CDAEError(HostError::kObjectMissing);
    if (name->kind != kNodeString || steps->kind != kNodeInteger || value->kind != kNodeInteger
        || (fallback && (fallback->kind != kNodeInteger || parser->Next(fallback))))
        throw CDAEError(HostError::kPrecondition);
    SetName(parser->StringOf(name).c_str());
    m_steps = steps->value;
    // This call is virtual, so a derived class sees the configured value through its own SetValue.
    SetValue(value->value);
    if (fallback)
        m_default = fallback->value;
}

void CControlView::SetName(const char* name)
{
    // The name field holds 63 characters; a longer name is cut.
    const size_t n = std::min<size_t>(name ? std::strlen(name) : 0, 63);
    // The first byte is the length, which with 63 characters exactly fills the 64-byte field. A
    // null name gives length 0.
    m_name[0] = uint8_t(n);
    if (n)
        std::memcpy(m_name + 1, name, n);
}

int32_t CControlView::GetNumSteps()
{
    return m_steps;
}
int32_t CControlView::GetDefaultValue()
{
    return m_default;
}
int32_t CControlView::GetValue()
{
    return m_value;
}
void CControlView::SetValue(int32_t value)
{
    m_value = value;
}

void CControlView::GetName(unsigned char* out)
{
    // Copies the length byte and the text, so out needs room for up to 64 bytes.
    if (out)
        std::memcpy(out, m_name, size_t(m_name[0]) + 1);
}

void CControlView::ValueToText(int32_t value, unsigned char* out, int16_t maxLength)
{
    if (!out)
        return;
    char digits[16];
    // Shows the signed upper 16 bits: 0x40000000 gives 16384 and INT32_MIN gives -32768.
    const int n = std::snprintf(digits, sizeof digits, "%d", int(int16_t(value >> 16)));
    // The length byte can hold at most 255, and a negative maxLength gives an empty string. With
    // maxLength 3, -32768 is cut to -32.
    const int length = std::max(0, std::min<int>(n, std::min<int>(maxLength, 255)));
    out[0] = uint8_t(length);
    std::memcpy(out + 1, digits, size_t(length));
}

// The base accepts whatever is typed as the value 0, while IsKeyValid refuses each character.
int16_t CControlView::TextToValue(int32_t* out, const char*)
{
    if (out)
        *out = 0;
    return 0;
}

void CControlView::IsKeyValid(int16_t, uint8_t* out)
{
    if (out)
        *out = 0;
}

void CControlView::UpdateEditors()
{
    for (CControlEditor* e = m_firstEditor; e; e = e->GetNextEditor())
        e->Update(nullptr);
}

void CControlView::SetHostHighlighted(bool highlighted)
{
    if (highlighted == m_hostHighlighted)
        return;
    m_hostHighlighted = highlighted;
    UpdateEditors();
}

void CControlView::SetHostHighlight(int16_t colour, int16_t value, const char* text)
{
    // The text is left out of the comparison: a new text alone is stored but shows only at the
    // next redraw.
    const bool changed = colour != m_highlightColour || value != m_highlightValue;
    m_highlightColour = colour;
    m_highlightValue = value;
    // The scan stops after 255 characters, which leaves room for the terminator and never reads
    // further into an overlong text.
    const size_t n = text ? strnlen(text, sizeof m_highlightText - 1) : 0;
    std::memcpy(m_highlightText, text ? text : "", n);
    m_highlightText[n] = 0;
    if (changed)
        UpdateEditors();
}

void CControlView::AttachEditor(CControlEditor* editor)
{
    if (!editor)
        return;
    // Binding comes first because it can throw; the list is then still unchanged.
    editor->SetControlView(this); // -7400 when it has one already
    editor->SetNextEditor(nullptr);
    if (!m_firstEditor) {
        m_firstEditor = editor;
    } else {
        CControlEditor* last = m_firstEditor;
        while (last->GetNextEditor())
            last = last->GetNextEditor();
        last->SetNextEditor(editor);
    }
    // Comes after linking, so the editor already reads this view's value when it draws.
    editor->ValueChanged();
}

void CControlView::DetachEditor(CControlEditor* editor)
{
    if (!editor)
        return;
    if (m_firstEditor == editor) {
        m_firstEditor = editor->GetNextEditor();
    } else {
        for (CControlEditor* e = m_firstEditor; e; e = e->GetNextEditor()) {
            if (e->GetNextEditor() == editor) {
                // Bridges the gap while the removed editor still has its link, which is cleared
                // below.
                e->SetNextEditor(editor->GetNextEditor());
                break;
            }
        }
    }
    editor->SetControlView(nullptr);
    editor->SetNextEditor(nullptr);
}

void CControlView::NotifyEditors()
{
    for (CControlEditor* e = m_firstEditor; e;) {
        // The link is read before the call, since ValueChanged may detach this editor and clear
        // it.
        CControlEditor* next = e->GetNextEditor();
        e->ValueChanged();
        e = next;
    }
}

int32_t CControlView::IndexToValue(int32_t index)
{
    const int32_t n = GetNumSteps();
    if (n < 2)
        return INT32_MIN;
    // An odd count has a true middle, set to exactly 0 rather than left to the scaling: with 5
    // steps, index 2 gives 0. An even count has no such position.
    if ((n & 1) && index == n / 2)
        return 0;
    return HostValueFromInteger(index, 0, n - 1);
}

void CControlView::SetIndex(int32_t index)
{
    // Does not notify the editors, unlike SetIndex on an editor.
    SetValue(IndexToValue(index));
}

int32_t CControlView::GetIndex()
{
    const int32_t n = GetNumSteps();
    if (n < 2)
        return 0;
    const int32_t value = GetValue();
    // Mirrors IndexToValue so the middle survives a round trip: with 5 steps, value 0 gives index
    // 2.
    if ((n & 1) && value == 0)
        return n / 2;
    return IntegerFromHostValue(value, 0, n - 1);
}
