#pragma once
// The buffered input node the adapter uses: it also hands the host a reference value.
#include "host/adapter/CEffectMIDIBufferedNode.h"

class CEffectMIDIOtherBufferedNode : public CEffectMIDIBufferedNode
{
public:
    CEffectMIDIOtherBufferedNode(
        CEffectMIDIManager* manager, int32_t hostReference, int32_t mode, const char* name, void* buffer);
    ~CEffectMIDIOtherBufferedNode() override;

    // Creates the input node on the host with the reference and the buffer.
    int32_t CreateOnHost(int32_t flags, const char* name) override;
    int32_t GetHostReference() const { return m_hostReference; }
    // Keeps and passes on a new reference; -9145 below version 2 or for an unregistered node.
    int32_t SetHostReference(int32_t value);

private:
    int32_t m_hostReference;
};
