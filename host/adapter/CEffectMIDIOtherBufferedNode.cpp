#include "host/adapter/CEffectMIDIOtherBufferedNode.h"

#include "host/adapter/CEffectMIDIManager.h"
#include "host/adapter/CHostMIDIInterface.h"

CEffectMIDIOtherBufferedNode::CEffectMIDIOtherBufferedNode(
    CEffectMIDIManager* manager, int32_t hostReference, int32_t mode, const char* name, void* buffer)
    : CEffectMIDIBufferedNode(manager, mode, name, buffer), fHostReference(hostReference)
{
}

CEffectMIDIOtherBufferedNode::~CEffectMIDIOtherBufferedNode() = default;

int32_t CEffectMIDIOtherBufferedNode::CreateOnHost(int32_t flags, const char* name)
{
    if (!fManager->GetInterface())
        return kRefused;
    return fManager->GetInterface()->CreateInputNode(fSlot, name, flags, fHostReference, fBuffer);
}

int32_t CEffectMIDIOtherBufferedNode::SetHostReference(int32_t value)
{
    if (fManager->GetVersion() < 2 || fSlot > 15)
        return kRefused;
    fHostReference = value;
    fManager->GetInterface()->SetInputHostReference(fSlot, value);
    return 0;
}
