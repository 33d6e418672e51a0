#include "framework/foundation/serialization/IndexedName.h"

#include <charconv>

namespace Morvik {
namespace Serialization {

void MakeIndexedName(const char* prefix, int index, Core::CCharString& name)
{
    // The digits go straight after the prefix: a list names tens of thousands of elements, and a string of their
    // own cost an allocation a name.
    char digits[16];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof(digits), index);
    // The name keeps its block: a list names its elements one after another in the same string, and shrinking it
    // to the prefix only to grow it again cost two allocations a name.
    name.Set(prefix, false);
    name.AppendBuffer(digits, end.ec == std::errc() ? int(end.ptr - digits) : 0, false);
}

} // namespace Serialization
} // namespace Morvik
