/*
 * Covers the layer that creates and uses Objective-C classes at run time. Class names are built
 * from the load address of the image, so several images in one process can each register their own
 * copy. On top of that the tests check the cast helpers, the action target that forwards a native
 * action to a command, the flipped view subclasses and the autorelease pool. The last test loads a
 * module twice to see that its classes carry its own address and disappear when it is unloaded.
 */
#include "framework/foundation/core/ICommand.h"
#include "framework/foundation/system/CCodeModule.h"
#include "framework/gui/osx/CObjCClassRegistry.h"
#include "framework/gui/osx/COSXActionTarget.h"
#include "framework/gui/osx/COSXAutoreleasePool.h"
#include "framework/gui/osx/ObjCRuntimeBridge.h"
#include "framework/gui/osx/tests/RuntimeClassPrefix.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdio>
#include <memory>
#include <string>

using namespace Morvik;
using namespace Morvik::GUI;
using namespace Platform::ObjC;
using NativeTest::RuntimeClassPrefix;
using Platform::Kit::KitClass;
using Platform::Kit::Selector;

namespace {

// Counts its runs.
class CCountingCommand : public Core::ICommand
{
public:
    void Execute() override { ++m_runs; }
    int m_runs = 0;
};

// Takes ownership of a new[] name and frees it after copying. Null becomes "<null>", and delete[]
// on null does nothing.
std::string Adopted(char* name)
{
    std::string text = name ? name : "<null>";
    delete[] name;
    return text;
}

// The alloc and init pair returns an owned reference, so the caller has to release the object.
id NewObject(const char* className)
{
    return objc_msgSend<id>(objc_msgSendClass<id>(KitClass(className), Selector("alloc")), Selector("init"));
}

TEST(RuntimeClassNames, PrefixIsTheImageLoadAddressAndAnUnderscore)
{
    const System::CCodeModule module = System::CCodeModule::FromAddress(nullptr);
    char expected[64];
    // Builds the expected prefix independently of the code under test: an image loaded at 0x1000
    // would give "0x1000_".
    std::snprintf(expected, sizeof expected, "%p_", module.GetBaseAddress());
    EXPECT_EQ(RuntimeClassPrefix(), expected);
    EXPECT_EQ(Adopted(MakeRuntimeClassName("CWidget")), std::string(expected) + "CWidget");
    EXPECT_EQ(MakeRuntimeClassName(nullptr), nullptr);
}

TEST(RuntimeClassNames, AllocationNeedsANameAndDefaultsToTheRootClass)
{
    EXPECT_EQ(AllocateRuntimeClass(nullptr, nullptr), Nil);
    const std::string name = Adopted(MakeRuntimeClassName("BridgeRootDefault"));
    // A null superclass falls back to the root class, whereas a null name is refused.
    const Class cls = AllocateRuntimeClass(name.c_str(), nullptr);
    ASSERT_NE(cls, Nil);
    EXPECT_EQ(class_getSuperclass(cls), RootClass());
    EXPECT_TRUE(RegisterRuntimeClass(cls));
    EXPECT_FALSE(RegisterRuntimeClass(Nil));
    EXPECT_EQ(ObjCGetClass(name.c_str()), cls);
    // The name is taken by now, so a second allocation fails with Nil instead of returning the
    // existing class.
    EXPECT_EQ(AllocateRuntimeClass(name.c_str(), nullptr), Nil);
}

TEST(RuntimeCasts, CastsAnswerNilForNilAndForObjectsOfAnotherKind)
{
    COSXAutoreleasePool pool;
    const id button = NewObject("NSButton");
    EXPECT_EQ(ObjCDynamicCast(nil, KitClass("NSView")), nil);
    EXPECT_EQ(ObjCDynamicCast(button, Nil), nil);
    // NSButton derives from NSView but not from NSWindow, so one cast is refused and the other
    // returns the same object.
    EXPECT_EQ(AsNSWindow(button), nil);
    EXPECT_EQ(AsNSView(button), button);
    EXPECT_EQ(AsNSEvent(nil), nil);
    EXPECT_EQ(ObjCSetClass(nil, KitClass("NSView")), Nil);
    EXPECT_EQ(ObjCGetClass(nullptr), Nil);
    objc_msgSend(button, Selector("release"));
}

TEST(ActionTarget, ClassIsMadeOnceWithAPointerSizedCommandVariable)
{
    const Class first = COSXActionTarget::GetClass();
    EXPECT_EQ(COSXActionTarget::GetClass(), first);
    EXPECT_EQ(std::string(class_getName(first)), RuntimeClassPrefix() + "COSXActionTarget");
    const Ivar ivar = class_getInstanceVariable(first, "m_callbackMember");
    ASSERT_NE(ivar, nullptr);
    EXPECT_EQ(ivar_getSize(ivar), sizeof(void*));
    // The encoding reads as a void return, then self, the selector and one object argument, the
    // usual shape of an action method.
    EXPECT_STREQ(method_getTypeEncoding(class_getInstanceMethod(first, GetActionSelector())), "v@:@");
}

TEST(ActionTarget, OnActionRunsTheCommandAndNothingWithoutOne)
{
    CCountingCommand command;
    const id target = COSXActionTarget::Create(&command);
    objc_msgSend(target, GetActionSelector(), nil);
    EXPECT_EQ(command.m_runs, 1);
    const id empty = COSXActionTarget::Create(nullptr);
    // The other target is passed merely as a non-nil sender. Its command must not run, so the
    // count stays at 1.
    objc_msgSend(empty, GetActionSelector(), target);
    EXPECT_EQ(command.m_runs, 1);
    objc_msgSend(target, Selector("release"));
    objc_msgSend(empty, Selector("release"));
}

TEST(FlippedViewClass, EachSuperclassGetsItsOwnFlippedSubclass)
{
    const Class view = GetFlippedViewClass(KitClass("NSView"));
    const Class clip = GetFlippedViewClass(KitClass("NSClipView"));
    EXPECT_NE(view, clip);
    // Asking again for the same superclass must return the class made earlier, since its name can
    // be registered only once.
    EXPECT_EQ(GetFlippedViewClass(KitClass("NSView")), view);
    EXPECT_EQ(std::string(class_getName(clip)), RuntimeClassPrefix() + "OSXGUIUtils_Flipped_NSClipView");
    EXPECT_EQ(class_getSuperclass(clip), KitClass("NSClipView"));
    for (Class cls : {view, clip}) {
        // Creates the object without running an initializer, which is enough to ask isFlipped;
        // object_dispose then frees it directly.
        const id object = class_createInstance(cls, 0);
        EXPECT_EQ(objc_msgSend<BOOL>(object, Selector("isFlipped")), YES);
        object_dispose(object);
    }
    EXPECT_EQ(GetFlippedViewClass(Nil), Nil);
}

TEST(AutoreleasePool, ReleasesWhatWasAutoreleasedInItsScope)
{
    const id string = Platform::Kit::NewString("kept");
    // The count goes from 1 to 2 here. Autorelease leaves it at 2 and only schedules a release,
    // which the pool carries out at the end of its scope, bringing it back to 1. The extra
    // reference keeps the string alive for that last check.
    objc_msgSend<id>(string, Selector("retain"));
    {
        COSXAutoreleasePool pool;
        objc_msgSend<id>(string, Selector("autorelease"));
        EXPECT_EQ(objc_retainCount(string), 2);
    }
    EXPECT_EQ(objc_retainCount(string), 1);
    objc_msgSend(string, Selector("release"));
}

#ifdef GUI_NATIVE_TEST_MODULE
TEST(ClassRegistry, ModuleClassesCarryItsAddressAndGoAtUnload)
{
    std::string previousTarget;
    // The second round loads the module again after the first close, so its classes must be
    // creatable a second time even if it lands at the same address.
    for (int round = 0; round < 2; ++round) {
        void* module = dlopen(GUI_NATIVE_TEST_MODULE, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(module, nullptr) << dlerror();
        using Names = void (*)(char*, char*, int);
        const Names names = reinterpret_cast<Names>(dlsym(module, "NativeTestModuleClassNames"));
        ASSERT_NE(names, nullptr);
        char target[256];
        char flipped[256];
        // Both buffers have the same size, so one length covers them. The names are written into
        // the test's own memory and stay readable after the module is closed.
        names(target, flipped, sizeof target);
        const std::string targetName = target;
        const std::string flippedName = flipped;
        EXPECT_NE(targetName.find("_COSXActionTarget"), std::string::npos);
        EXPECT_NE(targetName, RuntimeClassPrefix() + "COSXActionTarget");
        // Cutting at the first underscore drops the address, which differs between loads, and
        // leaves the fixed part of the name.
        EXPECT_EQ(flippedName.substr(flippedName.find('_')), "_OSXGUIUtils_Flipped_NSView");
        EXPECT_NE(objc_getClass(targetName.c_str()), Nil);
        EXPECT_EQ(dlclose(module), 0);
        // The loader keeps a module that was first to define one of the standard library's unique
        // symbols (which depends on what else the process loaded): its classes then stay, still usable.
        void* const kept = dlopen(GUI_NATIVE_TEST_MODULE, RTLD_NOW | RTLD_NOLOAD);
        if (kept) {
            EXPECT_NE(objc_getClass(targetName.c_str()), Nil) << "round " << round;
            EXPECT_EQ(dlclose(kept), 0);
        } else {
            EXPECT_EQ(objc_getClass(targetName.c_str()), Nil) << "round " << round;
            EXPECT_EQ(objc_getClass(flippedName.c_str()), Nil) << "round " << round;
        }
        previousTarget = targetName;
    }
    // Unloading the module must not take away this image's own class.
    EXPECT_NE(COSXActionTarget::GetClass(), Nil);
}
#endif

} // namespace
