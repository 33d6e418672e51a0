/*
 * Adds the adaptor graph to the creation of an instance: the base call makes it, the group
 * supplies the ids, and SetUpAdaptorPlugIn receives both with the host value.
 */
#include "host/adapter/CEffectTypeRTAS.h"

#include "host/adapter/CEffectProcessRTAS.h"
#include "host/library/CProcessGroup.h"

namespace {

constexpr int32_t kNoRTASProcess = -77;

} // namespace

CEffectTypeRTAS::CEffectTypeRTAS(uint32_t typeID, uint32_t productID, int32_t key21Answer)
    : CEffectType(typeID, productID, 3, key21Answer), m_hostValue(nullptr)
{
}

CEffectTypeRTAS::~CEffectTypeRTAS() = default;

int32_t CEffectTypeRTAS::LoadTypeTablesAndPrepare(int32_t* processIndex)
{
    int32_t index = 0;
    const int32_t result = CProcessType::LoadTypeTablesAndPrepare(&index);
    // The index is handed out before the result is tested, so a failed creation still writes it,
    // as 0 unless the base call changed it.
    if (processIndex)
        *processIndex = index;
    if (result != 0)
        return result;
    // Without a group the three ids stay 0.
    uint32_t manufacturer = 0, product = 0, typeID = 0;
    int16_t position = -1;
    GetTypeIndex(&position);
    if (GetGroup())
        GetGroup()->GetTypeIDs(position, &manufacturer, &product, &typeID);
    // Read through the address at each creation, so a value the group stores later is still picked
    // up.
    const uintptr_t hostValue = m_hostValue ? *m_hostValue : 0;
    auto* process = dynamic_cast<CEffectProcessRTAS*>(FindProcess(index));
    if (!process)
        return kNoRTASProcess;
    return process->SetUpAdaptorPlugIn(manufacturer, product, typeID, hostValue, index);
}

int32_t CEffectTypeRTAS::DeleteProcess(int32_t index)
{
    return CProcessType::DeleteProcess(index);
}

void CEffectTypeRTAS::AddSupportKey(int32_t key)
{
    CEffectType::AddSupportKey(key);
}
