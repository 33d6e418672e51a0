/*
 * Exercises the runtime through its public functions: class registration and disposal, instance
 * variables, dispatch, reference counts, autorelease pools, zombies and class swapping. The
 * fixture records the classes a test builds and disposes of them afterwards in reverse order.
 * Tests that provoke errors put a CReports on the stack, which gathers the texts and restores the
 * previous handler when it goes out of scope. Objects have to be disposed of or released before
 * the test ends, since a class with live instances is not disposed of.
 */
#include "platform/objcruntime/ObjCEncoding.h"
#include "platform/objcruntime/ObjCRuntime.h"

#include <gtest/gtest.h>

#include <cstring>

#include <string>
#include <vector>

using namespace Platform::ObjC;

namespace {

// Collects the runtime's reports instead of aborting.
class CReports
{
public:
    CReports()
    {
        // The handler captures this, so the object must stay in place and alive while the handler
        // is set.
        m_previous = objc_setErrorHandler([this](const std::string& text) { m_texts.push_back(text); });
    }
    ~CReports() { objc_setErrorHandler(m_previous); }
    const std::vector<std::string>& Texts() const { return m_texts; }

private:
    std::vector<std::string> m_texts;
    // Empty when no handler was set before; handing an empty one back brings the default behaviour
    // back.
    std::function<void(const std::string&)> m_previous;
};

// Raised by CountingDealloc. It outlives a single test, so a test that reads it sets it to 0
// first.
int g_deallocs = 0;

int AddValues(id, SEL, int a, int b)
{
    return a + b;
}

int BaseValue(id, SEL)
{
    return 1;
}

// Adds 10 to the superclass's answer, so above BaseValue it gives 10 + 1 = 11. The superclass is
// taken from the receiver's actual class, so the receiver must be a direct instance of the class
// that has this method; for an instance of a further subclass the search would find this method
// again and recurse.
int DerivedValue(id self, SEL op)
{
    const objc_super super{self, class_getSuperclass(object_getClass(self))};
    return 10 + objc_msgSendSuper<int>(&super, op);
}

int ClassAnswer(id, SEL)
{
    return 42;
}

// Counts the call, then passes dealloc on to the root class so that the normal end of the object
// still takes place. Self must not be used after that. Starting at the root class fits the classes
// here, which derive from it directly.
void CountingDealloc(id self, SEL op)
{
    ++g_deallocs;
    const objc_super super{self, RootClass()};
    objc_msgSendSuper(&super, op);
}

// A class pair built for one test and disposed of at its end.
class ObjCRuntimeTest : public ::testing::Test
{
protected:
    // Allocates the pair without registering it, so the test can still add instance variables and
    // methods; registering is left to the test. The class is recorded for TearDown, so the test
    // must not dispose of it successfully itself.
    Class Build(const char* name, Class superclass = RootClass())
    {
        const Class cls = objc_allocateClassPair(superclass, name, 0);
        EXPECT_NE(cls, Nil);
        m_built.push_back(cls);
        return cls;
    }

    void TearDown() override
    {
        // Newest first, so a subclass goes before its superclass, whose disposal is refused while
        // the subclass exists.
        for (auto it = m_built.rbegin(); it != m_built.rend(); ++it)
            objc_disposeClassPair(*it);
    }

