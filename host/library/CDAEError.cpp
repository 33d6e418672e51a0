#include "host/library/CDAEError.h"

void ThrowDAEErrorUnless(bool condition)
{
    if (!condition)
        throw CDAEError(-7400);
}

void ThrowDAEErrorIfCode(int16_t code)
{
    if (code != 0)
        throw CDAEError(code);
}
