/*
 * Forwards MIDI node calls to the host's framework, whose routines are looked up by name at run
 * time so that nothing links against it. The lookup happens once and is shared by all instances.
 * Open hands out an object only when the full set of routines was found and the framework returned
 * a handle. That handle goes first into the forwarded calls, and once Close has succeeded they
 * answer with a fixed result instead of reaching the framework.
 */
#include "host/adapter/CBoundHostMIDIInterface.h"

#include "platform/hostsdk/HostErrorCodes.h"
#include "platform/corefoundation/CoreFoundation.h"
#include "platform/hostsdk/FicMIDIFramework.h"

namespace {

// Answer of the node calls that return a status when there is no open handle.
constexpr int16_t kNoRoutine = HostError::kNoRoutine;

// The framework's routines, bound once.
struct SRoutines
{
    // The close routines for inputs and outputs share a type, as do the two rename routines, so
    // the compiler will not notice if their names are swapped when they are bound.
    HostMIDIOpenProc open = nullptr;
    HostMIDICloseProc close = nullptr;
    HostMIDICreateInputProc createInput = nullptr;
    HostMIDISlotProc closeInput = nullptr;
    HostMIDIFetchProc fetch = nullptr;
    HostMIDIRenameProc renameInput = nullptr;
    HostMIDISetValueProc setValue = nullptr;
    HostMIDICreateOutputProc createOutput = nullptr;
    HostMIDISlotProc closeOutput = nullptr;
    HostMIDIRenameProc renameOutput = nullptr;
    HostMIDICountProc waiting = nullptr;
    HostMIDIRecordProc record = nullptr;
    // Set only when all twelve pointers were found; callers test this one flag instead of the
    // single routines.
    bool complete = false;
};

template <typename T>
void Bind(CFBundleRef bundle, const char* name, T& routine)
{
    // T comes from the member being filled, so the declared type is all that fixes the calling
    // signature; the lookup knows only the name. A name the bundle lacks leaves the routine null.
    // The created string is owned here and must be released.
    CFStringRef symbol = CFStringCreateWithCString(kCFAllocatorDefault, name, kCFStringEncodingUTF8);
    routine = reinterpret_cast<T>(CFBundleGetFunctionPointerForName(bundle, symbol));
    CFRelease(symbol);
}

const SRoutines& Routines()
{
    // A local static is initialised once, even with several threads calling. A failed lookup is
    // kept as well, so a framework that appears after the first call is not found later.
    static const SRoutines routines = [] {
        SRoutines r;
        CFStringRef identifier
            = CFStringCreateWithCString(kCFAllocatorDefault, kHostMIDIFrameworkID, kCFStringEncodingUTF8);
        // The bundle comes from a Get function, so it is not owned here and must not be released,
        // unlike the identifier string.
        CFBundleRef bundle = CFBundleGetBundleWithIdentifier(identifier);
        CFRelease(identifier);
        // Returns the empty set, with complete still false, which makes Open fail.
        if (!bundle)
            return r;
        Bind(bundle, "FicMIDIOpen", r.open);
        Bind(bundle, "FicMIDIClose", r.close);
        Bind(bundle, "FicMIDICreateInputNode", r.createInput);
        Bind(bundle, "FicMIDICloseInputNode", r.closeInput);
        Bind(bundle, "FicMIDIFetchInput", r.fetch);
        Bind(bundle, "FicMIDIRenameInputNode", r.renameInput);
        Bind(bundle, "FicMIDISetInputValue", r.setValue);
        Bind(bundle, "FicMIDICreateOutputNode", r.createOutput);
        Bind(bundle, "FicMIDICloseOutputNode", r.closeOutput);
        Bind(bundle, "FicMIDIRenameOutputNode", r.renameOutput);
        Bind(bundle, "FicMIDIWaitingCount", r.waiting);
        Bind(bundle, "FicMIDIOutputRecord", r.record);
        // One missing routine makes the set unusable, so the methods can call through the pointers
        // without testing them one by one.
        r.complete = r.open && r.close && r.createInput && r.closeInput && r.fetch && r.renameInput && r.setValue
            && r.createOutput && r.closeOutput && r.renameOutput && r.waiting && r.record;
        return r;
    }();
    return routines;
}

} // namespace

