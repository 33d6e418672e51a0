#pragma once
// The test plug-in's one control: a linear gain from 0 to 2, default 1.
#include "host/library/CPluginControl_Continuous.h"

class CTestGainControl : public CPluginControl_Continuous
{
public:
    static constexpr uint32_t kID = 0x6761696E; // 'gain'
    static constexpr double kMin = 0.0;
    static constexpr double kMax = 2.0;

    // Starts at the default gain 1.
    CTestGainControl();

    int32_t ContinuousToControlValue(double value) override;
    double ControlValueToContinuous(int32_t value) override;
    uint32_t GetID() override;
    int32_t GetDefaultValue() override;
    int32_t GetNumSteps() override;
    // The number at the start of the text, clamped into the range; the default for no number.
    int32_t ConvertStringToValue(const char* text) override;
    bool IsKeyValid(int16_t character) override;
    void GetNameOfLength(char* out, int32_t maxLength, uint32_t kind) override;
    int32_t GetAuxQueryA() override;
    int32_t GetAuxQueryB() override;
    int32_t GetAuxQueryC() override;
    // The gain with two decimals, or "*" when it does not fit.
    void ConvertValueToString(char* out, int32_t maxLength, int32_t value) override;
    uint8_t GetHostFlag() override;
};
