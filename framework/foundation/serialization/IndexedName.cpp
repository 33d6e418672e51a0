#include "framework/foundation/serialization/IndexedName.h"

#include "framework/foundation/core/IntegerToText.h"

namespace Morvik {
namespace Serialization {

void MakeIndexedName(const char* prefix, int index, Core::CCharString& name)
{
    Core::CCharString digits;
    Core::IntegerToText(index, digits, true, 256);
    // The name keeps its block: a list names its elements one after another in the same string, and shrinking it
    // to the prefix only to grow it again cost two allocations a name.
    name.Set(prefix, false);
    name.Append(digits, false);
}

} // namespace Serialization
} // namespace Morvik
