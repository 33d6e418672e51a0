/*
 * Keeps controls in insertion order, so the first one added answers to index 1.
 */
#include "host/library/CPluginControlList.h"

#include "host/library/CDAEError.h"
#include "host/library/CPluginControl.h"
#include "platform/hostsdk/HostErrorCodes.h"

CPluginControlList::~CPluginControlList()
{
    // Reset front to back explicitly, because the vector's own destructor does not promise an
    // element order.
    for (std::unique_ptr<CPluginControl>& control : m_controls)
        control.reset();
}

void CPluginControlList::Add(CPluginControl* control)
{
    // The list adopts the control even when it cannot hold it.
    std::unique_ptr<CPluginControl> adopted(control);
    if (!adopted)
        throw CDAEError(HostError::kObjectMissing);
    m_controls.push_back(std::move(adopted));
}

void CPluginControlList::ThrowBadIndex()
{
    throw CDAEError(HostError::kControlIndex);
}
