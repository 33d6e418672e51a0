/*
 * Turns a false condition or a non-zero host result into a thrown CDAEError.
 */
#include "host/library/CDAEError.h"

#include "platform/hostsdk/HostErrorCodes.h"

void ThrowDAEErrorUnless(bool condition)
{
    if (!condition)
        throw CDAEError(HostError::kPrecondition);
}

void ThrowDAEErrorIfCode(int16_t code)
{
    if (code != 0)
        throw CDAEError(code);
}
