#pragma once

#include "framework/foundation/serialization/ISerialize.h"
#include "framework/foundation/serialization/TValueCell.h"

namespace Morvik {
namespace Serialization {

class CIncrementalMemDataObject;

// One typed value cell of an incremental snapshot: like CDataBuffer, but its
// object kind holds a nested snapshot written against a reference cell.
// Always destroyed through its exact type.
class CIncrementalDataBuffer final : public TValueCell<CIncrementalMemDataObject, CPlainValueCell>
{
public:
    // A cell of kind none; a block of size bytes is reserved when size is not 0.
    explicit CIncrementalDataBuffer(int size = 0);
    // Releases the value.
    ~CIncrementalDataBuffer();

    // Holds a new nested snapshot written by object against reference's nested
    // snapshot (when reference holds one); unchanged tells whether the nested
    // snapshot took every value from it. Returns object's result.
    bool SetObject(const ISerialize& object, const CIncrementalDataBuffer* reference, bool& unchanged);
};

} // namespace Serialization
} // namespace Morvik
