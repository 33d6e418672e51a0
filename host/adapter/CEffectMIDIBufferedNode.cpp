#include "host/adapter/CEffectMIDIBufferedNode.h"

#include "host/adapter/CEffectMIDIManager.h"
#include "host/adapter/CHostMIDIInterface.h"

CEffectMIDIBufferedNode::CEffectMIDIBufferedNode(
    CEffectMIDIManager* manager, int32_t mode, const char* name, void* buffer)
    : CEffectMIDINode(manager, mode, name), fBuffer(buffer)
{
}

CEffectMIDIBufferedNode::~CEffectMIDIBufferedNode() = default;

int32_t CEffectMIDIBufferedNode::Close()
{
    int32_t result = 0;
    if (fManager->GetVersion() != 0 && fSlot < CEffectMIDIManager::kSlots)
        result = fManager->GetInterface()->CloseInputNode(fSlot);
    fManager->ClearInputSlot(fSlot);
    return result;
}

int32_t CEffectMIDIBufferedNode::SetName(const std::string& name)
{
    if (fManager->GetVersion() < 2 || !fOpen)
        return kRefused;
    fName = name;
    fManager->GetInterface()->RenameInputNode(fSlot, DisplayName().c_str());
    return 0;
}

int32_t CEffectMIDIBufferedNode::Register()
{
    const int32_t slot = fManager->TakeInputSlot(this);
    if (slot < 0)
        return kRefused;
    fSlot = slot;
    return 0;
}

int32_t CEffectMIDIBufferedNode::SetOption(uint8_t option)
{
    if (int32_t(option) == fOption)
        return 0;
    if (fManager->GetVersion() < 3 || !fOpen)
        return kRefused;
    fManager->GetInterface()->SetInputOption(fSlot, option);
    fOption = option;
    return 0;
}

int32_t CEffectMIDIBufferedNode::Open(int32_t flags, uint8_t option)
{
    if (fManager->GetVersion() == 0 || fOpen)
        return kRefused;
    const int32_t result = OpenOnHost(flags);
    if (result != 0)
        return result;
    return SetOption(option);
}

int32_t CEffectMIDIBufferedNode::GetWaitingCount()
{
    if (fManager->GetVersion() == 0 || fSlot >= CEffectMIDIManager::kSlots)
        return 0;
    return fManager->GetInterface()->GetWaitingCount(fSlot);
}

int32_t CEffectMIDIBufferedNode::FetchEvents(int32_t a, int32_t b)
{
    if (fManager->GetVersion() == 0)
        return kRefused;
    fManager->GetInterface()->FetchInputEvents(a, b);
    return 0;
}
