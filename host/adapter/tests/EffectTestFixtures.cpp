/*
 * Supplies the effect, group and MIDI host the adapter tests run against. The group creates one
 * type, whose callback makes instances that halve their input. The fake host opens interfaces that
 * log node creation and closing, and tests steer it through a version limit and result codes.
 */
#include "host/adapter/tests/EffectTestFixtures.h"

#include "host/library/CPluginControl_OnOff.h"

#include <stdexcept>

// Defines the library's factory for the test program, so that library code asking for a group gets
// the test one.
CProcessGroup* CProcessGroup::CreateProcessGroup()
{
    return new CTestEffectGroup();
}

// Controls are numbered from 1 in the order they are added. The tests rely on bypass being 1 and
// the step 2, so add new ones at the end.
void CTestEffectProcess::CreateHostControls()
{
    AddControl(new CPluginControl_OnOff(0x62797061, "Bypass\nByp", 0, 1, nullptr, nullptr));
    SetMasterBypassControl(1);
    AddControl(new CPluginControl_Discrete(kStepID, "Step\nStp", 0, 5, 2, 1));
}

void CTestEffectProcess::Render(float** inputs, float** outputs, int32_t frames)
{
    ++renders;
    // Recorded before the throw, so that a test can read the frame count of a failed render.
    lastFrames = frames;
    if (throwInRender)
        throw std::runtime_error("render failed");
    int16_t channels = 0;
    // Inputs are indexed by the output count, so there must be at least as many; the type uses the
    // same format for both.
    GetOutputPortCount(&channels);
    for (int16_t c = 0; c < channels; ++c)
        if (inputs[c] && outputs[c])
            for (int32_t i = 0; i < frames; ++i)
                outputs[c][i] = inputs[c][i] * 0.5f;
}

// Names are listed longest first, separated by newlines, so that a shorter one can be picked where
// room is small.
CTestEffectGroup::CTestEffectGroup(int32_t stemFormat) : m_stemFormat(stemFormat)
{
    SetManufacturer("Zandor\nZND", kManufacturer);
    SetProduct("Test Effect Long Name\nTest Effect\nTstEff", 1);
}

void CTestEffectGroup::CreateEffectTypes()
{
    auto* type = new CEffectTypeRTAS(0, kProduct, 0);
    type->SetName("Test Effect Long Name\nTest Effect\nTstEff");
    type->SetKey32Answer(6);
    for (int32_t key : {8, 48, 55, 60})
        type->AddSupportKey(key);
    type->SetCallback([](CEffectType*) -> CProcess* { return new CTestEffectProcess(); });
    type->SetStemFormats(m_stemFormat, m_stemFormat, 0);
    AddEffectType(type);
}

// The attempt is logged even when createResult makes it fail; the name is stored on success alone.
int16_t CFakeMIDIInterface::CreateInputNode(int32_t slot, const char* name, int32_t, int32_t, void*)
{
    log.push_back("create input " + std::to_string(slot));
    if (createResult != 0)
        return createResult;
    inputNames[slot] = name;
    return 0;
}

int16_t CFakeMIDIInterface::CloseInputNode(int32_t slot)
{
    log.push_back("close input " + std::to_string(slot));
    return 0;
}

int16_t CFakeMIDIInterface::RenameInputNode(int32_t slot, const char* name)
{
    inputNames[slot] = name;
    return 0;
}

int16_t CFakeMIDIInterface::CreateOutputNode(int32_t slot, const char* name, int16_t, int32_t capacity)
{
    log.push_back("create output " + std::to_string(slot));
    if (createResult != 0)
        return createResult;
    outputNames[slot] = name;
    // A capacity of 2 gives 4 + 32 = 36 zeroed bytes. Creating the slot again may move them and
    // invalidate earlier record pointers.
    outputRecords[slot].assign(sizeof(int32_t) + 16 * size_t(capacity), 0);
    return 0;
}

int16_t CFakeMIDIInterface::RenameOutputNode(int32_t slot, const char* name)
{
    outputNames[slot] = name;
    return 0;
}

// Null until the slot's node has been created; otherwise a pointer into storage this object keeps.
SMIDIOutputRecord* CFakeMIDIInterface::GetOutputRecord(int32_t slot)
{
    auto found = outputRecords.find(slot);
    return found == outputRecords.end() ? nullptr : reinterpret_cast<SMIDIOutputRecord*>(found->second.data());
}

int32_t SFakeMIDIHost::highestVersion = 0;
CFakeMIDIInterface* SFakeMIDIHost::last = nullptr;

// With a limit of 7, version 8 gets null and 7 a new interface. The caller receives the object,
// and last merely remembers the newest one.
CHostMIDIInterface* SFakeMIDIHost::Open(int32_t version, int32_t)
{
    if (version > highestVersion)
        return nullptr;
    last = new CFakeMIDIInterface(version);
    return last;
}
