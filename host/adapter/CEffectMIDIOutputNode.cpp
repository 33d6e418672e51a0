/*
 * Passes the manager and name to the abstract node and adds no behaviour.
 */
#include "host/adapter/CEffectMIDIOutputNode.h"

CEffectMIDIOutputNode::CEffectMIDIOutputNode(CEffectMIDIManager* manager, const char* name)
    : CEffectMIDIAbstractNode(manager, name)
{
}

CEffectMIDIOutputNode::~CEffectMIDIOutputNode() = default;
