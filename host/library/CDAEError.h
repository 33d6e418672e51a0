#pragma once
// The plug-in library's exception: one host error code.
#include "platform/hostsdk/HostErrorCodes.h"
#include <cstdint>

// A failure inside the plug-in library, carrying the host error code it maps to.
class CDAEError
{
public:
    // Stores the code.
    explicit CDAEError(int32_t code) : m_code(code) { }
    // Nothing to release.
    virtual ~CDAEError() = default;

    // The host error code, 32 bits wide.
    int32_t Code() const { return m_code; }

private:
    int32_t m_code;
};

// Throws CDAEError -7400 when the condition is false.
void ThrowDAEErrorUnless(bool condition);

// Returns the pointer; throws CDAEError -7053 when it is null.
template <typename T>
T* ThrowDAEErrorIfNull(T* pointer)
{
    if (!pointer)
        throw CDAEError(HostError::kObjectMissing);
    return pointer;
}

// Returns the pointer; throws CDAEError -7053 when the flag is zero.
template <typename T>
T* ThrowDAEErrorIfFalse(T* pointer, int flag)
{
    if (!flag)
        throw CDAEError(HostError::kObjectMissing);
    return pointer;
}

// Throws CDAEError with the code when it is not 0 (positive codes too).
void ThrowDAEErrorIfCode(int16_t code);
