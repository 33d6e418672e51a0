/*
 * Checks windows onto a vector, owning collections and the destroy adapter with small element
 * types that count their living objects. CFlag has separate read and write interfaces and serves
 * the adapters and collections; CShape can be cloned and serves the vector that stores clones. The
 * counters are static and shared by the tests, so every test has to destroy what it creates or the
 * totals of a later one are wrong.
 */
#include "framework/foundation/containers/TCollection.h"
#include "framework/foundation/containers/TDestroyAdapter.h"
#include "framework/foundation/containers/TDynamicCollection.h"
#include "framework/foundation/containers/TPointersValueVector.h"
#include "framework/foundation/containers/TVectorAdapter.h"

#include <gtest/gtest.h>

using namespace Morvik::Containers;
using Morvik::CoreUtilities::TCollection;
using Morvik::CoreUtilities::TDestroyAdapter;
using Morvik::CoreUtilities::TDynamicCollection;

namespace {

class IConstFlag
{
public:
    virtual int Id() const = 0;
    virtual ~IConstFlag() { }
};

// A virtual base may lie at another address than the object, so adapters have to convert pointers
// properly; a reinterpreted pointer would not work with these types.
class IFlag : public virtual IConstFlag
{
public:
    virtual void SetId(int id) = 0;
};

class CFlag : public virtual IFlag
{
public:
    // Objects constructed and not yet destroyed, copies included, since the copy constructor
    // counts as well.
    static int live;
    // Id held by the object destroyed last, which tells the tests which element a container
    // dropped.
    static int lastDeleted;
    explicit CFlag(int id = 0) : m_id(id) { ++live; }
    CFlag(const CFlag& o) : m_id(o.m_id) { ++live; }
    CFlag& operator=(const CFlag&) = default;
    ~CFlag() override
    {
        --live;
        lastDeleted = m_id;
    }
    int Id() const override { return m_id; }
    void SetId(int id) override { m_id = id; }

private:
    int m_id;
};
int CFlag::live = 0;
int CFlag::lastDeleted = -1;

typedef TDynamicCollection<CFlag, IFlag> CFlags;

// Gives element i the id i, so that an id read through a window reveals the source index it came
// from.
void Fill(CFlags& flags, int n)
{
    flags.GetElements().Resize(n, true);
    for (int i = 0; i < n; ++i)
        flags.GetElements()[i].SetId(i);
}

// A cloneable element, as the math functions are.
class IShape
{
public:
    virtual int Sides() const = 0;
    virtual IShape* Clone() const = 0;
    virtual ~IShape() { }
};

class CShape : public IShape
{
public:
    static int live;
    explicit CShape(int sides) : m_sides(sides) { ++live; }
    ~CShape() override { --live; }
    int Sides() const override { return m_sides; }
    IShape* Clone() const override { return new CShape(m_sides); }

private:
    int m_sides;
};
int CShape::live = 0;

} // namespace

TEST(VectorAdapterTest, WindowOntoTheSource)
{
    CFlags source;
    Fill(source, 5);
    const struct
    {
        // A count of -1 means up to the end: from 2 in five elements that leaves 3, and a start of
        // 6, past the end, gives an empty window instead of a negative count.
        int first, count, expectedCount;
    } cases[] = {{2, 3, 3}, {0, -1, 5}, {2, -1, 3}, {6, -1, 0}, {1, 0, 0}};
    for (const auto& c : cases) {
        TConstVectorAdapter<IFlag, IConstFlag> window(&source, c.first, c.count);
        ASSERT_EQ(c.expectedCount, window.GetCount()) << c.first << "/" << c.count;
        for (int i = 0; i < window.GetCount(); ++i)
            EXPECT_EQ(c.first + i, window.GetAt(i).Id());
    }
}

TEST(VectorAdapterTest, ModifiableWindow)
{
    CFlags source;
    Fill(source, 5);
    TVectorAdapter<IFlag, IFlag> window(&source, 2, 3);
    TIVector<IFlag>& view = window;
    // Index 1 of a window that starts at 2 is element 3 of the source.
    view.GetAt(1).SetId(42);
    EXPECT_EQ(42, source.GetAt(3).Id());
    const TIConstVector<IFlag>& constView = window;
    EXPECT_EQ(3, constView.GetCount());
    EXPECT_EQ(42, constView.GetAt(1).Id());
}

