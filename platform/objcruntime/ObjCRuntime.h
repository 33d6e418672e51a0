#pragma once
// A small object runtime in the manner of the Objective-C runtime, for the
// native GUI layer on a system that has none: classes built at run time
// (instance variables, instance and class methods, registration, disposal),
// instances, class swapping, message send and send to the superclass,
// reference counting with autorelease pools, and a zombie check that catches
// messages to deallocated objects.
//
// Messages are sent through the templates objc_msgSend and objc_msgSendSuper:
// they look the implementation up and call it as a function of the receiver,
// the selector and the arguments, so an implementation must be declared with
// exactly the argument and result types of its senders. Messages to nil do
// nothing and yield a zero value.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace Platform {
namespace ObjC {

struct objc_object;
struct objc_class;
struct objc_selector;
struct objc_ivar;
struct objc_method;

typedef objc_object* id;
typedef objc_class* Class;
typedef const objc_selector* SEL;
typedef objc_ivar* Ivar;
typedef objc_method* Method;
typedef void (*IMP)();
typedef signed char BOOL;

constexpr BOOL YES = 1;
constexpr BOOL NO = 0;
constexpr id nil = nullptr;
constexpr Class Nil = nullptr;

// Receiver and the class at which a super send starts looking for the implementation.
struct objc_super
{
    id receiver;
    Class super_class;
};

// The unique selector of a name (interned; never freed).
SEL sel_registerName(const char* name);
// The selector's name.
const char* sel_getName(SEL selector);

// A registered class by name, or nil.
Class objc_getClass(const char* name);
// The metaclass of a registered class by name, or nil.
Class objc_getMetaClass(const char* name);
// A new class and its metaclass, not yet registered; nil when the name is
// null, already in use (registered or not) or the superclass is not
// registered. The new instances carry extraBytes more storage.
Class objc_allocateClassPair(Class superclass, const char* name, size_t extraBytes);
// Registers a class made by objc_allocateClassPair; from then on it is found by name.
void objc_registerClassPair(Class cls);
// Removes and frees a class made by objc_allocateClassPair and its metaclass.
// Refused while the class has live instances or subclasses: nothing is freed
// and the refusal is reported as a warning (objc_reportWarning).
void objc_disposeClassPair(Class cls);

// The class's name ("nil" for nil).
const char* class_getName(Class cls);
// The superclass, or nil.
Class class_getSuperclass(Class cls);
// Whether the class is a metaclass.
BOOL class_isMetaClass(Class cls);
// Bytes of an instance, the object header included.
size_t class_getInstanceSize(Class cls);
// Adds a method to the class; false when the class itself already has one
// for the selector (an inherited one is overridden).
BOOL class_addMethod(Class cls, SEL name, IMP imp, const char* types);
// Replaces or adds the class's own method; returns the previous implementation or null.
IMP class_replaceMethod(Class cls, SEL name, IMP imp, const char* types);
// Adds an instance variable of size bytes aligned to 2^alignment; only
// before the class is registered. False for a duplicate name, a registered
// class, a metaclass or a zero size.
BOOL class_addIvar(Class cls, const char* name, size_t size, uint8_t alignment, const char* types);
// The instance variable of that name in the class or its superclasses, or null.
Ivar class_getInstanceVariable(Class cls, const char* name);
// The instance method of the class or its superclasses, or null.
Method class_getInstanceMethod(Class cls, SEL name);
// The class method of the class or its superclasses, or null.
Method class_getClassMethod(Class cls, SEL name);
// Whether instances of the class answer the selector.
BOOL class_respondsToSelector(Class cls, SEL name);
// A new zeroed instance with a retain count of 1, or nil for nil.
id class_createInstance(Class cls, size_t extraBytes);

// The method's implementation.
IMP method_getImplementation(Method method);
// The method's type encoding.
const char* method_getTypeEncoding(Method method);
// The instance variable's name.
const char* ivar_getName(Ivar ivar);
// The instance variable's type encoding.
const char* ivar_getTypeEncoding(Ivar ivar);
// The instance variable's offset in the object.
ptrdiff_t ivar_getOffset(Ivar ivar);
// The instance variable's size in bytes (this runtime's own query).
size_t ivar_getSize(Ivar ivar);

// The object's class (the metaclass for a class), or nil.
Class object_getClass(id object);
// Gives the object another class and returns the previous one; nil and no
// change when the new class needs more storage than the object has.
Class object_setClass(id object, Class cls);
// The class's name of the object.
const char* object_getClassName(id object);
// Stores a pointer in the named instance variable and returns it; null and
// no change when the object has no such variable or it is smaller than a
// pointer (reported: storing would overrun it).
Ivar object_setInstanceVariable(id object, const char* name, void* value);
// Reads a pointer from the named instance variable into *value (null when
// absent or smaller than a pointer) and returns the variable.
Ivar object_getInstanceVariable(id object, const char* name, void** value);
// Reads an object-sized instance variable.
id object_getIvar(id object, Ivar ivar);
// Writes an object-sized instance variable.
void object_setIvar(id object, Ivar ivar, id value);
// Frees the object (or turns it into a zombie while zombies are on).
id object_dispose(id object);

// The current retain count (0 for nil).
int32_t objc_retainCount(id object);
// Opens an autorelease pool on this thread; returns its token.
void* objc_autoreleasePoolPush();
// Releases what was autoreleased since the pool of the token opened, newest first.
void objc_autoreleasePoolPop(void* token);
// Adds the object to the innermost pool of this thread; returns it.
id objc_autorelease(id object);
// Number of objects waiting in this thread's pools.
size_t objc_autoreleasePoolCount();

// Zombie check: while on, deallocated objects keep their memory and any
// message to them is reported instead of touching freed memory. On by
// default in debug builds.
void objc_setZombiesEnabled(bool enabled);
// Whether the zombie check is on.
bool objc_zombiesEnabled();
// Whether the object is a deallocated object kept by the zombie check.
bool objc_isZombie(id object);

// Receives the runtime's reports (unrecognized selector, message to a
// deallocated object, refused disposal, ...). The default prints the report
// and aborts, as an uncaught exception would. Returns the previous handler
// (none for the default); none sets the default back.
std::function<void(const std::string&)> objc_setErrorHandler(std::function<void(const std::string&)> handler);
// Sends a report to the error handler.
void objc_reportError(const std::string& text);
// Sends a report of something harmless (a class kept alive, nothing freed) to
// the error handler set; without one it is only printed: a host that unloads
// a plug-in with objects still alive must not be aborted for it.
void objc_reportWarning(const std::string& text);

// The implementation that a message to the receiver runs; null for nil or
// when nothing answers (reported). Used by the send templates.
IMP objc_lookUpMethod(id receiver, SEL selector);
// The same for a super send: the lookup starts at super_class.
IMP objc_lookUpSuperMethod(const objc_super* super, SEL selector);

// Sends a message: looks the implementation up and calls it.
template <class R = void, class... A>
R objc_msgSend(id self, SEL op, A... args)
{
    const IMP imp = objc_lookUpMethod(self, op);
    if (!imp)
        return R();
    return reinterpret_cast<R (*)(id, SEL, A...)>(imp)(self, op, args...);
}

// Sends a message to a class (its class methods).
template <class R = void, class... A>
R objc_msgSendClass(Class cls, SEL op, A... args)
{
    return objc_msgSend<R, A...>(reinterpret_cast<id>(cls), op, args...);
}

// Runs the superclass's implementation of a message on the receiver.
template <class R = void, class... A>
R objc_msgSendSuper(const objc_super* super, SEL op, A... args)
{
    const IMP imp = objc_lookUpSuperMethod(super, op);
    if (!imp)
        return R();
    return reinterpret_cast<R (*)(id, SEL, A...)>(imp)(super->receiver, op, args...);
}

// The root class "NSObject".
Class RootClass();

} // namespace ObjC
} // namespace Platform
