#include "host/adapter/CEffectGroupMIDI.h"

CEffectGroupMIDI::CEffectGroupMIDI() = default;

CEffectGroupMIDI::~CEffectGroupMIDI() = default;

void CEffectGroupMIDI::ClaimInstanceID(int32_t* id)
{
    if (!id)
        return;
    int32_t n = *id == 0 ? 1 : *id;
    while (m_instanceIDs.count(n))
        ++n;
    m_instanceIDs.insert(n);
    *id = n;
}

void CEffectGroupMIDI::ReleaseInstanceID(int32_t id)
{
    m_instanceIDs.erase(id);
}
