#pragma once
// A control whose value is a continuous number.
#include "host/library/CPluginControl.h"

class CPluginControl_Continuous : public CPluginControl
{
public:
    // Host value of a continuous value.
    virtual int32_t ContinuousToControlValue(double value) = 0;
    // Continuous value of a host value.
    virtual double ControlValueToContinuous(int32_t value) = 0;

    // The current value as a continuous number.
    double GetContinuousValue() { return ControlValueToContinuous(GetValue()); }
};
