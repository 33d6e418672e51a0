#include "framework/audio/CProgramNameDeSerializer.h"

#include "framework/foundation/serialization/IReadDataStream.h"

namespace Morvik {
namespace Audio {
namespace Plugin {

bool CProgramNameDeSerializer::DeSerialize(const Serialization::IReadDataStream& stream)
{
    char* text = nullptr;
    if (!stream.ReadString("progName", text))
        return false;
    m_name.SetAttached(text);
    return true;
}

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
