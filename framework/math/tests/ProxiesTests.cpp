/*
 * Exercises the proxies that forward to a replaceable function of one or two arguments, the
 * evaluation cost reported by nested functions, and a view that joins two vectors of functions. A
 * proxy takes a function with a flag: 1 hands it over for deletion, 0 merely borrows it. Helper
 * classes count deletions and clones through a pointer to an integer in the test, so ownership can
 * be followed as functions are replaced, copied and read back. When a proxy has nothing to hold it
 * falls back on a shared default, identity for one argument and average for two.
 */
#include "framework/math/CBinaryFunctionComposition.h"
#include "framework/math/CBinaryFunctionProxy.h"
#include "framework/math/CConstFunctionValuesMux.h"
#include "framework/math/CConstantComposition.h"
#include "framework/math/CConstant.h"
#include "framework/math/CFunctionProxy.h"
#include "framework/math/CFunctionsCombination.h"
#include "framework/math/CFunctionsComposition.h"
#include "framework/math/CSweptCurvesFunction.h"
#include "framework/math/CSweptValues.h"
#include "framework/math/TBinaryFunction.h"
#include "framework/math/TFunction.h"
#include "framework/math/tests/MathTestSupport.h"

#include <functional>
#include <memory>
#include <vector>

using namespace Morvik;
using namespace Morvik::Math;

namespace {

typedef TFunction<&FunctionsLibrary::Identity> CIdentity;
typedef TFunction<&FunctionsLibrary::Square> CSquare;
typedef TFunction<&FunctionsLibrary::Abs> CAbs;
typedef TFunction<&FunctionsLibrary::Sin> CSin;
typedef TBinaryFunction<&FunctionsLibrary::Average> CAverage;
typedef TBinaryFunction<&FunctionsLibrary::Product> CProduct;

// A square that counts its deletions.
class CTrackedSquare : public CSquare
{
public:
    // The destructor writes through this pointer, so the counter must still exist when the last
    // holder lets the function go.
    explicit CTrackedSquare(int* deletions) : m_deletions(deletions) { }
    ~CTrackedSquare() override { ++*m_deletions; }

private:
    int* m_deletions;
};

// A product that counts its deletions.
class CTrackedProduct : public CProduct
{
public:
    explicit CTrackedProduct(int* deletions) : m_deletions(deletions) { }
    ~CTrackedProduct() override { ++*m_deletions; }

private:
    int* m_deletions;
};

// A square that counts the clones made of it.
class CCountedSquare : public CSquare
{
public:
    explicit CCountedSquare(int* clones) : m_clones(clones) { }
    // The clone gets the same counter, so copies made from copies are counted as well.
    IFunction* Clone() const override
    {
        ++*m_clones;
        return new CCountedSquare(m_clones);
    }

private:
    int* m_clones;
};

// A formula that uses a curve many times, itself used many times by the next one, copies each curve once:
// copies share a function their proxy owns, which never changes, and clone one it only borrows.
TEST(FunctionProxy, CopiesShareAnOwnedFunctionAndCloneABorrowedOne)
{
    int clones = 0;
    CFunctionProxy owning(new CCountedSquare(&clones), 1);
    std::unique_ptr<IFunction> copy(owning.Clone());
    // Copying the copy checks that sharing carries on down a chain: all three proxies hold one
    // square, and none of them cloned it.
    std::unique_ptr<IFunction> copyOfCopy(copy->Clone());
    EXPECT_EQ(0, clones);
    EXPECT_EQ(owning.GetFunction(), dynamic_cast<const CFunctionProxy&>(*copyOfCopy).GetFunction());
    EXPECT_EQ(9.0f, copyOfCopy->Evaluate(3.0f));
    // The last holder deletes it: the copies outlive the proxy they came from.
    owning.SetFunction(nullptr, 0);
    // With the first proxy emptied and this copy gone, only copyOfCopy still holds the square, and
    // 4 must still give 16.
    copy.reset();
    EXPECT_EQ(16.0f, copyOfCopy->Evaluate(4.0f));

    // This square lives on the stack and the proxy cannot prolong its life, so a copy of the proxy
    // needs a clone of its own.
    const CCountedSquare borrowed(&clones);
    const CFunctionProxy borrowing(&borrowed, 0);
    std::unique_ptr<IFunction> clone(borrowing.Clone());
    EXPECT_EQ(1, clones);
    EXPECT_NE(static_cast<const IFunction*>(&borrowed), dynamic_cast<const CFunctionProxy&>(*clone).GetFunction());
}

// Setting the function a proxy already holds keeps it alive and held as it was: it is deleted once, with
// the proxy.
TEST(FunctionProxy, SettingTheHeldFunctionAgainChangesNothing)
{
    int squareDeletions = 0;
    int productDeletions = 0;
    {
        auto* square = new CTrackedSquare(&squareDeletions);
        CFunctionProxy proxy(square, 1);
        // Releasing the old function before taking the new one would delete the very object being
        // set, so the same pointer has to be recognised.
        proxy.SetFunction(square, 1);
        // Flag 0 on the function already held does not turn ownership off. The count of 1 after
        // the block shows that the proxy still deleted it.
        proxy.SetFunction(square, 0);
        EXPECT_EQ(0, squareDeletions);
        EXPECT_EQ(square, proxy.GetFunction());
        EXPECT_EQ(9.0f, proxy.Evaluate(3.0f));

        auto* product = new CTrackedProduct(&productDeletions);
        CBinaryFunctionProxy binary(product, 1);
        binary.SetFunction(product, 1);
        EXPECT_EQ(0, productDeletions);
        EXPECT_EQ(8.0f, binary.Evaluate(2.0f, 4.0f));
    }
    // The proxies were destroyed at the end of the block. A count of 0 would mean a leak and 2 a
    // double deletion.
    EXPECT_EQ(1, squareDeletions);
    EXPECT_EQ(1, productDeletions);
}

// A history of a ring of four recording count curves made by curve one after another.
std::unique_ptr<CSweptCurvesFunction> History(int count, const std::function<IFunction*(int)>& curve)
{
    auto history = std::make_unique<CSweptCurvesFunction>();
    // The ring keeps four curves, so from the fifth on each new curve replaces the oldest.
    history->SetHistorySize(4);
    // With a count of 0 the curve maker is never called, which is why an empty one may be passed
    // for an empty history.
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<IFunction> recorded(curve(i));
        // The index serves as the time of the curve. The curve made here is destroyed at the end
        // of the pass, so the history must not depend on that object afterwards.
        history->AddCurve(float(i), *recorded);
    }
    return history;
}

