#include "host/adapter/CEffectMIDIManager.h"

#include "host/adapter/CEffectMIDIAbstractNode.h"
#include "host/adapter/CHostMIDIInterface.h"
#include "host/library/HostErrorCodes.h"

#include <string>

namespace {

constexpr int32_t kRefused = HostError::kMIDIRefused;

int32_t TakeSlot(CEffectMIDIAbstractNode** row, CEffectMIDIAbstractNode* node)
{
    for (int32_t slot = 0; slot < CEffectMIDIManager::kSlots; ++slot) {
        if (!row[slot]) {
            row[slot] = node;
            return slot;
        }
    }
    return -1;
}

} // namespace

CEffectMIDIManager::CEffectMIDIManager() : fInterface(nullptr), fVersion(0), fInstanceNumber(0), fInputs(), fOutputs()
{
}

CEffectMIDIManager::~CEffectMIDIManager()
{
    if (fInterface) {
        fInterface->Close();
        delete fInterface;
    }
}

int32_t CEffectMIDIManager::Connect(int32_t instanceNumber, int32_t highestVersion)
{
    fInstanceNumber = instanceNumber;
    HostMIDIOpener opener = GetHostMIDIOpener();
    if (!opener || fInterface)
        return kRefused;
    for (int32_t version = highestVersion; version >= 1; --version) {
        if (CHostMIDIInterface* host = opener(version, instanceNumber)) {
            fInterface = host;
            fVersion = version;
            return 0;
        }
    }
    return kRefused;
}

int16_t CEffectMIDIManager::Close()
{
    return fInterface ? fInterface->Close() : 0;
}

void CEffectMIDIManager::Reset()
{
    delete fInterface;
    fInterface = nullptr;
    fVersion = 0;
    for (int32_t slot = 0; slot < kSlots; ++slot)
        fInputs[slot] = fOutputs[slot] = nullptr;
}

void CEffectMIDIManager::SetInstanceID(int32_t number)
{
    fInstanceNumber = number;
    for (int32_t slot = 0; slot < kSlots; ++slot) {
        if (fInputs[slot])
            fInputs[slot]->SetName(std::string(fInputs[slot]->GetName()));
        if (fOutputs[slot])
            fOutputs[slot]->SetName(std::string(fOutputs[slot]->GetName()));
    }
}

int32_t CEffectMIDIManager::TakeInputSlot(CEffectMIDIAbstractNode* node)
{
    return TakeSlot(fInputs, node);
}

int32_t CEffectMIDIManager::TakeOutputSlot(CEffectMIDIAbstractNode* node)
{
    return TakeSlot(fOutputs, node);
}

void CEffectMIDIManager::ClearInputSlot(int32_t slot)
{
    if (slot >= 0 && slot < kSlots)
        fInputs[slot] = nullptr;
}

void CEffectMIDIManager::ClearOutputSlot(int32_t slot)
{
    if (slot >= 0 && slot < kSlots)
        fOutputs[slot] = nullptr;
}
