#pragma once

#include <cstdint>

namespace Morvik {
namespace Core {

// An object polled at a period that can be changed.
class IRefreshTime
{
public:
    // Sets the polling period in milliseconds.
    virtual void SetRefreshTime(int32_t milliseconds) = 0;
    // The polling period in milliseconds.
    virtual int32_t GetRefreshTime() const = 0;
    // Destroys the object.
    virtual ~IRefreshTime() { }
};

} // namespace Core
} // namespace Morvik
