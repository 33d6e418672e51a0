/*
 * Creates a buffered output node through the manager's host interface, in the slot the node holds.
 */
#include "host/adapter/CEffectMIDIRTASBufferedOutputNode.h"

#include "host/adapter/CEffectMIDIManager.h"
#include "host/adapter/CHostMIDIInterface.h"

CEffectMIDIRTASBufferedOutputNode::CEffectMIDIRTASBufferedOutputNode(
    CEffectMIDIManager* manager, const char* name, int32_t capacity)
    : CEffectMIDIBufferedOutputNode(manager, name, capacity)
{
}

CEffectMIDIRTASBufferedOutputNode::~CEffectMIDIRTASBufferedOutputNode() = default;

int32_t CEffectMIDIRTASBufferedOutputNode::CreateOnHost(int32_t flags, const char* name)
{
    // Without an interface there is no host to ask.
    if (!m_manager->GetInterface())
        return kRefused;
    // Flags of 0x12345 reach the host as 0x2345.
    return m_manager->GetInterface()->CreateOutputNode(m_slot, name, int16_t(flags & 0xffff), m_capacity);
}
