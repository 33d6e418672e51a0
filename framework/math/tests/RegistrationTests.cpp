/*
 * Walks the load-time registration table and checks that the math library's classes can be created
 * through the factory, report their own type identifier, clone, and survive being written and
 * read. Objects come back as void pointers, so the interface identifier used to create one also
 * decides the cast and the delete. The free CreateObject and CObjectsFactory::Instance work on
 * what is already registered in the process, while one test fills a local registry of its own.
 * Table entries whose class and interface identifiers match stand for the class itself and are
 * left out wherever an object is handled through an interface.
 */
#include "framework/foundation/runtime/CObjectsFactory.h"
#include "framework/foundation/runtime/Identifiers.h"
#include "framework/foundation/runtime/LoadTimeRegistrations.h"
#include "framework/math/IBinaryFunction.h"
#include "framework/math/IConstant.h"
#include "framework/math/IFunction.h"
#include "framework/math/MathLibraryRegistration.h"
#include "framework/math/TFunction.h"
#include "framework/math/tests/MathTestSupport.h"

#include <memory>

#include <gtest/gtest.h>

#include <cstring>

using namespace Morvik;
using namespace Morvik::Runtime;

namespace {

// Deletes an object created as the interface named by interfaceId.
void DeleteAs(void* object, const char* interfaceId)
{
    // The void pointer was made as this interface, so the cast has to name the same one; another
    // interface could sit at a different address inside the object. Identifiers are compared by
    // content, not by pointer. A null object is harmless here, because deleting null does nothing.
    if (std::strcmp(interfaceId, InterfaceIds::IFunction) == 0)
        delete static_cast<Math::IFunction*>(object);
    else if (std::strcmp(interfaceId, InterfaceIds::IBinaryFunction) == 0)
        delete static_cast<Math::IBinaryFunction*>(object);
    else if (std::strcmp(interfaceId, InterfaceIds::IConstant) == 0)
        delete static_cast<Math::IConstant*>(object);
}

// The table itself drives the test, so a newly registered math class is covered without a new
// case, though the expected count below has to follow.
TEST(MathRegistration, EveryTablePairOfTheUnitIsCreatableAsItsInterface)
{
    int pairs = 0;
    for (const SLoadTimeRegistration& entry : kLoadTimeRegistrations) {
        // An entry with equal identifiers yields a pointer to the class itself, which none of the
        // interface casts below would fit.
        if (entry.unit != ELoadTimeUnit::MathLibrary || std::strcmp(entry.classId, entry.interfaceId) == 0)
            continue;
        ++pairs;
        void* object = CreateObject(entry.classId, entry.interfaceId);
        // A fatal assertion, since the casts and the GetTypeId call below need an object; it ends
        // the whole test at the first pair that fails.
        ASSERT_NE(nullptr, object) << entry.className;
        // GetTypeId is reached through the common serializable base. The void pointer must first
        // become its real interface pointer, so that the conversion to the base can adjust the
        // address.
        const Serialization::ITypeSerializable* typed = nullptr;
        if (std::strcmp(entry.interfaceId, InterfaceIds::IFunction) == 0)
            typed = static_cast<Math::IFunction*>(object);
        else if (std::strcmp(entry.interfaceId, InterfaceIds::IBinaryFunction) == 0)
            typed = static_cast<Math::IBinaryFunction*>(object);
        else
            typed = static_cast<Math::IConstant*>(object);
        // The object must report the identifier it was created under, since a reader uses that
        // text to recreate it.
        EXPECT_STREQ(entry.classId, typed->GetTypeId()) << entry.className;
        DeleteAs(object, entry.interfaceId);
    }
    // Pins the table's size for this unit, so a dropped entry is noticed even though the loop
    // would simply skip over it. Adding or removing a pair means changing this number.
    EXPECT_EQ(64, pairs);
}

// Creates, clones and round-trips through XML a default object of the pair
// as interface I, comparing the results at a few points.
template <class I>
void CheckDefaultObject(const SLoadTimeRegistration& entry, float (*evaluate)(const I&, float, float))
{
    // Owned through I, the interface it was created as, so the cast and the later delete agree.
    std::unique_ptr<I> object(static_cast<I*>(CreateObject(entry.classId, entry.interfaceId)));
    // A fatal assertion leaves only this helper, so the caller's loop still goes on to the next
    // entry.
    ASSERT_NE(nullptr, object) << entry.className;
    std::unique_ptr<I> clone(object->Clone());
    std::unique_ptr<I> read(MathTests::XmlRoundTrip<I>(*object));
    ASSERT_NE(nullptr, read) << entry.className;
    EXPECT_STREQ(entry.classId, clone->GetTypeId());
    EXPECT_STREQ(entry.classId, read->GetTypeId());
    // One-argument functions see only the first number of a pair and constants see neither. The
    // points cover a fraction, a negative argument and zero.
    const float points[][2] = {{0.5f, 2.0f}, {-3.0f, 4.0f}, {0.0f, 0.0f}};
    for (const auto& p : points) {
        const float expected = evaluate(*object, p[0], p[1]);
        // SameFloat is used because plain equality would reject two NaN results.
        EXPECT_TRUE(MathTests::SameFloat(expected, evaluate(*clone, p[0], p[1]))) << entry.className;
        EXPECT_TRUE(MathTests::SameFloat(expected, evaluate(*read, p[0], p[1]))) << entry.className;
    }
}

// The three adapters give constants, functions and binary functions one signature, so
// CheckDefaultObject can take any of them as a plain function pointer. Unused arguments stay
// unnamed.
float ValueOf(const Math::IConstant& c, float, float)
{
    return c.GetValue();
}
float ValueAt(const Math::IFunction& f, float x, float)
{
    return f.Evaluate(x);
}
float ValueAt2(const Math::IBinaryFunction& f, float x, float y)
{
    return f.Evaluate(x, y);
}

TEST(MathRegistration, EveryDefaultObjectClonesAndSurvivesAnXmlRoundTrip)
{
    for (const SLoadTimeRegistration& entry : kLoadTimeRegistrations) {
        if (entry.unit != ELoadTimeUnit::MathLibrary || std::strcmp(entry.classId, entry.interfaceId) == 0)
            continue;
        // A history without a ring is refused on reading; the swept tests
        // round-trip sized histories.
        if (std::strcmp(entry.classId, ClassIds::CSweptValues) == 0
            || std::strcmp(entry.classId, ClassIds::CSweptCurvesFunction) == 0)
            continue;
        if (std::strcmp(entry.interfaceId, InterfaceIds::IFunction) == 0)
            CheckDefaultObject<Math::IFunction>(entry, ValueAt);
        else if (std::strcmp(entry.interfaceId, InterfaceIds::IBinaryFunction) == 0)
            CheckDefaultObject<Math::IBinaryFunction>(entry, ValueAt2);
        else
            CheckDefaultObject<Math::IConstant>(entry, ValueOf);
    }
}

TEST(MathRegistration, RegistersEveryPairOnceIntoAFreshRegistry)
{
    // A local registry starts without the math pairs, so registering them must succeed whatever
    // the shared factory already holds.
    CObjectsFactory registry;
    EXPECT_TRUE(Math::RegisterMathLibraryClasses(registry));
    for (const SLoadTimeRegistration& entry : kLoadTimeRegistrations) {
        if (entry.unit != ELoadTimeUnit::MathLibrary)
            continue;
        // Created as the class itself the pointer cannot be deleted through an
        // interface here, so only the interface pairs are made.
        if (std::strcmp(entry.classId, entry.interfaceId) != 0) {
            void* object = registry.Create(entry.classId, entry.interfaceId);
            // Not fatal, so the remaining entries are still tried; a null object passes through
            // DeleteAs without effect.
            EXPECT_NE(nullptr, object) << entry.className;
            DeleteAs(object, entry.interfaceId);
        }
    }
    // A second run finds every pair taken.
    EXPECT_FALSE(Math::RegisterMathLibraryClasses(registry));
}

TEST(MathRegistration, IdentityIsCreatedByClassIdentifierOnlyForItsOwnInterface)
{
    typedef Math::TFunction<&Math::FunctionsLibrary::Identity> CIdentity;
    const char* id = "{83A9F6B1-2360-44f2-9EA2-C0A75A47A554}";
    // Created by class identifier alone, the pointer is to the class itself, so it is cast and
    // deleted as CIdentity and not as IFunction.
    CIdentity* itself = static_cast<CIdentity*>(CObjectsFactory::Instance().Create(id));
    ASSERT_NE(nullptr, itself);
    EXPECT_EQ(3.0f, itself->Evaluate(3.0f));
    delete itself;

    Math::IFunction* function = static_cast<Math::IFunction*>(CreateObject(id, InterfaceIds::IFunction));
    ASSERT_NE(nullptr, function);
    EXPECT_STREQ(id, function->GetTypeId());
    delete function;

    // The same identifier is refused for interfaces the class was not registered with. The
    // lower-case spelling below fails too, as identifiers are matched with regard to case, and so
    // does a binary function asked for as IFunction.
    EXPECT_EQ(nullptr, CreateObject(id, InterfaceIds::IBinaryFunction));
    EXPECT_EQ(nullptr, CreateObject(id, InterfaceIds::IConstant));
    EXPECT_EQ(nullptr, CreateObject("{83a9f6b1-2360-44f2-9ea2-c0a75a47a554}", InterfaceIds::IFunction));
    EXPECT_EQ(nullptr, CreateObject(ClassIds::TBinaryFunctionSum, InterfaceIds::IFunction));
}

TEST(MathRegistration, InterfaceFactoryGivesNothingForOneIdentifier)
{
    TObjectFactory<Math::TFunction<&Math::FunctionsLibrary::Identity>, Math::IFunction> factory;
    // A factory bound to an interface answers only the two-identifier form, and there only for its
    // own class: the Negate identifier is refused although the interface is right.
    EXPECT_EQ(nullptr, factory.Create(ClassIds::TFunctionIdentity));
    EXPECT_EQ(nullptr, factory.Create(ClassIds::TFunctionNegate, InterfaceIds::IFunction));
}

} // namespace
