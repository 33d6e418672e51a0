#pragma once
// The DSP process's first component face: reference counting only.
#include "host/library/DOAIUnknown.h"

class IProcess : public DOA::IUnknown
{
protected:
    ~IProcess() = default;
};
