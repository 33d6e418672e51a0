/*
 * Checks the type encodings derived from C++ function signatures: first straight from
 * MethodEncoding, then as stored on a method added with AddMethod, then on the root class's own
 * instance and class methods. A string gives the return type first and then the arguments in
 * order, so the receiver '@' and the selector ':' follow the return type.
 */
#include "platform/objcruntime/ObjCEncoding.h"

#include <gtest/gtest.h>

#include <string>

using namespace Platform::ObjC;

namespace {

struct Case
{
    const char* derived;
    const char* expected;
};

// Has no body because only its signature is used; it is never called.
void NoteValue(id, SEL, unsigned short, const float*)
{
}

} // namespace

TEST(MethodEncoding, FollowsTheSignature)
{
    // A const pointee puts 'r' before the pointer's code: const char* gives "r*" and const
    // unsigned* gives "r^I". BOOL shares 'c' with signed char, while C++ bool has its own 'B'.
    const Case cases[] = {
        {MethodEncoding<void(id, SEL)>(), "v@:"},
        {MethodEncoding<id(id, SEL, id)>(), "@@:@"},
        {MethodEncoding<Class(id, SEL)>(), "#@:"},
        {MethodEncoding<SEL(id, SEL, SEL)>(), ":@::"},
        {MethodEncoding<BOOL(id, SEL, signed char)>(), "c@:c"},
        {MethodEncoding<void(id, SEL, bool)>(), "v@:B"},
        {MethodEncoding<int(id, SEL, unsigned)>(), "i@:I"},
        {MethodEncoding<unsigned short(id, SEL)>(), "S@:"},
        {MethodEncoding<float(id, SEL, double)>(), "f@:d"},
        {MethodEncoding<void*(id, SEL, void*)>(), "^v@:^v"},
        {MethodEncoding<const char*(id, SEL)>(), "r*@:"},
        {MethodEncoding<id(id, SEL, int*, const unsigned*)>(), "@@:^ir^I"},
        {MethodEncoding<void(id, SEL, id*, int**)>(), "v@:^@^^i"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.derived, c.expected);
}

TEST(MethodEncoding, AnAddedMethodCarriesTheEncodingOfItsFunction)
{
    const Class cls = objc_allocateClassPair(RootClass(), "EncodedMethods", 0);
    ASSERT_NE(cls, Nil);
    EXPECT_TRUE(AddMethod(cls, sel_registerName("noteValue:of:"), NoteValue));
    objc_registerClassPair(cls);
    // Read as void return, receiver, selector, unsigned short (S) and pointer to const float
    // (r^f).
    EXPECT_STREQ(method_getTypeEncoding(class_getInstanceMethod(cls, sel_registerName("noteValue:of:"))), "v@:Sr^f");
    objc_disposeClassPair(cls);
}

// The root class's methods tell their types as every other method does, its class methods too.
TEST(MethodEncoding, TheRootClassesMethodsTellTheirTypes)
{
    const Class root = objc_getClass("NSObject");
    ASSERT_TRUE(root);
    // Class methods belong to the metaclass, so class_getInstanceMethod finds them when it is
    // given that instead of the class.
    const Class meta = object_getClass(reinterpret_cast<id>(root));
    const struct
    {
        Class cls;
        const char* selector;
        const char* expected;
    } cases[] = {
        {meta, "alloc", "@@:"},
        {meta, "class", "#@:"},
        {meta, "release", "v@:"},
        {meta, "instancesRespondToSelector:", "c@::"},
        {root, "init", "@@:"},
        {root, "dealloc", "v@:"},
        {root, "retainCount", "i@:"},
        {root, "superclass", "#@:"},
        {root, "isKindOfClass:", "c@:#"},
        {root, "respondsToSelector:", "c@::"},
        {root, "isEqual:", "c@:@"},
    };
    for (const auto& c : cases) {
        const Method method = class_getInstanceMethod(c.cls, sel_registerName(c.selector));
        ASSERT_TRUE(method) << c.selector;
        EXPECT_STREQ(c.expected, method_getTypeEncoding(method)) << c.selector;
    }
}
