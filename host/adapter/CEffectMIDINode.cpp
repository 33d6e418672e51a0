#include "host/adapter/CEffectMIDINode.h"

CEffectMIDINode::CEffectMIDINode(CEffectMIDIManager* manager, int32_t mode, const char* name)
    : CEffectMIDIAbstractNode(manager, name), fOption(1), fMode(mode)
{
}

CEffectMIDINode::~CEffectMIDINode() = default;
