#pragma once

#include "framework/foundation/serialization/IDeSerialize.h"
#include "framework/foundation/serialization/IReadDataStream.h"

namespace Morvik {
namespace Serialization {

// Reads a nested object through a stream of the reading stream's own kind, made over the object's stream with what
// the reading streams share (Stream(const IReadDataStream&, Shared&)): a wrapping stream's rule holds in the objects
// it reads too.
template <class Stream, class Shared>
class TNestedReadTarget : public IDeSerialize
{
public:
    TNestedReadTarget(IDeSerialize& target, Shared& shared) : m_target(target), m_shared(shared) { }

    bool DeSerialize(const IReadDataStream& stream) override
    {
        const Stream nested(stream, m_shared);
        return m_target.DeSerialize(nested);
    }

private:
    IDeSerialize& m_target;
    Shared& m_shared;
};

} // namespace Serialization
} // namespace Morvik
