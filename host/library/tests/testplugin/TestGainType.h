#pragma once
// The test plug-in's one native type: mono in, mono out.
#include "host/library/CProcessType.h"

class CTestGainType : public CProcessType {
public:
    static constexpr uint32_t kTypeID = 0x74676E31; // 'tgn1'

    /** Enabled, with its id. */
    CTestGainType();

    int32_t GetInputCount(int32_t index, int16_t* count) override;
    int32_t GetOutputCount(int32_t index, int16_t* count) override;
    /** "Test Gain" as a C string. */
    int32_t GetTypeName(int32_t length, char* name) override;
    /** Stem formats mono / mono. */
    int32_t GetPlugInSpecRecord(int32_t index, SFicPlugInStemFormats* formats) override;
    /** Creates an instance with the smallest free index and initialises it. */
    int32_t PrepareType(int32_t* processIndex) override;
};
