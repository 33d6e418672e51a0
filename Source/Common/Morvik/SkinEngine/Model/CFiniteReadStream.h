#pragma once

#include "framework/foundation/serialization/IReadDataStream.h"

namespace Morvik {
namespace SkinEngine {

// Reads through another stream, refusing every float or double that is not
// finite (the read answers false, nothing delivered), in nested objects too,
// and remembers that it refused one.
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
    bool ReadInt(const char* name, int& value) const override;
    // False for a value that is not finite.
    bool ReadFloat(const char* name, float& value) const override;
    // False for a value that is not finite.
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
