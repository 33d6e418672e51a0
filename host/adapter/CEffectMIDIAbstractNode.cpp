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

int32_t CEffectMIDIAbstractNode::OpenOnHost(int32_t flags)
{
    int32_t result = Register();
    if (result != 0)
        return result;
    result = CreateOnHost(flags, fName.c_str());
    if (result != 0)
        return result;
    fFlags = flags;
    fOpen = true;
    SetName(std::string(fName));
    return 0;
}
