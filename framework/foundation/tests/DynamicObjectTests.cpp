/*
 * Tests CDynamicObject as a table of members: interface pointers filed under string identifiers
 * and given back as void pointers. AddMember takes over a TOwnership holder, whose flag says
 * whether the object behind it is deleted along with it (1) or merely lent (0). Destruction is
 * watched through CProbe, which raises a counter held by the test, so a leak shows as 0 and a
 * double deletion as more than 1.
 */
#include <gtest/gtest.h>

#include <thread>

#include "framework/foundation/core/TOwnership.h"
#include "framework/foundation/runtime/CDynamicObject.h"
#include "framework/foundation/runtime/Identifiers.h"

using Morvik::Core::TOwnership;
using Morvik::Runtime::CDynamicObject;
using Morvik::Runtime::IRTTypeInfo;
namespace MemberIds = Morvik::Runtime::MemberIds;

namespace {

// A member that counts its destruction.
class IProbe
{
public:
    virtual int Value() const = 0;
    virtual ~IProbe() { }
};

// With a virtual base and the padding, the IProbe part lies at another address than the object. A
// void pointer from GetMember must therefore be cast to IProbe, not to CProbe.
class CProbe : public virtual IProbe
{
public:
    CProbe(int value, int* destroyed) : m_value(value), m_destroyed(destroyed) { }
    ~CProbe() override { ++*m_destroyed; }
    int Value() const override { return m_value; }

private:
    double m_padding[2] = {0, 0}; // keeps the interface part away from the start
    int m_value;
    int* m_destroyed;
};

TEST(DynamicObject, TypeInfoIsOneDescriptionOfTheType)
{
    const IRTTypeInfo* seen[3] = {};
    // The two threads may ask at the same time, and each writes its own array element, so no lock
    // is needed; the joins come before the results are read. The object asked is a temporary, so
    // the description must outlive it.
    std::thread first([&seen] { seen[0] = CDynamicObject().GetTypeInfo(); });
    std::thread second([&seen] { seen[1] = CDynamicObject().GetTypeInfo(); });
    first.join();
    second.join();
    CDynamicObject object;
    seen[2] = object.GetTypeInfo();

    ASSERT_NE(seen[0], nullptr);
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(seen[0], seen[2]);
    EXPECT_STREQ(seen[0]->GetTypeName(), "CDynamicObject");
    EXPECT_STREQ(seen[0]->GetClassId(), "{333790A5-1B99-4191-9302-B44A3503D4E4}");
}

TEST(DynamicObject, MemberIsFoundOnlyUnderItsExactName)
{
    int destroyed = 0;
    CProbe probe(7, &destroyed);
    // The conversion moves the pointer to the interface part, and this is the address GetMember
    // has to return.
    IProbe* asInterface = &probe;

    CDynamicObject object;
    // Flag 0, because the probe lives on the stack. The holder itself is allocated with new and
    // passes to the object.
    ASSERT_TRUE(object.AddMember(new TOwnership<IProbe>(&probe, 0), MemberIds::ConstParam));

    const CDynamicObject& constObject = object;
    EXPECT_EQ(object.GetMember(MemberIds::ConstParam), static_cast<void*>(asInterface));
    EXPECT_EQ(constObject.GetMember(MemberIds::ConstParam), static_cast<const void*>(asInterface));
    EXPECT_EQ(static_cast<IProbe*>(object.GetMember(MemberIds::ConstParam))->Value(), 7);

    // Names are compared by their whole text, with letter case. An empty or null name is simply
    // not found.
    const char* absent[] = {
        MemberIds::Param, // another interface
        "{99671d9a-E4F3-4fd8-BCCD-6F28E23A6B3F}", // one digit in the other letter case
        "",
        nullptr,
    };
    for (const char* name : absent) {
        SCOPED_TRACE(name ? name : "null");
        EXPECT_EQ(object.GetMember(name), nullptr);
        EXPECT_EQ(constObject.GetMember(name), nullptr);
    }
}

TEST(DynamicObject, OneObjectUnderSeveralInterfaces)
{
    int destroyed = 0;
    // Made with new so that the test chooses when it is destroyed and can read the counter
    // afterwards.
    CDynamicObject* object = new CDynamicObject;
    CProbe* probe = new CProbe(3, &destroyed);
    // The first holder owns the member, the second only shows it.
    ASSERT_TRUE(object->AddMember(new TOwnership<IProbe>(probe, 1), MemberIds::ConstParam));
    ASSERT_TRUE(object->AddMember(new TOwnership<IProbe>(probe, 0), MemberIds::IValueChangedEventProvider));
    EXPECT_EQ(object->GetMember(MemberIds::ConstParam), object->GetMember(MemberIds::IValueChangedEventProvider));

    delete object;
    // Two holders refer to one probe, but one alone has flag 1. If both had it, the probe would be
    // deleted twice.
    EXPECT_EQ(destroyed, 1);
}

TEST(DynamicObject, DuplicateNameKeepsTheFirstAndDestroysTheNewHolder)
{
    int firstDestroyed = 0;
    int secondDestroyed = 0;
    CProbe* first = new CProbe(1, &firstDestroyed);
    CProbe* second = new CProbe(2, &secondDestroyed);

    CDynamicObject object;
    ASSERT_TRUE(object.AddMember(new TOwnership<IProbe>(first, 1), MemberIds::Curve));
    // A refused holder is still used up, and the object it owns is deleted at once, so second must
    // not be touched after this call.
    EXPECT_FALSE(object.AddMember(new TOwnership<IProbe>(second, 1), MemberIds::Curve));

    EXPECT_EQ(secondDestroyed, 1);
    EXPECT_EQ(firstDestroyed, 0);
    EXPECT_EQ(static_cast<IProbe*>(object.GetMember(MemberIds::Curve))->Value(), 1);
}

TEST(DynamicObject, DestructionDeletesOwnedMembersOnly)
{
    int ownedDestroyed = 0;
    int borrowedDestroyed = 0;
    CProbe borrowed(1, &borrowedDestroyed);
    {
        // The inner scope destroys the object while both counters and the borrowed probe are still
        // alive to be checked.
        CDynamicObject object;
        ASSERT_TRUE(object.AddMember(new TOwnership<IProbe>(&borrowed, 0), MemberIds::ConstString));
        ASSERT_TRUE(object.AddMember(new TOwnership<IProbe>(new CProbe(2, &ownedDestroyed), 1), MemberIds::String));
        // An owned holder with no object is fine too.
        ASSERT_TRUE(object.AddMember(new TOwnership<IProbe>(nullptr, 1), MemberIds::Surface));
        // The name was accepted but the lookup gives null, so a null result does not prove that a
        // name is free.
        EXPECT_EQ(object.GetMember(MemberIds::Surface), nullptr);
    }
    EXPECT_EQ(ownedDestroyed, 1);
    EXPECT_EQ(borrowedDestroyed, 0);
    EXPECT_EQ(borrowed.Value(), 1);
}

TEST(DynamicObject, RefusesNullHolderAndNullName)
{
    int destroyed = 0;
    CDynamicObject object;
    // A null holder is refused and leaves no entry behind, so the lookup finds nothing and the
    // name can be used later.
    EXPECT_FALSE(object.AddMember(nullptr, MemberIds::ICollection));
    EXPECT_EQ(object.GetMember(MemberIds::ICollection), nullptr);

    // The holder handed over with a null name is not leaked.
    EXPECT_FALSE(object.AddMember(new TOwnership<IProbe>(new CProbe(5, &destroyed), 1), nullptr));
    // The probe is destroyed during the refused call, although there was no name to file it under.
    EXPECT_EQ(destroyed, 1);

    // Both names are still free.
    int kept = 0;
    EXPECT_TRUE(object.AddMember(new TOwnership<IProbe>(new CProbe(6, &kept), 1), MemberIds::ICollection));
}

} // namespace
