// A finite-reading stream refuses every float or double that is not finite, in the objects read through it too, and
// remembers that it refused one; other values pass as they are.
#include "Source/Common/Morvik/SkinEngine/Model/CFiniteReadStream.h"
#include "framework/foundation/serialization/CMemDataObject.h"
#include "framework/foundation/serialization/ISerializable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using namespace Morvik::Serialization;

namespace {

// A float and a double, with an object of the same inside when nested.
class CNumbers : public ISerializable
{
public:
    CNumbers(float f, double d, bool nested) : m_float(f), m_double(d), m_nested(nested) { }
    bool Serialize(IWriteDataStream& stream) const override
    {
        stream.WriteFloat("f", m_float);
        stream.WriteDouble("d", m_double);
        if (m_nested)
            stream.WriteObject("inner", CNumbers(m_float, m_double, false));
        return true;
    }
    bool DeSerialize(const IReadDataStream& stream) override
    {
        floatRead = stream.ReadFloat("f", m_float);
        doubleRead = stream.ReadDouble("d", m_double);
        if (!m_nested)
            return true;
        inner = std::make_unique<CNumbers>(0.0f, 0.0, false);
        return stream.ReadObject("inner", *inner);
    }

    bool floatRead = false;
    bool doubleRead = false;
    std::unique_ptr<CNumbers> inner;

private:
    float m_float;
    double m_double;
    bool m_nested;
};

} // namespace

TEST(FiniteReadStream, RefusesNumbersThatAreNotFiniteInNestedObjectsToo)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct
    {
        const char* name;
        float f;
        double d;
        bool floatTaken;
        bool doubleTaken;
    } cases[] = {
        {"finite", 0.5f, -2.0, true, true},
        {"a NaN float", nan, 1.0, false, true},
        {"an infinite double", 1.0f, -inf, true, false},
        {"neither finite", -nan, inf, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CMemDataObject stored;
        ASSERT_TRUE(CNumbers(c.f, c.d, true).Serialize(stored));
        const Morvik::SkinEngine::CFiniteReadStream finite(stored);
        CNumbers read(0.0f, 0.0, true);
        EXPECT_TRUE(read.DeSerialize(finite));
        EXPECT_EQ(c.floatTaken, read.floatRead);
        EXPECT_EQ(c.doubleTaken, read.doubleRead);
        ASSERT_NE(nullptr, read.inner);
        EXPECT_EQ(c.floatTaken, read.inner->floatRead) << "the nested object's float";
        EXPECT_EQ(c.doubleTaken, read.inner->doubleRead) << "the nested object's double";
        EXPECT_EQ(!(c.floatTaken && c.doubleTaken), finite.RefusedAny());
    }
}
