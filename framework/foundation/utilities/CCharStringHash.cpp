/*
 * Folds a C text into 32 bits, stopping at its terminator.
 */
#include "framework/foundation/utilities/CCharStringHash.h"

namespace Morvik {
namespace CoreUtilities {

uint32_t CCharStringHash::Hash(const char* text)
{
    uint32_t h = 0;
    if (!text)
        return h;
    // "ab" gives 5 * 97 + 98 = 583; byte 0xFF subtracts 1, wrapping.
    for (const char* c = text; *c; ++c)
        h = 5u * h + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*c)));
    return h;
}

} // namespace CoreUtilities
} // namespace Morvik
