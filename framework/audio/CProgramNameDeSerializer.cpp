#include "framework/audio/CProgramNameDeSerializer.h"

#include "framework/foundation/core/StringFunctions.h"
#include "framework/foundation/serialization/IReadDataStream.h"

#include <cstring>

namespace Morvik {
namespace Audio {
namespace Plugin {

bool CProgramNameDeSerializer::DeSerialize(const Serialization::IReadDataStream& stream)
{
    char* text = nullptr;
    if (!stream.ReadString("progName", text))
        return false;
    m_name.SetAttached(text);
    // A file may hold a name of any length; the session and every copy of the state would carry it.
    const size_t length = std::strlen(text);
    const size_t kept = Core::Utf8PrefixLength(text, length, kMaxNameBytes);
    if (kept < length)
        m_name.Truncate(static_cast<int>(kept));
    return true;
}

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
