#pragma once
// A native (host-processor) effect type: its instances get their adaptor
// plug-in graph right after creation.
#include "host/adapter/CEffectType.h"

class CEffectTypeRTAS : public CEffectType
{
public:
    // Processing kind 3.
    CEffectTypeRTAS(uint32_t typeID, uint32_t productID, int32_t key21Answer);
    ~CEffectTypeRTAS() override;

    // The library's creation, then the new instance's adaptor plug-in; -77 when it is no RTAS instance.
    int32_t LoadTypeTablesAndPrepare(int32_t* processIndex) override;
    // The library's deletion (no DSP manager).
    int32_t DeleteProcess(int32_t index) override;
    // The base's effect.
    void AddSupportKey(int32_t key) override;
    // Where the group keeps the selector-38 value.
    void SetHostValueAddress(uintptr_t* address) { m_hostValue = address; }

private:
    uintptr_t* m_hostValue;
};
