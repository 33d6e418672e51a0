#pragma once
// A control view whose value belongs to a control of a plug-in instance:
// while bound, reads and writes go to the process.
#include "host/library/CControlView.h"

class CProcess;

class CProcessControlView : public CControlView
{
public:
    CProcessControlView();

    bool IsProcessControl() override;
    // The control's index while bound.
    void GetControlIndex(int32_t* out) override;
    int32_t GetNumSteps() override;
    int32_t GetDefaultValue() override;
    int32_t GetValue() override;
    // Stores the value and, while bound, sets the control.
    void SetValue(int32_t value) override;
    void ValueToText(int32_t value, unsigned char* out, int16_t maxLength) override;
    int16_t TextToValue(int32_t* out, const char* text) override;
    void IsKeyValid(int16_t character, uint8_t* out) override;
    // The process's idle, the host callback (selector 16), then the sub-views.
    void Idle(int32_t argument) override;

    // Binds to (process, 1-based control index); null unbinds. With notify the editors redraw.
    void BindToProcess(CProcess* process, int32_t index, bool notify);
    CProcess* GetProcess() const { return m_process; }
    int32_t GetIndexOfControl() const { return m_controlIndex; }

private:
    CProcess* m_process;
    int32_t m_controlIndex;
};
