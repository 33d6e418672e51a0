/*
 * Builds the short texts of errors and numbers.
 */
#include "platform/host/CPlugHostError.h"

#include <cstdio>

namespace PlugHost {

void ThrowIfHostCode(int32_t code, const std::string& what)
{
    if (code != 0)
        throw CPlugHostError(what + " failed (code " + std::to_string(code) + ")");
}

std::string FormatNumber(double value)
{
    char text[32];
    // Six significant digits at most: 44100 stays "44100", 1234567 becomes "1.23457e+06".
    std::snprintf(text, sizeof(text), "%g", value);
    return text;
}

} // namespace PlugHost
