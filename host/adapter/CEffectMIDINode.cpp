/*
 * Gives input nodes their starting option and mode; the host calls belong to subclasses.
 */
#include "host/adapter/CEffectMIDINode.h"

CEffectMIDINode::CEffectMIDINode(CEffectMIDIManager* manager, int32_t mode, const char* name)
    : CEffectMIDIAbstractNode(manager, name), m_option(1), m_mode(mode)
{
}

CEffectMIDINode::~CEffectMIDINode() = default;
