#pragma once
// A radio button made by the Control Manager.
#include "host/library/CMacControlView.h"

class CRadioButtonView : public CMacControlView
{
public:
    // Radio button definition: 2.
    int16_t GetProcID() override;
};
