#pragma once
// The DSP type's first component face: reference counting only.
#include "host/library/DOAIUnknown.h"

class IProcessType : public DOA::IUnknown
{
protected:
    ~IProcessType() = default;
};
