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

void NoteValue(id, SEL, unsigned short, const float*)
{
}

} // namespace

TEST(MethodEncoding, FollowsTheSignature)
{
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
    EXPECT_STREQ(method_getTypeEncoding(class_getInstanceMethod(cls, sel_registerName("noteValue:of:"))), "v@:Sr^f");
    objc_disposeClassPair(cls);
}
