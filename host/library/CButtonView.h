#pragma once
// A push button made by the Control Manager.
#include "host/library/CMacControlView.h"

class CButtonView : public CMacControlView
{
public:
    // Push button definition: 0.
    int16_t GetProcID() override;
};
