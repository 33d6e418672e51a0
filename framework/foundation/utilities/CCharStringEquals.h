#pragma once

#include "framework/foundation/core/CCharString.h"

#include <cstring>

namespace Morvik {
namespace CoreUtilities {

// Key equality of string-keyed hash maps: the texts compare equal.
class CCharStringEquals
{
public:
    // strcmp(a, b) == 0.
    bool operator()(const Core::CCharString& a, const Core::CCharString& b) const
    {
        return std::strcmp(a.GetString(), b.GetString()) == 0;
    }
};

} // namespace CoreUtilities
} // namespace Morvik
