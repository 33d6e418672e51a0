#include "host/library/CControlView.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "host/library/CControlEditor.h"
#include "host/library/CDAEError.h"
#include "host/library/CDescriptionParser.h"
#include "host/library/HostErrorCodes.h"
#include "host/library/HostValueConversions.h"

CControlView::CControlView()
    : mFirstEditor(nullptr)
    , mSteps(1)
    , mValue(INT32_MIN)
    , mDefault(0)
    , mName{0}
    , mHostHighlighted(false)
    , mHighlightColour(0)
    , mHighlightValue(0)
    , mHighlightText{0}
{
}

bool CControlView::IsProcessControl()
{
    return false;
}

bool CControlView::IsHostHighlighted()
{
    return mHostHighlighted;
}

void CControlView::GetHostHighlight(int16_t* colour, int16_t* value, char* text)
{
    if (colour)
        *colour = mHighlightColour;
    if (value)
        *value = int16_t(mHighlightValue);
    if (text)
        std::memcpy(text, mHighlightText, std::strlen(mHighlightText) + 1);
}

void CControlView::Configure(CDescriptionParser* parser)
{
    CCustomView::Configure(parser);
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
    mSteps = steps->value;
    SetValue(value->value);
    if (fallback)
        mDefault = fallback->value;
}

void CControlView::SetName(const char* name)
{
    // The name field holds 63 characters; a longer name is cut.
    const size_t n = std::min<size_t>(name ? std::strlen(name) : 0, 63);
    mName[0] = uint8_t(n);
    if (n)
        std::memcpy(mName + 1, name, n);
}

int32_t CControlView::GetNumSteps()
{
    return mSteps;
}
int32_t CControlView::GetDefaultValue()
{
    return mDefault;
}
int32_t CControlView::GetValue()
{
    return mValue;
}
void CControlView::SetValue(int32_t value)
{
    mValue = value;
}

void CControlView::GetName(unsigned char* out)
{
    if (out)
        std::memcpy(out, mName, size_t(mName[0]) + 1);
}

void CControlView::ValueToText(int32_t value, unsigned char* out, int16_t maxLength)
{
    if (!out)
        return;
    char digits[16];
    const int n = std::snprintf(digits, sizeof digits, "%d", int(int16_t(value >> 16)));
    const int length = std::max(0, std::min<int>(n, std::min<int>(maxLength, 255)));
    out[0] = uint8_t(length);
    std::memcpy(out + 1, digits, size_t(length));
}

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
    for (CControlEditor* e = mFirstEditor; e; e = e->GetNextEditor())
        e->Update(nullptr);
}

void CControlView::SetHostHighlighted(bool highlighted)
{
    if (highlighted == mHostHighlighted)
        return;
    mHostHighlighted = highlighted;
    UpdateEditors();
}

void CControlView::SetHostHighlight(int16_t colour, int16_t value, const char* text)
{
    const bool changed = colour != mHighlightColour || value != mHighlightValue;
    mHighlightColour = colour;
    mHighlightValue = value;
    const size_t n = text ? strnlen(text, sizeof mHighlightText - 1) : 0;
    std::memcpy(mHighlightText, text ? text : "", n);
    mHighlightText[n] = 0;
    if (changed)
        UpdateEditors();
}

void CControlView::AttachEditor(CControlEditor* editor)
{
    if (!editor)
        return;
    editor->SetControlView(this); // -7400 when it has one already
    editor->SetNextEditor(nullptr);
    if (!mFirstEditor) {
        mFirstEditor = editor;
    } else {
        CControlEditor* last = mFirstEditor;
        while (last->GetNextEditor())
            last = last->GetNextEditor();
        last->SetNextEditor(editor);
    }
    editor->ValueChanged();
}

void CControlView::DetachEditor(CControlEditor* editor)
{
    if (!editor)
        return;
    if (mFirstEditor == editor) {
        mFirstEditor = editor->GetNextEditor();
    } else {
        for (CControlEditor* e = mFirstEditor; e; e = e->GetNextEditor()) {
            if (e->GetNextEditor() == editor) {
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
    for (CControlEditor* e = mFirstEditor; e;) {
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
    if ((n & 1) && index == n / 2)
        return 0;
    return HostValueFromInteger(index, 0, n - 1);
}

void CControlView::SetIndex(int32_t index)
{
    SetValue(IndexToValue(index));
}

int32_t CControlView::GetIndex()
{
    const int32_t n = GetNumSteps();
    if (n < 2)
        return 0;
    const int32_t value = GetValue();
    if ((n & 1) && value == 0)
        return n / 2;
    return IntegerFromHostValue(value, 0, n - 1);
}
