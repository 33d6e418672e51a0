#pragma once
// An output port: joins its plug-in's output list and registers with the host.
#include "host/library/CPlugInPort.h"

class CPlugInOutput : public CPlugInPort
{
public:
    // Appends itself to the owner's outputs and registers.
    CPlugInOutput(CPlugIn* owner, int32_t number);
    // Leaves the owner's outputs and unregisters.
    ~CPlugInOutput() override;
};