CHostMIDIInterface* CBoundHostMIDIInterface::Open(int32_t version, int32_t instanceNumber)
{
    const SRoutines& r = Routines();
    // Checked before the first call through a pointer, as open itself may be null here.
    if (!r.complete)
        return nullptr;
    void* handle = r.open(version, instanceNumber);
    // The caller owns the new object. A null handle gives null, so an object made here starts out
    // open.
    return handle ? new CBoundHostMIDIInterface(handle, version) : nullptr;
}

// The fetch and waiting pointers are copied into the object, so those two calls go straight to the
// framework without passing through Routines each time.
CBoundHostMIDIInterface::CBoundHostMIDIInterface(void* handle, int32_t version)
    : m_handle(handle), m_version(version), m_fetch(Routines().fetch), m_waiting(Routines().waiting)
{
}

CBoundHostMIDIInterface::~CBoundHostMIDIInterface()
{
    // Closes only a handle that is still held, so an earlier successful Close is not repeated.
    if (m_handle)
        Routines().close(m_handle);
}

int32_t CBoundHostMIDIInterface::GetVersion()
{
    // The version Open was asked for, kept from then on; it does not come from the framework and
    // stays available after Close.
    return m_version;
}

int16_t CBoundHostMIDIInterface::Close()
{
    // Closing again after a success does nothing and reports success.
    if (!m_handle)
        return 0;
    const int16_t result = Routines().close(m_handle);
    // The handle is dropped only when the framework reports 0. After a failure the object stays
    // open, so Close can be tried again, and the destructor makes a last attempt.
    if (result == 0)
        m_handle = nullptr;
    return result;
}

int16_t CBoundHostMIDIInterface::CreateInputNode(
    int32_t slot, const char* name, int32_t flags, int32_t hostReference, void* buffer)
{
    return m_handle ? Routines().createInput(m_handle, slot, name, flags, hostReference, buffer) : kNoRoutine;
}

int16_t CBoundHostMIDIInterface::CloseInputNode(int32_t slot)
{
    return m_handle ? Routines().closeInput(m_handle, slot) : kNoRoutine;
}

int16_t CBoundHostMIDIInterface::FetchInputEvents(int32_t a, int32_t b)
{
    return m_handle ? m_fetch(m_handle, a, b) : kNoRoutine;
}

int16_t CBoundHostMIDIInterface::RenameInputNode(int32_t slot, const char* name)
{
    return m_handle ? Routines().renameInput(m_handle, slot, name) : kNoRoutine;
}

int16_t CBoundHostMIDIInterface::SetInputHostReference(int32_t slot, int32_t value)
{
    return m_handle ? Routines().setValue(m_handle, slot, value) : kNoRoutine;
}

int16_t CBoundHostMIDIInterface::SetInputOption(int32_t slot, uint8_t option)
{
    // Uses the same framework routine as SetInputHostReference; the option arrives there as a
    // value from 0 to 255.
    return m_handle ? Routines().setValue(m_handle, slot, option) : kNoRoutine;
}

int16_t CBoundHostMIDIInterface::CreateOutputNode(int32_t slot, const char* name, int16_t flags, int32_t capacity)
{
    return m_handle ? Routines().createOutput(m_handle, slot, name, flags, capacity) : kNoRoutine;
}

int16_t CBoundHostMIDIInterface::CloseOutputNode(int32_t slot)
{
    return m_handle ? Routines().closeOutput(m_handle, slot) : kNoRoutine;
}

int16_t CBoundHostMIDIInterface::RenameOutputNode(int32_t slot, const char* name)
{
    return m_handle ? Routines().renameOutput(m_handle, slot, name) : kNoRoutine;
}

int32_t CBoundHostMIDIInterface::GetWaitingCount(int32_t slot)
{
    // Without a handle the count is 0, so a loop that drains waiting events simply ends.
    return m_handle ? m_waiting(m_handle, slot) : 0;
}

SMIDIOutputRecord* CBoundHostMIDIInterface::GetOutputRecord(int32_t slot)
{
    // The framework's result is untyped and is taken to be an SMIDIOutputRecord. Callers must
    // expect null once the handle is closed.
    return m_handle ? static_cast<SMIDIOutputRecord*>(Routines().record(m_handle, slot)) : nullptr;
}
