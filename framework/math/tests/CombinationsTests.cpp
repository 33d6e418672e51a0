/*
 * Tests the objects that build one function or constant out of others: a unary function over a
 * binary one, two operands joined by a binary function, and the stored constants at the bottom. A
 * typical test makes the default object through the factory, builds another by hand, evaluates it,
 * and checks that a clone and an XML round trip give the same numbers. The last constructor
 * argument is 0 where the parts are shared instances or locals that must outlive the object, and 1
 * where they are fresh clones handed over to it. Reading an incomplete stream shows which defaults
 * take over.
 */
#include "framework/foundation/runtime/CObjectsFactory.h"
#include "framework/math/CBinaryFunctionComposition.h"
#include "framework/math/CBinaryFunctionsCombination.h"
#include "framework/math/CConstant.h"
#include "framework/math/CConstantBinaryFunction.h"
#include "framework/math/CConstantComposition.h"
#include "framework/math/CConstantFunction.h"
#include "framework/math/CConstantsCombination.h"
#include "framework/math/CFunctionsCombination.h"
#include "framework/math/TBinaryFunction.h"
#include "framework/math/TFunction.h"
#include "framework/math/tests/MathTestSupport.h"

#include <memory>

using namespace Morvik;
using namespace Morvik::Math;

namespace {

// Instance() gives the one shared object of a class, which must not be deleted; Clone() gives a
// separate one that its holder deletes.
typedef TFunction<&FunctionsLibrary::Identity> CIdentity;
typedef TFunction<&FunctionsLibrary::Square> CSquare;
typedef TFunction<&FunctionsLibrary::SquareRoot> CSquareRoot;
typedef TFunction<&FunctionsLibrary::Negate> CNegate;
typedef TBinaryFunction<&FunctionsLibrary::Average> CAverage;
typedef TBinaryFunction<&FunctionsLibrary::Sum> CSum;
typedef TBinaryFunction<&FunctionsLibrary::Difference> CDifference;
typedef TBinaryFunction<&FunctionsLibrary::Product> CProduct;
typedef TBinaryFunction<&FunctionsLibrary::Division> CDivision;
typedef TBinaryFunction<&FunctionsLibrary::LowerThan> CLowerThan;
typedef TBinaryFunction<&FunctionsLibrary::X> CX;
typedef TBinaryFunction<&FunctionsLibrary::Y> CY;

// The cast is not checked at run time, so interfaceId has to name the interface given as I. The
// callers put the result in a unique_ptr and so take charge of deleting it.
template <class I>
I* Create(const char* classId, const char* interfaceId)
{
    return static_cast<I*>(Runtime::CreateObject(classId, interfaceId));
}

TEST(BinaryFunctionComposition, AppliesTheUnaryPartToTheBinaryPart)
{
    // A default object acts as the Identity over the Average: (2 + 4) / 2 = 3.
    std::unique_ptr<IBinaryFunction> byFactory(
        Create<IBinaryFunction>(Runtime::ClassIds::CBinaryFunctionComposition, Runtime::InterfaceIds::IBinaryFunction));
    ASSERT_NE(nullptr, byFactory);
    EXPECT_EQ(3.0f, byFactory->Evaluate(2.0f, 4.0f));

    // The binary part runs first and its result goes through the unary one: 4 * 9 = 36, then the
    // root 6.
    CBinaryFunctionComposition root(&CSquareRoot::Instance(), &CProduct::Instance(), 0);
    EXPECT_EQ(6.0f, root.Evaluate(4.0f, 9.0f));
    // 2 - 5 = -3, negated to 3; arguments swapped on the way would give -3.
    CBinaryFunctionComposition negated(&CNegate::Instance(), &CDifference::Instance(), 0);
    EXPECT_EQ(3.0f, negated.Evaluate(2.0f, 5.0f));

    // A clone has parts of its own even when its source only borrows the shared instances, so
    // deleting the clone must leave root working.
    std::unique_ptr<IBinaryFunction> clone(root.Clone());
    const CBinaryFunctionComposition& copy = dynamic_cast<const CBinaryFunctionComposition&>(*clone);
    EXPECT_NE(static_cast<const IFunction*>(&CSquareRoot::Instance()), copy.GetFunction());
    EXPECT_NE(static_cast<const IBinaryFunction*>(&CProduct::Instance()), copy.GetBinaryFunction());
    clone.reset();
    EXPECT_EQ(6.0f, root.Evaluate(4.0f, 9.0f));

    std::unique_ptr<IBinaryFunction> read(MathTests::XmlRoundTrip<IBinaryFunction>(root));
    ASSERT_NE(nullptr, read);
    EXPECT_EQ(6.0f, read->Evaluate(4.0f, 9.0f));
}

TEST(BinaryFunctionComposition, UnreadablePartsFallBackOnTheSharedDefaults)
{
    // Starts with owned clones of other functions, so the checks below can tell that the failed
    // read has replaced both parts by the shared instances.
    CBinaryFunctionComposition composition(CSquare::Instance().Clone(), CProduct::Instance().Clone(), 1);
    Serialization::CMemDataObject empty;
    EXPECT_FALSE(composition.DeSerialize(empty));
    EXPECT_EQ(static_cast<const IFunction*>(&CIdentity::Instance()), composition.GetFunction());
    EXPECT_EQ(static_cast<const IBinaryFunction*>(&CAverage::Instance()), composition.GetBinaryFunction());

    // The part that can be read is kept although the read reports failure: the Identity over 2 - 5
    // gives -3.
    Serialization::CMemDataObject onlyBinary;
    onlyBinary.WriteObject("binaryFunction", Serialization::CTypeSerializer(&CDifference::Instance()));
    EXPECT_FALSE(composition.DeSerialize(onlyBinary));
    EXPECT_EQ(-3.0f, composition.Evaluate(2.0f, 5.0f));

    // A part written as null counts as unreadable, just like an absent one.
    Serialization::CMemDataObject nullPart;
    nullPart.WriteObject("function", Serialization::CTypeSerializer(nullptr));
    nullPart.WriteObject("binaryFunction", Serialization::CTypeSerializer(&CDifference::Instance()));
    EXPECT_FALSE(composition.DeSerialize(nullPart));
    EXPECT_EQ(-3.0f, composition.Evaluate(2.0f, 5.0f));
}

TEST(BinaryFunctionsCombination, CombinesTheTwoOperands)
{
    // An object fresh from the factory gives the average here, (2 + 4) / 2 = 3, as one left by an
    // empty stream does in the next test.
    std::unique_ptr<IBinaryFunction> byFactory(Create<IBinaryFunction>(
        Runtime::ClassIds::CBinaryFunctionsCombination, Runtime::InterfaceIds::IBinaryFunction));
    ASSERT_NE(nullptr, byFactory);
    EXPECT_EQ(3.0f, byFactory->Evaluate(2.0f, 4.0f));

    // The same two operands in both orders, 2 - 5 and 5 - 2, show that the first one goes to the
    // left of the Difference.
    CBinaryFunctionsCombination xMinusY(&CX::Instance(), &CY::Instance(), &CDifference::Instance(), 0);
    EXPECT_EQ(-3.0f, xMinusY.Evaluate(2.0f, 5.0f));
    CBinaryFunctionsCombination yMinusX(&CY::Instance(), &CX::Instance(), &CDifference::Instance(), 0);
    EXPECT_EQ(3.0f, yMinusX.Evaluate(2.0f, 5.0f));

    // (2 + 4) / (2 * 4) = 6 / 8 = 0.75, which is exact in binary, so EXPECT_EQ fits.
    CBinaryFunctionsCombination owned(
        CSum::Instance().Clone(), CProduct::Instance().Clone(), CDivision::Instance().Clone(), 1);
    std::unique_ptr<IBinaryFunction> read(MathTests::XmlRoundTrip<IBinaryFunction>(owned));
    ASSERT_NE(nullptr, read);
    EXPECT_EQ(0.75f, read->Evaluate(2.0f, 4.0f));
    // xMinusY borrows its parts, but its clone owns copies of them.
    std::unique_ptr<IBinaryFunction> clone(xMinusY.Clone());
    EXPECT_TRUE(dynamic_cast<CBinaryFunctionsCombination&>(*clone).IsOwned());
    EXPECT_EQ(-3.0f, clone->Evaluate(2.0f, 5.0f));
}

TEST(BinaryFunctionsCombination, AnEmptyOrNullStreamLeavesOwnedAverages)
{
    // The defaults here are owned clones of Average and not the shared instance, unlike in
    // CBinaryFunctionComposition, so the object has to switch from borrowing to owning together
    // with its parts.
    CBinaryFunctionsCombination combination(&CX::Instance(), &CY::Instance(), &CDifference::Instance(), 0);
    Serialization::CMemDataObject empty;
    EXPECT_FALSE(combination.DeSerialize(empty));
    EXPECT_TRUE(combination.IsOwned());
    EXPECT_STREQ(Runtime::ClassIds::TBinaryFunctionAverage, combination.GetFunc1()->GetTypeId());
    EXPECT_NE(static_cast<IBinaryFunction*>(&CAverage::Instance()), combination.GetCombineFunction());
    EXPECT_EQ(3.0f, combination.Evaluate(2.0f, 4.0f));

    // Nulls are replaced part by part, so the one usable operand stays in use while the read as a
    // whole reports failure.
    Serialization::CMemDataObject nulls;
    nulls.WriteObject("func1", Serialization::CTypeSerializer(nullptr));
    nulls.WriteObject("func2", Serialization::CTypeSerializer(&CY::Instance()));
    nulls.WriteObject("combineFunction", Serialization::CTypeSerializer(nullptr));
    EXPECT_FALSE(combination.DeSerialize(nulls));
    EXPECT_EQ(3.5f, combination.Evaluate(2.0f, 4.0f)); // Average(Average(2, 4), 4)
    std::unique_ptr<IBinaryFunction> clone(combination.Clone());
    EXPECT_EQ(3.5f, clone->Evaluate(2.0f, 4.0f));
}

TEST(FunctionsCombination, CombinesTwoFunctionsOfX)
{
    std::unique_ptr<IFunction> byFactory(
        Create<IFunction>(Runtime::ClassIds::CFunctionsCombination, Runtime::InterfaceIds::IFunction));
    ASSERT_NE(nullptr, byFactory);
    EXPECT_EQ(3.0f, byFactory->Evaluate(3.0f));

    // At 3 the operands are 3 and 9: the sum is 12, and the difference 3 - 9 = -6 also fixes their
    // order.
    CFunctionsCombination sum(&CIdentity::Instance(), &CSquare::Instance(), &CSum::Instance(), 0);
    EXPECT_EQ(12.0f, sum.Evaluate(3.0f));
    CFunctionsCombination difference(&CIdentity::Instance(), &CSquare::Instance(), &CDifference::Instance(), 0);
    EXPECT_EQ(-6.0f, difference.Evaluate(3.0f));

    std::unique_ptr<IFunction> read(MathTests::XmlRoundTrip<IFunction>(difference));
    ASSERT_NE(nullptr, read);
    EXPECT_EQ(-6.0f, read->Evaluate(3.0f));

    // Without "func2" the Identity stands in for it.
    Serialization::CMemDataObject stream;
    stream.WriteObject("func1", Serialization::CTypeSerializer(&CSquare::Instance()));
    stream.WriteObject("combineFunction", Serialization::CTypeSerializer(&CSum::Instance()));
    CFunctionsCombination partial;
    // The read reports the gap with false but keeps what it found: 9 from the Square plus 3 from
    // the Identity gives 12.
    EXPECT_FALSE(partial.DeSerialize(stream));
    EXPECT_EQ(12.0f, partial.Evaluate(3.0f));
}

TEST(Constants, StoredValuesIgnoreTheirArguments)
{
    CConstantFunction function(2.0f);
    // A NaN or a huge argument would show in the result if it took part in the arithmetic.
    const float xs[] = {-1.0f, 0.0f, 1e30f, MathTests::kNaN};
    for (float x : xs)
        EXPECT_EQ(2.0f, function.Evaluate(x));
    CConstantBinaryFunction binary(2.0f);
    EXPECT_EQ(2.0f, binary.Evaluate(MathTests::kNaN, 7.0f));
    CConstant constant(-4.5f);
    EXPECT_EQ(-4.5f, constant.GetValue());

    std::unique_ptr<IConstant> read(MathTests::XmlRoundTrip<IConstant>(constant));
    ASSERT_NE(nullptr, read);
    EXPECT_EQ(-4.5f, read->GetValue());
    // 0.1 has no exact binary form, so the exact comparison checks that the XML text carries
    // enough digits to give the same float back.
    std::unique_ptr<IFunction> readFunction(MathTests::XmlRoundTrip<IFunction>(CConstantFunction(0.1f)));
    ASSERT_NE(nullptr, readFunction);
    EXPECT_EQ(0.1f, readFunction->Evaluate(0.0f));
    std::unique_ptr<IBinaryFunction> readBinary(MathTests::XmlRoundTrip<IBinaryFunction>(binary));
    ASSERT_NE(nullptr, readBinary);
    EXPECT_EQ(2.0f, readBinary->Evaluate(0.0f, 0.0f));

    // A plain constant keeps its value when the read fails, whereas the composed constants below
    // give up their parts and fall to 0.
    Serialization::CMemDataObject empty;
    EXPECT_FALSE(constant.DeSerialize(empty));
    EXPECT_EQ(-4.5f, constant.GetValue());

    // Pairs of class id and interface id; the row picked below must match the type given to
    // Create. Constants fresh from the factory hold 0.
    const char* ids[][2] = {
        {Runtime::ClassIds::CConstant, Runtime::InterfaceIds::IConstant},
        {Runtime::ClassIds::CConstantFunction, Runtime::InterfaceIds::IFunction},
        {Runtime::ClassIds::CConstantBinaryFunction, Runtime::InterfaceIds::IBinaryFunction},
    };
    std::unique_ptr<IConstant> zero(Create<IConstant>(ids[0][0], ids[0][1]));
    std::unique_ptr<IFunction> zeroFunction(Create<IFunction>(ids[1][0], ids[1][1]));
    std::unique_ptr<IBinaryFunction> zeroBinary(Create<IBinaryFunction>(ids[2][0], ids[2][1]));
    EXPECT_EQ(0.0f, zero->GetValue());
    EXPECT_EQ(0.0f, zeroFunction->Evaluate(5.0f));
    EXPECT_EQ(0.0f, zeroBinary->Evaluate(5.0f, 6.0f));
}

TEST(Constants, CompositionAppliesAFunctionToAConstant)
{
    std::unique_ptr<IConstant> byFactory(
        Create<IConstant>(Runtime::ClassIds::CConstantComposition, Runtime::InterfaceIds::IConstant));
    ASSERT_NE(nullptr, byFactory);
    EXPECT_EQ(0.0f, byFactory->GetValue());

    // The composition borrows three and reads it at each GetValue, so a later SetValue shows at
    // once: 3 * 3 = 9, then 4 * 4 = 16.
    CConstant three(3.0f);
    std::unique_ptr<CConstantComposition> square(new CConstantComposition(&CSquare::Instance(), &three, 0));
    EXPECT_EQ(9.0f, square->GetValue());
    three.SetValue(4.0f);
    EXPECT_EQ(16.0f, square->GetValue());
    // The source is deleted before the clone is evaluated, so the clone must not lean on it.
    std::unique_ptr<IConstant> clone(square->Clone());
    square.reset();
    EXPECT_EQ(16.0f, clone->GetValue());

    std::unique_ptr<IConstant> read(MathTests::XmlRoundTrip<IConstant>(*clone));
    ASSERT_NE(nullptr, read);
    EXPECT_EQ(16.0f, read->GetValue());

    // The failed read drops the borrowed parts for defaults that give 0. It must not delete or
    // change three, which lives on the stack.
    CConstantComposition composition(&CSquare::Instance(), &three, 0);
    Serialization::CMemDataObject empty;
    EXPECT_FALSE(composition.DeSerialize(empty));
    EXPECT_EQ(0.0f, composition.GetValue());
    EXPECT_EQ(4.0f, three.GetValue());
}

TEST(Constants, CombinationCombinesTwoConstants)
{
    std::unique_ptr<IConstant> byFactory(
        Create<IConstant>(Runtime::ClassIds::CConstantsCombination, Runtime::InterfaceIds::IConstant));
    ASSERT_NE(nullptr, byFactory);
    EXPECT_EQ(0.0f, byFactory->GetValue());

    CConstant two(2.0f), three(3.0f);
    // A combining function and the value it must give for 2 and 3.
    struct SCase
    {
        IBinaryFunction* combine;
        float expected;
    };
    // 2 + 3 = 5, (2 + 3) / 2 = 2.5, and 2 < 3 counts as 1.
    const SCase cases[] = {{&CSum::Instance(), 5.0f}, {&CAverage::Instance(), 2.5f}, {&CLowerThan::Instance(), 1.0f}};
    for (const SCase& c : cases) {
        CConstantsCombination combination(&two, &three, c.combine, 0);
        EXPECT_EQ(c.expected, combination.GetValue());
    }
    // The operands are read when GetValue is called, not when the object is built, so the new 10
    // gives 10 + 3 = 13.
    CConstantsCombination sum(&two, &three, &CSum::Instance(), 0);
    two.SetValue(10.0f);
    EXPECT_EQ(13.0f, sum.GetValue());

    // The saved form must hold the current operand values, since the object read back has no link
    // to two and three.
    std::unique_ptr<IConstant> read(MathTests::XmlRoundTrip<IConstant>(sum));
    ASSERT_NE(nullptr, read);
    EXPECT_EQ(13.0f, read->GetValue());

    // two and three are only borrowed, so taking the defaults must leave them alone; from then on
    // the object owns its parts.
    Serialization::CMemDataObject empty;
    CConstantsCombination defaulted(&two, &three, &CSum::Instance(), 0);
    EXPECT_FALSE(defaulted.DeSerialize(empty));
    EXPECT_EQ(0.0f, defaulted.GetValue());
    EXPECT_TRUE(defaulted.IsOwned());
    EXPECT_EQ(10.0f, two.GetValue());
}

} // namespace
