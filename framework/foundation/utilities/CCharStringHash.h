#pragma once

#include "framework/foundation/core/CCharString.h"

#include <cstddef>
#include <cstdint>

namespace Morvik {
namespace CoreUtilities {

// The text hash of the framework's hash maps: h = 5h + c over the bytes,
// each byte taken as signed, in unsigned 32-bit arithmetic.
class CCharStringHash
{
public:
    // The starting bucket count of a map keyed with it: the first entry not below 100 of the usual list of
    // hash-table primes.
    static constexpr size_t kInitialBuckets = 193;

    // The hash of a C text (null hashes as "").
    static uint32_t Hash(const char* text);

    // The hash of a string key.
    size_t operator()(const Core::CCharString& key) const { return Hash(key.GetString()); }
    // The hash of a C-text key.
    size_t operator()(const char* key) const { return Hash(key); }
};

} // namespace CoreUtilities
} // namespace Morvik
