#include "host/adapter/CEffectMIDIAbstractNode.h"

#include "framework/foundation/core/Precondition.h"
#include "host/adapter/CEffectMIDIManager.h"

CEffectMIDIAbstractNode::CEffectMIDIAbstractNode(CEffectMIDIManager* manager, const char* name)
    : m_name(name ? name : ""), m_slot(kUnregistered), m_flags(0), m_open(false), m_manager(manager)
{
    // Every node works through its instance's manager.
    MORVIK_PRECONDITION(manager);
}

CEffectMIDIAbstractNode::~CEffectMIDIAbstractNode()
{
    // A later rename of every node must not reach this one.
    m_manager->Forget(this);
}

std::string CEffectMIDIAbstractNode::DisplayName() const
{
    return m_name + " " + std::to_string(m_manager->GetInstanceID());
}

int32_t CEffectMIDIAbstractNode::OpenOnHost(int32_t flags)
{
    int32_t result = Register();
    if (result != 0)
        return result;
    result = CreateOnHost(flags, m_name.c_str());
    if (result != 0) {
        // The host holds no such node: its place is free again, and the node may be opened later.
        m_manager->Forget(this);
        m_slot = kUnregistered;
        return result;
    }
    m_flags = flags;
    m_open = true;
    SetName(std::string(m_name));
    return 0;
}
