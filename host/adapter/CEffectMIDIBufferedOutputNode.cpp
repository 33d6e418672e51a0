/*
 * Runs a buffered output node: Open takes an output slot and creates the node through OpenOnHost,
 * then PostEvent appends events to the record the host keeps for that slot. CreateOnHost is left
 * to a subclass. Opening, renaming and closing on the host need interface version 7.
 */
#include "host/adapter/CEffectMIDIBufferedOutputNode.h"

#include "host/adapter/CEffectMIDIManager.h"
#include "host/adapter/CHostMIDIInterface.h"

#include <cstring>

CEffectMIDIBufferedOutputNode::CEffectMIDIBufferedOutputNode(
    CEffectMIDIManager* manager, const char* name, int32_t capacity)
    : CEffectMIDIOutputNode(manager, name), m_capacity(capacity)
{
}

CEffectMIDIBufferedOutputNode::~CEffectMIDIBufferedOutputNode() = default;

int32_t CEffectMIDIBufferedOutputNode::Close()
{
    // A node that never got a slot has number 256, which skips the host call and is ignored by
    // ClearOutputSlot.
    if (m_manager->GetVersion() >= 7 && m_slot < CEffectMIDIManager::kSlots)
        m_manager->GetInterface()->CloseOutputNode(m_slot);
    m_manager->ClearOutputSlot(m_slot);
    return 0;
}

int32_t CEffectMIDIBufferedOutputNode::SetName(const std::string& name)
{
    if (m_manager->GetVersion() < 7 || !m_open)
        return kRefused;
    m_name = name;
    m_manager->GetInterface()->RenameOutputNode(m_slot, DisplayName().c_str());
    return 0;
}

int32_t CEffectMIDIBufferedOutputNode::Register()
{
    const int32_t slot = m_manager->TakeOutputSlot(this);
    if (slot < 0)
        return kRefused;
    m_slot = slot;
    return 0;
}

int32_t CEffectMIDIBufferedOutputNode::Open(int32_t flags)
{
    if (m_manager->GetVersion() < 7 || m_open)
        return kRefused;
    return OpenOnHost(flags);
}

int32_t CEffectMIDIBufferedOutputNode::PostEvent(const void* event)
{
    // Nothing is written anywhere while the node has no host record.
    if (m_manager->GetVersion() == 0 || !event || m_slot >= CEffectMIDIManager::kSlots)
        return kRefused;
    SMIDIOutputRecord* record = m_manager->GetInterface()->GetOutputRecord(m_slot);
    // With capacity 4 and count 3 the event goes to index 3 and 4 is returned; the next call is
    // refused because 4 is not below 4.
    if (!record || record->count < 0 || record->count >= m_capacity)
        return kRefused;
    std::memcpy(record->Event(record->count), event, 16);
    return ++record->count;
}
