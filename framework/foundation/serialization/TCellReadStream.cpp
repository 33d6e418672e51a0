/*
 * Answers a read by name in two steps: the derived stream's FindCell looks up the cell, then the
 * cell's own getter delivers the value or refuses. Nothing is cached here, so each call repeats
 * the lookup.
 */
#include "framework/foundation/serialization/TCellReadStream.h"

#include "framework/foundation/serialization/CDataBuffer.h"
#include "framework/foundation/serialization/CIncrementalDataBuffer.h"
#include "framework/foundation/serialization/CIncrementalMemDataObject.h"
#include "framework/foundation/serialization/CMemDataObject.h"

namespace Morvik {
namespace Serialization {

template <class TCell>
bool TCellReadStream<TCell>::ReadBool(const char* name, bool& value) const
{
    const TCell* cell = FindCell(name);
    // The null test must come first: without a cell the getter is not called and value keeps what
    // the caller put there, so a default set beforehand survives.
    return cell != nullptr && cell->GetBool(value);
}

template <class TCell>
bool TCellReadStream<TCell>::ReadInt(const char* name, int& value) const
{
    const TCell* cell = FindCell(name);
    return cell != nullptr && cell->GetInt(value);
}

template <class TCell>
bool TCellReadStream<TCell>::ReadFloat(const char* name, float& value) const
{
    const TCell* cell = FindCell(name);
    return cell != nullptr && cell->GetFloat(value);
}

template <class TCell>
bool TCellReadStream<TCell>::ReadDouble(const char* name, double& value) const
{
    const TCell* cell = FindCell(name);
    return cell != nullptr && cell->GetDouble(value);
}

template <class TCell>
bool TCellReadStream<TCell>::ReadString(const char* name, char*& text) const
{
    const TCell* cell = FindCell(name);
    return cell != nullptr && cell->GetString(text);
}

template <class TCell>
bool TCellReadStream<TCell>::ReadData(const char* name, void*& block, int& size) const
{
    const TCell* cell = FindCell(name);
    return cell != nullptr && cell->GetData(block, size);
}

template <class TCell>
bool TCellReadStream<TCell>::ReadObject(const char* name, IDeSerialize& target) const
{
    const TCell* cell = FindCell(name);
    // The cell's answer is passed on as it is, so false can mean a missing name or a refusal by
    // the cell.
    return cell != nullptr && cell->GetObject(target);
}

template <class TCell>
bool TCellReadStream<TCell>::Contains(const char* name) const
{
    // Looks at no kind, so this can be true for a name whose ReadInt answers false.
    return FindCell(name) != nullptr;
}

// The two cell kinds the memory streams keep.
template class TCellReadStream<CDataBuffer>;
// The member bodies are visible only in this source file, so a stream over another cell type needs
// its own line here, below the definitions, or it fails to link.
template class TCellReadStream<CIncrementalDataBuffer>;

} // namespace Serialization
} // namespace Morvik
