#pragma once

#include "framework/foundation/serialization/IReadDataStream.h"

namespace Morvik {
namespace SkinEngine {

// Reads through another stream, refusing every int, float or double that does
// not read as a finite number (the read answers false, nothing delivered), in
// nested objects too, and remembers that it refused one. A number stored as
// text must read whole: "abc", "", "12abc", "1e999", "nan" and "inf" are
// refused, where the stream's own reading would answer 0 or a part; an int
// must be written as one ("4.0" is refused).
class CFiniteReadStream : public Serialization::IReadDataStream
{
public:
    // Reads through stream, which outlives this one.
    explicit CFiniteReadStream(const Serialization::IReadDataStream& stream);
    // Reads through stream and sets refused (which outlives this) on a refusal.
    CFiniteReadStream(const Serialization::IReadDataStream& stream, bool& refused);
    CFiniteReadStream(const CFiniteReadStream&) = delete;
    CFiniteReadStream& operator=(const CFiniteReadStream&) = delete;

    bool ReadBool(const char* name, bool& value) const override;
    // False for a value that is not an int as written.
    bool ReadInt(const char* name, int& value) const override;
    // False for a value that is not a finite number.
    bool ReadFloat(const char* name, float& value) const override;
    // False for a value that is not a finite number.
    bool ReadDouble(const char* name, double& value) const override;
    bool ReadString(const char* name, char*& text) const override;
    bool ReadData(const char* name, void*& block, int& size) const override;
    // Hands target a stream of the same kind over the object read.
    bool ReadObject(const char* name, Serialization::IDeSerialize& target) const override;
    bool Cut() const override { return m_stream.Cut(); }

    // Whether a value was refused, here or in an object read through this.
    bool RefusedAny() const { return *m_refused; }

private:
    const Serialization::IReadDataStream& m_stream;
    bool m_ownRefused = false;
    bool* m_refused;
};

} // namespace SkinEngine
} // namespace Morvik