// The operations of one evaluation: each object counts one, and a proxy the function it forwards to, whatever
// shares it. A history of curves evaluates two of the curves it holds (or its default curve).
TEST(FunctionCost, EachOperationCountsOnceAndAProxyCountsWhatItForwardsTo)
{
    auto combination = [] { return new CFunctionsCombination(new CSquare, new CSin, new CProduct, 1); };
    auto composition = [] {
        CFunctionsComposition* chain = new CFunctionsComposition(3, true);
        chain->SetAt(0, new CSquare);
        chain->SetAt(1, new CSin);
        chain->SetAt(2, new CAbs);
        return chain;
    };
    CFunctionProxy shared(combination(), 1);
    // The copy shares its combination with the first proxy, yet its expected cost is the full 5:
    // sharing gives no discount.
    std::unique_ptr<IFunction> sharedCopy(shared.Clone());
    const struct
    {
        const char* what;
        // The objects implement three separate interfaces, so the table holds them by a common
        // base and the loop finds the right one by casting.
        std::unique_ptr<Serialization::ITypeSerializable> object;
        // A combination costs 1 for itself plus 1 each for square, sine and product, so 4, and a
        // proxy of it 1+4=5. A history counts 1 plus twice its dearest held curve: 1+2*4=9 even
        // when just one of four is a combination, where the others cost 1. After six curves the
        // ring has dropped the first two, leaving squares: 1+2*1=3. An empty history counts its
        // default curve once: 1+1=2.
        double cost;
    } cases[] = {
        {"a library function", std::make_unique<CSquare>(), 1.0},
        {"two functions combined", std::unique_ptr<IFunction>(combination()), 4.0},
        {"three functions chained", std::unique_ptr<IFunction>(composition()), 4.0},
        {"a proxy of a combination", std::make_unique<CFunctionProxy>(combination(), 1), 5.0},
        {"a copy of that proxy", std::move(sharedCopy), 5.0},
        {"a proxy of a proxy of a chain", std::make_unique<CFunctionProxy>(new CFunctionProxy(composition(), 1), 1),
            6.0},
        {"a function of a binary function", std::make_unique<CBinaryFunctionComposition>(new CSin, new CProduct, 1),
            3.0},
        {"a function of a constant", std::make_unique<CConstantComposition>(combination(), new CConstant(2.0f), 1),
            6.0},
        {"a binary proxy", std::make_unique<CBinaryFunctionProxy>(new CProduct, 1), 2.0},
        {"an empty history", History(0, nullptr), 2.0},
        {"a history of combinations", History(3, [&](int) { return combination(); }), 9.0},
        {"a history holding one combination among squares",
            History(4, [&](int i) { return i == 2 ? static_cast<IFunction*>(combination()) : new CSquare; }), 9.0},
        {"a history whose combinations the ring has moved past",
            History(6, [&](int i) { return i < 2 ? static_cast<IFunction*>(combination()) : new CSquare; }), 3.0},
        {"a history of recorded curves",
            History(3,
                [](int i) {
                    // A recorded curve counts as one operation, so the history of them costs
                    // 1+2*1=3.
                    auto* recorded = new CSweptValues;
                    recorded->SetHistorySize(4);
                    recorded->AddValue(float(i), 1.0f);
                    return recorded;
                }),
            3.0},
        {"a copy of a history of combinations",
            std::unique_ptr<IBinaryFunction>(History(2, [&](int) { return combination(); })->Clone()), 9.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // No case expects -1, so an object with none of the three interfaces fails the check
        // below.
        double cost = -1.0;
        if (auto* function = dynamic_cast<const IFunction*>(c.object.get()))
            cost = function->GetEvaluationCost();
        else if (auto* binary = dynamic_cast<const IBinaryFunction*>(c.object.get()))
            cost = binary->GetEvaluationCost();
        else if (auto* constant = dynamic_cast<const IConstant*>(c.object.get()))
            cost = constant->GetEvaluationCost();
        // The costs are small whole numbers, which a double holds exactly, so no tolerance is
        // needed.
        EXPECT_EQ(c.cost, cost);
    }
}

TEST(FunctionProxy, HoldsIdentityUntilGivenAFunction)
{
    CFunctionProxy proxy;
    EXPECT_EQ(3.0f, proxy.Evaluate(3.0f));
    EXPECT_EQ(static_cast<const IFunction*>(&CIdentity::Instance()), proxy.GetFunction());

    int deletions = 0;
    CFunctionProxy owning(new CTrackedSquare(&deletions), 1);
    EXPECT_EQ(9.0f, owning.Evaluate(3.0f));
    // Replacing an owned function deletes it at once, and the shared one that follows is only
    // borrowed.
    owning.SetFunction(&CAbs::Instance(), 0);
    EXPECT_EQ(1, deletions);
    EXPECT_EQ(3.0f, owning.Evaluate(-3.0f));
    // Null selects the shared identity even with flag 1, so the flag cannot be taken to mean that
    // the function now held is owned.
    owning.SetFunction(nullptr, 1);
    EXPECT_EQ(static_cast<const IFunction*>(&CIdentity::Instance()), owning.GetFunction());
}

TEST(FunctionProxy, SavesItsFunctionAndReadsItBackOwned)
{
    CFunctionProxy proxy(&CSin::Instance(), 0);
    std::unique_ptr<IFunction> copy(MathTests::XmlRoundTrip<IFunction>(proxy));
    ASSERT_NE(nullptr, copy);
    const CFunctionProxy& read = dynamic_cast<const CFunctionProxy&>(*copy);
    EXPECT_STREQ("{50F1B4E0-13CD-42b1-AD49-4D63F0CF2432}", read.GetFunction()->GetTypeId());
    // The reader makes a new sine from the stored type id, and the clone below also gets its own,
    // since the proxy borrowed the shared one.
    EXPECT_NE(static_cast<const IFunction*>(&CSin::Instance()), read.GetFunction());
    EXPECT_EQ(0.0f, copy->Evaluate(0.0f));

    std::unique_ptr<IFunction> clone(proxy.Clone());
    EXPECT_NE(
        static_cast<const IFunction*>(&CSin::Instance()), dynamic_cast<const CFunctionProxy&>(*clone).GetFunction());
}

TEST(FunctionProxy, FallsBackOnIdentityWhenItCannotRead)
{
    int deletions = 0;
    CFunctionProxy proxy(new CTrackedSquare(&deletions), 1);
    Serialization::CMemDataObject empty;
    // A failed read does not keep the old function: it is deleted before the call returns, and
    // identity takes its place.
    EXPECT_FALSE(proxy.DeSerialize(empty));
    EXPECT_EQ(1, deletions);
    EXPECT_EQ(static_cast<const IFunction*>(&CIdentity::Instance()), proxy.GetFunction());

    // A stored null is a valid empty proxy.
    CFunctionProxy other(&CSquare::Instance(), 0);
    Serialization::CMemDataObject stream;
    stream.WriteObject("value", Serialization::CTypeSerializer(nullptr));
    // The read succeeds because the value is present, though null; the square held before is still
    // replaced.
    EXPECT_TRUE(other.DeSerialize(stream));
    EXPECT_EQ(static_cast<const IFunction*>(&CIdentity::Instance()), other.GetFunction());
}

TEST(BinaryFunctionProxy, HoldsAverageUntilBound)
{
    CBinaryFunctionProxy proxy;
    // The average of 2 and 4 is 3, while their product is 8, so these arguments tell the default
    // from the bound function throughout.
    EXPECT_EQ(3.0f, proxy.Evaluate(2.0f, 4.0f));
    int deletions = 0;
    proxy.SetFunction(new CTrackedProduct(&deletions), 1);
    EXPECT_EQ(8.0f, proxy.Evaluate(2.0f, 4.0f));
    {
        std::unique_ptr<IBinaryFunction> clone(proxy.Clone());
        EXPECT_EQ(8.0f, clone->Evaluate(2.0f, 4.0f));
    }
    EXPECT_EQ(0, deletions); // the clone held a copy of its own
    // The counter now follows two products. Destroying this owner accounts for the first deletion,
    // and rebinding the earlier proxy below for the second.
    std::unique_ptr<CBinaryFunctionProxy> owner(new CBinaryFunctionProxy(new CTrackedProduct(&deletions), 1));
    owner.reset();
    EXPECT_EQ(1, deletions);
    proxy.SetFunction(&CAverage::Instance(), 0);
    EXPECT_EQ(2, deletions);

    CBinaryFunctionProxy unbound(nullptr, 1);
    EXPECT_EQ(static_cast<const IBinaryFunction*>(&CAverage::Instance()), unbound.GetFunction());
    std::unique_ptr<IBinaryFunction> clone(unbound.Clone());
    // A clone of a proxy on its default does not point at the shared average but holds another
    // object.
    EXPECT_NE(static_cast<const IBinaryFunction*>(&CAverage::Instance()),
        dynamic_cast<CBinaryFunctionProxy&>(*clone).GetFunction());
}

TEST(BinaryFunctionProxy, RoundTripAndBadInput)
{
    CBinaryFunctionProxy proxy(&CProduct::Instance(), 0);
    std::unique_ptr<IBinaryFunction> copy(MathTests::XmlRoundTrip<IBinaryFunction>(proxy));
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(8.0f, copy->Evaluate(2.0f, 4.0f));

    Serialization::CMemDataObject empty;
    EXPECT_FALSE(proxy.DeSerialize(empty));
    // The result is 3, not 8: the failed read has dropped the product for the default average.
    EXPECT_EQ(3.0f, proxy.Evaluate(2.0f, 4.0f));

    Serialization::CMemDataObject nullValue;
    nullValue.WriteObject("value", Serialization::CTypeSerializer(nullptr));
    // The product is bound again so that the next failure has something to replace; otherwise a
    // result of 3 would prove nothing.
    proxy.SetFunction(&CProduct::Instance(), 0);
    // A stored null is refused here, whereas the one-argument proxy accepts it. Both end up on
    // their default.
    EXPECT_FALSE(proxy.DeSerialize(nullValue));
    EXPECT_EQ(3.0f, proxy.Evaluate(2.0f, 4.0f));
}

// A vector over borrowed functions.
class CFunctions : public Containers::TIConstValueVector<const IFunction&>
{
public:
    // Neither the array nor the functions are copied, so both must outlive this vector.
    CFunctions(IFunction* const* functions, int count) : m_functions(functions), m_count(count) { }
    int GetCount() const override { return m_count; }
    // The index is not checked and the entry is dereferenced, so it must lie below the count and
    // the pointer must not be null.
    const IFunction& GetAt(int index) const override { return *m_functions[index]; }

private:
    IFunction* const* m_functions;
    int m_count;
};

TEST(ConstFunctionValuesMux, ShowsTheFirstVectorThenTheSecond)
{
    std::vector<IFunction*> left = {&CIdentity::Instance(), &CSquare::Instance()};
    std::vector<IFunction*> right = {&CAbs::Instance(), &CSin::Instance(), &CIdentity::Instance()};
    CFunctions first(left.data(), 2);
    CFunctions second(right.data(), 3);
    // Indexes 0 and 1 fall in the first vector and 2 to 4 in the second, shifted by the first
    // one's count: index 4 reads entry 4-2=2. The checks sit on both sides of the seam and at the
    // end.
    CConstFunctionValuesMux mux(&first, &second);
    EXPECT_EQ(5, mux.GetCount());
    EXPECT_EQ(static_cast<const IFunction*>(&CSquare::Instance()), &mux.GetAt(1));
    EXPECT_EQ(static_cast<const IFunction*>(&CAbs::Instance()), &mux.GetAt(2));
    EXPECT_EQ(static_cast<const IFunction*>(&CIdentity::Instance()), &mux.GetAt(4));

    CFunctions none(nullptr, 0);
    EXPECT_EQ(0, mux.SetVectors(&none, &none).GetCount());
    // A missing vector counts as an empty one.
    EXPECT_EQ(0, mux.SetVectors(nullptr, nullptr).GetCount());
}

} // namespace
