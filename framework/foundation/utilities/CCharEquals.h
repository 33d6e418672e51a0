#pragma once

#include <cstring>

namespace Morvik {
namespace CoreUtilities {

// Key equality of hash maps keyed by C texts (null compares as "").
class CCharEquals
{
public:
    // strcmp(a, b) == 0.
    virtual bool operator()(const char* a, const char* b) const { return std::strcmp(a ? a : "", b ? b : "") == 0; }
};

} // namespace CoreUtilities
} // namespace Morvik
