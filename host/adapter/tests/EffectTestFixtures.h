#pragma once
// A small plug-in built on the effect layer for the tests: one RTAS type
// (stereo or mono), instances with a bypass and a stepped control, and a
// host MIDI interface that records what the nodes ask of it.
#include "host/adapter/CEffectGroupMIDI.h"
#include "host/library/CCustomView.h"
#include "host/adapter/CEffectProcessMIDI.h"
#include "host/adapter/CEffectProcessRTAS.h"
#include "host/adapter/CEffectTypeRTAS.h"
#include "host/adapter/CHostMIDIInterface.h"

#include <map>
#include <string>
#include <vector>

class CTestEffectProcess : public CEffectProcessMIDI, public CEffectProcessRTAS
{
public:
    // No dialog resources here: a plain custom view.
    CPlugInView* CreateView() override { return new CCustomView(); }
    static constexpr uint32_t kStepID = 0x73746570; // 'step'
    // Adds 'bypa' (master bypass) and 'step' (0..5).
    void CreateHostControls() override;
    // out = in x 0.5 per channel; throws when asked to.
    void Render(float** inputs, float** outputs, int32_t frames) override;

    int32_t renders = 0;
    int32_t lastFrames = -1;
    bool throwInRender = false;
};

class CTestEffectGroup : public CEffectGroupMIDI
{
public:
    static constexpr uint32_t kManufacturer = 0x7a6e6472; // 'zndr'
    static constexpr uint32_t kProduct = 0x54455354; // 'TEST'
    explicit CTestEffectGroup(int32_t stemFormat = 1);
    void CreateEffectTypes() override;

private:
    int32_t m_stemFormat;
};

// A host MIDI interface of one version that logs its calls.
class CFakeMIDIInterface : public CHostMIDIInterface
{
public:
    explicit CFakeMIDIInterface(int32_t version) : version(version) { }
    int32_t GetVersion() override { return version; }
    int16_t Close() override
    {
        log.push_back("close");
        return closeResult;
    }
    int16_t CreateInputNode(int32_t slot, const char* name, int32_t, int32_t, void*) override;
    int16_t CloseInputNode(int32_t slot) override;
    int16_t FetchInputEvents(int32_t, int32_t) override
    {
        log.push_back("fetch");
        return 0;
    }
    int16_t RenameInputNode(int32_t slot, const char* name) override;
    int16_t SetInputHostReference(int32_t, int32_t) override
    {
        log.push_back("reference");
        return 0;
    }
    int16_t SetInputOption(int32_t, uint8_t) override
    {
        log.push_back("option");
        return 0;
    }
    int16_t CreateOutputNode(int32_t slot, const char* name, int16_t, int32_t capacity) override;
    int16_t CloseOutputNode(int32_t) override { return 0; }
    int16_t RenameOutputNode(int32_t slot, const char* name) override;
    int32_t GetWaitingCount(int32_t) override { return waiting; }
    SMIDIOutputRecord* GetOutputRecord(int32_t slot) override;

    int32_t version;
    int16_t closeResult = 0;
    // What node creations answer (nonzero: the host refuses them).
    int16_t createResult = 0;
    int32_t waiting = 0;
    std::vector<std::string> log;
    std::map<int32_t, std::string> inputNames, outputNames;
    std::map<int32_t, std::vector<unsigned char>> outputRecords;
};

// Opens fake interfaces up to a highest version (0: no MIDI).
struct SFakeMIDIHost
{
    static int32_t highestVersion;
    static CFakeMIDIInterface* last;
    static CHostMIDIInterface* Open(int32_t version, int32_t instanceNumber);
};
