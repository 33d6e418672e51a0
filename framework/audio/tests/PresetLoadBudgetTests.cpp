// A preset's load is charged for what its parse does beside reading its bytes: here, the checks of each attribute
// against the earlier ones of its element.
#include "framework/audio/CPresetLoadBudget.h"
#include "framework/foundation/core/Limits.h"
#include "framework/foundation/serialization/CXmlDataObject.h"
#include "framework/foundation/serialization/IndexedName.h"
#include "framework/foundation/serialization/XmlDocumentCheck.h"

#include <gtest/gtest.h>

#include <string>

using Morvik::Audio::Plugin::CPresetLoadBudget;
using Morvik::Serialization::SXmlDocumentCounts;
namespace Limits = Morvik::Limits;

namespace {

// A preset of values values written as attributes of its element.
std::string AttributePreset(int values)
{
    Morvik::Serialization::CXmlDataObject preset("Preset", Morvik::Serialization::CXmlBaseDataObject::kAttributeLayout);
    for (int i = 0; i < values; ++i) {
        Morvik::Core::CCharString name;
        Morvik::Serialization::MakeIndexedName("v", i, name);
        EXPECT_TRUE(preset.WriteFloat(name.GetString(), float(i)));
    }
    std::string text;
    EXPECT_TRUE(preset.Print(text));
    return text;
}

// What the budget charged the document's parse, as its refusal tells it.
long long DocumentNanoseconds(const CPresetLoadBudget& budget)
{
    const std::string text = budget.DocumentPastBudgetText("p");
    const size_t open = text.find(" bytes (");
    EXPECT_NE(std::string::npos, open) << text;
    return std::stoll(text.substr(open + 8));
}

} // namespace

// Of a preset whose values are attributes and the same counts without its attribute checks, the first is charged
// the checks more and leaves fewer values to apply; checks alone fill a load to its bound, and one more passes it.
TEST(PresetLoadBudget, APresetsAttributeChecksAreCharged)
{
    for (const int values : {2, 40, int(Limits::kXmlElementAttributes)}) {
        SCOPED_TRACE(values);
        const std::string text = AttributePreset(values);
        size_t length = 0;
        SXmlDocumentCounts counts;
        ASSERT_TRUE(Morvik::Serialization::CheckXmlDocument(
            text.data(), text.size(), false, length, counts, Morvik::Core::CStopCheck::ReadWhole()));
        ASSERT_GT(counts.attributeChecks, 0);
        SXmlDocumentCounts unchecked = counts;
        unchecked.attributeChecks = 0;
        CPresetLoadBudget checked;
        CPresetLoadBudget plain;
        EXPECT_TRUE(checked.ChargeDocument(length, counts));
        EXPECT_TRUE(plain.ChargeDocument(length, unchecked));
        EXPECT_EQ(counts.attributeChecks * Limits::kPresetAttributeCheckNanoseconds,
            DocumentNanoseconds(checked) - DocumentNanoseconds(plain));
        EXPECT_LE(checked.ValuesLeft(), plain.ValuesLeft());
    }
    SXmlDocumentCounts checks;
    checks.attributeChecks = Limits::kLoadNanoseconds / Limits::kPresetAttributeCheckNanoseconds;
    CPresetLoadBudget atBound;
    EXPECT_TRUE(atBound.ChargeDocument(0, checks));
    ++checks.attributeChecks;
    CPresetLoadBudget past;
    EXPECT_FALSE(past.ChargeDocument(0, checks));
    EXPECT_EQ(0, past.ValuesLeft());
}
