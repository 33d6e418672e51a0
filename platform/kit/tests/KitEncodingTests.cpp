/*
 * Checks that method type strings, both those derived from C++ signatures and those registered on
 * NSView, spell the geometry structs by name.
 */
#include "platform/kit/Kit.h"

#include <gtest/gtest.h>

using namespace Platform::Kit;
using namespace Platform::ObjC;

namespace {

struct Case
{
    const char* derived;
    const char* expected;
};

} // namespace

TEST(KitEncoding, GeometryIsEncodedByItsNamedStructs)
{
    // A struct behind one pointer still lists its fields, but behind two only its name is left:
    // NSRect** gives ^^{_NSRect}. The const of the pointed-to rectangle shows as an r before the
    // inner pointer.
    const Case cases[] = {
        {MethodEncoding<void(id, SEL, NSRect)>(), "v@:{_NSRect={_NSPoint=ff}{_NSSize=ff}}"},
        {MethodEncoding<NSPoint(id, SEL, NSPoint, id)>(), "{_NSPoint=ff}@:{_NSPoint=ff}@"},
        {MethodEncoding<void(id, SEL, NSSize)>(), "v@:{_NSSize=ff}"},
        {MethodEncoding<void(id, SEL, NSRect*)>(), "v@:^{_NSRect={_NSPoint=ff}{_NSSize=ff}}"},
        {MethodEncoding<void(id, SEL, NSRect**, int*)>(), "v@:^^{_NSRect}^i"},
        {MethodEncoding<void(id, SEL, const NSRect**, int*)>(), "v@:^r^{_NSRect}^i"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.derived, c.expected);
}

TEST(KitEncoding, TheViewsDrawingMethodsTakeTheRectangle)
{
    NSApplicationLoad();
    const Class view = KitClass("NSView");
    EXPECT_STREQ(method_getTypeEncoding(class_getInstanceMethod(view, Selector("drawRect:"))),
        "v@:{_NSRect={_NSPoint=ff}{_NSSize=ff}}");
    EXPECT_STREQ(method_getTypeEncoding(class_getInstanceMethod(view, Selector("getRectsBeingDrawn:count:"))),
        "v@:^r^{_NSRect}^i");
}
