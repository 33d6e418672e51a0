/*
 * Shows a control's value as text and lets it be typed over. ValueChanged writes the value into
 * the text sub-view; BeginEditing lays a TextEdit record with the same text over it, and
 * EndEditing turns what was typed into a value or shows the current one again. BeginEditing saves
 * the port's colours in m_savedFore and m_savedBack, and EndEditing puts them back.
 */
#include "host/library/CTextControlEditor.h"

#include "platform/hostsdk/FicPlugIn.h"
#include <algorithm>
#include <cstring>
#include <string>

#include "host/library/CControlView.h"
#include "host/library/CStaticTextView.h"

namespace {
const RGBColor kWhite = {0xFFFF, 0xFFFF, 0xFFFF};
} // namespace

CTextControlEditor::CTextControlEditor()
    : m_textView(nullptr), m_savedFore{0, 0, 0}, m_savedBack{0xFFFF, 0xFFFF, 0xFFFF}
{
}

void CTextControlEditor::SetPortColours(const RGBColor& fore, const RGBColor& back)
{
    // The view's port need not be the current one here, so it is made current for the change and
    // the former one is set again.
    GrafPtr saved = nullptr;
    ::GetPort(&saved);
    ::SetPort(GetPort());
    RGBForeColor(&fore);
    RGBBackColor(&back);
    ::SetPort(saved);
}

void CTextControlEditor::BindSubViews()
{
    // Null when the id is absent or belongs to another kind of view; ValueChanged and BeginEditing
    // then do nothing.
    m_textView = dynamic_cast<CStaticTextView*>(FindSubViewByID(FicFourCC("text")));
    if (m_textView) {
        Rect frame;
        GetFrameRect(&frame);
        m_textView->SetFrameRect(&frame);
    }
    CControlEditor::BindSubViews();
}

void CTextControlEditor::UnbindSubViews()
{
    m_textView = nullptr;
    CControlEditor::UnbindSubViews();
}

void CTextControlEditor::ValueChanged()
{
    if (!m_textView)
        return;
    unsigned char text[256] = {0};
    if (GetControlView())
        GetControlView()->ValueToText(GetValue(), text, 255);
    unsigned char shown[256];
    m_textView->GetText(shown);
    // With the same text the view is not redrawn and an open edit record keeps what was typed.
    if (std::memcmp(text, shown, size_t(text[0]) + 1) == 0)
        return;
    m_textView->SetText(text);
    if (m_edit && GetPort()) {
        BeginDrawing(nullptr);
        RGBColor fore, back;
        ::GetForeColor(&fore);
        ::GetBackColor(&back);
        RGBForeColor(&kControlEditorBlack);
        RGBBackColor(&kWhite);
        TESetText(text + 1, text[0], m_edit);
        // Selecting everything makes the next typed key replace the whole text.
        TESetSelect(0, text[0], m_edit);
        Rect visible;
        GetVisibleRect(&visible);
        TEUpdate(&visible, m_edit);
        RGBForeColor(&fore);
        RGBBackColor(&back);
        EndDrawing();
    }
}

void CTextControlEditor::BeginEditing()
{
    if (!m_textView || !GetPort())
        return;
    // Set before TENew, which takes the record's font, size and style from the current port.
    const STextSettings saved
        = UseTextSettings(m_textView->GetFontID(), m_textView->GetFontSize(), m_textView->GetFontStyle());
    if (!m_edit) {
        BeginDrawing(nullptr);
        Rect r;
        GetVisibleRect(&r);
        m_textView->GetTextRect(&r);
        ::GetForeColor(&m_savedFore);
        ::GetBackColor(&m_savedBack);
        RGBForeColor(&kControlEditorBlack);
        RGBBackColor(&kWhite);
        m_edit = TENew(&r, &r);
        if (m_edit) {
            TESetAlignment(teFlushRight, m_edit);
            m_textView->SetHighlight(true);
            Update(nullptr);
            unsigned char text[256];
            m_textView->GetText(text);
            TESetText(text + 1, text[0], m_edit);
            TESetSelect(0, text[0], m_edit);
            TEUpdate(&r, m_edit);
            TEActivate(m_edit);
            m_typed = false;
        }
        EndDrawing();
    }
    RestoreTextSettings(saved);
}

void CTextControlEditor::EndEditing(bool accept)
{
    if (!GetPort()) {
        if (m_textView)
            m_textView->SetHighlight(false);
        CloseEditRecord();
        return;
    }
    if (!m_edit)
        return;
    int16_t result = 1; // not applied
    int32_t value = 0;
    // Refers into the record, so it must be read before CloseEditRecord.
    const std::string& typed = (*m_edit)->text;
    if (!typed.empty() && m_typed && accept && GetControlView()) {
        char text[31];
        // The buffer holds 30 characters and the zero; longer input is cut.
        const size_t n = std::min<size_t>(typed.size(), 30);
        std::memcpy(text, typed.data(), n);
        text[n] = 0;
        result = GetControlView()->TextToValue(&value, text);
    }
    CloseEditRecord();
    m_typed = false;
    SetPortColours(m_savedFore, m_savedBack);
    if (m_textView)
        m_textView->SetHighlight(false);
    // Only a result of 0 applies the value; cancelled, untouched, empty or rejected text leads
    // back to the current value.
    if (result == 0)
        SetValue(value);
    else
        ValueChanged();
}

void CTextControlEditor::Draw(Rect* area)
{
    if (m_edit && IsActive())
        TEUpdate(area, m_edit);
}

void CTextControlEditor::DrawTree(Rect* area)
{
    // Sub-views come first and this view's own Draw last, since the text view fills the frame and
    // would cover the edit text.
    for (CPlugInView* sub = GetFirstSubView(); sub; sub = sub->GetNextSibling()) {
        Rect f, part;
        sub->GetFrameRect(&f);
        if (!area)
            sub->DrawTree(&f);
        else if (SectRect(&f, area, &part))
            sub->DrawTree(&part);
    }
    Draw(area);
}
