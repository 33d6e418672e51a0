#pragma once
// Naming, creation and registration of the run-time classes of this image,
// nil-safe wrappers around the object runtime.
#include "framework/foundation/core/CCharString.h"
#include "framework/gui/IWidget.h"
#include "framework/gui/osx/ObjCTypes.h"

namespace Morvik {
namespace GUI {

// Fills prefix with this image's load address printed with "%p_"; returns it.
Core::CCharString& BuildRuntimeClassPrefix(Core::CCharString& prefix);
// A new[] buffer (the caller deletes it) with the prefix and the base name; null for null.
char* MakeRuntimeClassName(const char* baseName);
// A new unregistered class under the named superclass (NSObject for null); nil for a null name.
Class AllocateRuntimeClass(const char* className, const char* superclassName);
// Registers the class with the runtime and the class registry; false for nil.
bool RegisterRuntimeClass(Class cls);

// The object when it is of the class (or a subclass), else nil.
id ObjCDynamicCast(id object, Class cls);
// Gives the object another class; returns the previous one (nil for nil arguments).
Class ObjCSetClass(id object, Class cls);
// A registered class by name; nil for null.
Class ObjCGetClass(const char* name);
// The class's name.
const char* ObjCGetClassName(Class cls);

// Typed casts: the object when it is a font, event, cursor, window or view, else nil.
id AsNSFont(id object);
id AsNSEvent(id object);
id AsNSCursor(id object);
id AsNSWindow(id object);
id AsNSView(id object);

// The widget's view when it exists and is of the named kit class (or a subclass), else nil.
id GetViewOfKind(const IWidget& widget, const char* className);

// Adds a pointer-sized instance variable (size and alignment of a pointer on
// this machine, so a stored pointer is never cut short).
bool AddPointerIvar(Class cls, const char* name, const char* types);

// The run-time subclass of superclass whose isFlipped answers YES.
Class GetFlippedViewClass(Class superclass);

} // namespace GUI
} // namespace Morvik
