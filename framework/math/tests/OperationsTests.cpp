/*
 * Exercises the functions built from a list of other functions: the four arithmetic folds over
 * their entries and the composition that chains them. Most tests fill a list with borrowed
 * functions, evaluate it at a point worked out by hand, then clone it or pass it through a stream
 * and check who owns the result. Copies made by cloning or reading must hold entries of their own,
 * so destroying them leaves the shared instances usable. Stored lists are also written by hand
 * with wrong values, to show the state that a refused read leaves behind.
 */
#include "framework/foundation/core/Limits.h"
#include "framework/foundation/runtime/CObjectsFactory.h"
#include "framework/math/CFunctionsComposition.h"
#include "framework/math/FunctionsOperations.h"
#include "framework/math/TFunction.h"
#include "framework/math/TFunctionsOperation.h"
#include "framework/math/tests/MathTestSupport.h"

#include <memory>

using namespace Morvik;
using namespace Morvik::Math;
using MathTests::SameFloat;

namespace {

typedef TFunctionsOperation<&FunctionsLibrary::Sum> CSumOperation;
typedef TFunctionsOperation<&FunctionsLibrary::Difference> CDifferenceOperation;
typedef TFunctionsOperation<&FunctionsLibrary::Product> CProductOperation;
typedef TFunctionsOperation<&FunctionsLibrary::Division> CDivisionOperation;
typedef TFunction<&FunctionsLibrary::Identity> CIdentity;
typedef TFunction<&FunctionsLibrary::Square> CSquare;
typedef TFunction<&FunctionsLibrary::Negate> CNegate;

// A function that counts its deletions, to follow ownership.
class CTracked : public CIdentity
{
public:
    // The counter belongs to the test and is written from the destructor, so it must be declared
    // before whatever owns this object and outlive it.
    explicit CTracked(int* deletions) : m_deletions(deletions) { }
    ~CTracked() override { ++*m_deletions; }

private:
    int* m_deletions;
};

// A constant function of one variable without the constants' dependencies.
class CValue : public CIdentity
{
public:
    explicit CValue(float value) : m_value(value) { }
    // The argument is ignored, so a fold over these values gives the same result at whatever point
    // it is evaluated.
    float Evaluate(float) const override { return m_value; }
    IFunction* Clone() const override { return new CValue(m_value); }

private:
    float m_value;
};

// Fills an operation with (non-owned) functions.
template <class O>
void Fill(O& operation, std::initializer_list<IFunction*> functions)
{
    // The list gets its size first because SetAt then writes by index. Null pointers are passed on
    // as they are and leave gaps in the list.
    operation.SetCount(static_cast<int>(functions.size()));
    int i = 0;
    for (IFunction* f : functions)
        operation.SetAt(i++, f);
}

TEST(FunctionsOperation, FoldsTheEntriesLeftToRightSkippingNulls)
{
    CValue two(2.0f), three(3.0f), five(5.0f), zero(0.0f), nan(MathTests::kNaN);
    struct SCase
    {
        const char* name;
        IFunction* operation;
        // The array behind each list lives as long as the table, since the table is initialised
        // directly from braces.
        std::initializer_list<IFunction*> entries;
        float expected;
    };
    CSumOperation sum;
    CDifferenceOperation difference;
    CProductOperation product;
    CDivisionOperation division;
    // The fold runs from the left: difference (5,2,3) is 5-2=3, then 3-3=0. A null after the first
    // entry is passed over, so sum (5,null,2) is 7, but a null in first place acts as 0: product
    // gives 0*5=0 and division gives 0/5=0 or 0/0=NaN. An empty list gives 0 for product and
    // division too, not 1.
    const SCase cases[] = {
        {"sum ()", &sum, {}, 0.0f},
        {"difference ()", &difference, {}, 0.0f},
        {"product ()", &product, {}, 0.0f},
        {"division ()", &division, {}, 0.0f},
        {"product (5)", &product, {&five}, 5.0f},
        {"difference (5,2,3)", &difference, {&five, &two, &three}, 0.0f},
        {"division (3,2)", &division, {&three, &two}, 1.5f},
        {"sum (5,null,2)", &sum, {&five, nullptr, &two}, 7.0f},
        {"product (null,5)", &product, {nullptr, &five}, 0.0f},
        {"division (null,5)", &division, {nullptr, &five}, 0.0f},
        {"division (null,0)", &division, {nullptr, &zero}, MathTests::kNaN},
        {"division (null,NaN)", &division, {nullptr, &nan}, MathTests::kNaN},
        {"division (2,0)", &division, {&two, &zero}, MathTests::kInf},
        {"sum (null,null)", &sum, {nullptr, nullptr}, 0.0f},
    };
    for (const SCase& c : cases) {
        // The table holds plain IFunction pointers so that four different operation types fit in
        // it; the cast reaches the list methods of their common base.
        TNFunctionsAggregate<IFunction>& list = dynamic_cast<TNFunctionsAggregate<IFunction>&>(*c.operation);
        Fill(list, c.entries);
        // An ordinary equality check would fail on the NaN rows, because NaN does not equal
        // itself. This one also requires the zeros to be positive.
        EXPECT_TRUE(SameFloat(c.expected, c.operation->Evaluate(1.0f))) << c.name;
        // The same operation object serves several rows, so its borrowed entries are dropped
        // before the next row fills it.
        list.SetCount(0);
    }
}

TEST(FunctionsOperation, SetCountDeletesOwnedEntriesAboveTheNewCount)
{
    int deletions = 0;
    // Passing true makes the operation delete its entries, which is why they can be created with
    // new and not kept here.
    CSumOperation operation(5, true);
    for (int i = 0; i < 5; ++i)
        operation.SetAt(i, new CTracked(&deletions));
    // Shrinking from 5 to 3 deletes the entries at 3 and 4 at once and keeps 0 to 2.
    operation.SetCount(3);
    EXPECT_EQ(2, deletions);
    EXPECT_EQ(3, operation.GetCount());
    // Growing again does not bring the deleted entries back: the new places hold null.
    operation.SetCount(5);
    EXPECT_EQ(nullptr, operation.GetAt(3));
    EXPECT_EQ(nullptr, operation.GetAt(4));
    // A negative count is ignored, leaving all five places and the three live entries. Each of
    // those is an identity, so at 1 the sum is 1+1+1=3.
    operation.SetCount(-1);
    EXPECT_EQ(5, operation.GetCount());
    EXPECT_EQ(3.0f, operation.Evaluate(1.0f));
}

TEST(FunctionsOperation, CloneOfABorrowingOperationOwnsClones)
{
    CSumOperation operation;
    // The entries are shared instances that the operation must not delete, so it borrows them.
    Fill(operation, {&CSquare::Instance(), &CIdentity::Instance()});
    std::unique_ptr<IFunction> clone(operation.Clone());
    CSumOperation& copy = dynamic_cast<CSumOperation&>(*clone);
    EXPECT_TRUE(copy.IsOwned());
    EXPECT_NE(static_cast<IFunction*>(&CSquare::Instance()), copy.GetAt(0));
    // Square plus identity at 3 is 9+3=12.
    EXPECT_EQ(12.0f, clone->Evaluate(3.0f));
    // The clone deletes its entries here. Had it taken over the shared square instead of a copy,
    // the evaluation below would use a destroyed object.
    clone.reset();
    EXPECT_EQ(9.0f, CSquare::Instance().Evaluate(3.0f));
}

TEST(FunctionsOperation, SavesItsListAndReadsItBackOwned)
{
    CSumOperation operation;
    // The null second entry shows that gaps are stored as items and keep their place in the list.
    Fill(operation, {&CIdentity::Instance(), nullptr});
    Serialization::CMemDataObject stream;
    ASSERT_TRUE(operation.Serialize(stream));

    // "functions" holds itemCount 2, item0 (Identity, empty content), item1 null.
    struct SProbe : Serialization::IDeSerialize
    {
        // The probe reads the stored fields directly, so the layout is checked separately from the
        // operation's own reader, which could otherwise hide a matching change in the writer.
        bool DeSerialize(const Serialization::IReadDataStream& s) override
        {
            int count = 0;
            EXPECT_TRUE(s.ReadInt("itemCount", count));
            EXPECT_EQ(2, count);
            struct SItem : Serialization::IDeSerialize
            {
                bool isNull = true;
                std::string type;
                bool DeSerialize(const Serialization::IReadDataStream& item) override
                {
                    EXPECT_TRUE(item.ReadBool("isNull", isNull));
                    char* text = nullptr;
                    // ReadString hands over an array that the caller frees. If the item has no
                    // type the pointer stays null, and delete[] on null does nothing.
                    if (item.ReadString("type", text))
                        type = text;
                    delete[] text;
                    return true;
                }
            } first, second;
            EXPECT_TRUE(s.ReadObject("item0", first));
            EXPECT_TRUE(s.ReadObject("item1", second));
            EXPECT_FALSE(first.isNull);
            EXPECT_EQ("{83A9F6B1-2360-44f2-9EA2-C0A75A47A554}", first.type);
            EXPECT_TRUE(second.isNull);
            EXPECT_TRUE(second.type.empty());
            return true;
        }
    } probe;
    EXPECT_TRUE(stream.ReadObject("functions", probe));

    CSumOperation copy;
    ASSERT_TRUE(copy.DeSerialize(stream));
    EXPECT_TRUE(copy.IsOwned());
    ASSERT_EQ(2, copy.GetCount());
    ASSERT_NE(nullptr, copy.GetAt(0));
    // Reading creates a new identity by its type id; it does not find the shared instance again,
    // so the owning copy may delete it.
    EXPECT_NE(static_cast<IFunction*>(&CIdentity::Instance()), copy.GetAt(0));
    EXPECT_EQ(nullptr, copy.GetAt(1));

    std::unique_ptr<IFunction> viaXml(MathTests::XmlRoundTrip<IFunction>(operation));
    ASSERT_NE(nullptr, viaXml);
    // The identity gives 4 and the null adds nothing.
    EXPECT_EQ(4.0f, viaXml->Evaluate(4.0f));
}

// Writes a "functions" list whose entries are given as raw values.
struct SListWriter : Serialization::ISerialize
{
    // The count is written as given, whatever the number of items that follow. Exactly one item is
    // written, which lets a case claim more or fewer than there are.
    int count;
    const char* type;
    bool Serialize(Serialization::IWriteDataStream& stream) const override
    {
        struct SList : Serialization::ISerialize
        {
            // A local struct cannot reach the members of the object whose method declares it, so
            // the values are copied down level by level.
            int count;
            const char* type;
            bool Serialize(Serialization::IWriteDataStream& s) const override
            {
                s.WriteInt("itemCount", count);
                struct SItem : Serialization::ISerialize
                {
                    const char* type;
                    bool Serialize(Serialization::IWriteDataStream& item) const override
                    {
                        item.WriteBool("isNull", false);
                        item.WriteString("type", type);
                        Serialization::CMemDataObject empty;
                        return item.WriteObject("content", empty);
                    }
                } item;
                item.type = type;
                s.WriteObject("item0", item);
                return true;
            }
        } list;
        list.count = count;
        list.type = type;
        return stream.WriteObject("functions", list);
    }
};

TEST(FunctionsOperation, BadStoredListsLeaveAnEmptyOwningOperation)
{
    struct SCase
    {
        const char* name;
        int count;
        const char* type;
    };
    // Each row spoils one thing in a list that holds a single item. With a count of 3, for
    // example, item0 can be read but item1 does not exist, and the whole read fails.
    const SCase cases[] = {
        {"unknown type", 1, "{00000000-0000-0000-0000-000000000000}"},
        {"binary function", 1, "{A5E6BA89-DBC5-4659-BCAB-6CAD11C0FDB3}"},
        {"negative count", -5, "{83A9F6B1-2360-44f2-9EA2-C0A75A47A554}"},
        {"huge count", 2000000000, "{83A9F6B1-2360-44f2-9EA2-C0A75A47A554}"},
        {"count above the items", 3, "{83A9F6B1-2360-44f2-9EA2-C0A75A47A554}"},
    };
    for (const SCase& c : cases) {
        Serialization::CMemDataObject stream;
        SListWriter writer;
        writer.count = c.count;
        writer.type = c.type;
        writer.Serialize(stream);
        CProductOperation operation;
        // The operation starts with one borrowed entry, so the checks below show that a failed
        // read clears the old list and switches to owning, not that nothing happened.
        Fill(operation, {&CIdentity::Instance()});
        EXPECT_FALSE(operation.DeSerialize(stream)) << c.name;
        EXPECT_EQ(0, operation.GetCount()) << c.name;
        EXPECT_TRUE(operation.IsOwned()) << c.name;
        EXPECT_EQ(0.0f, operation.Evaluate(2.0f)) << c.name;
    }
    // Here the "functions" object itself is absent, which is refused as well.
    Serialization::CMemDataObject empty;
    CSumOperation operation;
    EXPECT_FALSE(operation.DeSerialize(empty));
}

// A stored list of the most functions reads back whole; one more is refused, leaving the operation empty.
TEST(FunctionsOperation, AStoredListOfTheMostFunctionsReadsBackAndALongerOneIsRefused)
{
    const int most = Limits::kStoredFunctionListItems;
    // Both sides of the limit are tried. Writing does not enforce it: the longer list is saved,
    // and only reading turns it down.
    for (const int count : {most, most + 1}) {
        CSumOperation operation(count, false);
        // Just the first and last places are filled. At 1 they sum to 1+1=2, so a list cut short
        // at its end would give 1.
        operation.SetAt(0, &CIdentity::Instance());
        operation.SetAt(count - 1, &CIdentity::Instance());
        Serialization::CMemDataObject stream;
        ASSERT_TRUE(operation.Serialize(stream));
        CSumOperation read;
        const bool fits = count <= most;
        EXPECT_EQ(fits, read.DeSerialize(stream)) << count;
        EXPECT_EQ(fits ? count : 0, read.GetCount()) << count;
        EXPECT_EQ(fits ? 2.0f : 0.0f, read.Evaluate(1.0f)) << count;
    }
}

TEST(FunctionsOperation, MuxFunctionNamesCreateTheirOperations)
{
    const struct
    {
        const char* name;
        const char* classId;
    } cases[] = {
        {"+", Runtime::ClassIds::TFunctionsOperationSum},
        {"-", Runtime::ClassIds::TFunctionsOperationDifference},
        {"*", Runtime::ClassIds::TFunctionsOperationProduct},
        {"/", Runtime::ClassIds::TFunctionsOperationDivision},
        {"max", nullptr},
        {"", nullptr},
        {nullptr, nullptr},
        {"++", nullptr},
    };
    for (const auto& c : cases) {
        std::unique_ptr<TNFunctionsAggregate<IFunction>> operation(CreateFunctionsOperation(c.name));
        if (c.classId == nullptr) {
            EXPECT_EQ(nullptr, operation) << (c.name ? c.name : "null");
            continue;
        }
        ASSERT_NE(nullptr, operation) << c.name;
        EXPECT_STREQ(c.classId, operation->GetTypeId());
        EXPECT_EQ(0, operation->GetCount());
        // A new operation borrows, so a caller that wants its entries deleted has to ask for that.
        EXPECT_FALSE(operation->IsOwned());
    }
}

TEST(FunctionsComposition, ChainsItsEntriesFirstToLast)
{
    // With no entries the argument comes back unchanged, NaN included, unlike the arithmetic
    // folds, which give 0.
    CFunctionsComposition empty;
    EXPECT_EQ(5.0f, empty.Evaluate(5.0f));
    EXPECT_TRUE(SameFloat(MathTests::kNaN, empty.Evaluate(MathTests::kNaN)));

    // Each result is the argument of the next entry: 3 becomes 9, then -9. The reversed chain
    // below takes 3 to -3, then 9, so the two together fix the order.
    CFunctionsComposition squareThenNegate(2, false);
    squareThenNegate.SetAt(0, &CSquare::Instance());
    squareThenNegate.SetAt(1, &CNegate::Instance());
    EXPECT_EQ(-9.0f, squareThenNegate.Evaluate(3.0f));

    CFunctionsComposition negateThenSquare(2, false);
    negateThenSquare.SetAt(0, &CNegate::Instance());
    negateThenSquare.SetAt(1, &CSquare::Instance());
    EXPECT_EQ(9.0f, negateThenSquare.Evaluate(3.0f));

    // Place 1 is never set. A null entry hands the value on unchanged, so 3 still becomes 9 and
    // then -9.
    CFunctionsComposition withGap(3, false);
    withGap.SetAt(0, &CSquare::Instance());
    withGap.SetAt(2, &CNegate::Instance());
    EXPECT_EQ(-9.0f, withGap.Evaluate(3.0f));

    std::unique_ptr<IFunction> clone(withGap.Clone());
    EXPECT_TRUE(dynamic_cast<CFunctionsComposition&>(*clone).IsOwned());
    EXPECT_EQ(-4.0f, clone->Evaluate(2.0f));
    clone.reset();
    EXPECT_EQ(4.0f, CSquare::Instance().Evaluate(2.0f));

    // The gap survives storing too: 4 becomes 16, passes the null and ends as -16.
    std::unique_ptr<IFunction> copy(MathTests::XmlRoundTrip<IFunction>(withGap));
    ASSERT_NE(nullptr, copy);
    EXPECT_STREQ("{C6B18AB7-10C4-46c3-975E-91255060ECA9}", copy->GetTypeId());
    EXPECT_EQ(-16.0f, copy->Evaluate(4.0f));
}

} // namespace
