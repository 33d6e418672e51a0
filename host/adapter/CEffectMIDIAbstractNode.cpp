#include "host/adapter/CEffectMIDIAbstractNode.h"

#include "host/adapter/CEffectMIDIManager.h"

CEffectMIDIAbstractNode::CEffectMIDIAbstractNode(CEffectMIDIManager* manager, const char* name)
    : fName(name ? name : ""), fSlot(kUnregistered), fFlags(0), fOpen(false), fManager(manager)
{
}

CEffectMIDIAbstractNode::~CEffectMIDIAbstractNode() = default;

std::string CEffectMIDIAbstractNode::DisplayName() const
{
    return fName + " " + std::to_string(fManager ? fManager->GetInstanceID() : 0);
}
