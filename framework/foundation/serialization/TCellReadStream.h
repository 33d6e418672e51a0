#pragma once

#include "framework/foundation/serialization/IReadDataStream.h"

namespace Morvik {
namespace Serialization {

// The reads of a named-value stream that keeps its values in typed cells
// (TCell): find the cell of the name, then ask it for the kind read. Defined
// for CDataBuffer and CIncrementalDataBuffer.
template <class TCell>
class TCellReadStream : public virtual IReadDataStream
{
public:
    // Each read demands the kind the value was written with.
    bool ReadBool(const char* name, bool& value) const override;
    bool ReadInt(const char* name, int& value) const override;
    bool ReadFloat(const char* name, float& value) const override;
    bool ReadDouble(const char* name, double& value) const override;
    bool ReadString(const char* name, char*& text) const override;
    bool ReadData(const char* name, void*& block, int& size) const override;
    bool ReadObject(const char* name, IDeSerialize& target) const override;

    // True when a value of that name exists.
    virtual bool Contains(const char* name) const;

protected:
    // The cell of that name, or null (a null name has none).
    virtual const TCell* FindCell(const char* name) const = 0;
};

} // namespace Serialization
} // namespace Morvik
