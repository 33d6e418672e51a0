#pragma once
// One automatable parameter of an instance as the host sees it: a signed
// 32-bit value spanning the whole integer range.
#include <cstdint>

class CPluginControl
{
public:
    // The value starts at the bottom of the host range.
    CPluginControl();

    // The current host value.
    int32_t GetValue() const { return m_value; }
    // Stores a host value.
    void SetControlValue(int32_t value) { m_value = value; }

    // Four-character id.
    virtual uint32_t GetID() = 0;
    // Host value of the default.
    virtual int32_t GetDefaultValue() = 0;
    // Changes the default; no effect here.
    virtual void SetDefaultValue(int32_t value);
    // Number of steps.
    virtual int32_t GetNumSteps() = 0;
    // Host value for a typed text (may be null).
    virtual int32_t ConvertStringToValue(const char* text) = 0;
    // Whether a typed character may be part of a value.
    virtual bool IsKeyValid(int16_t character) = 0;
    // The name variant that fits maxLength into out (maxLength + 1 bytes).
    virtual void GetNameOfLength(char* out, int32_t maxLength, uint32_t kind) = 0;
    // Auxiliary host queries.
    virtual int32_t GetAuxQueryA() = 0;
    virtual int32_t GetAuxQueryB() = 0;
    virtual int32_t GetAuxQueryC() = 0;
    // Text of a host value, at most maxLength characters into out (maxLength + 1 bytes).
    virtual void ConvertValueToString(char* out, int32_t maxLength, int32_t value) = 0;
    // The flag the host asks with selector 41.
    virtual uint8_t GetHostFlag() = 0;
    virtual ~CPluginControl();

private:
    int32_t m_value;
};
