/*
 * Builds the kit's basic object classes (strings, numbers, arrays, autorelease pools, threads, run
 * loops) on the Objective-C runtime. Each instance has a slot, _kitData, that points to a C++
 * state object it owns; the methods are plain functions that fetch this state by type.
 * NSApplicationLoad registers the classes once, and the entry points that need them call it first.
 * Calls meant for another thread go into that thread's queue, and its desktop run loop is asked to
 * run them. One lock guards the identity of the main thread and the table of threads, and each
 * queue has its own.
 */
#include "platform/kit/KitSupport.h"

#include "platform/desktop/RunLoop.h"

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Platform {
namespace Kit {

using namespace ObjC;

namespace Detail {

namespace {

// One offset serves all objects with state, and DefineClass sets it again for each class it gives
// a slot. That works because the classes here with their own slot derive straight from the root
// class, so the slot falls at the same place.
ptrdiff_t g_kitDataOffset = 0;

void KitDealloc(id self, SEL selector)
{
    // The state is deleted while the object's memory still exists; only then does the root class
    // free it. Sending to super with the root class named keeps the call from finding this same
    // method again.
    SetData(self, nullptr);
    const objc_super super{self, RootClass()};
    objc_msgSendSuper(&super, selector);
}

} // namespace

ptrdiff_t KitDataOffset()
{
    return g_kitDataOffset;
}

// Takes ownership of data; null just clears the slot. Passing the pointer already held would
// delete the state still in use.
void SetData(id self, CKitData* data)
{
    if (!self)
        return;
    CKitData* previous = RawData(self);
    // The new pointer is in place before the old state is deleted, so a destructor that releases
    // objects and leads back here does not meet a state being destroyed.
    std::memcpy(reinterpret_cast<char*>(self) + KitDataOffset(), &data, sizeof data);
    delete previous;
}

void ReportDataOfAnotherKind(id self, const std::type_info& wanted, const CKitData& held)
{
    std::fprintf(stderr, "kit: a %s held state of another kind (%s) where %s was wanted; it is replaced\n",
        object_getClassName(self), typeid(held).name(), wanted.name());
}

// Makes and registers a class, under the root class when no superclass is named. A named
// superclass must be registered already, as it is looked up by name. withData adds the state slot
// and the dealloc that frees it; a subclass of such a class passes false and inherits both.
Class DefineClass(const char* name, const char* superName, bool withData)
{
    const Class superclass = superName ? objc_getClass(superName) : RootClass();
    const Class cls = objc_allocateClassPair(superclass, name, 0);
    if (!cls) {
        // Made already by another image that carries the kit.
        const Class existing = objc_getClass(name);
        if (withData && existing)
            g_kitDataOffset = ivar_getOffset(class_getInstanceVariable(existing, "_kitData"));
        return existing;
    }
    if (withData) {
        // An instance variable can only be added before the class is registered. The alignment is
        // given as a power of two: 3 means 8 bytes, 2 means 4.
        class_addIvar(cls, "_kitData", sizeof(void*), alignof(void*) == 8 ? 3 : 2, "^v");
        AddMethod(cls, "dealloc", KitDealloc);
    }
    objc_registerClassPair(cls);
    // Read after registration, when the instance layout is final.
    if (withData)
        g_kitDataOffset = ivar_getOffset(class_getInstanceVariable(cls, "_kitData"));
    return cls;
}

// The caller owns the one reference of the new object.
id AllocInit(Class cls)
{
    return objc_msgSend<id>(objc_msgSendClass<id>(cls, Selector("alloc")), Selector("init"));
}

namespace {

// ---- Autorelease pools ----

class CPoolData : public CKitData
{
public:
    // What the runtime's push returned; popping it releases the objects autoreleased since then.
    void* token = nullptr;
};

id PoolInit(id self, SEL)
{
    CPoolData* data = new CPoolData;
    data->token = objc_autoreleasePoolPush();
    SetData(self, data);
    return self;
}

// Serves both release and drain. It ends the pool at once, whatever its retain count, so pools
// have to be ended in the reverse order of their making.
void PoolRelease(id self, SEL)
{
    CPoolData* data = Data<CPoolData>(self);
    if (data && data->token)
        objc_autoreleasePoolPop(data->token);
    objc_msgSend(self, Selector("dealloc"));
}

// ---- Strings ----

class CStringData : public CKitData
{
public:
    // The same text in two forms, set together: UTF-8 for C strings and comparison, UTF-16 for
    // length and indexing.
    std::string utf8;
    std::u16string utf16;
};

std::u16string ToUtf16(const std::string& text)
{
    std::u16string out;
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = text[i];
        // The number of bytes that follow the lead byte. For 0xC3 0xA9 it is 1, and the code
        // becomes (3 << 6) | 0x29, which is 0xE9.
        size_t extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        uint32_t code = extra == 3 ? lead & 0x07u : extra == 2 ? lead & 0x0Fu : extra == 1 ? lead & 0x1Fu : lead;
        // With following bytes the last one must lie inside the text; for a single byte the 1
        // added keeps the test from ever being true.
        if (i + extra >= text.size() + (extra ? 0 : 1)) {
            // A sequence cut short by the end of the text.
            out.push_back(char16_t(0xFFFD));
            break;
        }
        for (size_t k = 1; k <= extra; ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
        i += extra + 1;
        if (code >= 0x10000) {
            // Codes above 0xFFFF take two units. 0x1F600 less 0x10000 is 0xF600; its upper part
            // 0x3D gives 0xD83D and its lower ten bits 0x200 give 0xDE00.
            code -= 0x10000;
            out.push_back(char16_t(0xD800 + (code >> 10)));
            out.push_back(char16_t(0xDC00 + (code & 0x3FF)));
        } else {
            out.push_back(char16_t(code));
        }
    }
    return out;
}

id StringInitWithUTF8(id self, SEL, const char* text)
{
    CStringData* data = new CStringData;
    // A null text is taken as an empty one, as building a std::string from null is undefined.
    data->utf8 = text ? text : "";
    data->utf16 = ToUtf16(data->utf8);
    SetData(self, data);
    return self;
}

id StringInit(id self, SEL selector)
{
    return StringInitWithUTF8(self, selector, "");
}

// The pointer belongs to the string's state and is good only while the string lives.
const char* StringUTF8(id self, SEL)
{
    CStringData* data = Data<CStringData>(self);
    return data ? data->utf8.c_str() : nullptr;
}

// Counts UTF-16 units, not characters: one outside the 16-bit range counts as 2. The indexes of
// characterAtIndex: count the same way.
uint32_t StringLength(id self, SEL)
{
    CStringData* data = Data<CStringData>(self);
    return data ? uint32_t(data->utf16.size()) : 0;
}

unsigned short StringCharacterAt(id self, SEL, uint32_t index)
{
    CStringData* data = Data<CStringData>(self);
    if (!data || index >= data->utf16.size()) {
        objc_reportError("-[NSString characterAtIndex:]: index out of range");
        return 0;
    }
    return data->utf16[index];
}

// Equal means the same bytes; differently composed forms of one character differ. A string without
// state equals nothing, not even another without state.
BOOL StringIsEqualToString(id self, SEL, id other)
{
    CStringData* a = Data<CStringData>(self);
    CStringData* b = Data<CStringData>(other);
    return a && b && a->utf8 == b->utf8 ? YES : NO;
}

id StringWithUTF8(id cls, SEL, const char* text)
{
    const id string = NewString(text);
    (void)cls;
    return objc_autorelease(string);
}

// ---- Numbers ----

class CNumberData : public CKitData
{
public:
    int value = 0;
};

id NumberWithInt(id cls, SEL, int value)
{
    // In a class method self is the class, so the number is made of the class that got the
    // message. The caller gets it autoreleased.
    const id number = AllocInit(reinterpret_cast<Class>(cls));
    CNumberData* data = new CNumberData;
    data->value = value;
    SetData(number, data);
    return objc_autorelease(number);
}

int NumberIntValue(id self, SEL)
{
    CNumberData* data = Data<CNumberData>(self);
    return data ? data->value : 0;
}

// ---- Arrays ----

class CArrayData : public CKitData
{
public:
    // Holds one reference for each place in the array, so an object added twice is retained twice.
    std::vector<id> items;
    ~CArrayData() override
    {
        for (id item : items)
            objc_msgSend(item, Selector("release"));
    }
};

// For the methods that change the array, which need a state to write to. The reading methods take
// a missing state as an empty array instead.
CArrayData& ArrayData(id self)
{
    return EnsureData<CArrayData>(self);
}

id ArrayInitWithCapacity(id self, SEL, uint32_t capacity)
{
    ArrayData(self).items.reserve(capacity);
    return self;
}

void ArrayAddObject(id self, SEL, id object)
{
    if (!object) {
        objc_reportError("-[NSMutableArray addObject:]: object cannot be nil");
        return;
    }
    ArrayData(self).items.push_back(objc_msgSend<id>(object, Selector("retain")));
}

// Removes every occurrence, compared by pointer: taking a out of [a, b, a] leaves [b] and releases
// a twice. Going backwards keeps an erase from shifting places not yet visited, and erasing before
// the release keeps a freed object from being found in the array.
void ArrayRemoveObject(id self, SEL, id object)
{
    std::vector<id>& items = ArrayData(self).items;
    for (size_t i = items.size(); i-- > 0;)
        if (items[i] == object) {
            items.erase(items.begin() + ptrdiff_t(i));
            objc_msgSend(object, Selector("release"));
        }
}

uint32_t ArrayCount(id self, SEL)
{
    CArrayData* data = Data<CArrayData>(self);
    return data ? uint32_t(data->items.size()) : 0;
}

id ArrayObjectAtIndex(id self, SEL, uint32_t index)
{
    CArrayData* data = Data<CArrayData>(self);
    if (!data || index >= data->items.size()) {
        char text[80];
        std::snprintf(text, sizeof text, "-[NSArray objectAtIndex:]: index %u beyond bounds", index);
        objc_reportError(text);
        return nil;
    }
    // Borrowed: the array keeps its reference, and the caller must retain the object to use it
    // after its removal.
    return data->items[index];
}

uint32_t ArrayIndexOfObject(id self, SEL, id object)
{
    CArrayData* data = Data<CArrayData>(self);
    if (data)
        for (size_t i = 0; i < data->items.size(); ++i)
            if (data->items[i] == object)
                return uint32_t(i);
    // The answer for an object that is not there. Objects are compared by pointer, not by content.
    return 0x7FFFFFFF;
}

// ---- Threads and run loops ----

struct CDone
{
    std::mutex lock;
    std::condition_variable changed;
    // Needed beside the condition variable: a sender that starts to wait after the signal sees it
    // at once, and a wakeup without a signal does not end the wait.
    bool done = false;

    void Signal()
    {
        std::lock_guard<std::mutex> hold(lock);
        done = true;
        changed.notify_all();
    }
};

// One queued call. It owns a reference to the target and to the argument, so it must go through
// FinishPerform exactly once. done is null when no sender waits.
struct CPerform
{
    id target;
    SEL selector;
    id argument;
    std::shared_ptr<CDone> done;
};

// Shared by pointer, because a posted run or a sender may still hold the queue after the thread
// object is gone. The lock guards both the calls and the loop pointer.
struct CThreadQueue
{
    std::mutex lock;
    std::deque<CPerform> waiting;
    // The thread's desktop run loop, which runs the waiting calls; null once
    // the thread is ending.
    Platform::Desktop::RunLoop* loop = nullptr;
};

size_t RunQueue(const std::shared_ptr<CThreadQueue>& queue);

void FinishPerform(CPerform& perform, bool run)
{
    if (run)
        objc_msgSend(perform.target, perform.selector, perform.argument);
    // Done even when the call is dropped, to balance the retains in PerformOnThread. The signal
    // comes last, so a waiting sender goes on only after both references are given up.
    objc_msgSend(perform.target, Selector("release"));
    objc_msgSend(perform.argument, Selector("release"));
    if (perform.done)
        perform.done->Signal();
}

class CThreadData : public CKitData
{
public:
    std::shared_ptr<CThreadQueue> queue = std::shared_ptr<CThreadQueue>(new CThreadQueue);

    // Calls still waiting when the thread object goes are dropped, and their
    // waiting senders released.
    ~CThreadData() override
    {
        // The calls are moved out under the lock and finished outside it: a release may run code
        // that needs the same queue, and the mutex cannot be locked twice by one thread.
        std::deque<CPerform> left;
        {
            std::lock_guard<std::mutex> hold(queue->lock);
            left.swap(queue->waiting);
        }
        for (CPerform& perform : left)
            FinishPerform(perform, false);
    }
};

// Guards g_mainThreadId and g_threads. It is not recursive, so CurrentThread, which takes it, must
// not be called while it is held.
std::mutex g_mainLock;
// The kit's main thread, and the thread objects of the living threads.
std::thread::id g_mainThreadId;
// The table does not retain its objects; the CCurrentThread of each thread holds the reference.
std::map<std::thread::id, id> g_threads;

// The current thread's NSThread object, released when the thread ends.
struct CCurrentThread
{
    id thread = nil;
    ~CCurrentThread()
    {
        if (!thread)
            return;
        {
            std::lock_guard<std::mutex> hold(g_mainLock);
            // Taken out of the table before the release, so that no other thread can look up an
            // object that is already freed.
            g_threads.erase(std::this_thread::get_id());
        }
        objc_msgSend(thread, Selector("release"));
    }
};

// Ends the thread's calls before its run loop goes (made after the loop, so
// destroyed before it).
struct CLoopGuard
{
    std::shared_ptr<CThreadQueue> queue;
    ~CLoopGuard()
    {
        if (queue) {
            std::lock_guard<std::mutex> hold(queue->lock);
            // From now on senders still add calls but post nothing; these wait until the thread
            // object goes and are dropped there.
            queue->loop = nullptr;
        }
    }
};

// Makes the thread's object at its first call on that thread and ties the thread's queue to its
// run loop. Later calls return the same object, borrowed.
id CurrentThread()
{
    static thread_local CCurrentThread current;
    if (!current.thread) {
        current.thread = AllocInit(objc_getClass("NSThread"));
        CThreadData* data = new CThreadData;
        SetData(current.thread, data);
        data->queue->loop = Platform::Desktop::RunLoop::Current();
        static thread_local CLoopGuard guard;
        guard.queue = data->queue;
        std::lock_guard<std::mutex> hold(g_mainLock);
        g_threads.insert_or_assign(std::this_thread::get_id(), current.thread);
    }
    return current.thread;
}

id ThreadCurrentThread(id, SEL)
{
    return CurrentThread();
}

// On another thread it answers nil until the main thread has asked for its own object, as only a
// thread itself can make one. The inner block gives up the lock before CurrentThread takes it.
id ThreadMainThread(id, SEL)
{
    {
        std::lock_guard<std::mutex> hold(g_mainLock);
        if (std::this_thread::get_id() != g_mainThreadId) {
            const auto found = g_threads.find(g_mainThreadId);
            return found == g_threads.end() ? nil : found->second;
        }
    }
    return CurrentThread();
}

// Goes by the object in the table, so it answers NO until the main thread's object has been made.
// The class method below compares thread ids and needs no object.
BOOL ThreadIsMainThread(id self, SEL)
{
    std::lock_guard<std::mutex> hold(g_mainLock);
    const auto found = g_threads.find(g_mainThreadId);
    return found != g_threads.end() && found->second == self ? YES : NO;
}

BOOL ThreadClassIsMainThread(id, SEL)
{
    std::lock_guard<std::mutex> hold(g_mainLock);
    return std::this_thread::get_id() == g_mainThreadId ? YES : NO;
}

// Queues a call for the thread and, if asked, blocks until it has run or been dropped. Without
// wait, even a call for the current thread is queued and runs later, from the run loop.
void PerformOnThread(id self, SEL, SEL selector, id thread, id argument, BOOL wait)
{
    CThreadData* data = Data<CThreadData>(thread);
    if (!data) {
        objc_reportError("performSelector:onThread: needs a thread");
        return;
    }
    // Queued, this call could never run: the thread that has to run it would be the one waiting
    // for it.
    if (wait && thread == CurrentThread()) {
        objc_msgSend(self, selector, argument);
        return;
    }
    CPerform perform{objc_msgSend<id>(self, Selector("retain")), selector,
        objc_msgSend<id>(argument, Selector("retain")), wait ? std::shared_ptr<CDone>(new CDone) : nullptr};
    // Local copies, so that nothing below has to reach through the thread object, which may go
    // away in the meantime.
    const std::shared_ptr<CDone> done = perform.done;
    const std::shared_ptr<CThreadQueue> queue = data->queue;
    {
        std::lock_guard<std::mutex> hold(queue->lock);
        queue->waiting.push_back(perform);
        // Posted while the lock is held, so CLoopGuard cannot clear the loop between the test and
        // its use.
        if (queue->loop)
            queue->loop->Post([queue] { RunQueue(queue); });
    }
    // The queue's lock is already given up here; RunQueue needs it to reach the call being waited
    // for.
    if (done) {
        std::unique_lock<std::mutex> hold(done->lock);
        done->changed.wait(hold, [&] { return done->done; });
    }
}

void PerformOnMainThread(id self, SEL selector, SEL action, id argument, BOOL wait)
{
    PerformOnThread(self, selector, action, ThreadMainThread(nil, nullptr), argument, wait);
}

size_t RunQueue(const std::shared_ptr<CThreadQueue>& queue)
{
    std::deque<CPerform> now;
    {
        std::lock_guard<std::mutex> hold(queue->lock);
        // Takes all waiting calls in one go. With three calls queued, the first posted run does
        // all three and the other two find nothing. Calls added meanwhile have a post of their
        // own.
        now.swap(queue->waiting);
    }
    for (CPerform& perform : now) {
        // A pool for each call, so its autoreleased objects go right after it and do not pile up
        // over a long queue.
        void* pool = objc_autoreleasePoolPush();
        FinishPerform(perform, true);
        objc_autoreleasePoolPop(pool);
    }
    return now.size();
}

// NSRunLoop: one per thread, the thread's queue behind it.
class CRunLoopData : public CKitData
{
public:
    Platform::Desktop::RunLoop* loop = nullptr;
};

id RunLoopCurrent(id, SEL)
{
    // One holder per thread; its destructor releases the object when the thread ends, so callers
    // only borrow it.
    static thread_local struct CHolder
    {
        id loop = nil;
        ~CHolder()
        {
            if (loop)
                objc_msgSend(loop, Selector("release"));
        }
    } holder;
    if (!holder.loop) {
        holder.loop = AllocInit(objc_getClass("NSRunLoop"));
        CRunLoopData* data = new CRunLoopData;
        // Called for its effect: it connects the thread's queue to its run loop, so calls sent to
        // this thread are posted there.
        CurrentThread();
        data->loop = Platform::Desktop::RunLoop::Current();
        SetData(holder.loop, data);
    }
    return holder.loop;
}

// The pointer is the desktop's RunLoop and must be used only as that.
void* RunLoopGetCFRunLoop(id self, SEL)
{
    CRunLoopData* data = Data<CRunLoopData>(self);
    return data ? data->loop : nullptr;
}

} // namespace

void LoadFoundation()
{
    const Class pool = DefineClass("NSAutoreleasePool", nullptr, true);
    AddMethod(pool, "init", PoolInit);
    AddMethod(pool, "release", PoolRelease);
    AddMethod(pool, "drain", PoolRelease);

    const Class string = DefineClass("NSString", nullptr, true);
    AddMethod(string, "init", StringInit);
    AddMethod(string, "initWithUTF8String:", StringInitWithUTF8);
    AddMethod(string, "UTF8String", StringUTF8);
    AddMethod(string, "length", StringLength);
    AddMethod(string, "characterAtIndex:", StringCharacterAt);
    AddMethod(string, "isEqualToString:", StringIsEqualToString);
    AddClassMethod(string, "stringWithUTF8String:", StringWithUTF8);

    const Class number = DefineClass("NSNumber", nullptr, true);
    AddClassMethod(number, "numberWithInt:", NumberWithInt);
    AddMethod(number, "intValue", NumberIntValue);

    const Class array = DefineClass("NSArray", nullptr, true);
    AddMethod(array, "init", InitWithData<CArrayData>);
    AddMethod(array, "count", ArrayCount);
    AddMethod(array, "objectAtIndex:", ArrayObjectAtIndex);
    AddMethod(array, "indexOfObject:", ArrayIndexOfObject);
    // Has to follow NSArray, which it finds by name. The false makes it inherit the slot and
    // dealloc instead of getting a second slot.
    const Class mutableArray = DefineClass("NSMutableArray", "NSArray", false);
    AddMethod(mutableArray, "initWithCapacity:", ArrayInitWithCapacity);
    AddMethod(mutableArray, "addObject:", ArrayAddObject);
    AddMethod(mutableArray, "removeObject:", ArrayRemoveObject);

    const Class thread = DefineClass("NSThread", nullptr, true);
    AddClassMethod(thread, "currentThread", ThreadCurrentThread);
    AddClassMethod(thread, "mainThread", ThreadMainThread);
    AddClassMethod(thread, "isMainThread", ThreadClassIsMainThread);
    AddMethod(thread, "isMainThread", ThreadIsMainThread);

    const Class runLoop = DefineClass("NSRunLoop", nullptr, true);
    AddClassMethod(runLoop, "currentRunLoop", RunLoopCurrent);
    AddMethod(runLoop, "getCFRunLoop", RunLoopGetCFRunLoop);

    // Added to the root class so that objects of its subclasses can take these messages too.
    AddMethod(RootClass(), "performSelector:onThread:withObject:waitUntilDone:", PerformOnThread);
    AddMethod(RootClass(), "performSelectorOnMainThread:withObject:waitUntilDone:", PerformOnMainThread);
}

} // namespace Detail

// The caller owns the string and has to release it.
id NewString(const char* text)
{
    NSApplicationLoad();
    const id string = objc_msgSendClass<id>(objc_getClass("NSString"), Selector("alloc"));
    return objc_msgSend<id>(string, Selector("initWithUTF8String:"), text);
}

// Returns one shared string for each text, which the caller does not own. Strings and map are kept
// until the process ends; null and "" share an entry.
id ConstantString(const char* text)
{
    static std::mutex lock;
    static std::map<std::string, id>& strings = *new std::map<std::string, id>;
    const std::string key = text ? text : "";
    // Held from the search to the insertion, so two threads asking for a new text get the same
    // object.
    std::lock_guard<std::mutex> hold(lock);
    const auto found = strings.find(key);
    if (found != strings.end())
        return found->second;
    const id string = NewString(key.c_str());
    strings.emplace(key, string);
    return string;
}

// Counts only calls not yet taken: those RunQueue has moved out are no longer included, even if
// they have not run.
size_t RunLoopPendingCount(id thread)
{
    Detail::CThreadData* data = Detail::Data<Detail::CThreadData>(thread);
    if (!data)
        return 0;
    std::lock_guard<std::mutex> hold(data->queue->lock);
    return data->queue->waiting.size();
}

void SetMainThreadToCurrent()
{
    // Must come first and outside the lock: a first load names its own thread as the main one and
    // takes the same lock.
    NSApplicationLoad();
    std::lock_guard<std::mutex> hold(Detail::g_mainLock);
    Detail::g_mainThreadId = std::this_thread::get_id();
}

Class KitClass(const char* name)
{
    NSApplicationLoad();
    return objc_getClass(name);
}

// The static's initializer runs once, with other threads waiting for it, and the first thread to
// get here becomes the main one. The loading functions must not call back into this, directly or
// through NewString, since entering an initializer that is still running is undefined.
BOOL NSApplicationLoad()
{
    static const bool loaded = [] {
        Detail::LoadFoundation();
        Detail::LoadAppKit();
        std::lock_guard<std::mutex> hold(Detail::g_mainLock);
        Detail::g_mainThreadId = std::this_thread::get_id();
        return true;
    }();
    return loaded ? YES : NO;
}

} // namespace Kit
} // namespace Platform
