#pragma once

#include "framework/foundation/core/CCharString.h"

namespace Morvik {
namespace Serialization {

// name = prefix followed by the decimal index ("Item" and 3 give "Item3";
// a null or empty prefix gives the digits alone).
void MakeIndexedName(const char* prefix, int index, Core::CCharString& name);

} // namespace Serialization
} // namespace Morvik
