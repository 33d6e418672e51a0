#include "framework/foundation/serialization/CCountingWriteStream.h"

#include "framework/foundation/serialization/ISerialize.h"

namespace Morvik {
namespace Serialization {

namespace {

// A nested object, writing its values through a counting stream of its own.
class CCountedObject : public ISerialize
{
public:
    CCountedObject(const ISerialize& object, long long& count) : m_object(object), m_count(count) { }
    bool Serialize(IWriteDataStream& stream) const override
    {
        CCountingWriteStream counting(stream, m_count);
        return m_object.Serialize(counting);
    }

private:
    const ISerialize& m_object;
    long long& m_count;
};

} // namespace

bool CCountingWriteStream::WriteObject(const char* name, const ISerialize& object)
{
    const CCountedObject counted(object, m_count);
    return m_stream.WriteObject(name, counted);
}

} // namespace Serialization
} // namespace Morvik
