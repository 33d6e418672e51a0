#include "host/library/CProcessControlView.h"

#include <algorithm>
#include <cstring>

#include "host/library/CProcess.h"
#include "host/library/CProcessGroupInterface.h"

CProcessControlView::CProcessControlView() : mProcess(nullptr), mControlIndex(0)
{
}

bool CProcessControlView::IsProcessControl()
{
    return true;
}

void CProcessControlView::GetControlIndex(int32_t* out)
{
    if (out)
        *out = mControlIndex;
}

int32_t CProcessControlView::GetNumSteps()
{
    if (!mProcess)
        return CControlView::GetNumSteps();
    int32_t steps = 1;
    mProcess->GetControlNumSteps(mControlIndex, &steps);
    return steps;
}

int32_t CProcessControlView::GetDefaultValue()
{
    if (!mProcess)
        return CControlView::GetDefaultValue();
    int32_t value = 0;
    mProcess->GetControlDefaultValue(mControlIndex, &value);
    return value;
}

int32_t CProcessControlView::GetValue()
{
    if (!mProcess)
        return CControlView::GetValue();
    int32_t value = StoredValue();
    mProcess->GetControlValue(mControlIndex, &value);
    return value;
}

void CProcessControlView::SetValue(int32_t value)
{
    StoreValue(value);
    if (mProcess)
        mProcess->SetControlValue(mControlIndex, value);
}

void CProcessControlView::ValueToText(int32_t value, unsigned char* out, int16_t maxLength)
{
    if (!mProcess) {
        CControlView::ValueToText(value, out, maxLength);
        return;
    }
    if (!out)
        return;
    // The process writes a Pascal string; a text longer than asked for is cut here.
    char text[260] = {0};
    mProcess->ControlValueToText(mControlIndex, value, text, maxLength);
    const int length = std::max(0, std::min<int>(uint8_t(text[0]), std::min<int>(maxLength, 255)));
    out[0] = uint8_t(length);
    std::memcpy(out + 1, text + 1, size_t(length));
}

int16_t CProcessControlView::TextToValue(int32_t* out, const char* text)
{
    if (!mProcess)
        return CControlView::TextToValue(out, text);
    return int16_t(mProcess->TextToControlValue(mControlIndex, out, text));
}

void CProcessControlView::IsKeyValid(int16_t character, uint8_t* out)
{
    if (!mProcess) {
        CControlView::IsKeyValid(character, out);
        return;
    }
    mProcess->IsKeyValidForControl(mControlIndex, character, out);
}

void CProcessControlView::Idle(int32_t argument)
{
    if (mProcess)
        mProcess->DoIdle();
    if (FicHostCallbackProc callback = CProcessGroupInterface::GetHostCallback())
        callback(16, nullptr, nullptr);
    CPlugInView::Idle(argument);
}

void CProcessControlView::BindToProcess(CProcess* process, int32_t index, bool notify)
{
    mProcess = process;
    mControlIndex = index;
    if (process) {
        int32_t value = StoredValue();
        process->GetControlValue(index, &value);
        StoreValue(value);
    }
    if (notify)
        NotifyEditors();
}
