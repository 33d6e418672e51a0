#pragma once
// An output node with a host record of at most capacity events per block.
#include "host/adapter/CEffectMIDIOutputNode.h"

class CEffectMIDIBufferedOutputNode : public CEffectMIDIOutputNode
{
public:
    CEffectMIDIBufferedOutputNode(CEffectMIDIManager* manager, const char* name, int32_t capacity);
    ~CEffectMIDIBufferedOutputNode() override;

    int32_t Close() override;
    int32_t SetName(const std::string& name) override;
    int32_t Register() override;

    // Registers, creates and names the node; -9145 below version 7 or when already open.
    int32_t Open(int32_t flags);
    // Copies a 16-byte event into the host record; the new count, or -9145 when full or unconnected.
    int32_t PostEvent(const void* event);

protected:
    int32_t m_capacity;
};
