/*
 * Fills a cell with a nested snapshot that is written against the nested snapshot of a reference
 * cell, which is how sharing of unchanged values reaches into nested objects.
 */
#include "framework/foundation/serialization/CIncrementalDataBuffer.h"

#include "framework/foundation/serialization/CIncrementalMemDataObject.h"

#include <memory>

namespace Morvik {
namespace Serialization {

CIncrementalDataBuffer::CIncrementalDataBuffer(int size) : TValueCell(size)
{
}

CIncrementalDataBuffer::~CIncrementalDataBuffer() = default;

bool CIncrementalDataBuffer::SetObject(
    const ISerialize& object, const CIncrementalDataBuffer* reference, bool& unchanged)
{
    CIncrementalMemDataObject* nestedReference = reference != nullptr ? reference->GetNested() : nullptr;
    CIncrementalMemDataObject& nested = HoldObject(std::make_unique<CIncrementalMemDataObject>(nestedReference));
    // A failed object leaves its partly written snapshot in this cell, so the caller has to
    // discard the cell.
    const bool result = object.Serialize(nested);
    unchanged = nested.IsUnchanged();
    return result;
}

} // namespace Serialization
} // namespace Morvik
