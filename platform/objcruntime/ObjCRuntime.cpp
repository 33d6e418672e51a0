/*
 * Implements a small object runtime in which classes are objects too: a message is resolved by
 * taking the receiver's isa and walking the superclass chain through per-class method tables, and
 * class methods are found the same way in metaclasses. Class, selector, zombie and report data
 * live in one process-wide state under separate locks, and reports go out after those locks are
 * dropped, so a handler can call back in. A class is allocated, given its instance variables and
 * then registered, which freezes its layout. Instances start with one reference; the last release
 * sends dealloc, whose root version calls object_dispose to free the memory or keep it as a
 * zombie. Autorelease pools belong to one thread and need no lock.
 */
#include "platform/objcruntime/ObjCRuntime.h"

#include "platform/objcruntime/ObjCEncoding.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <new>
#include <shared_mutex>
#include <unordered_map>
#include <vector>

namespace Platform {
namespace ObjC {

// Header at the start of every object. Classes derive from it, which is what lets a Class be cast
// to id and receive messages; an instance's variables follow the header in the same block.
struct objc_object
{
    Class isa;
    std::atomic<int32_t> refs;
    // Bytes allocated for the object (0 for classes, which are not freed this way).
    uint32_t storage;
};

// Interned name: selectors are compared and hashed by address, so two with the same text must
// never exist.
struct objc_selector
{
    std::string name;
};

struct objc_ivar
{
    std::string name;
    std::string types;
    ptrdiff_t offset;
    size_t size;
};

struct objc_method
{
    SEL name;
    IMP imp;
    std::string types;
};

// Used for both halves of a class pair. The isa of a class is its metaclass, whose method table
// holds the class methods.
struct objc_class : objc_object
{
    std::string name;
    Class superclass = Nil;
    bool isMeta = false;
    bool registered = false;
    // Set on both halves by NewClassLocked and required by objc_disposeClassPair; it stays false
    // for the zombie class, which is not a separate heap allocation.
    bool runtimeBuilt = false;
    // Bytes of header and instance variables, inherited ones included; extraBytes comes on top and
    // is not inherited by subclasses.
    size_t instanceSize = sizeof(objc_object);
    size_t extraBytes = 0;
    // Held by pointer so that an Ivar handed out stays valid while the vector grows.
    std::vector<std::unique_ptr<objc_ivar>> ivars;
    std::unordered_map<SEL, std::unique_ptr<objc_method>> methods;
    // Instances whose isa is exactly this class; those of subclasses are counted there. Disposal
    // of the class is refused until this is zero.
    std::atomic<int32_t> liveInstances{0};
};

namespace {

// Upper limit on kept zombies; beyond it object_dispose frees the oldest, so memory use stays
// bounded while the check is on.
const size_t kMaxZombies = 16384;

// Every table of the runtime; one per process, built on first use.
struct CRuntimeState
{
    // Guards byName and the contents of the classes. Message lookups take it shared and changes
    // take it exclusively; it is not recursive, so functions named ...Locked expect the caller to
    // hold it.
    std::shared_mutex classesLock;
    // Names of every class pair in use, registered or not.
    std::unordered_map<std::string, Class> byName;
    std::mutex selectorsLock;
    std::unordered_map<std::string, std::unique_ptr<objc_selector>> selectors;
    std::mutex reportLock;
    std::function<void(const std::string&)> errorHandler; // none: print, and abort on errors
    std::atomic<bool> zombies{
#ifdef NDEBUG
        false
#else
        true
#endif
    };
    std::mutex zombiesLock;
    // Class name of each zombie, kept as a copy because the object's isa is overwritten and its
    // class may be disposed of later.
    std::unordered_map<const objc_object*, std::string> zombieClassNames;
    std::deque<objc_object*> zombieOrder;
    objc_class zombieClass;
    Class root = Nil;
};

CRuntimeState& State();

void PrintReport(const std::string& text)
{
    std::fprintf(stderr, "objc runtime: %s\n", text.c_str());
}

// Counterpart of class_createInstance, which places the header in calloc memory: the destructor
// must be run by hand and the block returned with free, not delete.
void FreeObjectMemory(objc_object* object)
{
    object->~objc_object();
    std::free(object);
}

std::string PointerText(const void* p)
{
    char text[32];
    std::snprintf(text, sizeof text, "%p", p);
    return text;
}

// The nearest class wins, so a subclass's method hides an inherited one. Nothing is cached, so an
// added or replaced method takes effect at the next lookup.
Method FindMethodLocked(Class cls, SEL name)
{
    for (Class c = cls; c; c = c->superclass) {
        const auto found = c->methods.find(name);
        if (found != c->methods.end())
            return found->second.get();
    }
    return nullptr;
}

Ivar FindIvarLocked(Class cls, const char* name)
{
    for (Class c = cls; c; c = c->superclass)
        for (const auto& ivar : c->ivars)
            if (ivar->name == name)
                return ivar.get();
    return nullptr;
}

// Builds both halves and links them into the hierarchy; the caller holds classesLock exclusively
// and has checked that the name is free. The superclass's instanceSize is copied here, so its
// layout must already be final.
Class NewClassLocked(CRuntimeState& state, Class superclass, const char* name, size_t extraBytes)
{
    std::unique_ptr<objc_class> cls(new objc_class);
    std::unique_ptr<objc_class> meta(new objc_class);
    cls->name = name;
    meta->name = name;
    meta->isMeta = true;
    cls->superclass = superclass;
    cls->instanceSize = superclass ? superclass->instanceSize : sizeof(objc_object);
    cls->extraBytes = extraBytes;
    // A root class's metaclass inherits from the root class itself.
    meta->superclass = superclass ? superclass->isa : cls.get();
    // Every metaclass has the root's metaclass as its isa. For B under A under NSObject the walk
    // starts at A's metaclass, steps to NSObject's and stops, because the superclass of that one
    // is NSObject itself, which is no metaclass. For a root the walk stays on its own new
    // metaclass.
    Class rootMeta = superclass ? superclass->isa : meta.get();
    while (rootMeta->superclass && rootMeta->superclass->isMeta)
        rootMeta = rootMeta->superclass;
    meta->isa = rootMeta;
    meta->refs = 1;
    meta->storage = 0;
    cls->isa = meta.get();
    cls->refs = 1;
    cls->storage = 0;
    cls->runtimeBuilt = true;
    meta->runtimeBuilt = true;
    state.byName[name] = cls.get();
    meta.release();
    return cls.release();
}

// Root class methods.
id RootAlloc(id self, SEL)
{
    return class_createInstance(reinterpret_cast<Class>(self), 0);
}

id RootNew(id self, SEL)
{
    const id object = objc_msgSend<id>(self, sel_registerName("alloc"));
    return objc_msgSend<id>(object, sel_registerName("init"));
}

id RootSelf(id self, SEL)
{
    return self;
}

void RootClassRelease(id, SEL)
{
}

id RootRetain(id self, SEL)
{
    self->refs.fetch_add(1, std::memory_order_relaxed);
    return self;
}

void RootRelease(id self, SEL)
{
    // fetch_sub returns the count before the decrement, so 1 means this was the last reference.
    // The acquire-release order makes writes by other releasing threads visible to dealloc, which
    // is sent as a message so that overrides run.
    if (self->refs.fetch_sub(1, std::memory_order_acq_rel) == 1)
        objc_msgSend(self, sel_registerName("dealloc"));
}

id RootAutorelease(id self, SEL)
{
    return objc_autorelease(self);
}

void RootDealloc(id self, SEL)
{
    object_dispose(self);
}

int32_t RootRetainCount(id self, SEL)
{
    return self->refs.load(std::memory_order_relaxed);
}

Class RootGetClass(id self, SEL)
{
    return object_getClass(self);
}

Class RootClassGetClass(id self, SEL)
{
    return reinterpret_cast<Class>(self);
}

Class RootSuperclass(id self, SEL)
{
    return class_getSuperclass(object_getClass(self));
}

Class RootClassSuperclass(id self, SEL)
{
    return class_getSuperclass(reinterpret_cast<Class>(self));
}

BOOL RootIsKindOfClass(id self, SEL, Class cls)
{
    // For a class as receiver the walk starts at its metaclass and ends at the root class, so
    // asking a subclass of NSObject whether it is a kind of NSObject gives YES.
    for (Class c = object_getClass(self); c; c = class_getSuperclass(c))
        if (c == cls)
            return YES;
    return NO;
}

BOOL RootIsMemberOfClass(id self, SEL, Class cls)
{
    return object_getClass(self) == cls ? YES : NO;
}

BOOL RootRespondsToSelector(id self, SEL, SEL selector)
{
    return class_respondsToSelector(object_getClass(self), selector);
}

BOOL RootIsEqual(id self, SEL, id other)
{
    return self == other ? YES : NO;
}

BOOL RootInstancesRespond(id self, SEL, SEL selector)
{
    return class_respondsToSelector(reinterpret_cast<Class>(self), selector);
}

// Registers with the encoding of the implementation's own signature.
template <class F>
void AddRootMethod(Class cls, const char* name, F f)
{
    AddMethod(cls, sel_registerName(name), f);
}

Class BuildRootClass(CRuntimeState& state)
{
    // Works on the state directly and never through RootClass(), which would re-enter the static
    // initialisation that is running this function. The lock covers only the creation, as
    // objc_registerClassPair takes it again.
    Class root;
    {
        std::unique_lock<std::shared_mutex> lock(state.classesLock);
        root = NewClassLocked(state, Nil, "NSObject", 0);
    }
    Class meta = root->isa;
    AddRootMethod(meta, "alloc", RootAlloc);
    AddRootMethod(meta, "new", RootNew);
    AddRootMethod(meta, "class", RootClassGetClass);
    AddRootMethod(meta, "superclass", RootClassSuperclass);
    // Classes are not reference counted. Without these overrides the lookup would go on from the
    // metaclass to the root class and run the instance versions, changing the count of the class
    // object.
    AddRootMethod(meta, "retain", RootSelf);
    AddRootMethod(meta, "release", RootClassRelease);
    AddRootMethod(meta, "autorelease", RootSelf);
    AddRootMethod(meta, "instancesRespondToSelector:", RootInstancesRespond);
    AddRootMethod(root, "init", RootSelf);
    AddRootMethod(root, "self", RootSelf);
    AddRootMethod(root, "retain", RootRetain);
    AddRootMethod(root, "release", RootRelease);
    AddRootMethod(root, "autorelease", RootAutorelease);
    AddRootMethod(root, "dealloc", RootDealloc);
    AddRootMethod(root, "retainCount", RootRetainCount);
    AddRootMethod(root, "class", RootGetClass);
    AddRootMethod(root, "superclass", RootSuperclass);
    AddRootMethod(root, "isKindOfClass:", RootIsKindOfClass);
    AddRootMethod(root, "isMemberOfClass:", RootIsMemberOfClass);
    AddRootMethod(root, "respondsToSelector:", RootRespondsToSelector);
    AddRootMethod(root, "isEqual:", RootIsEqual);
    objc_registerClassPair(root);
    state.root = root;
    return root;
}

CRuntimeState& State()
{
    // Never destroyed: objects and classes may outlive every static.
    static CRuntimeState* state = [] {
        // The root class is not built here, because BuildRootClass itself needs a finished state.
        CRuntimeState* s = new CRuntimeState;
        s->zombieClass.name = "_NSZombie_";
        // Being its own isa, the zombie class answers a message sent to it with a zombie report
        // too.
        s->zombieClass.isa = &s->zombieClass;
        s->zombieClass.refs = 1;
        s->zombieClass.storage = 0;
        return s;
    }();
    return *state;
}

// The handler set now, or none for the default.
std::function<void(const std::string&)> CurrentErrorHandler()
{
    CRuntimeState& state = State();
    std::lock_guard<std::mutex> lock(state.reportLock);
    // Returns a copy, so the handler runs without reportLock and may itself report or install
    // another handler without deadlock.
    return state.errorHandler;
}

struct CRootHolder
{
    Class root;
    CRootHolder() : root(BuildRootClass(State())) { }
};

// The function-local static builds the root class exactly once, even when several threads ask for
// it first at the same time.
CRootHolder& Root()
{
    static CRootHolder holder;
    return holder;
}

// The autorelease pools of one thread; whatever is left is released when the
// thread ends.
struct CThreadPools
{
    // One stack shared by all nested pools of the thread; marks holds its size at the moment each
    // pool was opened.
    std::vector<id> objects;
    std::vector<size_t> marks;

