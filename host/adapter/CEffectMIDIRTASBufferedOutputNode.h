#pragma once
// The buffered output node of native instances.
#include "host/adapter/CEffectMIDIBufferedOutputNode.h"

class CEffectMIDIRTASBufferedOutputNode : public CEffectMIDIBufferedOutputNode
{
public:
    CEffectMIDIRTASBufferedOutputNode(CEffectMIDIManager* manager, const char* name, int32_t capacity);
    ~CEffectMIDIRTASBufferedOutputNode() override;

    // Creates the output node on the host with the low 16 bits of the flags and the capacity.
    int32_t CreateOnHost(int32_t flags, const char* name) override;
};
