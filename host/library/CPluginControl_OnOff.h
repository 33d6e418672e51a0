#pragma once
// A two-step control with on and off texts.
#include "host/library/CPluginControl_Discrete.h"

class CPluginControl_OnOff : public CPluginControl_Discrete
{
public:
    // Texts are taken only when both are given, else "On" and "Off".
    CPluginControl_OnOff(
        uint32_t id, const char* name, int32_t defaultStep, uint8_t hostFlag, const char* onText, const char* offText);

    // Whether a host value is on: from 0 up, the step the value rounds to (the middle of the range is -0.5).
    // The one reading of an on/off value, so that the text shown, the bypass the host asks about, the plug-in's
    // own two-step parameter and the bypass the audio takes agree.
    static bool IsOn(int32_t hostValue) { return hostValue >= 0; }

    // The on text (any case) is on; anything else is off.
    int32_t ConvertStringToValue(const char* text) override;
    // 'n', 'o', 'O' and what a stepped control accepts.
    bool IsKeyValid(int16_t character) override;
    // The on or off text; "1" or "0" for a length of 1 or less.
    void ConvertValueToString(char* out, int32_t maxLength, int32_t value) override;

private:
    char m_onText[255];
    char m_offText[256];
};
