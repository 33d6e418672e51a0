#pragma once

#include "framework/foundation/core/CStopCheck.h"
#include "framework/foundation/serialization/IReadDataStream.h"
#include "framework/foundation/serialization/TNestedReadTarget.h"

namespace Morvik {
namespace Serialization {

// Hands a stream's values on, nested objects' included, asking the stop once every kReadsBetweenAsks reads: once it
// answers yes, every read after finds nothing, so the reader ends at its next value. What it read by then is only
// part of the values: the caller that sees Cut() puts back or keeps what stands for them.
class CStopAskingReadStream : public IReadDataStream
{
public:
    // About 0.2 ms of a core between two asks (a skin value read from a state: some 2,000 instructions).
    static constexpr int kReadsBetweenAsks = 1024;

    CStopAskingReadStream(const IReadDataStream& stream, const Core::CStopCheck& stop);

    // Whether the stop came while values were read, so that some were not.
    bool Cut() const { return m_shared->cut; }

    bool ReadBool(const char* name, bool& value) const override;
    bool ReadInt(const char* name, int& value) const override;
    bool ReadFloat(const char* name, float& value) const override;
    bool ReadDouble(const char* name, double& value) const override;
    bool ReadString(const char* name, char*& text) const override;
    bool ReadData(const char* name, void*& block, int& size) const override;
    bool ReadObject(const char* name, IDeSerialize& target) const override;

private:
    // What the streams of one read share: the nested ones are made for each object.
    struct SShared
    {
        const Core::CStopCheck& stop;
        int readsToAsk;
        bool cut;
    };
    // Reads a nested object's values through a stream of its own sharing the count.
    typedef TNestedReadTarget<CStopAskingReadStream, SShared> CNestedTarget;
    friend CNestedTarget;

    CStopAskingReadStream(const IReadDataStream& stream, SShared& shared);
    // Whether the next read may go on; asks the stop when its turn came.
    bool MayRead() const;

    const IReadDataStream& m_stream;
    SShared m_own;
    SShared* m_shared;
};

} // namespace Serialization
} // namespace Morvik
