/*
 * Turns a selector into a C function pointer whose routine runs one operation on the CDSP object
 * stored as the DSP's client value. The routines go through RunOnObject, which takes the group
 * lock if asked, finds the object and calls it; a guard around it turns exceptions into codes. The
 * bundle's Dispatcher export can step in at three points: it may replace a routine being looked
 * up, stop a shell's initialisation, and answer after a successful pause. The client value is cast
 * unchecked, so it must be a CDSP pointer or null.
 */
#include "host/library/DSPShellCallbacks.h"

#include <cstring>

#include "host/library/CDSP.h"
#include "host/library/CProcessGroupInterface.h"
#include "host/library/DSPCardAccess.h"
#include "host/library/DSPShellExports.h"
#include "host/library/GroupCallDispatch.h"
#include "host/library/LibraryGroupState.h"
#include "host/library/PlugInEntryPoints.h"
#include "platform/corefoundation/CoreFoundation.h"

namespace {

// The wide return type lets the same export answer with a function pointer for lookups and with a
// code for shell events.
typedef uintptr_t (*DispatcherProc)(void* record);

// The bundle's own "Dispatcher" export, looked up on every call.
DispatcherProc BundleDispatcher()
{
    CFBundleRef bundle = GetPlugInBundle();
    if (!bundle)
        return nullptr;
    CFStringRef name = CFStringCreateWithCString(nullptr, "Dispatcher", kCFStringEncodingUTF8);
    void* proc = CFBundleGetFunctionPointerForName(bundle, name);
    // The name was made by a Create call, so this function owns it and must release it; the
    // function pointer does not depend on it.
    CFRelease(name);
    return reinterpret_cast<DispatcherProc>(proc);
}

// A record of kind 1 or 2: the DSP instance at byte 8, a zero word after it.
int16_t DispatchShellEvent(DispatcherProc dispatcher, int32_t kind, FicDSP dsp)
{
    unsigned char record[24] = {0};
    const int32_t one = 1;
    std::memcpy(record, &one, 4);
    std::memcpy(record + 4, &kind, 4);
    std::memcpy(record + 8, &dsp, sizeof dsp);
    // Only the low 16 bits of the answer are kept, as events answer with a short host code.
    return int16_t(dispatcher(record));
}

// Holds the group lock when the library's lock level asks for it.
class CGroupLockScope
{
public:
    // The decision is made once and kept in m_group, so the destructor leaves exactly the lock
    // that was entered, even if HostCallLockLevel changes in between.
    explicit CGroupLockScope(bool wanted) : m_group(wanted && HostCallLockLevel != 0 ? GroupSingleton() : nullptr)
    {
        if (m_group)
            m_group->EnterLock();
    }
    ~CGroupLockScope()
    {
        if (m_group)
            m_group->LeaveLock();
    }
    // A copy would leave the same lock a second time when destroyed.
    CGroupLockScope(const CGroupLockScope&) = delete;
    CGroupLockScope& operator=(const CGroupLockScope&) = delete;

private:
    CProcessGroupInterface* m_group;
};

// Finds the DSP's object and runs one operation on it; without one the lookup's code.
template <typename F>
int32_t RunOnObject(FicDSP dsp, bool lock, F operation)
{
    // Declared first so that the lock covers both the lookup and the operation, and is released on
    // every way out, including a throw.
    CGroupLockScope scope(lock);
    void* value = nullptr;
    const int16_t code = GetDSPClientVal(dsp, &value);
    // The pointer decides, not the code. A DSP with no object whose lookup succeeds therefore
    // answers 0, and the caller's output value stays unwritten.
    if (!value)
        return code;
    return operation(static_cast<CDSP*>(value));
}

// RunOnObject for the host's DSP runtime, a C caller: what the object throws (an Onyx chip's command time-out)
// reaches it as a host code, as a group call's does.
template <typename F>
int32_t WithObject(FicDSP dsp, bool lock, F operation)
{
    return CallGuarded([&] { return RunOnObject(dsp, lock, operation); });
}

int32_t GetX(FicDSP d, int32_t a, int32_t* b)
{
    return WithObject(d, true, [&](CDSP* o) { return o->GetXWord(a, b); });
}
int32_t GetY(FicDSP d, int32_t a, int32_t* b)
{
    return WithObject(d, true, [&](CDSP* o) { return o->GetYWord(a, b); });
}
int32_t GetP(FicDSP d, int32_t a, int32_t* b)
{
    return WithObject(d, true, [&](CDSP* o) { return o->GetPWord(a, b); });
}
int32_t ChangeX(FicDSP d, int32_t a, int32_t b, int32_t c)
{
    return WithObject(d, true, [&](CDSP* o) { return o->ChangeXBits(a, b, c); });
}
int32_t ChangeY(FicDSP d, int32_t a, int32_t b, int32_t c)
{
    return WithObject(d, true, [&](CDSP* o) { return o->ChangeYBits(a, b, c); });
}
int32_t ChangeP(FicDSP d, int32_t a, int32_t b, int32_t c)
{
    return WithObject(d, true, [&](CDSP* o) { return o->ChangePBits(a, b, c); });
}
// From here on the routines pass false and run without the group lock; the word and bit routines
// above ask for it.
int32_t Execute(FicDSP d, int16_t a)
{
    return WithObject(d, false, [&](CDSP* o) { return o->ExecuteShellCode(a); });
}
int32_t LeftRight(FicDSP d, int32_t a)
{
    return WithObject(d, false, [&](CDSP* o) { return o->SetLeftRightBit(a); });
}
int32_t GetLatch(FicDSP d, int32_t a)
{
    return WithObject(d, false, [&](CDSP* o) { return o->GetControlLatch(a); });
}
int32_t SetLatch(FicDSP d, int32_t a)
{
    return WithObject(d, false, [&](CDSP* o) { return o->SetControlLatch(a); });
}

int32_t InitShell(FicDSP d)
{
    // The hook runs before the object is touched, and a nonzero answer is returned at once,
    // leaving the shell uninitialised. Without a bundle or an export this step is skipped.
    if (DispatcherProc dispatcher = BundleDispatcher())
        if (int16_t answer = DispatchShellEvent(dispatcher, kDispatchBeforeShellInit, d))
            return answer;
    return WithObject(d, false, [](CDSP* o) { return o->InitShell(); });
}

int32_t StartShell(FicDSP d)
{
    return WithObject(d, false, [](CDSP* o) { return o->StartShell(); });
}

int32_t PauseShell(FicDSP d)
{
    // The order is the reverse of InitShell: the object pauses first and the hook hears only of
    // pauses that succeeded. Its answer then becomes the result.
    const int32_t result = WithObject(d, false, [](CDSP* o) { return o->PauseShell(); });
    if (result != 0)
        return result;
    DispatcherProc dispatcher = BundleDispatcher();
    return dispatcher ? DispatchShellEvent(dispatcher, kDispatchAfterShellPause, d) : 0;
}

int32_t ResumeShell(FicDSP d)
{
    return WithObject(d, false, [](CDSP* o) { return o->ResumeShell(); });
}
int32_t InputDelay(FicDSP d, int32_t a)
{
    return WithObject(d, false, [&](CDSP* o) { return o->SetInputDelay(a); });
}
int32_t OutputDelay(FicDSP d, int32_t a)
{
    return WithObject(d, false, [&](CDSP* o) { return o->SetOutputDelay(a); });
}
int32_t Peripheral(FicDSP d)
{
    return WithObject(d, false, [](CDSP* o) { return o->UpdateDSPPeripheral(); });
}

// The one routine whose failure the host knows as -1.
int32_t CodeInfo(FicDSP d, int16_t a, void* b)
{
    // Calls RunOnObject directly, because the guard in WithObject would turn the exception into
    // another code before this handler could answer -1.
    try {
        return RunOnObject(d, false, [&](CDSP* o) { return o->GetDSPCodeInfo(a, b); });
    } catch (...) {
        return -1;
    }
}

// The position is the selector minus 256, so the order must not change: InitShell at index 10
// serves selector 266. The static_cast makes the compiler reject a routine whose signature differs
// from its typedef, which the reinterpret_cast alone would let through.
void* const kRoutines[] = {
    reinterpret_cast<void*>(static_cast<DSPWordRoutine>(GetX)),
    reinterpret_cast<void*>(static_cast<DSPWordRoutine>(GetY)),
    reinterpret_cast<void*>(static_cast<DSPWordRoutine>(GetP)),
    reinterpret_cast<void*>(static_cast<DSPBitsRoutine>(ChangeX)),
    reinterpret_cast<void*>(static_cast<DSPBitsRoutine>(ChangeY)),
    reinterpret_cast<void*>(static_cast<DSPBitsRoutine>(ChangeP)),
    reinterpret_cast<void*>(static_cast<DSPShortRoutine>(Execute)),
    reinterpret_cast<void*>(static_cast<DSPValueRoutine>(LeftRight)),
    reinterpret_cast<void*>(static_cast<DSPValueRoutine>(GetLatch)),
    reinterpret_cast<void*>(static_cast<DSPValueRoutine>(SetLatch)),
    reinterpret_cast<void*>(static_cast<DSPPlainRoutine>(InitShell)),
    reinterpret_cast<void*>(static_cast<DSPPlainRoutine>(StartShell)),
    reinterpret_cast<void*>(static_cast<DSPPlainRoutine>(PauseShell)),
    reinterpret_cast<void*>(static_cast<DSPPlainRoutine>(ResumeShell)),
    reinterpret_cast<void*>(static_cast<DSPValueRoutine>(InputDelay)),
    reinterpret_cast<void*>(static_cast<DSPValueRoutine>(OutputDelay)),
    reinterpret_cast<void*>(static_cast<DSPPlainRoutine>(Peripheral)),
    reinterpret_cast<void*>(static_cast<DSPCodeInfoRoutine>(CodeInfo)),
};

} // namespace

void* DSPRoutineForSelector(int16_t selector)
{
    // These bounds match the 18 table entries, with 273 reaching the last index, 17. A new routine
    // needs both the table and the upper bound extended.
    if (selector < 256 || selector > 273)
        return nullptr;
    void* routine = kRoutines[selector - 256];
    if (DispatcherProc dispatcher = BundleDispatcher()) {
        // A routine lookup record: the selector at byte 8, the routine at byte 10.
        unsigned char record[24] = {0};
        const int32_t one = 1, kind = kDispatchRoutineLookup;
        std::memcpy(record, &one, 4);
        std::memcpy(record + 4, &kind, 4);
        std::memcpy(record + 8, &selector, 2);
        // The two-byte selector puts the pointer at an unaligned offset, so it is copied bytewise
        // rather than stored through a cast.
        std::memcpy(record + 10, &routine, sizeof routine);
        // The answer replaces the table's routine even when it is 0, so a dispatcher that wants no
        // change must hand back the pointer it received.
        routine = reinterpret_cast<void*>(dispatcher(record));
    }
    return routine;
}
