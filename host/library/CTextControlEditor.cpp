#include "host/library/CTextControlEditor.h"

#include "platform/hostsdk/FicPlugIn.h"
#include <algorithm>
#include <cstring>
#include <string>

#include "host/library/CControlView.h"
#include "host/library/CStaticTextView.h"

namespace {
const RGBColor kBlack = {0, 0, 0};
const RGBColor kWhite = {0xFFFF, 0xFFFF, 0xFFFF};
} // namespace

CTextControlEditor::CTextControlEditor() : mTextView(nullptr), mSavedFore{0, 0, 0}, mSavedBack{0xFFFF, 0xFFFF, 0xFFFF}
{
}

void CTextControlEditor::SetPortColours(const RGBColor& fore, const RGBColor& back)
{
    GrafPtr saved = nullptr;
    ::GetPort(&saved);
    ::SetPort(GetPort());
    RGBForeColor(&fore);
    RGBBackColor(&back);
    ::SetPort(saved);
}

void CTextControlEditor::BindSubViews()
{
    mTextView = dynamic_cast<CStaticTextView*>(FindSubViewByID(FicFourCC("text")));
    if (mTextView) {
        Rect frame;
        GetFrameRect(&frame);
        mTextView->SetFrameRect(&frame);
    }
    CControlEditor::BindSubViews();
}

void CTextControlEditor::UnbindSubViews()
{
    mTextView = nullptr;
    CControlEditor::UnbindSubViews();
}

void CTextControlEditor::ValueChanged()
{
    if (!mTextView)
        return;
    unsigned char text[256] = {0};
    if (GetControlView())
        GetControlView()->ValueToText(GetValue(), text, 255);
    unsigned char shown[256];
    mTextView->GetText(shown);
    if (std::memcmp(text, shown, size_t(text[0]) + 1) == 0)
        return;
    mTextView->SetText(text);
    if (mEdit && GetPort()) {
        BeginDrawing(nullptr);
        RGBColor fore, back;
        ::GetForeColor(&fore);
        ::GetBackColor(&back);
        RGBForeColor(&kBlack);
        RGBBackColor(&kWhite);
        TESetText(text + 1, text[0], mEdit);
        TESetSelect(0, text[0], mEdit);
        Rect visible;
        GetVisibleRect(&visible);
        TEUpdate(&visible, mEdit);
        RGBForeColor(&fore);
        RGBBackColor(&back);
        EndDrawing();
    }
}

void CTextControlEditor::BeginEditing()
{
    if (!mTextView || !GetPort())
        return;
    const STextSettings saved
        = UseTextSettings(mTextView->GetFontID(), mTextView->GetFontSize(), mTextView->GetFontStyle());
    if (!mEdit) {
        BeginDrawing(nullptr);
        Rect r;
        GetVisibleRect(&r);
        mTextView->GetTextRect(&r);
        ::GetForeColor(&mSavedFore);
        ::GetBackColor(&mSavedBack);
        RGBForeColor(&kBlack);
        RGBBackColor(&kWhite);
        mEdit = TENew(&r, &r);
        if (mEdit) {
            TESetAlignment(teFlushRight, mEdit);
            mTextView->SetHighlight(true);
            Update(nullptr);
            unsigned char text[256];
            mTextView->GetText(text);
            TESetText(text + 1, text[0], mEdit);
            TESetSelect(0, text[0], mEdit);
            TEUpdate(&r, mEdit);
            TEActivate(mEdit);
            mTyped = false;
        }
        EndDrawing();
    }
    RestoreTextSettings(saved);
}

void CTextControlEditor::EndEditing(bool accept)
{
    if (!GetPort()) {
        if (mTextView)
            mTextView->SetHighlight(false);
        CloseEditRecord();
        return;
    }
    if (!mEdit)
        return;
    int16_t result = 1; // not applied
    int32_t value = 0;
    const std::string& typed = (*mEdit)->text;
    if (!typed.empty() && mTyped && accept && GetControlView()) {
        char text[31];
        const size_t n = std::min<size_t>(typed.size(), 30);
        std::memcpy(text, typed.data(), n);
        text[n] = 0;
        result = GetControlView()->TextToValue(&value, text);
    }
    CloseEditRecord();
    mTyped = false;
    SetPortColours(mSavedFore, mSavedBack);
    if (mTextView)
        mTextView->SetHighlight(false);
    if (result == 0)
        SetValue(value);
    else
        ValueChanged();
}

void CTextControlEditor::Draw(Rect* area)
{
    if (mEdit && IsActive())
        TEUpdate(area, mEdit);
}

void CTextControlEditor::DrawTree(Rect* area)
{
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
