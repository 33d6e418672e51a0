#include "framework/foundation/serialization/IndexedName.h"

#include "framework/foundation/core/IntegerToText.h"

namespace Morvik {
namespace Serialization {

void MakeIndexedName(const char* prefix, int index, Core::CCharString& name)
{
    Core::CCharString digits;
    Core::IntegerToText(index, digits, true, 256);
    name.Set(prefix);
    name.Append(digits);
}

} // namespace Serialization
} // namespace Morvik
