/*
 * Puts an input port into its owner's input list and registers it, undoing both on destruction; a
 * null owner skips the list.
 */
#include "host/library/CPlugInInput.h"

#include "host/library/CPlugIn.h"
#include "host/library/PlugInManagerService.h"

CPlugInInput::CPlugInInput(CPlugIn* owner, int32_t number) : CPlugInPort(owner, number)
{
    if (owner)
        owner->GetInputList().Add(this);
    RegisterWithPlugInManager(this, kInputPortObjectKind);
}

CPlugInInput::~CPlugInInput()
{
    if (GetOwner())
        GetOwner()->GetInputList().Remove(this);
    UnregisterWithPlugInManager(this);
}
