#pragma once

#include "framework/foundation/serialization/IDeSerialize.h"
#include "framework/foundation/serialization/IReadDataStream.h"

namespace Morvik {
namespace Serialization {

// Reads an object into a target and tells whether the stream had it at all: the target's own answer says only
// whether it read.
class CPresenceReader : public virtual IDeSerialize
{
public:
    // Reads into target, which outlives this.
    explicit CPresenceReader(IDeSerialize& target) : m_target(target) { }
    bool DeSerialize(const IReadDataStream& stream) override
    {
        m_found = true;
        return m_target.DeSerialize(stream);
    }
    // Whether the stream had the object.
    bool IsFound() const { return m_found; }

private:
    IDeSerialize& m_target;
    bool m_found = false;
};

} // namespace Serialization
} // namespace Morvik
