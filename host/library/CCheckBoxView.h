#pragma once
// A check box made by the Control Manager.
#include "host/library/CMacControlView.h"

class CCheckBoxView : public CMacControlView
{
public:
    // Check box definition: 1.
    int16_t GetProcID() override;
};
