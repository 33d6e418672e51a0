// Value formats, parameter types, response curves, mux functions and descriptions.
#include "Source/Common/Morvik/SkinEngine/Model/CSkinModelFactory.h"

#include <cstring>

#include "Source/Common/Morvik/SkinEngine/Model/CEnumValuesString.h"
#include "Source/Common/Morvik/SkinEngine/Model/ModelFactorySupport.h"
#include "framework/math/FunctionsLibrary.h"
#include "framework/math/TFunctionsOperation.h"

namespace Morvik {
namespace SkinEngine {

using Containers::CNamedAttributes;
using namespace ModelFactoryAttributes;
namespace V = ModelVocabulary;
using DataModel::Objects::CParamInfo;

namespace {
// A value format: optional flags, at most two width digits, optionally a
// point and at most two precision digits; anything longer could print
// without bound.
bool IsBoundedFormat(const char* value)
{
    if (IsEmpty(value))
        return false;
    const char* p = value;
    // *p is tested first because strchr also finds the terminating zero. At most four flags are
    // taken; a leading 0 counts as a flag, so in "08" the width is just 8.
    while (*p && std::strchr("-+ 0", *p) && p - value < 4)
        ++p;
    int digits = 0;
    // Counting up to three digits lets the test below tell two from too many: "12" passes, "123"
    // stops at 3 and is refused.
    while (*p >= '0' && *p <= '9' && digits < 3) {
        ++p;
        ++digits;
    }
    if (digits > 2)
        return false;
    // The digits after the point may be missing: "5." is accepted and, as a printf format, means
    // precision 0.
    if (*p == '.') {
        ++p;
        digits = 0;
        while (*p >= '0' && *p <= '9' && digits < 3) {
            ++p;
            ++digits;
        }
        if (digits > 2)
            return false;
    }
    // Anything left over refuses the format, so "5.2f" fails on its letter; CheckValueFormat adds
    // the % and the f itself.
    return *p == '\0';
}

// The order tests over no source at all read nothing and give 0.
template <DataModel::Objects::MuxFunction Test>
float OrderOrZero(DataModel::Objects::FloatValues& values)
{
    // Test is a template argument, so each order test gets its own plain function that fits a
    // MuxFunction pointer.
    values.First();
    if (values.IsAtEnd())
        return 0.0f;
    return Test(values);
}
} // namespace

// Returns true even for a bad format: that logs a warning and leaves the format as it was.
bool CSkinModelFactory::CheckValueFormat(
    DataModel::Objects::CParamValueToText& valueToText, const Attributes& attributes)
{
    if (const char* value = Text(attributes, V::kValueFormat)) {
        if (IsBoundedFormat(value)) {
            // "6.2" becomes "%6.2f".
            valueToText.SetFormat(("%" + std::string(value) + "f").c_str());
        } else {
            // The parser may be null here; the message then starts without an element name.
            Log(Core::IMessageLog::kWarning,
                std::string(m_parser ? m_parser->GetCurrentElementName() : "") + ", '" + value
                    + "' : Invalid value format. Using default.");
        }
    }
    if (const char* content = Text(attributes, V::kContent))
        valueToText.SetText(content);
    valueToText.SetUseUnitPrefixes(Equals(attributes, V::kValueSuffix, V::kTrue));
    valueToText.SetSignificantDigits(CNamedAttributes::GetIntAttribute(attributes, V::kSignificantDigits, -1));
    return true;
}

// ---- value parsers and description readers

int CSkinModelFactory::ParseParamType(const Attributes& attributes, const char* name)
{
    // An absent type and an unknown one both give 2; "enumeration" shares 1 with "integer", so
    // ReadParamInfo has to look at the text again to tell them apart.
    const char* text = Text(attributes, name);
    if (!text)
        return 2;
    if (std::strcmp(text, "boolean") == 0)
        return 0;
    if (std::strcmp(text, "integer") == 0 || std::strcmp(text, "enumeration") == 0)
        return 1;
    return 2;
}

int CSkinModelFactory::ParseResponseCurve(const Attributes& attributes, const char* name)
{
    // The indices are not consecutive: 3, 6 and 9 have no name in this table, and 6 is the result
    // for a missing or unknown name. Names must match exactly, including case.
    static const struct
    {
        const char* text;
        int index;
    } kCurves[] = {
        {"log3", 0},
        {"log2", 1},
        {"log1", 2},
        {"square_root", 4},
        {"log", 5},
        {"exp", 7},
        {"square", 8},
        {"exp1", 10},
        {"exp2", 11},
        {"exp3", 12},
    };
    const char* text = Text(attributes, name);
    if (text) {
        for (const auto& curve : kCurves) {
            if (std::strcmp(curve.text, text) == 0)
                return curve.index;
        }
    }
    return 6;
}

DataModel::Objects::MuxFunction CSkinModelFactory::ParseParamMuxFunction(const Attributes& attributes)
{
    using namespace DataModel::Objects;
    const char* text = Text(attributes, V::kMuxFunction);
    // The order tests are recognised by address and swapped for their OrderOrZero form, which
    // copes with having no sources. Other named functions are returned as they are, and a null
    // result falls back to MuxMean.
    const MuxFunction named = MuxFunctionFromName(text);
    if (named == &MuxIncreasing)
        return &OrderOrZero<&MuxIncreasing>;
    if (named == &MuxNonDecreasing)
        return &OrderOrZero<&MuxNonDecreasing>;
    if (named == &MuxDecreasing)
        return &OrderOrZero<&MuxDecreasing>;
    if (named == &MuxNonIncreasing)
        return &OrderOrZero<&MuxNonIncreasing>;
    if (named == &MuxEqual)
        return &OrderOrZero<&MuxEqual>;
    return named ? named : &MuxMean;
}

// Makes a new object on each call that matches an operator. A missing or unknown name gives null,
// not a default as for parameters, so the caller has to handle it.
Math::TNFunctionsAggregate<Math::IFunction>* CSkinModelFactory::ParseCurveMuxFunction(const Attributes& attributes)
{
    using namespace Math;
    const char* text = Text(attributes, V::kMuxFunction);
    if (!text)
        return nullptr;
    if (std::strcmp(text, "+") == 0)
        return new TFunctionsOperation<&FunctionsLibrary::Sum>(0, false);
    if (std::strcmp(text, "-") == 0)
        return new TFunctionsOperation<&FunctionsLibrary::Difference>(0, false);
    if (std::strcmp(text, "/") == 0)
        return new TFunctionsOperation<&FunctionsLibrary::Division>(0, false);
    if (std::strcmp(text, "*") == 0)
        return new TFunctionsOperation<&FunctionsLibrary::Product>(0, false);
    return nullptr;
}

bool CSkinModelFactory::ReadObjectInfo(DataModel::IObjectInfo& info, const Attributes& attributes, const char* prefix)
{
    // With the prefix "x_" this reads the x_ form of the attribute, which lets one element
    // describe two axes. A missing text is stored as "", replacing what info held.
    const char* name = Text(attributes, Join(prefix, V::kName).c_str());
    const char* comment = Text(attributes, Join(prefix, V::kComment).c_str());
    info.SetName(name ? name : "");
    info.SetComment(comment ? comment : "");
    return true;
}

bool CSkinModelFactory::ReadParamInfo(CParamInfo& info, const Attributes& attributes, const char* prefix)
{
    // Returns a temporary string, so its c_str() may be used just within the same statement.
    auto attribute = [prefix](const char* name) { return Join(prefix, name); };
    const int type = ParseParamType(attributes, attribute(V::kType).c_str());
    info.SetType(type);
    // Set before the attributes are read, so 0 to 1 is the starting range and an explicit minimum
    // or maximum still replaces it.
    if (type == 0 || type == 3) {
        info.SetMin(0.0f);
        info.SetMax(1.0f);
    }
    // Noted now because, after SetMax, a maximum from the attributes looks the same as one that
    // was kept.
    const bool hasMax = Text(attributes, attribute(V::kMax).c_str()) != nullptr;
    // A range or default a float cannot hold reads as left out: a value could go to inf, and a session keep it.
    info.SetMax(CNamedAttributes::GetFiniteFloatAttribute(attributes, attribute(V::kMax).c_str(), info.GetMax()));
    info.SetMin(CNamedAttributes::GetFiniteFloatAttribute(attributes, attribute(V::kMin).c_str(), info.GetMin()));
    info.SetDefault(
        CNamedAttributes::GetFiniteFloatAttribute(attributes, attribute(V::kDefault).c_str(), info.GetDefault()));
    const char* unit = Text(attributes, attribute(V::kUnit).c_str());
    info.SetUnit(unit ? unit : "");
    bool result = ReadObjectInfo(info, attributes, prefix);

    const char* values = Text(attributes, attribute(V::kEnumValues).c_str());
    if (Equals(attributes, attribute(V::kType).c_str(), "enumeration") && values) {
        // "off;low;high" has two separators, so with a minimum of 0 the maximum becomes 2, one
        // whole step for each text.
        const int separators = Core::CCharString(values).CountOccurrences(";");
        // A maximum that was never given cannot disagree, so there is no warning for it. With the
        // list above, a given maximum of 3 warns and is then replaced by 2.
        if (hasMax && info.GetMax() - info.GetMin() != static_cast<float>(separators))
            Log(Core::IMessageLog::kWarning,
                "the number of values in the enumeration list is different from specified min/max range");
        info.SetMax(info.GetMin() + static_cast<float>(separators));
        auto* builder = new CEnumValuesString(info);
        builder->SetValue(values);
        builder->GetStringInfo().SetName("Enum Values");
        const char* id = Text(attributes, V::kId);
        if (!IsEmpty(id)) {
            // The prefix keeps a curve's two lists apart: "mode" with "x_" starts the name with
            // "modex_.", with "y_" it starts with "modey_.".
            const std::string name = std::string(id) + (prefix ? prefix : "") + "." + V::kEnumValues;
            // Registered with kUnrestricted rather than flags from m_exposure, so the list does
            // not depend on a request for its name. The call precedes && so that it runs whatever
            // result holds.
            result = m_model->RegisterString(name.c_str(), builder, ExposureFlags::kUnrestricted, true) && result;
        } else {
            // Without an id there is no name to register under, so the builder is freed here; the
            // adjusted maximum stays in info.
            delete builder;
        }
    }
    return result;
}

} // namespace SkinEngine
} // namespace Morvik
