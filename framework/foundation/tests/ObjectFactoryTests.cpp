/*
 * Checks factories that create objects from two identifier texts, one for the class and one for
 * the type it is wanted as, and the registry that finds the factory for such a pair. Objects
 * travel as void pointers, so a caller must cast the result to the very type that the second
 * identifier names, and must delete it. The last two tests use the registry of the process, whose
 * entries outlive a test; the others build what they need.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "framework/foundation/runtime/CObjectsFactory.h"
#include "framework/foundation/runtime/TObjectFactory.h"

using Morvik::Runtime::CObjectsFactory;
using Morvik::Runtime::CreateObject;
using Morvik::Runtime::IObjectFactory;
using Morvik::Runtime::RegisterClass;
using Morvik::Runtime::RegisterFactory;
using Morvik::Runtime::TObjectFactory;

namespace ObjectFactoryTests {

// An interface inherited virtually behind a base with data, so that handing a
// class out as the interface moves the pointer.
class IShape
{
public:
    virtual int Corners() const = 0;
    virtual ~IShape() { }
};

// As the first base of CSquare this takes the front of the object, so the IShape part lies at
// another address. A void pointer made from the wrong type then fails instead of working by luck.
class CPadding
{
public:
    virtual ~CPadding() { }
    double padding[3] = {1, 2, 3};
};

class CSquare : public CPadding, public virtual IShape
{
public:
    int Corners() const override { return 4; }
};

class CTriangle : public virtual IShape
{
public:
    int Corners() const override { return 3; }
};

// A factory that counts what it is asked to make, and its own destruction.
class CCountingFactory : public IObjectFactory
{
public:
    explicit CCountingFactory(int* destroyed = nullptr) : m_destroyed(destroyed) { }
    ~CCountingFactory() override
    {
        if (m_destroyed != nullptr)
            ++*m_destroyed;
    }
    void* Create(const char*, const char*) override
    {
        // Makes nothing, so the count is what shows that a request arrived.
        ++created;
        return nullptr;
    }
    void* Create(const char* id) override { return Create(id, id); }
    int created = 0;

private:
    int* m_destroyed;
};

// The next two texts differ in one letter only, b against B, and must count as different
// identifiers.
const char kSquareId[] = "{1A2b3C4d-0000-4e5f-A6b7-C8D9e0F1a2B3}";
const char kSquareIdOtherCase[] = "{1A2B3C4d-0000-4e5f-A6b7-C8D9e0F1a2B3}";
const char kTriangleId[] = "{5F6e7D8c-1111-4a2b-9C3d-E4f5A6b7C8d9}";
const char kShapeId[] = "{0B1c2D3e-2222-4f4a-8B5c-D6e7F8a9B0c1}";
const char kUnknownId[] = "{FFFFFFFF-3333-4bbb-8ccc-DDDDDDDDDDDD}";

} // namespace ObjectFactoryTests

// Ties each identifier to a class, so that TObjectFactory and RegisterClass can be given types
// alone.
MORVIK_RUNTIME_IDENTIFIER(ObjectFactoryTests::kSquareId, ObjectFactoryTests::CSquare)
MORVIK_RUNTIME_IDENTIFIER(ObjectFactoryTests::kTriangleId, ObjectFactoryTests::CTriangle)
MORVIK_RUNTIME_IDENTIFIER(ObjectFactoryTests::kShapeId, ObjectFactoryTests::IShape)

namespace ObjectFactoryTests {
namespace {

TEST(ObjectFactory, TemplateFactoryMakesOnlyItsOwnPair)
{
    TObjectFactory<CSquare, IShape> asShape;
    TObjectFactory<CSquare> asItself;

    void* shape = asShape.Create(kSquareId, kShapeId);
    ASSERT_NE(shape, nullptr);
    // The pointer was an IShape when it became void and must come back as one; a cast from void
    // straight to CSquare would miss the shift between the two.
    EXPECT_EQ(static_cast<IShape*>(shape)->Corners(), 4);
    delete static_cast<IShape*>(shape);

    void* square = asItself.Create(kSquareId);
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(static_cast<CSquare*>(square)->padding[2], 3);
    delete static_cast<CSquare*>(square);

    EXPECT_EQ(asShape.Create(kSquareId, kSquareId), nullptr);
    // One identifier asks for the class as itself, which a factory bound to IShape does not make.
    EXPECT_EQ(asShape.Create(kSquareId), nullptr);
    EXPECT_EQ(asShape.Create(kTriangleId, kShapeId), nullptr);
    EXPECT_EQ(asItself.Create(kSquareIdOtherCase), nullptr);
    EXPECT_EQ(asShape.Create(nullptr, kShapeId), nullptr);
    EXPECT_EQ(asShape.Create(kSquareId, nullptr), nullptr);
}

// A registry holding the square as itself and as a shape, and the triangle as a shape only.
class ObjectsFactoryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The registry gets plain pointers to the fixture's own members. A failed ASSERT here
        // keeps the test body from running.
        ASSERT_TRUE(registry.Register(kSquareId, kSquareId, &squareAsItself));
        ASSERT_TRUE(registry.Register(kSquareId, kShapeId, &squareAsShape));
        ASSERT_TRUE(registry.Register(kTriangleId, kShapeId, &triangleAsShape));
    }

    // Declared first and so destroyed last, when the factories are already gone; its destructor
    // must therefore not touch them.
    CObjectsFactory registry;
    TObjectFactory<CSquare> squareAsItself;
    TObjectFactory<CSquare, IShape> squareAsShape;
    TObjectFactory<CTriangle, IShape> triangleAsShape;
};

TEST_F(ObjectsFactoryTest, CreatesRegisteredPairsOnly)
{
    struct SCase
    {
        const char* classId;
        const char* interfaceId;
        int corners; // 0: nothing is created
    };
    // The pair is ordered and both halves must match: a known class with the wrong interface, or
    // the two swapped, gives null, as do empty and null texts.
    const SCase cases[] = {
        {kSquareId, kShapeId, 4},
        {kTriangleId, kShapeId, 3},
        {kTriangleId, kTriangleId, 0}, // not registered as itself
        {kSquareIdOtherCase, kShapeId, 0}, // one digit in the other letter case
        {kSquareId, kTriangleId, 0},
        {kUnknownId, kShapeId, 0},
        {kShapeId, kSquareId, 0},
        {"", "", 0},
        {nullptr, kShapeId, 0},
        {kSquareId, nullptr, 0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::string(c.classId ? c.classId : "null") + " as " + (c.interfaceId ? c.interfaceId : "null"));
        void* object = registry.Create(c.classId, c.interfaceId);
        if (c.corners == 0) {
            EXPECT_EQ(object, nullptr);
            continue;
        }
        ASSERT_NE(object, nullptr);
        IShape* shape = static_cast<IShape*>(object);
        EXPECT_EQ(shape->Corners(), c.corners);
        // The virtual destructor of IShape lets this delete reach the derived class.
        delete shape;
    }
}

TEST_F(ObjectsFactoryTest, SingleIdentifierCreatesTheClassAsItself)
{
    void* object = registry.Create(kSquareId);
    ASSERT_NE(object, nullptr);
    CSquare* square = static_cast<CSquare*>(object);
    EXPECT_EQ(square->Corners(), 4);
    EXPECT_EQ(square->padding[0], 1);
    delete square;

    EXPECT_EQ(registry.Create(kTriangleId), nullptr);
    EXPECT_EQ(registry.Create(nullptr), nullptr);
}

TEST_F(ObjectsFactoryTest, SecondRegistrationIsRefusedAndChangesNothing)
{
    CCountingFactory intruder;
    EXPECT_FALSE(registry.Register(kSquareId, kShapeId, &intruder));
    // Even the factory that already serves the pair is refused, so false does not mean that a
    // different factory holds it.
    EXPECT_FALSE(registry.Register(kSquareId, kShapeId, &squareAsShape));

    void* object = registry.Create(kSquareId, kShapeId);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(static_cast<IShape*>(object)->Corners(), 4);
    delete static_cast<IShape*>(object);
    EXPECT_EQ(intruder.created, 0);
}

TEST_F(ObjectsFactoryTest, RefusesIncompleteRegistrations)
{
    CCountingFactory factory;
    EXPECT_FALSE(registry.Register(nullptr, kShapeId, &factory));
    EXPECT_FALSE(registry.Register(kUnknownId, nullptr, &factory));
    EXPECT_FALSE(registry.Register(kUnknownId, kShapeId, nullptr));
    // The registry as its own factory would call itself for ever.
    EXPECT_FALSE(registry.Register(kUnknownId, kShapeId, &registry));
    EXPECT_EQ(registry.Create(kUnknownId, kShapeId), nullptr);
    // The pair is still free.
    EXPECT_TRUE(registry.Register(kUnknownId, kShapeId, &factory));
}

TEST_F(ObjectsFactoryTest, FactoryIsAskedWithTheIdentifiersOfTheCall)
{
    CCountingFactory factory;
    ASSERT_TRUE(registry.Register(kUnknownId, kUnknownId, &factory));
    EXPECT_EQ(registry.Create(kUnknownId), nullptr); // the factory answers null
    // A null answer would also fit an unregistered pair; the count proves that the factory was
    // reached. It is 1 whichever form of Create the registry calls, as one forwards to the other.
    EXPECT_EQ(factory.created, 1);
}

TEST(ObjectFactory, RegistryNeverDeletesItsFactories)
{
    int destroyed = 0;
    // Made on the heap, so that a delete by the registry would show in the counter after the inner
    // block.
    CCountingFactory* factory = new CCountingFactory(&destroyed);
    {
        CObjectsFactory registry;
        ASSERT_TRUE(registry.Register(kUnknownId, kShapeId, factory));
    }
    EXPECT_EQ(destroyed, 0);
    delete factory;
    EXPECT_EQ(destroyed, 1);
}

TEST(ObjectFactory, RegisterClassRegistersAsItselfAndUnderItsInterface)
{
    CObjectsFactory registry;
    // The inner parentheses keep the comma between the template arguments from splitting the
    // macro's argument.
    EXPECT_TRUE((RegisterClass<CSquare, IShape>(registry)));
    EXPECT_TRUE(RegisterClass<CTriangle>(registry));

    void* square = registry.Create(kSquareId);
    ASSERT_NE(square, nullptr);
    delete static_cast<CSquare*>(square);
    void* shape = registry.Create(kSquareId, kShapeId);
    ASSERT_NE(shape, nullptr);
    delete static_cast<IShape*>(shape);
    void* triangle = registry.Create(kTriangleId);
    ASSERT_NE(triangle, nullptr);
    delete static_cast<CTriangle*>(triangle);
    EXPECT_EQ(registry.Create(kTriangleId, kShapeId), nullptr);

    // Registering again is refused for both pairs.
    EXPECT_FALSE((RegisterClass<CSquare, IShape>(registry)));
}

TEST(ObjectFactory, ProcessRegistryIsOneObjectForEveryThread)
{
    CObjectsFactory* seen[4] = {};
    std::vector<std::thread> threads;
    // Each slot refers to an element of seen, so every thread writes its own element and needs no
    // lock; the joins make the writes visible to the check.
    for (CObjectsFactory*& slot : seen)
        threads.emplace_back([&slot] { slot = &CObjectsFactory::Instance(); });
    for (std::thread& thread : threads)
        thread.join();
    for (CObjectsFactory* registry : seen)
        EXPECT_EQ(registry, &CObjectsFactory::Instance());
}

TEST(ObjectFactory, ProcessRegistryCreatesFromSeveralThreadsWhileOthersRegister)
{
    // Static because the process registry still holds the pointer after the test has returned.
    static TObjectFactory<CTriangle, IShape> triangleAsShape;
    static const char kRacerId[] = "{7E7E7E7E-4444-4abc-9def-0123456789AB}";
    // This pair is registered once per process; a repeated test run finds it there.
    RegisterFactory(kTriangleId, kShapeId, &triangleAsShape);

    // Extra registrations under made-up interface texts go on while two
    // threads create; every creation must succeed.
    static CCountingFactory extra;
    std::atomic<int> failures(0);
    auto creator = [&failures] {
        for (int i = 0; i < 2000; ++i) {
            void* object = CreateObject(kTriangleId, kShapeId);
            if (object == nullptr)
                ++failures;
            delete static_cast<IShape*>(object);
        }
    };
    std::thread first(creator);
    std::thread second(creator);
    for (int i = 0; i < 500; ++i) {
        // A new suffix makes a new pair each turn, so the registry keeps changing while the
        // creators search it. The text dies with the turn, so the registry must keep a copy and
        // not the pointer.
        std::string interfaceId = std::string(kRacerId) + std::to_string(i);
        RegisterFactory(kRacerId, interfaceId.c_str(), &extra);
    }
    // The threads hold a reference to failures, so they must end before it is read and before it
    // goes out of scope.
    first.join();
    second.join();
    EXPECT_EQ(failures.load(), 0);
}

} // namespace
} // namespace ObjectFactoryTests
