#pragma once
// The test plug-in's one native type: mono in, mono out.
#include "host/library/CDSPProcessType.h"

class CTestGainType : public CDSPProcessType
{
public:
    static constexpr uint32_t kTypeID = 0x74676E31; // 'tgn1'

    // Enabled, with its id.
    CTestGainType();

    int32_t GetInputCount(int32_t index, int16_t* count) override;
    int32_t GetOutputCount(int32_t index, int16_t* count) override;
    // "Test Gain" as a length-prefixed string.
    int32_t GetTypeName(int32_t length, char* name) override;
    // Key 38: the graph's worker runs the instance on its first output.
    int32_t GetTypeSupport(int32_t key, int32_t* out) override;
    // Stem formats mono / mono.
    int32_t GetPlugInSpecRecord(int32_t index, SFicPlugInStemFormats* formats) override;
    // A native type: the library's creation and deletion without the DSP manager.
    int32_t LoadTypeTablesAndPrepare(int32_t* processIndex) override;
    int32_t DeleteProcess(int32_t index) override;
    // A new gain instance.
    CDSPProcess* CreateProcessObject() override;
};
