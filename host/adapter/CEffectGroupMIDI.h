#pragma once
// An effect group whose instances take part in the host's MIDI system: it
// hands out the MIDI instance numbers they show in their node names.
#include <set>

#include "host/adapter/CEffectGroup.h"

class CEffectGroupMIDI : public virtual CEffectGroup
{
public:
    CEffectGroupMIDI();
    ~CEffectGroupMIDI() override;

    // The first free number from *id on (one below 1 counts as 1; past the largest the search goes on at 1);
    // marks it taken and writes it back.
    virtual void ClaimInstanceID(int32_t* id);
    // Frees a number.
    virtual void ReleaseInstanceID(int32_t id);

private:
    std::set<int32_t> m_instanceIDs;
};
