#pragma once
// A stepped control: integer steps from a minimum to a maximum.
#include <string>

#include "host/library/CPluginControl.h"

class CPluginControl_Discrete : public CPluginControl
{
public:
    // name holds newline-separated variants, longest first; the value starts at the default step.
    CPluginControl_Discrete(
        uint32_t id, const char* name, int32_t minStep, int32_t maxStep, int32_t defaultStep, uint8_t hostFlag);

    // Host value of a step.
    int32_t DiscreteToControlValue(int32_t step) const;
    // The current step.
    int32_t GetDiscreteValue() const;

    uint32_t GetID() override;
    int32_t GetDefaultValue() override;
    // The default becomes the step nearest the value.
    void SetDefaultValue(int32_t value) override;
    int32_t GetNumSteps() override;
    // The decimal number at the start of the text; out-of-range numbers clamp.
    int32_t ConvertStringToValue(const char* text) override;
    // Digits, '.', '-', '+', ':', '|', the arrows (28, 29) and backspace (8).
    bool IsKeyValid(int16_t character) override;
    void GetNameOfLength(char* out, int32_t maxLength, uint32_t kind) override;
    int32_t GetAuxQueryA() override;
    int32_t GetAuxQueryB() override;
    int32_t GetAuxQueryC() override;
    // The step in decimal, or "*" when it does not fit.
    void ConvertValueToString(char* out, int32_t maxLength, int32_t value) override;
    uint8_t GetHostFlag() override;

protected:
    int32_t GetMinStep() const { return m_minStep; }
    int32_t GetMaxStep() const { return m_maxStep; }

private:
    uint32_t m_id;
    std::string m_name;
    int32_t m_minStep;
    int32_t m_maxStep;
    int32_t m_defaultStep;
    uint8_t m_hostFlag;
};
