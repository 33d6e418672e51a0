#include "host/adapter/CEffectMIDIBufferedOutputNode.h"

#include "host/adapter/CEffectMIDIManager.h"
#include "host/adapter/CHostMIDIInterface.h"

#include <cstring>

CEffectMIDIBufferedOutputNode::CEffectMIDIBufferedOutputNode(
    CEffectMIDIManager* manager, const char* name, int32_t capacity)
    : CEffectMIDIOutputNode(manager, name), fCapacity(capacity)
{
}

CEffectMIDIBufferedOutputNode::~CEffectMIDIBufferedOutputNode() = default;

int32_t CEffectMIDIBufferedOutputNode::Close()
{
    if (fManager->GetVersion() >= 7 && fSlot < CEffectMIDIManager::kSlots)
        fManager->GetInterface()->CloseOutputNode(fSlot);
    fManager->ClearOutputSlot(fSlot);
    return 0;
}

int32_t CEffectMIDIBufferedOutputNode::SetName(const std::string& name)
{
    if (fManager->GetVersion() < 7 || !fOpen)
        return kRefused;
    fName = name;
    fManager->GetInterface()->RenameOutputNode(fSlot, DisplayName().c_str());
    return 0;
}

int32_t CEffectMIDIBufferedOutputNode::Register()
{
    const int32_t slot = fManager->TakeOutputSlot(this);
    if (slot < 0)
        return kRefused;
    fSlot = slot;
    return 0;
}

int32_t CEffectMIDIBufferedOutputNode::Open(int32_t flags)
{
    if (fManager->GetVersion() < 7 || fOpen)
        return kRefused;
    return OpenOnHost(flags);
}

int32_t CEffectMIDIBufferedOutputNode::PostEvent(const void* event)
{
    // Nothing is written anywhere while the node has no host record.
    if (fManager->GetVersion() == 0 || !event || fSlot >= CEffectMIDIManager::kSlots)
        return kRefused;
    SMIDIOutputRecord* record = fManager->GetInterface()->GetOutputRecord(fSlot);
    if (!record || record->count < 0 || record->count >= fCapacity)
        return kRefused;
    std::memcpy(record->Event(record->count), event, 16);
    return ++record->count;
}
