#pragma once

#include "framework/foundation/core/CStopCheck.h"
#include "framework/foundation/serialization/IReadDataStream.h"
#include "framework/foundation/serialization/TNestedReadTarget.h"

namespace Morvik {
namespace Serialization {

// Hands a stream's values on, nested objects' included, asking the stop once every kReadsBetweenAsks reads: once it
// answers yes, every read after finds nothing, so the reader ends at its next value. What it read by then is only
// part of the values: the caller that sees Cut() puts back or keeps what stands for them. Given a bound of values, it
// also counts each number, text or block found (an object counts by its values) and cuts the reads the same way at
// the first found past the bound, which it does not deliver: what a read applies costs more than the read.
class CStopAskingReadStream : public IReadDataStream
{
public:
    // About 10 ms of a core between two asks (a skin value read from a state: some 25,000 instructions).
    static constexpr int kReadsBetweenAsks = 1024;

    CStopAskingReadStream(const IReadDataStream& stream, const Core::CStopCheck& stop);
    // As above, delivering at most maxValues values.
    CStopAskingReadStream(const IReadDataStream& stream, const Core::CStopCheck& stop, long long maxValues);

    // Whether the stop came, or the bound was passed, while values were read, so that some were not.
    bool Cut() const override { return m_shared->cut; }
    // Whether a value past the bound was found, so that the reads were cut.
    bool Passed() const { return m_shared->passed; }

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
        // Held as a copy: the check handed in may be a temporary that ends before the reads do.
        Core::CStopCheck stop;
        int readsToAsk;
        bool cut;
        long long valuesLeft;
        bool passed;
    };
    // Reads a nested object's values through a stream of its own sharing the count.
    typedef TNestedReadTarget<CStopAskingReadStream, SShared> CNestedTarget;
    friend CNestedTarget;

    CStopAskingReadStream(const IReadDataStream& stream, SShared& shared);
    // Whether the next read may go on; asks the stop when its turn came.
    bool MayRead() const;
    // Whether a read that found (or not) a value delivers it: false, cutting the reads, past the bound.
    bool Takes(bool found) const;
    // A number read through Takes: value is set only when it is delivered.
    template <class T>
    bool ReadNumber(bool (IReadDataStream::*read)(const char*, T&) const, const char* name, T& value) const;

    const IReadDataStream& m_stream;
    SShared m_own;
    SShared* m_shared;
};

} // namespace Serialization
} // namespace Morvik
