#include "host/library/CPluginControlList.h"

#include "host/library/CDAEError.h"
#include "host/library/CPluginControl.h"
#include "host/library/HostErrorCodes.h"

CPluginControlList::~CPluginControlList()
{
    for (CPluginControl* control : m_controls)
        delete control;
}

void CPluginControlList::Add(CPluginControl* control)
{
    if (!control)
        throw CDAEError(HostError::kObjectMissing);
    try {
        m_controls.push_back(control);
    } catch (...) {
        // The list adopts the control even when it cannot hold it.
        delete control;
        throw;
    }
}

CPluginControl* CPluginControlList::Get(int32_t index) const
{
    if (!IsValidIndex(index))
        throw CDAEError(HostError::kControlIndex);
    return m_controls[size_t(index - 1)];
}

bool CPluginControlList::IsValidIndex(int32_t index) const
{
    return index >= 1 && index <= GetCount();
}
