#include "framework/gui/osx/COSXThreadInvoker.h"

#include "framework/foundation/core/CAutoLock.h"
#include "framework/foundation/core/CCharString.h"
#include "framework/foundation/core/CRunningHandlers.h"
#include "framework/gui/osx/ObjCRuntimeBridge.h"

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace Morvik {
namespace GUI {

using namespace Platform::ObjC;
using Platform::Kit::Selector;

namespace {

const char* const kCallbackData = "ObjCCallbackClass_callbackData";

// Guards the callback objects' record pointers and the callbacks in flight:
// a callback object may be run on the target thread while another thread
// cancels its record or destroys the invoker.
struct CCallbackGuard
{
    std::mutex lock;
    std::condition_variable finished;
    // (invoker, thread) of every callback between picking up its record and
    // returning from CompleteCall.
    std::vector<std::pair<const COSXThreadInvoker*, std::thread::id>> inFlight;
};

CCallbackGuard& Guard()
{
    static CCallbackGuard* guard = new CCallbackGuard;
    return *guard;
}

void SetRecord(id callback, COSXThreadInvoker::CallbackStruct* record)
{
    std::lock_guard<std::mutex> hold(Guard().lock);
    object_setInstanceVariable(callback, kCallbackData, record);
}

void OnCallback(id self, SEL)
{
    COSXThreadInvoker* invoker = nullptr;
    void* record = nullptr;
    bool posted = false;
    {
        CCallbackGuard& guard = Guard();
        std::lock_guard<std::mutex> hold(guard.lock);
        object_getInstanceVariable(self, kCallbackData, &record);
        if (record) {
            invoker = static_cast<COSXThreadInvoker::CallbackStruct*>(record)->m_invoker;
            posted = !static_cast<COSXThreadInvoker::CallbackStruct*>(record)->m_waiter;
            guard.inFlight.emplace_back(invoker, std::this_thread::get_id());
        }
    }
    if (invoker) {
        // A call the GUI posted itself (an action that waits in a modal run) is one of its handlers; one another
        // thread waits for is that thread's work.
        std::optional<Core::CRunningHandlers::CScope> running;
        if (posted)
            running.emplace();
        invoker->CompleteCall(static_cast<COSXThreadInvoker::CallbackStruct*>(record));
        CCallbackGuard& guard = Guard();
        std::lock_guard<std::mutex> hold(guard.lock);
        const auto entry = std::find(guard.inFlight.begin(), guard.inFlight.end(),
            std::make_pair(static_cast<const COSXThreadInvoker*>(invoker), std::this_thread::get_id()));
        if (entry != guard.inFlight.end())
            guard.inFlight.erase(entry);
        guard.finished.notify_all();
    }
    static const SEL release = Selector("release");
    objc_msgSend(self, release);
}

Class CallbackClass()
{
    // Callers on several threads may make the first call at once: one would see
    // the class pair allocated but not yet registered, fail to allocate it
    // again and post through a nil object, so its call would never run.
    static std::mutex makeLock;
    std::lock_guard<std::mutex> hold(makeLock);
    Core::CCharString name;
    name.SetAttached(MakeRuntimeClassName("COSXThreadInvoker_ObjCCallback"));
    Class cls = ObjCGetClass(name.GetString());
    if (cls)
        return cls;
    cls = AllocateRuntimeClass(name.GetString(), nullptr);
    AddMethod(cls, Selector("OnCallback"), OnCallback);
    AddPointerIvar(cls, kCallbackData,
        "^{CallbackStruct={TOwnership<Morvik::Core::ICommand>=^^?^{ICommand}i}@^{COSXThreadInvoker}}");
    RegisterRuntimeClass(cls);
    return cls;
}

} // namespace

// A caller blocked in a synchronous call from another thread; released when
// its call ran or was cancelled.
struct COSXThreadInvoker::CSyncWaiter
{
    std::mutex lock;
    std::condition_variable released;
    bool done = false;

    void Release()
    {
        std::lock_guard<std::mutex> hold(lock);
        done = true;
        released.notify_all();
    }

    void Wait()
    {
        std::unique_lock<std::mutex> hold(lock);
        released.wait(hold, [this] { return done; });
    }
};

COSXThreadInvoker::CallbackStruct::CallbackStruct(Core::ICommand* command, bool owned, COSXThreadInvoker* invoker)
    : m_command(command, owned ? 1 : 0), m_callbackObject(nullptr), m_invoker(invoker), m_waiter(nullptr)
{
    m_callbackObject = class_createInstance(CallbackClass(), 0);
    SetRecord(m_callbackObject, this);
}

COSXThreadInvoker::COSXThreadInvoker(id thread) : m_thread(thread)
{
}

COSXThreadInvoker::~COSXThreadInvoker()
{
    CancelPendingCalls();
    // A callback of this invoker that already picked up its record on another
    // thread must leave CompleteCall before the locks go.
    CCallbackGuard& guard = Guard();
    std::unique_lock<std::mutex> hold(guard.lock);
    guard.finished.wait(hold, [&] {
        for (const auto& entry : guard.inFlight)
            if (entry.first == this && entry.second != std::this_thread::get_id())
                return false;
        return true;
    });
}

void COSXThreadInvoker::SetThread(id thread)
{
    m_thread.store(thread);
}

void COSXThreadInvoker::BindToCurrentThread()
{
    SetThread(objc_msgSendClass<id>(Platform::Kit::KitClass("NSThread"), Selector("currentThread")));
}

id COSXThreadInvoker::GetThread() const
{
    return m_thread.load();
}

bool COSXThreadInvoker::InvokeSync(Core::ICommand* command, bool owned)
{
    return Post(command, owned, true);
}

bool COSXThreadInvoker::InvokeAsync(Core::ICommand* command, bool owned)
{
    return Post(command, owned, false);
}

bool COSXThreadInvoker::Post(Core::ICommand* command, bool owned, bool wait)
{
    static const SEL perform = Selector("performSelector:onThread:withObject:waitUntilDone:");
    static const SEL onCallback = Selector("OnCallback");
    static const SEL currentThread = Selector("currentThread");
    const Class threadClass = Platform::Kit::KitClass("NSThread");
    const id thread = ObjCDynamicCast(m_thread.load(), threadClass);
    if (!thread) {
        if (owned)
            delete command;
        return false;
    }
    std::unique_ptr<CallbackStruct> made(new CallbackStruct(command, owned, this));
    CallbackStruct* record = made.get();
    const id callback = record->m_callbackObject;
    // Without an object to carry it the call could never run: the record goes,
    // with an owned command, before it is ever pending.
    if (!callback)
        return false;
    const bool here = thread == objc_msgSendClass<id>(threadClass, currentThread);
    // Waiting for another thread is done here, not in the send, so that a
    // cancellation can release the caller.
    CSyncWaiter waiter;
    const bool waitHere = wait && !here;
    if (waitHere)
        record->m_waiter = &waiter;
    {
        Core::CAutoLock hold(&m_registryLock);
        m_pending.insert(made.release());
    }
    objc_msgSend(callback, perform, onCallback, thread, static_cast<id>(nullptr), wait && here ? YES : NO);
    if (waitHere)
        waiter.Wait();
    return true;
}

void COSXThreadInvoker::CompleteCall(CallbackStruct* record)
{
    Core::CAutoLock run(&m_runLock);
    {
        Core::CAutoLock registry(&m_registryLock);
        const auto found = m_pending.find(record);
        if (found == m_pending.end())
            return;
        m_pending.erase(found);
    }
    if (Core::ICommand* command = record->m_command.Get())
        command->Execute();
    SetRecord(record->m_callbackObject, nullptr);
    CSyncWaiter* waiter = record->m_waiter;
    delete record;
    if (waiter)
        waiter->Release();
}

void COSXThreadInvoker::CancelPendingCalls()
{
    Core::CAutoLock run(&m_runLock);
    std::set<CallbackStruct*> cancelled;
    {
        Core::CAutoLock registry(&m_registryLock);
        cancelled.swap(m_pending);
    }
    for (CallbackStruct* record : cancelled) {
        SetRecord(record->m_callbackObject, nullptr);
        CSyncWaiter* waiter = record->m_waiter;
        delete record;
        if (waiter)
            waiter->Release();
    }
}

int COSXThreadInvoker::GetPendingCount()
{
    Core::CAutoLock registry(&m_registryLock);
    return int(m_pending.size());
}

} // namespace GUI
} // namespace Morvik
