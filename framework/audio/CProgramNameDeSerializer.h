#pragma once

#include "framework/foundation/core/CCharString.h"
#include "framework/foundation/core/Limits.h"
#include "framework/foundation/serialization/IDeSerialize.h"

namespace Morvik {
namespace Audio {
namespace Plugin {

// Reads only the "progName" of a state document.
class CProgramNameDeSerializer : public virtual Serialization::IDeSerialize
{
public:
    // The longest name kept, in bytes.
    static constexpr int kMaxNameBytes = Limits::kProgramNameBytes;

    // Takes the text of "progName", its first kMaxNameBytes bytes (cut before a character); true when it was found.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;
    // The name read last ("" before).
    const char* GetName() const { return m_name.GetString(); }

private:
    Core::CCharString m_name;
};

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
