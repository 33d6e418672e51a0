#pragma once
// The data block the adaptor gives its worker: where the processing callback
// finds the instance and its connections.
#include "host/library/CPlugInData.h"

class S_RTASP_CustomDataAdmin : public CPlugInData
{
public:
    S_RTASP_CustomDataAdmin() = default;

    CSmartPointerField process; // the CProcess
    CSmartPointerField inputConnections; // input connection table
    CSmartPointerField outputConnections; // output connection table
    CSmartPointerField mainInputCount; // main inputs
    CSmartPointerField outputPortCount; // output ports
    CSmartPointerField sideChainPort; // side-chain port number, 0 = none
    CSmartPointerField directMIDI; // direct-MIDI flag
};
