#pragma once
// The DSP group's component face.
#include <cstdint>

#include "host/library/DOAIUnknown.h"

class IProcessGroup : public DOA::IUnknown
{
public:
    // Selector 35's answer.
    virtual int32_t GetGroupValueA(int32_t* value, char** text) = 0;
    // Selector 136's answer.
    virtual int32_t QueryGroupFeature(int16_t key, int32_t* out, int32_t count, uint32_t* secondOut) = 0;

protected:
    ~IProcessGroup() = default;
};
