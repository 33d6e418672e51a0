/*
 * Tests containers that show concrete elements through an interface. TDynamicCollection owns its
 * elements, which are changed through GetElements and read through GetAt. The muxes lay two
 * collections end to end and look the elements up in them, while TMonoToStereoInfo builds a list
 * of its own in which a range is doubled. Fill and Names move whole lists of names in and out, so
 * the expected results can be written as plain lists.
 */
#include "framework/foundation/containers/TConstVectorMux.h"
#include "framework/foundation/containers/TDynamicCollection.h"
#include "framework/foundation/containers/TMonoToStereoInfo.h"
#include "framework/foundation/containers/TVectorMux.h"
#include "framework/foundation/core/CCharString.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Morvik::Core::CCharString;
using namespace Morvik::Containers;
using Morvik::CoreUtilities::TDynamicCollection;

namespace {

// A small info element and its interface, as the data model's infos are.
class ITestInfo
{
public:
    virtual const char* GetName() const = 0;
    virtual ~ITestInfo() { }
};

// The virtual base rules out a static_cast from ITestInfo down to this class, so the tests use
// dynamic_cast.
class CTestInfo : public virtual ITestInfo
{
public:
    // Number of objects alive. Both constructors add one to match the destructor; assignment
    // creates nothing and leaves it alone.
    static int live;
    CTestInfo() : m_name("In") { ++live; }
    CTestInfo(const CTestInfo& o) : m_name(o.m_name) { ++live; }
    CTestInfo& operator=(const CTestInfo& o)
    {
        m_name = o.m_name;
        return *this;
    }
    ~CTestInfo() override { --live; }
    const char* GetName() const override { return m_name.GetString(); }
    void SetName(const char* name) { m_name = name; }

private:
    CCharString m_name;
};
int CTestInfo::live = 0;

typedef TDynamicCollection<CTestInfo, ITestInfo> CTestInfos;
// The same collection over another storage vector, chosen by the fourth parameter; the third is
// spelled out just to reach it.
typedef TDynamicCollection<CTestInfo, ITestInfo, TIVector<ITestInfo>, Morvik::Core::TNCDynamicVector<CTestInfo>>
    CNCTestInfos;

// Makes the collection exactly as long as the list and sets the name at each index, so it can also
// refill a collection already in use.
void Fill(CTestInfos& infos, const std::vector<std::string>& names)
{
    infos.GetElements().Resize(static_cast<int>(names.size()), true);
    for (size_t i = 0; i < names.size(); ++i)
        infos.GetElements()[static_cast<int>(i)].SetName(names[i].c_str());
}

std::vector<std::string> Names(const TIConstVector<ITestInfo>& v)
{
    std::vector<std::string> names;
    for (int i = 0; i < v.GetCount(); ++i)
        names.push_back(v.GetAt(i).GetName());
    return names;
}

// An element whose name is a string and that assigns from its interface.
class INamed
{
public:
    virtual const CCharString& GetName() const = 0;
    virtual ~INamed() { }
};

class CNamed : public INamed
{
public:
    // Takes the interface, so an element can be filled from what GetAt returns. This is no copy
    // assignment operator, and the implicit one exists beside it.
    CNamed& operator=(const INamed& other)
    {
        m_name = other.GetName();
        return *this;
    }
    const CCharString& GetName() const override { return m_name; }
    void SetName(const char* name) { m_name = name; }

private:
    CCharString m_name;
};

} // namespace

TEST(DynamicCollectionTest, CountsAndElementsThroughTheInterface)
{
    CTestInfos infos;
    EXPECT_EQ(0, infos.GetCount());
    Fill(infos, {"Gain", "Dry"});
    const TIConstVector<ITestInfo>& view = infos;
    EXPECT_EQ(2, view.GetCount());
    EXPECT_STREQ("Dry", view.GetAt(1).GetName());
    TIVector<ITestInfo>& modifiable = infos;
    // Equal addresses show that GetAt gives the stored element itself and not a copy.
    EXPECT_EQ(&infos.GetElements()[0], &dynamic_cast<CTestInfo&>(modifiable.GetAt(0)));
}

TEST(DynamicCollectionTest, OwnsItsElements)
{
    {
        CNCTestInfos infos;
        infos.GetElements().Resize(3, true);
        // Exactly three, so temporaries made while resizing must be gone again. The inner scope
        // destroys the collection before the count is checked for 0.
        EXPECT_EQ(3, CTestInfo::live);
        EXPECT_STREQ("In", infos.GetAt(2).GetName());
        const IConstCount* count = &infos;
        EXPECT_EQ(3, count->GetCount());
    }
    EXPECT_EQ(0, CTestInfo::live);
}

