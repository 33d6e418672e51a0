#include "host/adapter/CEffectGroupMIDI.h"

#include <cstdint>

CEffectGroupMIDI::CEffectGroupMIDI() = default;

CEffectGroupMIDI::~CEffectGroupMIDI() = default;

void CEffectGroupMIDI::ClaimInstanceID(int32_t* id)
{
    if (!id)
        return;
    // A stored number may be anything: below 1 counts as 1, and the search wraps past the largest number (it
    // ends, as the set holds fewer numbers than there are).
    int32_t n = *id < 1 ? 1 : *id;
    while (m_instanceIDs.count(n))
        n = n == INT32_MAX ? 1 : n + 1;
    m_instanceIDs.insert(n);
    *id = n;
}

void CEffectGroupMIDI::ReleaseInstanceID(int32_t id)
{
    m_instanceIDs.erase(id);
}
