/*
 * Puts an output port into its owner's output list and registers it, undoing both on destruction;
 * a null owner skips the list step.
 */
#include "host/library/CPlugInOutput.h"

#include "host/library/CPlugIn.h"
#include "host/library/PlugInManagerService.h"

CPlugInOutput::CPlugInOutput(CPlugIn* owner, int32_t number) : CPlugInPort(owner, number)
{
    if (owner)
        owner->GetOutputList().Add(this);
    RegisterWithPlugInManager(this, kOutputPortObjectKind);
}

CPlugInOutput::~CPlugInOutput()
{
    if (GetOwner())
        GetOwner()->GetOutputList().Remove(this);
    UnregisterWithPlugInManager(this);
}