    void ReleaseDownTo(size_t count)
    {
        // Each object is popped before its release is sent, because a dealloc may autorelease more
        // objects and grow the vector. Such newcomers lie above count and are released by the same
        // loop.
        while (objects.size() > count) {
            const id object = objects.back();
            objects.pop_back();
            objc_msgSend(object, sel_registerName("release"));
        }
    }

    ~CThreadPools() { ReleaseDownTo(0); }
};

CThreadPools& Pools()
{
    static thread_local CThreadPools pools;
    return pools;
}

void ReportZombie(id receiver, SEL selector)
{
    // Only the address is used to find the name; the name stays empty when there is no record. The
    // lock ends before the report so that the handler can use the runtime.
    std::string className;
    {
        CRuntimeState& state = State();
        std::lock_guard<std::mutex> lock(state.zombiesLock);
        const auto found = state.zombieClassNames.find(receiver);
        if (found != state.zombieClassNames.end())
            className = found->second;
    }
    objc_reportError("-[" + className + " " + sel_getName(selector) + "]: message sent to deallocated instance "
        + PointerText(receiver));
}

} // namespace

SEL sel_registerName(const char* name)
{
    if (!name)
        return nullptr;
    CRuntimeState& state = State();
    std::lock_guard<std::mutex> lock(state.selectorsLock);
    // The map owns selectors through pointers, so a rehash does not move them and a SEL stays
    // valid for the life of the process.
    auto& slot = state.selectors[name];
    if (!slot) {
        slot.reset(new objc_selector);
        slot->name = name;
    }
    return slot.get();
}

const char* sel_getName(SEL selector)
{
    return selector ? selector->name.c_str() : "<null selector>";
}

Class RootClass()
{
    return Root().root;
}

Class objc_getClass(const char* name)
{
    if (!name)
        return Nil;
    // Makes sure NSObject exists before the search, and does so before locking, since building the
    // root takes classesLock exclusively.
    RootClass();
    CRuntimeState& state = State();
    std::shared_lock<std::shared_mutex> lock(state.classesLock);
    const auto found = state.byName.find(name);
    // A name can be taken by a class that is still being built; it stays hidden until registered.
    if (found == state.byName.end() || !found->second->registered)
        return Nil;
    return found->second;
}

Class objc_getMetaClass(const char* name)
{
    const Class cls = objc_getClass(name);
    return cls ? cls->isa : Nil;
}

Class objc_allocateClassPair(Class superclass, const char* name, size_t extraBytes)
{
    if (!name)
        return Nil;
    // Reserves the name NSObject before the check below; it must come before the lock for the same
    // reason as in objc_getClass.
    RootClass();
    CRuntimeState& state = State();
    std::unique_lock<std::shared_mutex> lock(state.classesLock);
    if (state.byName.count(name) != 0)
        return Nil;
    // Requiring a registered superclass guarantees that its instance variables can no longer
    // change under the new class. A Nil superclass is accepted and starts a separate root without
    // the NSObject methods.
    if (superclass && (!superclass->registered || superclass->isMeta))
        return Nil;
    return NewClassLocked(state, superclass, name, extraBytes);
}

void objc_registerClassPair(Class cls)
{
    if (!cls)
        return;
    CRuntimeState& state = State();
    std::unique_lock<std::shared_mutex> lock(state.classesLock);
    cls->registered = true;
    cls->isa->registered = true;
}

void objc_disposeClassPair(Class cls)
{
    if (!cls)
        return;
    CRuntimeState& state = State();
    // The reason is collected under the lock but reported after it, so a handler may call the
    // runtime. An empty text means nothing stands in the way.
    std::string refusal;
    {
        std::unique_lock<std::shared_mutex> lock(state.classesLock);
        if (!cls->runtimeBuilt || cls->isMeta || cls == state.root)
            refusal = "cannot dispose of class " + cls->name + ": not a class pair built at run time";
        else if (cls->liveInstances.load() != 0)
            refusal = "cannot dispose of class " + cls->name + ": it still has "
                + std::to_string(cls->liveInstances.load()) + " instance(s)";
        else {
            // byName also holds unregistered classes, so a subclass still under construction
            // blocks the disposal as well.
            for (const auto& entry : state.byName)
                if (entry.second->superclass == cls)
                    refusal = "cannot dispose of class " + cls->name + ": it has the subclass " + entry.first;
        }
        if (refusal.empty()) {
            // The order matters: the name is read from the class and the metaclass is reached
            // through its isa, so the class itself goes last.
            state.byName.erase(cls->name);
            delete cls->isa;
            delete cls;
            return;
        }
    }
    objc_reportWarning(refusal);
}

const char* class_getName(Class cls)
{
    return cls ? cls->name.c_str() : "nil";
}

Class class_getSuperclass(Class cls)
{
    return cls ? cls->superclass : Nil;
}

BOOL class_isMetaClass(Class cls)
{
    return cls && cls->isMeta ? YES : NO;
}

size_t class_getInstanceSize(Class cls)
{
    return cls ? cls->instanceSize : 0;
}

BOOL class_addMethod(Class cls, SEL name, IMP imp, const char* types)
{
    if (!cls || !name || !imp)
        return NO;
    CRuntimeState& state = State();
    std::unique_lock<std::shared_mutex> lock(state.classesLock);
    // Only the class's own table is consulted, so an inherited method does not stop the addition.
    // To add a class method, pass the metaclass.
    auto& slot = cls->methods[name];
    if (slot)
        return NO;
    slot.reset(new objc_method{name, imp, types ? types : ""});
    return YES;
}

IMP class_replaceMethod(Class cls, SEL name, IMP imp, const char* types)
{
    if (!cls || !name || !imp)
        return nullptr;
    CRuntimeState& state = State();
    std::unique_lock<std::shared_mutex> lock(state.classesLock);
    auto& slot = cls->methods[name];
    if (!slot) {
        slot.reset(new objc_method{name, imp, types ? types : ""});
        return nullptr;
    }
    const IMP previous = slot->imp;
    // Changes the existing record in place: a Method obtained earlier sees the new implementation,
    // and the stored type encoding stays as it was.
    slot->imp = imp;
    return previous;
}

BOOL class_addIvar(Class cls, const char* name, size_t size, uint8_t alignment, const char* types)
{
    if (!cls || !name || size == 0 || cls->isMeta || alignment > 4)
        return NO;
    CRuntimeState& state = State();
    std::unique_lock<std::shared_mutex> lock(state.classesLock);
    // Registered classes are refused because instances and subclasses may already rely on the
    // present size. The name must also be unused in the superclasses.
    if (cls->registered || FindIvarLocked(cls, name))
        return NO;
    const size_t align = size_t(1) << alignment;
    // Rounds the current size up to the alignment. With a size of 17 and alignment 3, align is 8
    // and the offset (17 + 7) / 8 * 8 = 24; an 8-byte variable then makes the instance size 32.
    const size_t offset = (cls->instanceSize + align - 1) / align * align;
    cls->ivars.emplace_back(new objc_ivar{name, types ? types : "", ptrdiff_t(offset), size});
    cls->instanceSize = offset + size;
    return YES;
}

Ivar class_getInstanceVariable(Class cls, const char* name)
{
    if (!cls || !name)
        return nullptr;
    CRuntimeState& state = State();
    std::shared_lock<std::shared_mutex> lock(state.classesLock);
    return FindIvarLocked(cls, name);
}

Method class_getInstanceMethod(Class cls, SEL name)
{
    if (!cls || !name)
        return nullptr;
    CRuntimeState& state = State();
    std::shared_lock<std::shared_mutex> lock(state.classesLock);
    return FindMethodLocked(cls, name);
}

Method class_getClassMethod(Class cls, SEL name)
{
    return cls ? class_getInstanceMethod(cls->isa, name) : nullptr;
}

BOOL class_respondsToSelector(Class cls, SEL name)
{
    return class_getInstanceMethod(cls, name) ? YES : NO;
}

id class_createInstance(Class cls, size_t extraBytes)
{
    if (!cls || cls->isMeta)
        return nil;
    // The class's own extra bytes and those of this call lie behind the instance variables; calloc
    // leaves all of them zero.
    const size_t size = cls->instanceSize + cls->extraBytes + extraBytes;
    void* memory = std::calloc(1, size);
    if (!memory)
        return nil;
    objc_object* object = new (memory) objc_object;
    object->isa = cls;
    object->refs.store(1, std::memory_order_relaxed);
    // A storage other than 0 marks a heap instance for object_dispose, object_setClass and
    // PointerIvar.
    object->storage = uint32_t(size);
    cls->liveInstances.fetch_add(1);
    return object;
}

IMP method_getImplementation(Method method)
{
    return method ? method->imp : nullptr;
}

const char* method_getTypeEncoding(Method method)
{
    return method ? method->types.c_str() : nullptr;
}

const char* ivar_getName(Ivar ivar)
{
    return ivar ? ivar->name.c_str() : nullptr;
}

const char* ivar_getTypeEncoding(Ivar ivar)
{
    return ivar ? ivar->types.c_str() : nullptr;
}

ptrdiff_t ivar_getOffset(Ivar ivar)
{
    return ivar ? ivar->offset : 0;
}

size_t ivar_getSize(Ivar ivar)
{
    return ivar ? ivar->size : 0;
}

Class object_getClass(id object)
{
    return object ? object->isa : Nil;
}

Class object_setClass(id object, Class cls)
{
    if (!object || !cls || cls->isMeta)
        return Nil;
    const Class previous = object->isa;
    // Compares with the bytes really allocated, including extra bytes: an object with 32 bytes of
    // storage can take a class that needs 32, but not one that needs 40. Class objects have
    // storage 0 and skip both this check and the counting.
    if (object->storage != 0 && cls->instanceSize + cls->extraBytes > object->storage) {
        objc_reportError(std::string("cannot give an instance of ") + class_getName(previous) + " the class "
            + class_getName(cls) + ": it needs more storage than the object has");
        return Nil;
    }
    object->isa = cls;
    // Moves the object from one class's count to the other's, so that each class can be disposed
    // of only once it has no instances.
    if (object->storage != 0) {
        cls->liveInstances.fetch_add(1);
        previous->liveInstances.fetch_sub(1);
    }
    return previous;
}

const char* object_getClassName(id object)
{
    return class_getName(object_getClass(object));
}

namespace {

// The pointer-sized variable of that name, or null (reported when it exists but is too small).
Ivar PointerIvar(id object, const char* name)
{
    // Objects with storage 0 are classes, which have no instance variables.
    if (!object || !name || object->storage == 0)
        return nullptr;
    const Ivar ivar = class_getInstanceVariable(object->isa, name);
    if (ivar && ivar->size < sizeof(void*)) {
        objc_reportError(std::string("instance variable ") + name + " of " + object_getClassName(object) + " holds "
            + std::to_string(ivar->size) + " bytes, too few for a pointer");
        return nullptr;
    }
    return ivar;
}

} // namespace

Ivar object_setInstanceVariable(id object, const char* name, void* value)
{
    const Ivar ivar = PointerIvar(object, name);
    // Copies the bare pointer without retaining it. memcpy is used because the variable may have
    // been declared with an alignment smaller than a pointer's.
    if (ivar)
        std::memcpy(reinterpret_cast<char*>(object) + ivar->offset, &value, sizeof value);
    return ivar;
}

Ivar object_getInstanceVariable(id object, const char* name, void** value)
{
    const Ivar ivar = PointerIvar(object, name);
    if (value) {
        *value = nullptr;
        if (ivar)
            std::memcpy(value, reinterpret_cast<char*>(object) + ivar->offset, sizeof *value);
    }
    return ivar;
}

id object_getIvar(id object, Ivar ivar)
{
    if (!object || !ivar || ivar->size < sizeof(id))
        return nil;
    id value;
    // The offset is applied as it is, so ivar must belong to the object's class or one of its
    // superclasses.
    std::memcpy(&value, reinterpret_cast<char*>(object) + ivar->offset, sizeof value);
    return value;
}

void object_setIvar(id object, Ivar ivar, id value)
{
    if (object && ivar && ivar->size >= sizeof(id))
        std::memcpy(reinterpret_cast<char*>(object) + ivar->offset, &value, sizeof value);
}

id object_dispose(id object)
{
    if (!object || object->storage == 0)
        return nil;
    CRuntimeState& state = State();
    // Must come before isa is replaced below, or the count of the zombie class would drop instead
    // of that of the object's real class.
    object->isa->liveInstances.fetch_sub(1);
    if (!state.zombies.load()) {
        FreeObjectMemory(object);
        return nil;
    }
    objc_object* oldest = nullptr;
    {
        std::lock_guard<std::mutex> lock(state.zombiesLock);
        state.zombieClassNames[object] = object->isa->name;
        // From here on lookups recognise the object by this isa and report the message instead of
        // running a method.
        object->isa = &state.zombieClass;
        state.zombieOrder.push_back(object);
        // First in, first out: the 16385th zombie pushes out the oldest, whose record is erased
        // before its memory is freed, since a new object may get the same address.
        if (state.zombieOrder.size() > kMaxZombies) {
            oldest = state.zombieOrder.front();
            state.zombieOrder.pop_front();
            state.zombieClassNames.erase(oldest);
        }
    }
    if (oldest)
        FreeObjectMemory(oldest);
    return nil;
}

int32_t objc_retainCount(id object)
{
    return object ? object->refs.load(std::memory_order_relaxed) : 0;
}

void* objc_autoreleasePoolPush()
{
    CThreadPools& pools = Pools();
    pools.marks.push_back(pools.objects.size());
    // The token is the nesting depth counted from 1, so a null token is never valid.
    return reinterpret_cast<void*>(pools.marks.size());
}

void objc_autoreleasePoolPop(void* token)
{
    CThreadPools& pools = Pools();
    const size_t level = reinterpret_cast<size_t>(token);
    if (level == 0 || level > pools.marks.size()) {
        objc_reportError("autorelease pool popped out of order");
        return;
    }
    const size_t mark = pools.marks[level - 1];
    // Pools opened later are closed along with this one. If the outer pool opened at 3 objects and
    // the inner at 5, popping token 1 empties marks and releases down to 3; popping token 2
    // afterwards is reported. The marks are cut first, so pools opened by a dealloc during the
    // release nest correctly.
    pools.marks.resize(level - 1);
    pools.ReleaseDownTo(mark);
}

id objc_autorelease(id object)
{
    // Takes no reference of its own: the pool later gives up one that the caller holds. With no
    // pool open the object waits until the thread ends.
    if (object)
        Pools().objects.push_back(object);
    return object;
}

size_t objc_autoreleasePoolCount()
{
    return Pools().objects.size();
}

void objc_setZombiesEnabled(bool enabled)
{
    // Affects later disposals only; zombies already kept stay as they are when the check is turned
    // off.
    State().zombies.store(enabled);
}

bool objc_zombiesEnabled()
{
    return State().zombies.load();
}

bool objc_isZombie(id object)
{
    return object && object->isa == &State().zombieClass;
}

std::function<void(const std::string&)> objc_setErrorHandler(std::function<void(const std::string&)> handler)
{
    CRuntimeState& state = State();
    std::lock_guard<std::mutex> lock(state.reportLock);
    // The default is none, so what is handed back sets back what was there.
    std::function<void(const std::string&)> previous = std::move(state.errorHandler);
    state.errorHandler = std::move(handler);
    return previous;
}

void objc_reportError(const std::string& text)
{
    // With a handler set this returns normally, so callers must go on to return a fallback value
    // themselves.
    if (const std::function<void(const std::string&)> handler = CurrentErrorHandler())
        return handler(text);
    PrintReport(text);
    std::abort();
}

void objc_reportWarning(const std::string& text)
{
    if (const std::function<void(const std::string&)> handler = CurrentErrorHandler())
        return handler(text);
    PrintReport(text);
}

IMP objc_lookUpMethod(id receiver, SEL selector)
{
    if (!receiver || !selector)
        return nullptr;
    CRuntimeState& state = State();
    Class cls;
    Method method;
    {
        std::shared_lock<std::shared_mutex> lock(state.classesLock);
        // For a class as receiver, isa is the metaclass, so the same walk finds class methods. The
        // lock is released before the implementation is called or an error reported, as both may
        // need the runtime again.
        cls = receiver->isa;
        method = cls == &state.zombieClass ? nullptr : FindMethodLocked(cls, selector);
    }
    if (method)
        return method->imp;
    if (cls == &state.zombieClass)
        ReportZombie(receiver, selector);
    else
        objc_reportError(std::string(cls->isMeta ? "+[" : "-[") + cls->name + " " + selector->name
            + "]: unrecognized selector sent to " + (cls->isMeta ? "class " : "instance ") + PointerText(receiver));
    // Reached only when a handler took the report; the send templates then return a zero value.
    return nullptr;
}

IMP objc_lookUpSuperMethod(const objc_super* super, SEL selector)
{
    if (!super || !super->receiver || !super->super_class || !selector)
        return nullptr;
    CRuntimeState& state = State();
    Method method;
    {
        std::shared_lock<std::shared_mutex> lock(state.classesLock);
        if (super->receiver->isa == &state.zombieClass) {
            // ReportZombie runs the handler, which may take classesLock, so the lock is released
            // early here.
            lock.unlock();
            ReportZombie(super->receiver, selector);
            return nullptr;
        }
        // The search starts at the given class, not at the receiver's own, so an override can
        // reach the version it hides. For a super send from a class method, super_class has to be
        // a metaclass.
        method = FindMethodLocked(super->super_class, selector);
    }
    if (method)
        return method->imp;
    objc_reportError(std::string("super of ") + super->super_class->name + " does not answer " + selector->name);
    return nullptr;
}

} // namespace ObjC
} // namespace Platform
