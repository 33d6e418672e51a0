#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "framework/foundation/serialization/CMemDataObject.h"
#include "framework/foundation/serialization/CXmlDataObject.h"
#include "framework/math/TypedObjects.h"

namespace MathTests {

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// Exact comparison that also tells NaN and the sign of zero apart.
inline ::testing::AssertionResult SameFloat(float expected, float actual)
{
    if ((std::isnan(expected) && std::isnan(actual))
        || (expected == actual && std::signbit(expected) == std::signbit(actual)))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected " << expected << " got " << actual;
}

// The compact XML text of object saved under "f" as a nested typed object.
inline std::string SaveXml(const Morvik::Serialization::ITypeSerializable* object)
{
    Morvik::Serialization::CXmlDataObject document("state", 0);
    EXPECT_TRUE(Morvik::Math::WriteTypedObject(document, "f", object));
    char* text = nullptr;
    EXPECT_TRUE(document.SaveToString(text));
    std::string result(text ? text : "");
    delete[] text;
    return result;
}

// Loads xml and reads "f" back as interface I; ok tells the read's result.
template <class I>
I* LoadXml(const std::string& xml, bool& ok)
{
    Morvik::Serialization::CXmlDataObject document("state", 0);
    EXPECT_TRUE(
        document.LoadFromString(xml.c_str(), static_cast<int>(xml.size()), Morvik::Core::CStopCheck::ReadWhole()));
    I* object = nullptr;
    ok = Morvik::Math::ReadTypedObject(document, "f", object);
    return object;
}

// Saves object as XML, reads it back and checks that the copy saves to the
// same text; the copy belongs to the caller.
template <class I>
I* XmlRoundTrip(const I& object)
{
    const std::string xml = SaveXml(&object);
    bool ok = false;
    I* copy = LoadXml<I>(xml, ok);
    EXPECT_TRUE(ok) << xml;
    EXPECT_NE(nullptr, copy) << xml;
    if (copy) {
        EXPECT_EQ(xml, SaveXml(copy));
    }
    return copy;
}

// Reads object's own values from the XML text of a "content" element body.
inline bool ReadFromXml(Morvik::Serialization::IDeSerialize& object, const std::string& xml)
{
    Morvik::Serialization::CXmlDataObject document("state", 0);
    EXPECT_TRUE(
        document.LoadFromString(xml.c_str(), static_cast<int>(xml.size()), Morvik::Core::CStopCheck::ReadWhole()));
    return object.DeSerialize(document);
}

} // namespace MathTests