    std::vector<Class> m_built;
};

TEST_F(ObjCRuntimeTest, RegisteredClassIsFoundByNameAndUnregisteredIsNot)
{
    const Class cls = Build("RtFound");
    EXPECT_EQ(objc_getClass("RtFound"), Nil);
    objc_registerClassPair(cls);
    EXPECT_EQ(objc_getClass("RtFound"), cls);
    EXPECT_STREQ(class_getName(cls), "RtFound");
    EXPECT_EQ(class_getSuperclass(cls), RootClass());
}

TEST_F(ObjCRuntimeTest, NamesInUseAndNullNamesAreRefused)
{
    // This class is never registered: allocation alone is enough to take the name.
    Build("RtTaken");
    EXPECT_EQ(objc_allocateClassPair(RootClass(), "RtTaken", 0), Nil);
    EXPECT_EQ(objc_allocateClassPair(RootClass(), "NSObject", 0), Nil);
    EXPECT_EQ(objc_allocateClassPair(RootClass(), nullptr, 0), Nil);
}

TEST_F(ObjCRuntimeTest, DisposedClassIsGoneAndItsNameFree)
{
    // Allocated directly instead of through Build, because the test disposes of this pair itself
    // and TearDown must not do so a second time.
    Class cls = objc_allocateClassPair(RootClass(), "RtDisposed", 0);
    objc_registerClassPair(cls);
    objc_disposeClassPair(cls);
    EXPECT_EQ(objc_getClass("RtDisposed"), Nil);
    cls = Build("RtDisposed");
    EXPECT_NE(cls, Nil);
}

TEST_F(ObjCRuntimeTest, DisposalIsRefusedWhileInstancesOrSubclassesLive)
{
    CReports reports;
    const Class base = Build("RtBusyBase");
    objc_registerClassPair(base);
    const Class derived = Build("RtBusyDerived", base);
    objc_registerClassPair(derived);
    // Refused because RtBusyDerived still derives from it; this gives the first report.
    objc_disposeClassPair(base);
    const id object = class_createInstance(derived, 0);
    // Refused because of the live object, giving the second report. Both classes stay registered,
    // as the lookups below show.
    objc_disposeClassPair(derived);
    EXPECT_EQ(objc_getClass("RtBusyBase"), base);
    EXPECT_EQ(objc_getClass("RtBusyDerived"), derived);
    ASSERT_EQ(reports.Texts().size(), 2u);
    EXPECT_NE(reports.Texts()[0].find("subclass RtBusyDerived"), std::string::npos);
    EXPECT_NE(reports.Texts()[1].find("instance"), std::string::npos);
    // With the object gone, TearDown can dispose of the derived class and then of the base.
    object_dispose(object);
}

// A host that unloads a plug-in with objects still alive goes on: the refusal is only printed.
TEST_F(ObjCRuntimeTest, RefusedDisposalWithoutAHandlerIsPrintedNotFatal)
{
    const Class cls = Build("RtKeptAlive");
    objc_registerClassPair(cls);
    const id object = class_createInstance(cls, 0);
    testing::internal::CaptureStderr();
    objc_disposeClassPair(cls);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
        "objc runtime: cannot dispose of class RtKeptAlive: it still has 1 instance(s)\n");
    EXPECT_EQ(objc_getClass("RtKeptAlive"), cls);
    {
        CReports reports;
        objc_disposeClassPair(cls);
        EXPECT_EQ(reports.Texts().size(), 1u) << "a handler set still hears it";
    }
    object_dispose(object);
}

// Without a handler an error is printed and aborts; setting one hands back none, and what setting none hands back
// is the handler that was set.
TEST(ObjCRuntimeErrorsDeathTest, TheDefaultHandlerAbortsAndSetHandlersAreHandedBack)
{
    // EXPECT_DEATH runs the statement in a child process, so the abort does not end the test
    // program.
    EXPECT_DEATH(objc_reportError("a fault"), "objc runtime: a fault");
    std::vector<std::string> heard;
    // An empty std::function converts to false, so this shows that no handler was set before.
    EXPECT_FALSE(objc_setErrorHandler([&heard](const std::string& text) { heard.push_back(text); }));
    objc_reportError("first");
    // The handler handed back still refers to heard, so calling it directly appends there.
    const std::function<void(const std::string&)> set = objc_setErrorHandler(nullptr);
    ASSERT_TRUE(set);
    set("second");
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(objc_setErrorHandler(nullptr));
    EXPECT_DEATH(objc_reportError("again"), "objc runtime: again");
}

TEST_F(ObjCRuntimeTest, PointerSizedIvarsHoldAWholePointer)
{
    const Class cls = Build("RtIvars");
    // The alignment is given as a power of two: 3 stands for 8 bytes, which the offset check below
    // relies on.
    ASSERT_TRUE(class_addIvar(cls, "m_first", sizeof(void*), 3, "^v"));
    ASSERT_TRUE(class_addIvar(cls, "m_second", sizeof(void*), 3, "^v"));
    EXPECT_FALSE(class_addIvar(cls, "m_first", sizeof(void*), 3, "^v"));
    objc_registerClassPair(cls);
    // Registration fixes the instance layout, so even an unused name is refused from here on.
    EXPECT_FALSE(class_addIvar(cls, "m_late", sizeof(void*), 3, "^v"));
    EXPECT_EQ(ivar_getOffset(class_getInstanceVariable(cls, "m_second")) % 8, 0);

    const id object = class_createInstance(cls, 0);
    int a = 0;
    int b = 0;
    object_setInstanceVariable(object, "m_first", &a);
    object_setInstanceVariable(object, "m_second", &b);
    void* value = nullptr;
    EXPECT_NE(object_getInstanceVariable(object, "m_first", &value), nullptr);
    EXPECT_EQ(value, &a);
    object_getInstanceVariable(object, "m_second", &value);
    EXPECT_EQ(value, &b);
    // A missing name gives a null result and also clears value, which still held the address of b.
    EXPECT_EQ(object_getInstanceVariable(object, "m_missing", &value), nullptr);
    EXPECT_EQ(value, nullptr);
    object_dispose(object);
}

