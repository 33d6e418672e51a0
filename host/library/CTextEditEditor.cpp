/*
 * Treats m_edit as the sign that typing is under way. While it is null, keys are refused and a
 * click on the active view calls BeginEditing; while it is set, clicks, keys and idle time go to
 * the record. m_typed becomes true when a character is entered and false again after an arrow
 * step. CloseEditRecord ends the session and returns m_edit to null.
 */
#include "host/library/CTextEditEditor.h"

#include "host/library/CControlView.h"
#include "host/library/CDAEError.h"
#include "host/library/CDescriptionParser.h"
#include "platform/hostsdk/HostErrorCodes.h"

CTextEditEditor::CTextEditEditor() : m_edit(nullptr), m_reverse(false), m_typed(false)
{
}

CTextEditEditor::~CTextEditEditor()
{
    TEDispose(m_edit);
}

void CTextEditEditor::Activate()
{
    SetActiveFlag(true);
    if (m_edit)
        Update(nullptr);
}

void CTextEditEditor::Deactivate()
{
    SetActiveFlag(false);
    if (m_edit)
        Update(nullptr);
}

// The control judges the character first, so 30 and 31 step the position only when IsKeyValid
// refuses them. Without a record or a control view no key is handled, arrows included.
int16_t CTextEditEditor::KeyDown(int16_t character, uint8_t* handled)
{
    uint8_t valid = 0;
    if (!m_edit || !GetControlView()) {
        if (handled)
            *handled = 0;
        return 0;
    }
    GetControlView()->IsKeyValid(character, &valid);
    if (valid) {
        RGBColor fore, back;
        ::GetForeColor(&fore);
        ::GetBackColor(&back);
        const RGBColor black = {0, 0, 0}, white = {0xFFFF, 0xFFFF, 0xFFFF};
        // TEKey draws as it inserts, so black on white must be set before it; the caller's colours
        // come back after the update.
        RGBForeColor(&black);
        RGBBackColor(&white);
        TEKey(character, m_edit);
        m_typed = true;
        Rect visible;
        GetVisibleRect(&visible);
        TEUpdate(&visible, m_edit);
        RGBForeColor(&fore);
        RGBBackColor(&back);
        if (handled)
            *handled = 1;
        return 0;
    }
    const bool next = (character == 30 && !m_reverse) || (character == 31 && m_reverse);
    const bool previous = (character == 31 && !m_reverse) || (character == 30 && m_reverse);
    if (next || previous) {
        // With 10 steps, next at index 9 and previous at index 0 change nothing, yet the key still
        // counts as handled.
        const int32_t index = GetIndex();
        if (next && index < GetNumSteps() - 1)
            SetIndex(index + 1);
        else if (previous && index >= 1)
            SetIndex(index - 1);
        valid = 1;
        m_typed = false;
    }
    if (handled)
        *handled = valid;
    return 0;
}

void CTextEditEditor::CloseEditRecord()
{
    if (!m_edit)
        return;
    TEDeactivate(m_edit);
    TEDispose(m_edit);
    // The null tells the other methods that editing is over and keeps the destructor from
    // disposing of the same record twice.
    m_edit = nullptr;
}

void CTextEditEditor::EndEditing(bool)
{
    CloseEditRecord();
}

bool CTextEditEditor::AcceptsFocus()
{
    return true;
}

CTextEditEditor::STextSettings CTextEditEditor::UseTextSettings(int16_t font, int16_t size, int16_t face)
{
    STextSettings saved{0, 0, 0, 1};
    GrafPtr port = nullptr;
    ::GetPort(&port);
    if (port)
        saved = STextSettings{port->txFont, port->txSize, port->txFace, port->textMode};
    TextMode(2);
    TextFont(font);
    TextSize(size);
    TextFace(face);
    return saved;
}

void CTextEditEditor::RestoreTextSettings(const STextSettings& saved)
{
    TextFont(saved.font);
    TextSize(saved.size);
    TextFace(saved.face);
    TextMode(saved.mode);
}

void CTextEditEditor::TrackMouse(EventRecord* event, bool)
{
    // Set before either branch, so that BeginEditing also runs under these settings.
    const STextSettings saved = UseTextSettings(3, 9, 0);
    if (m_edit)
        TEClick(event->where, (event->modifiers & shiftKey) != 0, m_edit);
    else if (IsActive())
        BeginEditing();
    RestoreTextSettings(saved);
}

void CTextEditEditor::Idle(int32_t argument)
{
    CPlugInView::Idle(argument);
    if (m_edit)
        TEIdle(m_edit);
}

bool CTextEditEditor::IsHostHighlighted()
{
    return false;
}

void CTextEditEditor::Configure(CDescriptionParser* parser)
{
    CCustomView::Configure(parser);
    const SDescriptionNode* e = parser->TakeGroup();
    if (!e)
        throw CDAEError(HostError::kObjectMissing);
    // Nodes may come in either order, and a repeated id replaces the earlier one.
    for (; e; e = parser->Next(e)) {
        if (e->kind == kNodeFourCC)
            SetControlID(uint32_t(e->value));
        else if (e->kind == kNodeKeyword && e->value == kKeyReverse)
            m_reverse = true;
        else
            throw CDAEError(HostError::kPrecondition);
    }
}
