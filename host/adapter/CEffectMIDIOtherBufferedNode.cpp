/*
 * Completes the buffered input node with the host creation step that OpenOnHost calls after
 * Register, passing along a reference value.
 */
#include "host/adapter/CEffectMIDIOtherBufferedNode.h"

#include "host/adapter/CEffectMIDIManager.h"
#include "host/adapter/CHostMIDIInterface.h"

CEffectMIDIOtherBufferedNode::CEffectMIDIOtherBufferedNode(
    CEffectMIDIManager* manager, int32_t hostReference, int32_t mode, const char* name, void* buffer)
    : CEffectMIDIBufferedNode(manager, mode, name, buffer), m_hostReference(hostReference)
{
}

CEffectMIDIOtherBufferedNode::~CEffectMIDIOtherBufferedNode() = default;

int32_t CEffectMIDIOtherBufferedNode::CreateOnHost(int32_t flags, const char* name)
{
    // Register must have set the slot by now. A nonzero result makes OpenOnHost free that slot
    // again.
    if (!m_manager->GetInterface())
        return kRefused;
    return m_manager->GetInterface()->CreateInputNode(m_slot, name, flags, m_hostReference, m_buffer);
}

int32_t CEffectMIDIOtherBufferedNode::SetHostReference(int32_t value)
{
    // Slot 256 of an unregistered node fails this test too, and a refused call leaves the old
    // reference in place.
    if (m_manager->GetVersion() < 2 || m_slot > 15)
        return kRefused;
    m_hostReference = value;
    m_manager->GetInterface()->SetInputHostReference(m_slot, value);
    return 0;
}
