/*
 * Standard containers are walked through iterator interfaces that hide the container type. Each
 * template takes the interface, the container and a converter that turns a stored element into a
 * reference to the interface, so the same loop serves lists of values, a hash map and lists of
 * holder pointers. A walk starts with First or Last and goes on until IsAtEnd.
 */
#include "framework/foundation/containers/TStd2WaysIterator.h"
#include "framework/foundation/containers/TStdConstIterator.h"
#include "framework/foundation/containers/TStdConverters.h"
#include "framework/foundation/containers/TStdIterator.h"
#include "framework/foundation/core/TOwnership.h"

#include <gtest/gtest.h>

#include <list>
#include <unordered_map>
#include <vector>

using namespace Morvik::Containers;
using Morvik::Core::TOwnership;

namespace {

class IValue
{
public:
    virtual int Value() const = 0;
    virtual void Set(int v) = 0;
    virtual ~IValue() { }
};

class CValue : public IValue
{
public:
    explicit CValue(int v = 0) : m_v(v) { }
    int Value() const override { return m_v; }
    void Set(int v) override { m_v = v; }

private:
    int m_v;
};

typedef std::list<CValue> Values;
typedef std::list<TOwnership<CValue>*> Holders;

// Calls First itself, so the iterator may stand anywhere beforehand; it is left at the end.
std::vector<int> WalkForward(TIConstIterator<IValue>& it)
{
    std::vector<int> seen;
    for (it.First(); !it.IsAtEnd(); it.Next())
        seen.push_back(it.Get().Value());
    return seen;
}

// A hash-map converter as the dictionaries write them: the mapped holder's object.
struct CMappedConverter
{
    // The key type must be const int, as the map stores it. With a plain int key the const
    // overload would bind to a converted temporary and return a reference into it.
    static IValue& Convert(std::pair<const int, CValue>& entry) { return entry.second; }
    static const IValue& Convert(const std::pair<const int, CValue>& entry) { return entry.second; }
};

} // namespace

TEST(StdIteratorTest, ConstWalkAndEnd)
{
    Values values{CValue(1), CValue(2), CValue(3)};
    TStdConstIterator<IValue, Values, TDirectConverter<IValue>> it(&values);
    EXPECT_TRUE(it.IsAtEnd()); // a new iterator waits for First
    EXPECT_EQ((std::vector<int>{1, 2, 3}), WalkForward(it));
    // A step past the end stays at the end, and Reset below also goes there, not to the first
    // element.
    it.Next();
    EXPECT_TRUE(it.IsAtEnd());
    it.First();
    it.Reset();
    EXPECT_TRUE(it.IsAtEnd());

    Values empty;
    TStdConstIterator<IValue, Values, TDirectConverter<IValue>> none(&empty);
    none.First();
    EXPECT_TRUE(none.IsAtEnd());
    none.Next();
    EXPECT_TRUE(none.IsAtEnd());
}

TEST(StdIteratorTest, ModifiesThroughTheInterface)
{
    Values values{CValue(1), CValue(2)};
    TStdIterator<IValue, Values, TDirectConverter<IValue>> it(&values);
    // Get returns a reference to the element itself, so changes made through the interface reach
    // the list.
    TIIterator<IValue>& view = it;
    for (view.First(); !view.IsAtEnd(); view.Next())
        view.Get().Set(view.Get().Value() * 10);
    EXPECT_EQ(10, values.front().Value());
    EXPECT_EQ(20, values.back().Value());
}

TEST(StdIteratorTest, OverAHashMap)
{
    std::unordered_map<int, CValue> map{{1, CValue(10)}, {2, CValue(20)}, {3, CValue(30)}};
    TStdIterator<IValue, std::unordered_map<int, CValue>, CMappedConverter> it(&map);
    // A hash map has no fixed order, so the count and the sum, 10 + 20 + 30, are compared instead
    // of a sequence.
    int sum = 0;
    int n = 0;
    for (it.First(); !it.IsAtEnd(); it.Next(), ++n)
        sum += it.Get().Value();
    EXPECT_EQ(3, n);
    EXPECT_EQ(60, sum);
}

TEST(StdIteratorTest, TwoWaysOverOwnershipHolders)
{
    CValue a(1), b(2), c(3);
    TOwnership<CValue> ha(&a), hb(&b), hc(&c);
    // The list stores pointers to holders, so the converter has to go from the pointer through the
    // holder to the value.
    Holders holders{&ha, &hb, &hc};
    TStd2WaysIterator<IValue, Holders, TOwnershipToRefConverter<IValue>> it(&holders);
    TI2WaysIterator<IValue>& view = it;
    EXPECT_EQ((std::vector<int>{1, 2, 3}), WalkForward(view));

    std::vector<int> backward;
    for (view.Last(); !view.IsAtEnd(); view.Previous())
        backward.push_back(view.Get().Value());
    EXPECT_EQ((std::vector<int>{3, 2, 1}), backward);

    view.First();
    // The end serves both directions. A plain list iterator would step from its end back to the
    // last element, whereas here a further Previous stays at the end.
    view.Previous(); // from the first element to end
    EXPECT_TRUE(view.IsAtEnd());
    view.Previous();
    EXPECT_TRUE(view.IsAtEnd());
    view.Last();
    view.Get().Set(33);
    EXPECT_EQ(33, c.Value());
    view.Next();
    EXPECT_TRUE(view.IsAtEnd());

    Holders empty;
    TStd2WaysIterator<IValue, Holders, TOwnershipToRefConverter<IValue>> none(&empty);
    // With no element to step back to, Last has to give the end.
    none.Last();
    EXPECT_TRUE(none.IsAtEnd());
}
