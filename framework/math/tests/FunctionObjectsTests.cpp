/*
 * Checks that the function objects agree with the library functions they wrap, and that they are
 * found by id, copied and saved correctly. Two tables pair a class id with the library function
 * its object must evaluate; a loop over each table creates the object through the factory,
 * compares values, clones it and sends it through XML. The remaining tests cover the shared
 * instances and what loading does with the wrong kind of function or with none.
 */
#include "framework/foundation/runtime/CObjectsFactory.h"
#include "framework/math/TBinaryFunction.h"
#include "framework/math/TFunction.h"
#include "framework/math/tests/MathTestSupport.h"

#include <memory>

using namespace Morvik;
using namespace Morvik::Math;
using MathTests::SameFloat;

namespace {

// The XML of an object's own values written straight into the root.
std::string OwnValuesXml(const Serialization::ISerialize& object)
{
    // The root name and the second argument must be the same as in EmptyXml, or the two texts
    // would differ even for an object that writes nothing.
    Serialization::CXmlDataObject document("state", 0);
    EXPECT_TRUE(object.Serialize(document));
    // SaveToString hands over an array that the caller frees with delete[], so the text is copied
    // into a string first.
    char* text = nullptr;
    EXPECT_TRUE(document.SaveToString(text));
    std::string result(text);
    delete[] text;
    return result;
}

// The text of a document into which nothing was written, to compare OwnValuesXml with.
std::string EmptyXml()
{
    Serialization::CXmlDataObject document("state", 0);
    char* text = nullptr;
    EXPECT_TRUE(document.SaveToString(text));
    std::string result(text);
    delete[] text;
    return result;
}

// A class id and the library function that an object of that class must agree with.
struct SUnaryClass
{
    const char* id;
    UnaryLibraryFunction function;
};

// The ids are spelled out instead of taken from Runtime::ClassIds, so an id changed in the program
// makes the test fail. A class is covered by the loop below only if it has a row here.
const SUnaryClass kUnaryClasses[] = {
    {"{83A9F6B1-2360-44f2-9EA2-C0A75A47A554}", FunctionsLibrary::Identity},
    {"{69196412-EAD8-45aa-B0F6-BD128B2E5E8E}", FunctionsLibrary::Negate},
    {"{F31A0DDB-1670-420a-AA0B-4AED41271DBC}", FunctionsLibrary::Square},
    {"{9BA5267D-D300-4315-8C25-BDF46423F139}", FunctionsLibrary::SquareRoot},
    {"{40211AEA-B310-4254-BE94-B7E5B99CE707}", FunctionsLibrary::Exp},
    {"{7367BBAB-A156-48b9-A512-4F1912C56839}", FunctionsLibrary::Log},
    {"{FB1F81BF-F8E7-40ba-8EBE-403988A2E994}", FunctionsLibrary::NormExp},
    {"{94E073D9-BACD-49be-B08C-A70980F5E84E}", FunctionsLibrary::NormLog},
    {"{8D0E0F88-5C79-4f48-AD24-1C6BE1A8904B}", FunctionsLibrary::NormExp1},
    {"{10DF14BD-357A-4458-905B-369AD2FD8B21}", FunctionsLibrary::NormLog1},
    {"{47C095AC-4502-4b60-97D3-B3D3F3A7A87A}", FunctionsLibrary::NormExp2},
    {"{716AB1B3-FEA8-4dec-B3EA-99B1CCDF852D}", FunctionsLibrary::NormLog2},
    {"{F9CA1474-22AE-400b-AFC8-D9A077738A81}", FunctionsLibrary::NormExp3},
    {"{7F4CF089-3DF2-40e4-83F3-736603B40160}", FunctionsLibrary::NormLog3},
    {"{9C5BC273-DBD2-4900-B2C7-BAA8A4284487}", FunctionsLibrary::TodB},
    {"{18C4A2D7-BD79-486a-B12E-B21F32FBBF0F}", FunctionsLibrary::FromdB},
    {"{F6D3F1CB-9FC7-414e-A0EF-A5D60928AC52}", FunctionsLibrary::Not},
    {"{8D84EA0E-1D78-4169-96A2-A6C37A8ACD46}", FunctionsLibrary::Cos},
    {"{50F1B4E0-13CD-42b1-AD49-4D63F0CF2432}", FunctionsLibrary::Sin},
    {"{4E0F4888-B561-4e5a-9563-315B667D1E18}", FunctionsLibrary::Tan},
    {"{83C7C189-D7BB-4b92-899F-892D82545E44}", FunctionsLibrary::Cosh},
    {"{07429AE8-D018-4df8-B2F3-C9534773818F}", FunctionsLibrary::Sinh},
    {"{37350F24-0D6A-43ac-BAF2-EC78838DA237}", FunctionsLibrary::Tanh},
    {"{D40F8690-718C-4618-8C0F-0557C0DE4093}", FunctionsLibrary::Floor},
    {"{BC7532AE-67AC-4498-9173-B49FBADBBCD8}", FunctionsLibrary::Ceil},
    {"{D5FB4F0A-614D-422e-877F-87FB9894ADCB}", FunctionsLibrary::Round},
    {"{7D162F87-5903-4052-9DE6-1A40211A5812}", FunctionsLibrary::Abs},
};

TEST(FunctionObjects, EveryUnaryClassEvaluatesItsLibraryFunctionAndSavesNothing)
{
    // -2.5 lies outside the domain of the square root and the logarithm, -0 brings in the sign of
    // zero, and NaN must come out as it does from the library function.
    const float samples[] = {-2.5f, -0.0f, 0.5f, 3.0f, MathTests::kNaN};
    for (const SUnaryClass& c : kUnaryClasses) {
        std::unique_ptr<IFunction> function(
            static_cast<IFunction*>(Runtime::CreateObject(c.id, Runtime::InterfaceIds::IFunction)));
        ASSERT_NE(nullptr, function) << c.id;
        EXPECT_STREQ(c.id, function->GetTypeId());
        // Both sides are computed, so this compares the object with the library and not with known
        // results, which FunctionsLibraryTests.cpp does. EXPECT_EQ would not do, as NaN is unequal
        // to itself.
        for (float x : samples)
            EXPECT_TRUE(SameFloat(c.function(x), function->Evaluate(x))) << c.id << " at " << x;
        // A clone must be a new object of the same class, not the same pointer again.
        std::unique_ptr<IFunction> clone(function->Clone());
        EXPECT_NE(function.get(), clone.get());
        EXPECT_STREQ(c.id, clone->GetTypeId());
        // The object has no values of its own: its document equals an untouched one. Reading from
        // an empty stream therefore succeeds, where the constants and the compositions report
        // failure.
        EXPECT_EQ(EmptyXml(), OwnValuesXml(*function)) << c.id;
        Serialization::CMemDataObject empty;
        EXPECT_TRUE(function->DeSerialize(empty));
        // With no values saved, the round trip has to bring back the right class; one sample is
        // enough to show that it evaluates.
        std::unique_ptr<IFunction> copy(MathTests::XmlRoundTrip<IFunction>(*function));
        ASSERT_NE(nullptr, copy);
        EXPECT_TRUE(SameFloat(c.function(0.5f), copy->Evaluate(0.5f)));
    }
}

// The counterpart of SUnaryClass for functions of two arguments.
struct SBinaryClass
{
    const char* id;
    BinaryLibraryFunction function;
};

// As in kUnaryClasses, the ids are literal and a class without a row is not tested by the loop.
const SBinaryClass kBinaryClasses[] = {
    {"{9038848C-7E52-4f6e-AE4A-ED90434DA85A}", FunctionsLibrary::Average},
    {"{B48E24EF-CB0D-4bc6-B55E-370474A89CE7}", FunctionsLibrary::Max},
    {"{95C6E20A-3D3C-4087-AE9E-33900A0BE55C}", FunctionsLibrary::Min},
    {"{A5E6BA89-DBC5-4659-BCAB-6CAD11C0FDB3}", FunctionsLibrary::Sum},
    {"{B32E9916-D75D-4a9f-B240-C07B49A87E16}", FunctionsLibrary::Difference},
    {"{6CD1764A-CCA1-4872-B522-E5D286388A08}", FunctionsLibrary::Product},
    {"{F9BD87B6-6B43-4678-BF35-84EB34DC47C2}", FunctionsLibrary::Power},
    {"{B5669294-5F80-4c67-B405-5D4B61363532}", FunctionsLibrary::Division},
    {"{5300A115-1DD0-4694-B21A-6D6E1232AF8A}", FunctionsLibrary::Module},
    {"{9704DD1D-629D-45ea-AB62-D54657D47EC9}", FunctionsLibrary::Distance},
    {"{63B8D979-D152-438a-87B6-B48231AA2B6E}", FunctionsLibrary::Equality},
    {"{BA4B3571-18B4-41af-90BE-C43889CFB186}", FunctionsLibrary::NotEqual},
    {"{A8DC6D2E-36B4-4c13-859A-A79594E40ABA}", FunctionsLibrary::LowerThan},
    {"{AEE0F237-8EEC-43fc-B440-EFA3DC05AA2E}", FunctionsLibrary::LowerThanEqual},
    {"{7C4EE5B2-03D0-4d5c-A040-35E565535C0A}", FunctionsLibrary::GreaterThan},
    {"{1840E00F-B2A7-46e7-B48B-79ECC2E61AEA}", FunctionsLibrary::GreaterThanEqual},
    {"{CB069C1A-0CF5-46e2-B43F-E0DDDCDC739F}", FunctionsLibrary::And},
    {"{31547569-62DE-4f2d-817B-E272ACD7E188}", FunctionsLibrary::Or},
    {"{665E9CCB-3130-40d1-A010-CF45501EF826}", FunctionsLibrary::X},
    {"{5B8476AC-CC3B-4cd5-9F3B-3AB71CE7E2D0}", FunctionsLibrary::Y},
};

TEST(FunctionObjects, EveryBinaryClassEvaluatesItsLibraryFunctionAndSavesNothing)
{
    // (2, 5) and (5, 2) reveal swapped arguments: the Difference gives -3 and 3. (-0, 0) is a tie
    // that differs in sign only, and (1, 0) makes the Division give infinity.
    const float samples[][2] = {{2.0f, 5.0f}, {5.0f, 2.0f}, {-0.0f, 0.0f}, {MathTests::kNaN, 1.0f}, {1.0f, 0.0f}};
    for (const SBinaryClass& c : kBinaryClasses) {
        std::unique_ptr<IBinaryFunction> function(
            static_cast<IBinaryFunction*>(Runtime::CreateObject(c.id, Runtime::InterfaceIds::IBinaryFunction)));
        ASSERT_NE(nullptr, function) << c.id;
        EXPECT_STREQ(c.id, function->GetTypeId());
        // With NaN first, LowerThan gives 1 and GreaterThan gives 0, so an object that turned a
        // comparison round would be caught here.
        for (auto& s : samples)
            EXPECT_TRUE(SameFloat(c.function(s[0], s[1]), function->Evaluate(s[0], s[1]))) << c.id;
        std::unique_ptr<IBinaryFunction> clone(function->Clone());
        EXPECT_NE(function.get(), clone.get());
        EXPECT_STREQ(c.id, clone->GetTypeId());
        EXPECT_EQ(EmptyXml(), OwnValuesXml(*function)) << c.id;
        Serialization::CMemDataObject empty;
        EXPECT_TRUE(function->DeSerialize(empty));
        // Loaded as IBinaryFunction, the interface the class offers; asking for the other one
        // fails, as a test below shows.
        std::unique_ptr<IBinaryFunction> copy(MathTests::XmlRoundTrip<IBinaryFunction>(*function));
        ASSERT_NE(nullptr, copy);
        EXPECT_TRUE(SameFloat(c.function(2.0f, 5.0f), copy->Evaluate(2.0f, 5.0f)));
    }
}

TEST(FunctionObjects, SharedInstancesAreSingleAndTheirClonesIndependent)
{
    typedef TFunction<&FunctionsLibrary::Sin> CSin;
    typedef TBinaryFunction<&FunctionsLibrary::Average> CAverage;
    // Repeated calls must give the same address, since other objects compare and borrow these
    // instances by pointer.
    EXPECT_EQ(&CSin::Instance(), &CSin::Instance());
    EXPECT_EQ(&CAverage::Instance(), &CAverage::Instance());
    // Deleting a clone must not touch the shared instance, which is evaluated again afterwards.
    IFunction* clone = CSin::Instance().Clone();
    EXPECT_NE(static_cast<IFunction*>(&CSin::Instance()), clone);
    EXPECT_STREQ(CSin::Instance().GetTypeId(), clone->GetTypeId());
    delete clone;
    EXPECT_EQ(0.0f, CSin::Instance().Evaluate(0.0f));
    IBinaryFunction* average = CAverage::Instance().Clone();
    delete average;
    EXPECT_EQ(3.5f, CAverage::Instance().Evaluate(3.0f, 4.0f));
}

TEST(FunctionObjects, ReadingABinaryFunctionWhereAFunctionIsExpectedFails)
{
    const std::string xml = MathTests::SaveXml(&TBinaryFunction<&FunctionsLibrary::Sum>::Instance());
    // ok starts as the opposite of the expected answer, so a load that leaves it unset is noticed.
    bool ok = true;
    // The saved object is a valid one but not an IFunction, so the load gives null along with the
    // failure.
    IFunction* function = MathTests::LoadXml<IFunction>(xml, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(nullptr, function);
}

TEST(FunctionObjects, AMissingHeldFunctionIsSavedAsNullAndReadBackAsNothing)
{
    // A null function has no class to name, hence the check that "type" does not occur in the
    // text.
    const std::string xml = MathTests::SaveXml(nullptr);
    EXPECT_EQ(std::string::npos, xml.find("type"));
    bool ok = false;
    IFunction* function = MathTests::LoadXml<IFunction>(xml, ok);
    // Null with success means that no function was held, while the test before gets null with
    // failure. The flag is needed to tell the two apart.
    EXPECT_TRUE(ok);
    EXPECT_EQ(nullptr, function);
}

} // namespace
