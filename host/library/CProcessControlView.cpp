/*
 * Shows and edits one control of a plug-in instance by forwarding value, step, text and key
 * requests to the process with the bound index. Until BindToProcess supplies a process, and again
 * after it is given null, these requests fall back to CControlView. A stored copy of the value is
 * kept alongside, refreshed on binding and on SetValue.
 */
#include "host/library/CProcessControlView.h"

#include <algorithm>
#include <cstring>

#include "host/library/CProcess.h"
#include "host/library/CProcessGroupInterface.h"

CProcessControlView::CProcessControlView() : m_process(nullptr), m_controlIndex(0)
{
}

bool CProcessControlView::IsProcessControl()
{
    return true;
}

void CProcessControlView::GetControlIndex(int32_t* out)
{
    if (out)
        *out = m_controlIndex;
}

int32_t CProcessControlView::GetNumSteps()
{
    if (!m_process)
        return CControlView::GetNumSteps();
    // Result codes are ignored, so 1 is the answer if the process leaves steps unwritten.
    int32_t steps = 1;
    m_process->GetControlNumSteps(m_controlIndex, &steps);
    return steps;
}

int32_t CProcessControlView::GetDefaultValue()
{
    if (!m_process)
        return CControlView::GetDefaultValue();
    int32_t value = 0;
    m_process->GetControlDefaultValue(m_controlIndex, &value);
    return value;
}

int32_t CProcessControlView::GetValue()
{
    if (!m_process)
        return CControlView::GetValue();
    // Seeded with the stored copy, which is returned if the process writes nothing.
    int32_t value = StoredValue();
    m_process->GetControlValue(m_controlIndex, &value);
    return value;
}

void CProcessControlView::SetValue(int32_t value)
{
    StoreValue(value);
    if (m_process)
        m_process->SetControlValue(m_controlIndex, value);
}

void CProcessControlView::ValueToText(int32_t value, unsigned char* out, int16_t maxLength)
{
    if (!m_process) {
        CControlView::ValueToText(value, out, maxLength);
        return;
    }
    if (!out)
        return;
    // The process writes a Pascal string; a text longer than asked for is cut here.
    char text[260] = {0};
    m_process->ControlValueToText(m_controlIndex, value, text, maxLength);
    // The uint8_t cast keeps lengths above 127 from turning negative. With maxLength 31, a
    // 40-character text is cut to 31; a negative maxLength gives an empty string. The caller's
    // buffer needs maxLength + 1 bytes, counting the length byte.
    const int length = std::max(0, std::min<int>(uint8_t(text[0]), std::min<int>(maxLength, 255)));
    out[0] = uint8_t(length);
    std::memcpy(out + 1, text + 1, size_t(length));
}

int16_t CProcessControlView::TextToValue(int32_t* out, const char* text)
{
    if (!m_process)
        return CControlView::TextToValue(out, text);
    return int16_t(m_process->TextToControlValue(m_controlIndex, out, text));
}

void CProcessControlView::IsKeyValid(int16_t character, uint8_t* out)
{
    if (!m_process) {
        CControlView::IsKeyValid(character, out);
        return;
    }
    m_process->IsKeyValidForControl(m_controlIndex, character, out);
}

void CProcessControlView::Idle(int32_t argument)
{
    if (m_process)
        m_process->DoIdle();
    if (FicHostCallbackProc callback = CProcessGroupInterface::GetHostCallback())
        callback(16, nullptr, nullptr);
    CPlugInView::Idle(argument);
}

void CProcessControlView::BindToProcess(CProcess* process, int32_t index, bool notify)
{
    // The pointer is not owned, so unbind before the process is destroyed.
    m_process = process;
    m_controlIndex = index;
    if (process) {
        int32_t value = StoredValue();
        process->GetControlValue(index, &value);
        // StoreValue rather than SetValue, so binding does not write the value back to the
        // process.
        StoreValue(value);
    }
    if (notify)
        NotifyEditors();
}
