/*
 * Implements the slot, name, option and event calls of a buffered input node, leaving CreateOnHost
 * to a subclass. Open runs OpenOnHost, which calls back into Register and SetName, and then sets
 * the option. Calls are gated by the manager's version, which is nonzero only while it holds an
 * interface.
 */
#include "host/adapter/CEffectMIDIBufferedNode.h"

#include "host/adapter/CEffectMIDIManager.h"
#include "host/adapter/CHostMIDIInterface.h"

CEffectMIDIBufferedNode::CEffectMIDIBufferedNode(
    CEffectMIDIManager* manager, int32_t mode, const char* name, void* buffer)
    : CEffectMIDINode(manager, mode, name), m_buffer(buffer)
{
}

CEffectMIDIBufferedNode::~CEffectMIDIBufferedNode() = default;

int32_t CEffectMIDIBufferedNode::Close()
{
    int32_t result = 0;
    // An unregistered node has slot 256, so the host call is skipped and ClearInputSlot ignores
    // the number.
    if (m_manager->GetVersion() != 0 && m_slot < CEffectMIDIManager::kSlots)
        result = m_manager->GetInterface()->CloseInputNode(m_slot);
    m_manager->ClearInputSlot(m_slot);
    return result;
}

int32_t CEffectMIDIBufferedNode::SetName(const std::string& name)
{
    // Below version 2 an opened node keeps the bare name it was created with, without the instance
    // number.
    if (m_manager->GetVersion() < 2 || !m_open)
        return kRefused;
    m_name = name;
    m_manager->GetInterface()->RenameInputNode(m_slot, DisplayName().c_str());
    return 0;
}

int32_t CEffectMIDIBufferedNode::Register()
{
    const int32_t slot = m_manager->TakeInputSlot(this);
    if (slot < 0)
        return kRefused;
    m_slot = slot;
    return 0;
}

int32_t CEffectMIDIBufferedNode::SetOption(uint8_t option)
{
    // The option starts at 1, so opening with 1 needs no host call and succeeds below version 3
    // too.
    if (int32_t(option) == m_option)
        return 0;
    if (m_manager->GetVersion() < 3 || !m_open)
        return kRefused;
    m_manager->GetInterface()->SetInputOption(m_slot, option);
    m_option = option;
    return 0;
}

int32_t CEffectMIDIBufferedNode::Open(int32_t flags, uint8_t option)
{
    if (m_manager->GetVersion() == 0 || m_open)
        return kRefused;
    const int32_t result = OpenOnHost(flags);
    if (result != 0)
        return result;
    return SetOption(option);
}

int32_t CEffectMIDIBufferedNode::GetWaitingCount()
{
    if (m_manager->GetVersion() == 0 || m_slot >= CEffectMIDIManager::kSlots)
        return 0;
    return m_manager->GetInterface()->GetWaitingCount(m_slot);
}

int32_t CEffectMIDIBufferedNode::FetchEvents(int32_t a, int32_t b)
{
    if (m_manager->GetVersion() == 0)
        return kRefused;
    m_manager->GetInterface()->FetchInputEvents(a, b);
    return 0;
}
