#pragma once
// An output node: the instance posts MIDI events that the host sends on.
#include "host/adapter/CEffectMIDIAbstractNode.h"

class CEffectMIDIOutputNode : public CEffectMIDIAbstractNode
{
public:
    CEffectMIDIOutputNode(CEffectMIDIManager* manager, const char* name);
    ~CEffectMIDIOutputNode() override;
};