TEST_F(ObjCRuntimeTest, StoringAPointerInAFourByteIvarIsRefused)
{
    CReports reports;
    const Class cls = Build("RtSmallIvar");
    // Here the alignment 2 stands for 4 bytes. The encoding says pointer, but the size of 4 is too
    // small for an 8-byte one.
    class_addIvar(cls, "m_small", 4, 2, "^v");
    class_addIvar(cls, "m_next", 4, 2, "i");
    objc_registerClassPair(cls);
    const id object = class_createInstance(cls, 0);
    int x = 0;
    EXPECT_EQ(object_setInstanceVariable(object, "m_small", &x), nullptr);
    // Starts non-null so that the check below proves the refused read cleared it.
    void* value = &x;
    object_getInstanceVariable(object, "m_small", &value);
    EXPECT_EQ(value, nullptr);
    int32_t next = -1;
    // A whole pointer written to m_small would run on into the variable after it. Reading 0 here,
    // the value a new instance starts with, shows that nothing spilled over.
    std::memcpy(&next, reinterpret_cast<char*>(object) + ivar_getOffset(class_getInstanceVariable(cls, "m_next")), 4);
    EXPECT_EQ(next, 0);
    // One report for the refused store and one for the refused read.
    EXPECT_EQ(reports.Texts().size(), 2u);
    object_dispose(object);
}

TEST_F(ObjCRuntimeTest, MessagesReachInstanceClassAndSuperclassMethods)
{
    const Class base = Build("RtBase");
    AddMethod(base, sel_registerName("value"), BaseValue);
    AddMethod(base, sel_registerName("add:to:"), AddValues);
    // A class seen as an object has its metaclass as its class, and a method added there answers
    // messages sent to the class itself.
    AddMethod(object_getClass(reinterpret_cast<id>(base)), sel_registerName("answer"), ClassAnswer);
    objc_registerClassPair(base);
    const Class derived = Build("RtDerived", base);
    AddMethod(derived, sel_registerName("value"), DerivedValue);
    objc_registerClassPair(derived);

    // The object from alloc and init is owned by the test, and the release at the end balances it.
    const id object
        = objc_msgSend<id>(objc_msgSendClass<id>(derived, sel_registerName("alloc")), sel_registerName("init"));
    EXPECT_EQ(objc_msgSend<int>(object, sel_registerName("value")), 11);
    EXPECT_EQ(objc_msgSend<int>(object, sel_registerName("add:to:"), 2, 3), 5);
    EXPECT_EQ(objc_msgSendClass<int>(derived, sel_registerName("answer")), 42);
    EXPECT_EQ(objc_msgSendClass<Class>(derived, sel_registerName("class")), derived);
    EXPECT_EQ(objc_msgSend<Class>(object, sel_registerName("superclass")), base);
    EXPECT_TRUE(objc_msgSend<BOOL>(object, sel_registerName("isKindOfClass:"), base));
    // Unlike isKindOfClass:, this asks for the exact class, and the object's class is derived.
    EXPECT_FALSE(objc_msgSend<BOOL>(object, sel_registerName("isMemberOfClass:"), base));
    EXPECT_TRUE(objc_msgSend<BOOL>(object, sel_registerName("respondsToSelector:"), sel_registerName("add:to:")));
    // The lookup on derived finds the method inherited from base: int return, receiver, selector
    // and two ints.
    EXPECT_STREQ(method_getTypeEncoding(class_getInstanceMethod(derived, sel_registerName("add:to:"))), "i@:ii");
    objc_msgSend(object, sel_registerName("release"));
}

TEST_F(ObjCRuntimeTest, MessageToNilYieldsZeroAndUnknownSelectorIsReported)
{
    CReports reports;
    EXPECT_EQ(objc_msgSend<int>(nil, sel_registerName("value")), 0);
    EXPECT_TRUE(reports.Texts().empty());
    const id object = class_createInstance(RootClass(), 0);
    // The collecting handler returns instead of aborting, so the send carries on and yields zero.
    EXPECT_EQ(objc_msgSend<int>(object, sel_registerName("noSuchMessage")), 0);
    ASSERT_EQ(reports.Texts().size(), 1u);
    EXPECT_NE(reports.Texts()[0].find("-[NSObject noSuchMessage]: unrecognized selector"), std::string::npos);
    object_dispose(object);
}

