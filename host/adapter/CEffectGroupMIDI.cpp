#include "host/adapter/CEffectGroupMIDI.h"

CEffectGroupMIDI::CEffectGroupMIDI() = default;

CEffectGroupMIDI::~CEffectGroupMIDI() = default;

void CEffectGroupMIDI::ClaimInstanceID(int32_t* id)
{
    if (!id)
        return;
    int32_t n = *id == 0 ? 1 : *id;
    while (fInstanceIDs.count(n))
        ++n;
    fInstanceIDs.insert(n);
    *id = n;
}

void CEffectGroupMIDI::ReleaseInstanceID(int32_t id)
{
    fInstanceIDs.erase(id);
}