TEST(VectorMuxTest, JoinsAndSwaps)
{
    CTestInfos a, b;
    Fill(a, {"a0", "a1"});
    Fill(b, {"b0", "b1", "b2"});
    TConstVectorMux<ITestInfo> mux(&a, &b);
    EXPECT_EQ(5, mux.GetCount());
    // Index 2 is past the two elements of a, so it maps to b[0]. After Swap the three of b come
    // first: index 2 is b[2] and index 3 is a[0].
    EXPECT_STREQ("b0", mux.GetAt(2).GetName());
    mux.Swap();
    EXPECT_STREQ("b2", mux.GetAt(2).GetName());
    EXPECT_STREQ("a0", mux.GetAt(3).GetName());

    CTestInfos e1, e2;
    EXPECT_EQ(0, TConstVectorMux<ITestInfo>(&e1, &e2).GetCount());
}

TEST(VectorMuxTest, ModifiableFormSwapsBothViews)
{
    CTestInfos a, b;
    Fill(a, {"a0", "a1"});
    Fill(b, {"b0", "b1", "b2"});
    TVectorMux<ITestInfo> mux(&a, &b);
    TIVector<ITestInfo>& view = mux;
    EXPECT_EQ(5, view.GetCount());
    EXPECT_EQ(&b.GetElements()[0], &dynamic_cast<CTestInfo&>(view.GetAt(2)));
    // The view was bound before the swap and must show the new order without being taken again.
    mux.Swap();
    EXPECT_EQ(&b.GetElements()[2], &dynamic_cast<CTestInfo&>(view.GetAt(2)));
    const TIVector<ITestInfo>& constView = mux;
    EXPECT_STREQ("a0", constView.GetAt(3).GetName());
    // Counts are read at each call.
    Fill(b, {"b0"});
    // After the swap the order is b0, a0, a1, so the total falls to 1 + 2 = 3 and index 2 is now
    // "a1".
    EXPECT_EQ(3, view.GetCount());
    EXPECT_STREQ("a1", view.GetAt(2).GetName());
}

TEST(MonoToStereoInfoTest, DoublesTheRange)
{
    CTestInfos mono;
    Fill(mono, {"A", "B", "C"});
    typedef std::vector<std::string> N;
    // The range is inclusive and a last of -1 means the last element. Its left copies come as one
    // block, then its right copies: 1..-1 of A, B, C gives one single element and two pairs, five
    // in all. Elements outside the range appear once, in place, with their names unchanged.
    const struct
    {
        int first, last;
        N names;
    } cases[] = {
        {1, -1, {"A", "B (L)", "C (L)", "B (R)", "C (R)"}},
        {0, 0, {"A (L)", "A (R)", "B", "C"}},
        {0, -1, {"A (L)", "B (L)", "C (L)", "A (R)", "B (R)", "C (R)"}},
        {2, 2, {"A", "B", "C (L)", "C (R)"}},
        {1, 9, {"A", "B (L)", "C (L)", "B (R)", "C (R)"}}, // clipped to the last element
        {3, -1, {"A", "B", "C"}}, // empty range
        {-4, 0, {"A (L)", "A (R)", "B", "C"}},
    };
    for (const auto& c : cases) {
        Morvik::Audio::DSP::TMonoToStereoInfo<CTestInfo, ITestInfo> stereo(mono, c.first, c.last);
        EXPECT_EQ(c.names, Names(stereo)) << c.first << ".." << c.last;
    }
    // The suffixes go onto copies; the source keeps its names.
    EXPECT_EQ((N{"A", "B", "C"}), Names(mono));

    CTestInfos empty;
    // The outer parentheses keep the macro from splitting the template arguments at their comma.
    EXPECT_EQ(0, (Morvik::Audio::DSP::TMonoToStereoInfo<CTestInfo, ITestInfo>(empty, 0, -1).GetCount()));
}

TEST(MonoToStereoInfoTest, AssignsFromTheInterfaceWhenTheElementCan)
{
    TDynamicCollection<CNamed, INamed> mono;
    mono.GetElements().Resize(2, true);
    mono.GetElements()[0].SetName("Rate");
    mono.GetElements()[1].SetName("Depth");
    Morvik::Audio::DSP::TMonoToStereoInfo<CNamed, INamed> stereo(mono, 1, -1);
    // One element stays single and one is doubled: 1 + 2 = 3.
    ASSERT_EQ(3, stereo.GetCount());
    EXPECT_STREQ("Rate", stereo.GetAt(0).GetName().GetString());
    EXPECT_STREQ("Depth (L)", stereo.GetAt(1).GetName().GetString());
    EXPECT_STREQ("Depth (R)", stereo.GetAt(2).GetName().GetString());
}
