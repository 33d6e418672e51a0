#pragma once
// An input port: joins its plug-in's input list and registers with the host.
#include "host/library/CPlugInPort.h"

class CPlugInInput : public CPlugInPort
{
public:
    // Appends itself to the owner's inputs and registers.
    CPlugInInput(CPlugIn* owner, int32_t number);
    // Leaves the owner's inputs and unregisters.
    ~CPlugInInput() override;
};
