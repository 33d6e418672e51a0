// A finite-reading stream refuses every number that is not a finite one, in the objects read through it too, and
// remembers that it refused one; other values pass as they are.
#include "Source/Common/Morvik/SkinEngine/Model/CFiniteReadStream.h"
#include "framework/foundation/serialization/CMemDataObject.h"
#include "framework/foundation/serialization/CXmlDataObject.h"
#include "framework/foundation/serialization/ISerializable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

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
    // A refused number leaves its flag false but does not fail the call: the result depends only
    // on whether the nested object could be read. The object must be built with the same nesting
    // as the one written, or it looks for an inner object that is not there.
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
        // Numbers are stored through the plain stream, so refusals can come only from reading.
        // This stream is made anew for each case because it remembers a refusal and would carry it
        // into the next.
        const Morvik::SkinEngine::CFiniteReadStream finite(stored);
        CNumbers read(0.0f, 0.0, true);
        EXPECT_TRUE(read.DeSerialize(finite));
        EXPECT_EQ(c.floatTaken, read.floatRead);
        EXPECT_EQ(c.doubleTaken, read.doubleRead);
        // Stops the case here, since the lines below dereference the nested object.
        ASSERT_NE(nullptr, read.inner);
        EXPECT_EQ(c.floatTaken, read.inner->floatRead) << "the nested object's float";
        EXPECT_EQ(c.doubleTaken, read.inner->doubleRead) << "the nested object's double";
        // One refusal is enough: a NaN float beside a finite double expects !(false && true),
        // which is true.
        EXPECT_EQ(!(c.floatTaken && c.doubleTaken), finite.RefusedAny());
    }
}

// A number held as text is taken only when the whole text reads as a finite one (an int: as an int written), where the
// stream's own reading would answer 0 or a part of it.
TEST(FiniteReadStream, TakesANumberWrittenAsTextOnlyWhenItReadsWhole)
{
    const struct
    {
        const char* text;
        bool intTaken;
        bool floatTaken;
        bool doubleTaken;
        // Compared only where a read is taken, so refused rows carry 0. 1e39 is past the largest
        // float, about 3.4e38, yet fits a double; 1e999 is past both. 4.0 is whole but not written
        // as an int, so the int read alone refuses it.
        double value;
    } cases[] = {
        {"abc", false, false, false, 0},
        {"", false, false, false, 0},
        {"12abc", false, false, false, 0},
        {"1e999", false, false, false, 0},
        {"nan", false, false, false, 0},
        {"inf", false, false, false, 0},
        {"-inf", false, false, false, 0},
        {"1e39", false, false, true, 1e39},
        {"0.5", false, true, true, 0.5},
        {"1e-3", false, true, true, 1e-3},
        {"4.0", false, true, true, 4},
        {"-3", true, true, true, -3},
        {"4", true, true, true, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        // The text goes in unescaped, so a new case must not hold markup characters.
        const std::string xml = std::string("<R><n>") + c.text + "</n></R>";
        CXmlDataObject document("R", 0);
        ASSERT_TRUE(document.LoadFromString(xml.c_str(), int(xml.size()), Morvik::Core::CStopCheck::ReadWhole()));
        const Morvik::SkinEngine::CFiniteReadStream finite(document);
        // No case holds 7, so a target still at 7 shows that a refused read left it alone; a 0, or
        // the 12 of 12abc, would show that it wrote.
        int i = 7;
        float f = 7.0f;
        double d = 7.0;
        EXPECT_EQ(c.intTaken, finite.ReadInt("n", i));
        EXPECT_EQ(c.floatTaken, finite.ReadFloat("n", f));
        EXPECT_EQ(c.doubleTaken, finite.ReadDouble("n", d));
        EXPECT_EQ(c.intTaken ? int(c.value) : 7, i);
        // The conversion is made only when the read is taken, so 1e39 is never converted to a
        // float.
        EXPECT_EQ(c.floatTaken ? float(c.value) : 7.0f, f);
        EXPECT_EQ(c.doubleTaken ? c.value : 7.0, d);
        // The three reads share one stream, which must remember a refusal by any of them: 0.5 is
        // refused only as an int and still counts. Only -3 and 4 expect no refusal.
        EXPECT_EQ(!(c.intTaken && c.floatTaken && c.doubleTaken), finite.RefusedAny());
    }
}
