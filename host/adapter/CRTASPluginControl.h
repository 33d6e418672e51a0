#pragma once
// The host control of one parameter: it answers the host's questions
// (default, steps, name, texts) from the parameter's info.
#include "framework/datamodel/IConstParamInfo.h"
#include "host/library/CPluginControl.h"

namespace MorvikExt {
namespace RTASPlugin {

class CRTASPluginControl : public CPluginControl
{
public:
    // Starts at the info's default.
    CRTASPluginControl(const Morvik::DataModel::Objects::IConstParamInfo* info, int32_t controlIndex, bool output);

    // The control index.
    uint32_t GetID() override;
    int32_t GetDefaultValue() override;
    // 2 for two-state infos, max - min + 1 for whole-valued ones, -1 for continuous ones.
    int32_t GetNumSteps() override;
    // The number at the start of the text (the default when there is none), clamped into the range.
    int32_t ConvertStringToValue(const char* text) override;
    bool IsKeyValid(int16_t character) override;
    // The info's name ("OUT:" in front for an output), cut to maxLength and terminated.
    void GetNameOfLength(char* out, int32_t maxLength, uint32_t kind) override;
    int32_t GetAuxQueryA() override;
    int32_t GetAuxQueryB() override;
    int32_t GetAuxQueryC() override;
    // The info's text of the value, cut to maxLength - 1 characters and terminated.
    void ConvertValueToString(char* out, int32_t maxLength, int32_t value) override;
    uint8_t GetHostFlag() override;
    // Whether the control is continuous (every type but 0, 1 and 3).
    bool IsContinuous() const;
    const Morvik::DataModel::Objects::IConstParamInfo* GetInfo() const { return m_info; }

private:
    const Morvik::DataModel::Objects::IConstParamInfo* m_info;
    int32_t m_controlIndex;
    bool m_output;
};

} // namespace RTASPlugin
} // namespace MorvikExt
