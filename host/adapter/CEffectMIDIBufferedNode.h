#pragma once
// An input node whose events the host writes into a buffer of the caller.
#include "host/adapter/CEffectMIDINode.h"

class CEffectMIDIBufferedNode : public CEffectMIDINode
{
public:
    CEffectMIDIBufferedNode(CEffectMIDIManager* manager, int32_t mode, const char* name, void* buffer);
    ~CEffectMIDIBufferedNode() override;

    int32_t Close() override;
    int32_t SetName(const std::string& name) override;
    int32_t Register() override;
    int32_t SetOption(uint8_t option) override;

    // Registers, creates, names and sets the option; -9145 unconnected or already open.
    int32_t Open(int32_t flags, uint8_t option);
    // Events in the buffer after the last fetch; 0 while unconnected.
    int32_t GetWaitingCount();
    // Asks the host to deliver this block's events; -9145 while unconnected.
    int32_t FetchEvents(int32_t a, int32_t b);

protected:
    void* m_buffer;
};