TEST(CollectionTest, OwnsHeapCopies)
{
    {
        const CFlag prototypes[] = {CFlag(7), CFlag(8)};
        TCollection<CFlag, IFlag> flags(2, prototypes);
        // Two prototypes plus the collection's two copies.
        EXPECT_EQ(4, CFlag::live);
        EXPECT_EQ(2, flags.GetCount());
        EXPECT_EQ(8, flags.GetAt(1).Id());
        flags.GetAt(0).SetId(70);
        EXPECT_EQ(7, prototypes[0].Id());
        flags.Set(1, new CFlag(9));
        EXPECT_EQ(8, CFlag::lastDeleted);
        // Set deleted the copy with id 8 and took over the new object, so the total stays at four.
        EXPECT_EQ(4, CFlag::live);
    }
    EXPECT_EQ(0, CFlag::live);
    EXPECT_EQ(0, (TCollection<CFlag, IFlag>().GetCount()));
}

TEST(CollectionTest, NullSlotsAreSkipped)
{
    {
        // Without prototypes the slots exist but hold null; the destructor then meets two null
        // slots and one object.
        TCollection<CFlag, IFlag> flags(3, nullptr);
        EXPECT_EQ(3, flags.GetCount());
        flags.Set(1, new CFlag(5));
        EXPECT_EQ(1, CFlag::live);
    }
    EXPECT_EQ(0, CFlag::live);
}

TEST(DynamicCollectionTest, CopiesElementByElement)
{
    CFlags source;
    Fill(source, 3);
    CFlags copy(source);
    ASSERT_EQ(3, copy.GetCount());
    EXPECT_EQ(2, copy.GetAt(2).Id());
    EXPECT_NE(&source.GetAt(2), &copy.GetAt(2));

    // Copies one element from the given address, so the collection holds just id 1 and the
    // assignment below has to shrink the target from three elements to one.
    TCollection<CFlag, IFlag> fixed(1, &source.GetElements()[1]);
    copy = static_cast<const TIConstVector<IFlag>&>(fixed);
    ASSERT_EQ(1, copy.GetCount());
    EXPECT_EQ(1, copy.GetAt(0).Id());
    // Self-assignment must not clear the elements before they are read.
    copy = copy;
    EXPECT_EQ(1, copy.GetCount());
}

TEST(PointersValueVectorTest, ClonesAndOwnsWhatItHolds)
{
    {
        TPointersValueVector<IShape> shapes;
        EXPECT_EQ(0, shapes.GetCount());
        shapes.Resize(2);
        const CShape triangle(3);
        const CShape square(4);
        TIValueVector<const IShape&>& view = shapes;
        view.SetAt(0, triangle);
        view.SetAt(1, square);
        EXPECT_EQ(2, view.GetCount());
        EXPECT_EQ(4, view.GetAt(1).Sides());
        EXPECT_NE(&square, &view.GetAt(1));
        view.SetAt(1, triangle); // the earlier clone goes
        // Two locals and two clones; the clone of the square was deleted when its slot was set
        // again.
        EXPECT_EQ(4, CShape::live);
        EXPECT_EQ(3, view.GetAt(1).Sides());
        shapes.Resize(1);
        // Only the two locals remain: Resize drops the clone in the slot that stays as well, so
        // slot 0 has to be set again before use.
        EXPECT_EQ(2, CShape::live);
        view.SetAt(0, square);
        EXPECT_EQ(3, CShape::live);
    }
    EXPECT_EQ(0, CShape::live);
}

TEST(DestroyAdapterTest, DeletesThroughTheObject)
{
    Morvik::Core::IDestroy* owner = new TDestroyAdapter<IConstFlag>(new CFlag(3));
    EXPECT_EQ(1, CFlag::live);
    // The adapter knows the object only as IConstFlag; its virtual destructor is what makes ~CFlag
    // run and record the id.
    delete owner;
    EXPECT_EQ(0, CFlag::live);
    EXPECT_EQ(3, CFlag::lastDeleted);
    delete new TDestroyAdapter<IConstFlag>(nullptr);
}
