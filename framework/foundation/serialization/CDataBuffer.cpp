/*
 * Saves and restores one typed value cell. Serialize writes the kind code and then either the raw
 * bytes or the nested CMemDataObject; DeSerialize empties the cell, reads the code and uses it to
 * choose how the value is read. Bytes are adopted only after they are checked against the kind.
 * Registration lets the objects factory know the class under the identifier that GetTypeId
 * returns.
 */
#include "framework/foundation/serialization/CDataBuffer.h"

#include "framework/foundation/runtime/CObjectsFactory.h"
#include "framework/foundation/serialization/CMemDataObject.h"
#include "framework/foundation/serialization/IReadDataStream.h"
#include "framework/foundation/serialization/IWriteDataStream.h"
#include "framework/foundation/serialization/ValueKind.h"

#include <memory>

namespace Morvik {
namespace Serialization {

void RegisterValueCellClasses(Runtime::CObjectsFactory& registry)
{
    Runtime::RegisterClass<CDataBuffer>(registry);
}

CDataBuffer::CDataBuffer(int size) : TValueCell(size)
{
}

CDataBuffer::~CDataBuffer() = default;

bool CDataBuffer::SetObject(const ISerialize& object)
{
    // The cell owns the new object before it is filled, so whatever was written before a failure
    // stays held.
    object.Serialize(HoldObject(std::make_unique<CMemDataObject>()));
    return true;
}

bool CDataBuffer::Serialize(IWriteDataStream& stream) const
{
    // The result is combined after each call, so "value" is still attempted when "type" failed.
    bool ok = stream.WriteInt("type", m_value.GetKind());
    if (m_value.GetKind() != kValueKindObject)
        return stream.WriteData("value", m_value.GetBlock(), m_value.GetSize()) && ok;
    // An object cell whose nested object failed to read is saved as empty.
    const CMemDataObject* nested = GetNested();
    if (nested == nullptr) {
        CMemDataObject empty;
        return stream.WriteObject("value", empty) && ok;
    }
    return stream.WriteObject("value", *nested) && ok;
}

bool CDataBuffer::DeSerialize(const IReadDataStream& stream)
{
    // Emptying first means each early return below leaves a cell of kind none.
    Release();
    m_value.Store(kValueKindNone, nullptr, 0);
    int kind = kValueKindNone;
    if (!stream.ReadInt("type", kind) || kind < kValueKindNone || kind > kValueKindData)
        return false;
    if (kind == kValueKindObject) {
        auto object = std::make_unique<CMemDataObject>();
        if (!stream.ReadObject("value", *object))
            return false;
        HoldObject(std::move(object));
        return true;
    }
    void* block = nullptr;
    int size = 0;
    if (!stream.ReadData("value", block, size))
        return false;
    // The block now belongs to this method: it is either freed with delete[] or handed to the cell
    // by Adopt.
    char* bytes = static_cast<char*>(block);
    if (bytes == nullptr || size < 0)
        size = 0;
    // A value that cannot be of its kind is refused rather than kept half-valid.
    bool fits = true;
    // Text must end in its NUL: the bytes 'a', 'b', '\0' with size 3 pass, 'a', 'b' with size 2 do
    // not. Size 0 passes for text but not for a fixed-size kind.
    const int fixedSize = FixedSizeOfKind(kind);
    if (fixedSize != 0)
        fits = size == fixedSize;
    else if (kind == kValueKindString)
        fits = size == 0 || bytes[size - 1] == '\0';
    else if (kind == kValueKindNone)
        fits = size == 0;
    if (!fits) {
        delete[] bytes;
        return false;
    }
    m_value.Adopt(kind, bytes, size);
    return true;
}

const char* CDataBuffer::GetTypeId() const
{
    return Runtime::ClassIds::CDataBuffer;
}

} // namespace Serialization
} // namespace Morvik