TEST_F(ObjCRuntimeTest, LastReleaseDeallocatesOnce)
{
    const Class cls = Build("RtCounted");
    AddMethod(cls, sel_registerName("dealloc"), CountingDealloc);
    objc_registerClassPair(cls);
    g_deallocs = 0;
    // A new instance starts with a count of 1. The retain makes it 2, the first release brings it
    // back to 1, and only the second one runs dealloc.
    const id object = class_createInstance(cls, 0);
    objc_msgSend<id>(object, sel_registerName("retain"));
    EXPECT_EQ(objc_retainCount(object), 2);
    objc_msgSend(object, sel_registerName("release"));
    EXPECT_EQ(g_deallocs, 0);
    objc_msgSend(object, sel_registerName("release"));
    EXPECT_EQ(g_deallocs, 1);
}

TEST_F(ObjCRuntimeTest, PoolsReleaseTheirObjectsNewestFirstAtTheirEnd)
{
    const Class cls = Build("RtPooled");
    AddMethod(cls, sel_registerName("dealloc"), CountingDealloc);
    objc_registerClassPair(cls);
    g_deallocs = 0;
    void* outer = objc_autoreleasePoolPush();
    // Autorelease gives the creation reference to the innermost open pool, so no release follows
    // here. The outer pool holds one object and the inner pool two, hence counts of 2 after the
    // inner pop and 3 after the outer one.
    objc_msgSend<id>(class_createInstance(cls, 0), sel_registerName("autorelease"));
    void* inner = objc_autoreleasePoolPush();
    objc_msgSend<id>(class_createInstance(cls, 0), sel_registerName("autorelease"));
    objc_msgSend<id>(class_createInstance(cls, 0), sel_registerName("autorelease"));
    objc_autoreleasePoolPop(inner);
    EXPECT_EQ(g_deallocs, 2);
    objc_autoreleasePoolPop(outer);
    EXPECT_EQ(g_deallocs, 3);
    EXPECT_EQ(objc_autoreleasePoolCount(), 0u);
}

TEST_F(ObjCRuntimeTest, MessageToADeallocatedObjectIsCaughtByTheZombieCheck)
{
    CReports reports;
    // Kept so that the setting can be put back at the end and other tests run as before.
    const bool before = objc_zombiesEnabled();
    objc_setZombiesEnabled(true);
    const Class cls = Build("RtZombie");
    objc_registerClassPair(cls);
    const id object = class_createInstance(cls, 0);
    // Drops the only reference. With zombies on, the pointer can still be recognised as a dead
    // object afterwards.
    objc_msgSend(object, sel_registerName("release"));
    EXPECT_TRUE(objc_isZombie(object));
    objc_msgSend(object, sel_registerName("retain"));
    const objc_super super{object, RootClass()};
    // A send through objc_super is checked as well, which accounts for the second report.
    objc_msgSendSuper(&super, sel_registerName("release"));
    ASSERT_EQ(reports.Texts().size(), 2u);
    EXPECT_NE(reports.Texts()[0].find("-[RtZombie retain]: message sent to deallocated instance"), std::string::npos);
    objc_setZombiesEnabled(before);
}

TEST_F(ObjCRuntimeTest, ClassSwapKeepsStorageAndRefusesBiggerClasses)
{
    CReports reports;
    const Class plain = Build("RtPlain");
    objc_registerClassPair(plain);
    const Class same = Build("RtSameSize", plain);
    AddMethod(same, sel_registerName("value"), BaseValue);
    objc_registerClassPair(same);
    const Class bigger = Build("RtBigger", plain);
    // The added pointer makes its instances larger than the storage allocated for a plain one.
    // That is why the swap below is refused with Nil and the object keeps its class.
    class_addIvar(bigger, "m_extra", sizeof(void*), 3, "^v");
    objc_registerClassPair(bigger);

    const id object = class_createInstance(plain, 0);
    // A successful swap returns the class the object had before.
    EXPECT_EQ(object_setClass(object, same), plain);
    EXPECT_EQ(objc_msgSend<int>(object, sel_registerName("value")), 1);
    EXPECT_EQ(object_setClass(object, plain), same);
    EXPECT_EQ(object_setClass(object, bigger), Nil);
    EXPECT_EQ(object_getClass(object), plain);
    EXPECT_EQ(reports.Texts().size(), 1u);
    object_dispose(object);
}

} // namespace
