/*
 * Creates Objective-C classes at run time and checks the kind of kit objects. Class names share
 * one namespace in the process, so a prefix made from this image's load address keeps two loaded
 * images with the same base names apart. A class is built in a fixed order: AllocateRuntimeClass,
 * then instance variables and methods, then RegisterRuntimeClass. GetFlippedViewClass runs through
 * that order for views.
 */
#include "framework/gui/osx/ObjCRuntimeBridge.h"

#include "framework/foundation/system/CCodeModule.h"
#include "framework/gui/osx/CObjCClassRegistry.h"

#include <cstring>
#include <string>

namespace Morvik {
namespace GUI {

using namespace Platform::ObjC;
using Platform::Kit::KitClass;
using Platform::Kit::Selector;

namespace {

// Built once, on first use; names made at different times therefore agree.
const Core::CCharString& RuntimeClassPrefix()
{
    static const Core::CCharString prefix = [] {
        Core::CCharString text;
        BuildRuntimeClassPrefix(text);
        return text;
    }();
    return prefix;
}

BOOL FlippedIsFlipped(id, SEL)
{
    return YES;
}

} // namespace

Core::CCharString& BuildRuntimeClassPrefix(Core::CCharString& prefix)
{
    const void* address;
    {
        const System::CCodeModule module = System::CCodeModule::FromAddress(nullptr);
        address = module.GetBaseAddress();
    }
    prefix.Clear();
    prefix.Reserve(50);
    prefix.Format("%p_", address);
    return prefix;
}

char* MakeRuntimeClassName(const char* baseName)
{
    if (!baseName)
        return nullptr;
    const Core::CCharString& prefix = RuntimeClassPrefix();
    const size_t prefixLength = size_t(prefix.GetLength());
    const size_t baseLength = std::strlen(baseName);
    // The extra byte is for the terminator, which the second memcpy brings along. A prefix of 12
    // characters and a base name of 19 take 32 bytes.
    char* name = new char[prefixLength + baseLength + 1];
    std::memcpy(name, prefix.GetString(), prefixLength);
    std::memcpy(name + prefixLength, baseName, baseLength + 1);
    return name;
}

Class AllocateRuntimeClass(const char* className, const char* superclassName)
{
    if (!className)
        return Nil;
    // Loads the application kit first, so that the lookup of a superclass such as NSView can find
    // it.
    Platform::Kit::NSApplicationLoad();
    const Class superclass = superclassName ? objc_getClass(superclassName) : RootClass();
    // An unknown superclass would make a root class that answers nothing.
    if (!superclass)
        return Nil;
    // Also Nil when a class of this name already exists, so callers that may come twice should
    // look the name up first, as GetFlippedViewClass does.
    return objc_allocateClassPair(superclass, className, 0);
}

bool RegisterRuntimeClass(Class cls)
{
    return CObjCClassRegistry::GetInstance().Register(cls);
}

// Returns the same pointer without retaining it. The object must be alive and understand
// isKindOfClass:, since the check is a message to it.
id ObjCDynamicCast(id object, Class cls)
{
    if (!object || !cls)
        return nil;
    static const SEL isKindOfClass = Selector("isKindOfClass:");
    return objc_msgSend<BOOL>(object, isKindOfClass, cls) ? object : nil;
}

Class ObjCSetClass(id object, Class cls)
{
    if (!object || !cls)
        return Nil;
    return object_setClass(object, cls);
}

Class ObjCGetClass(const char* name)
{
    return name ? objc_getClass(name) : Nil;
}

const char* ObjCGetClassName(Class cls)
{
    return class_getName(cls);
}

id AsNSFont(id object)
{
    return ObjCDynamicCast(object, KitClass("NSFont"));
}

id AsNSEvent(id object)
{
    return ObjCDynamicCast(object, KitClass("NSEvent"));
}

id AsNSCursor(id object)
{
    return ObjCDynamicCast(object, KitClass("NSCursor"));
}

id AsNSWindow(id object)
{
    return ObjCDynamicCast(object, KitClass("NSWindow"));
}

id AsNSView(id object)
{
    return ObjCDynamicCast(object, KitClass("NSView"));
}

id GetViewOfKind(const IWidget& widget, const char* className)
{
    return ObjCDynamicCast(static_cast<id>(widget.GetNativeHandle()), KitClass(className));
}

// Works only between allocation and registration of the class; the runtime refuses new instance
// variables afterwards.
bool AddPointerIvar(Class cls, const char* name, const char* types)
{
    static_assert(alignof(void*) == 8 || alignof(void*) == 4, "pointer alignment");
    // The runtime takes the alignment as a power of two: 3 stands for 8 bytes, 2 for 4.
    const uint8_t alignment = alignof(void*) == 8 ? 3 : 2;
    return class_addIvar(cls, name, sizeof(void*), alignment, types);
}

// The superclass's name is part of the new name, so each superclass gets its own flipped class,
// and a repeated call finds the registered one instead of making another.
Class GetFlippedViewClass(Class superclass)
{
    if (!superclass)
        return Nil;
    Core::CCharString name;
    name.SetAttached(MakeRuntimeClassName("OSXGUIUtils_Flipped"));
    name.Append("_");
    name.Append(ObjCGetClassName(superclass));
    Class cls = ObjCGetClass(name.GetString());
    if (cls)
        return cls;
    cls = AllocateRuntimeClass(name.GetString(), ObjCGetClassName(superclass));
    AddMethod(cls, Selector("isFlipped"), FlippedIsFlipped);
    RegisterRuntimeClass(cls);
    return cls;
}

} // namespace GUI
} // namespace Morvik
