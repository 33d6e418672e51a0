#pragma once
// An input node: it receives the host's MIDI events and has an option byte.
#include "host/adapter/CEffectMIDIAbstractNode.h"

class CEffectMIDINode : public CEffectMIDIAbstractNode
{
public:
    // Option 1.
    CEffectMIDINode(CEffectMIDIManager* manager, int32_t mode, const char* name);
    ~CEffectMIDINode() override;

    // Hands the host a new option byte.
    virtual int32_t SetOption(uint8_t option) = 0;

protected:
    int32_t m_option;
    int32_t m_mode;
};
