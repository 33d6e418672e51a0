#pragma once
// The stand-in host's failure: one line of text for the user.
#include <stdexcept>
#include <string>

namespace PlugHost {

class CPlugHostError : public std::runtime_error
{
public:
    // A failure described by one line of text.
    explicit CPlugHostError(const std::string& message) : std::runtime_error(message) { }
};

// Throws CPlugHostError with "what failed (code N)" when code is not 0.
void ThrowIfHostCode(int32_t code, const std::string& what);

} // namespace PlugHost

namespace PlugHost {

// A number as short text ("%g").
std::string FormatNumber(double value);

} // namespace PlugHost
