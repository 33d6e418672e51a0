/*
 * Keeps the plug-in's list of process types and passes host requests to one of them or to all.
 * Initialize creates the list, runs CreateProcessTypes, orders and numbers the types and makes the
 * lock. Most requests name a type by identifier; TypeByIdOrThrow finds it, or throws CDAEError,
 * and the type gets the rest of the arguments. CreateProcess and ReleaseProcess keep an instance
 * count that decides when the host connection and the plug-in's resource file are opened and given
 * back. The destructor removes types, host objects and lock before it unbinds the libraries.
 */
#include "host/library/CProcessGroup.h"

#include "host/library/CDAEError.h"
#include "host/library/CDSPProcess.h"
#include "host/library/CProcess.h"
#include "host/library/CProcessType.h"
#include "host/library/DSPCardAccess.h"
#include "platform/hostsdk/HostErrorCodes.h"
#include "host/library/HostFrameworkCalls.h"
#include "host/library/LibraryGroupState.h"
#include "host/library/PlugInEntryPoints.h"
#include "platform/carbon/ResourceManager.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// Reserved for the group itself: GetTypeName answers it with the group name before looking at the
// types, so a type with this identifier could not be asked for its name there.
constexpr uint32_t kGroupNameTypeID = FicFourCC("????");
// A caller puts this value in *b before GetInstanceHostValues to ask for the DSP handle in its
// place. With anything else in *b it gets the ordinary pair of host values.
constexpr uintptr_t kDSPHandleRequest = 0x47892354;

// The resource file that was current before the first instance opened the bundle's map.
int16_t gResFileBeforeFirstInstance = 0;

// The engine's lock service, asked for once it is available; it lives in the
// engine framework, so it is forgotten when the engine is unbound.
IFicLockService* gLockService = nullptr;

// Only a non-null service is remembered. While the query fails the pointer stays null, so each
// later call asks again and can pick the service up once the engine offers it.
IFicLockService* HostLockService()
{
    if (!gLockService) {
        uintptr_t value = 0;
        if (DAEGestalt(FicFourCC("pisi"), &value) == 0)
            gLockService = reinterpret_cast<IFicLockService*>(value);
    }
    return gLockService;
}

uint32_t TypeIDOf(CProcessType* type)
{
    // Preset to four spaces, so a type that writes no identifier still gives a defined value to
    // compare. The answer code of GetTypeID is not looked at.
    uint32_t id = FicFourCC("    ");
    type->GetTypeID(&id);
    return id;
}

} // namespace

// Clears the host connection and the serial number along with its own counters, so the first
// CreateProcess finds no server and opens a connection. The lock is not made here but in
// Initialize.
CProcessGroup::CProcessGroup() : m_instanceCount(0), m_unused(0), m_lockHandle(0), m_lockNesting(0)
{
    SetHostTokenConnection(0, 0);
    SetInstanceSerialNumber(0);
}

// Teardown runs from the users to what they use: instances and types, the two host objects, the
// lock, and the libraries last. The delete calls for the host objects and the lock go to the host
// library, so they have to come before the unbinding.
CProcessGroup::~CProcessGroup()
{
    DeleteTypes();
    // Both are read before the connection is zeroed. The object was created in the server, so it
    // is deleted first.
    FicObject server = HostTokenServer();
    FicObject object = HostTokenObject();
    if (object)
        DAEDelete(object);
    if (server)
        DAEDelete(server);
    SetHostTokenConnection(0, 0);
    if (m_lockHandle) {
        DAEDeleteCriticalSection(m_lockHandle);
        m_lockHandle = 0;
    }
    UnbindDAELibrary();
    UnbindDSILibrary();
    UnbindDSPMgrLibrary();
    gLockService = nullptr;
}

// The answer is that of CreateLock, so zero means the lock exists. The types are already created
// and numbered by then, also when the lock could not be made.
int32_t CProcessGroup::Initialize()
{
    // Comes first because the later steps call into the host library, CreateLock among them.
    BindDAELibrary();
    CheckDSPShellSupport();
    // The list has to exist before CreateProcessTypes runs, since AddProcessType throws without
    // one. A list that is already there is kept.
    if (!m_types)
        m_types = std::make_unique<std::vector<std::unique_ptr<CProcessType>>>();
    CProcessGroupInterface::Initialize();
    CreateProcessTypes();
    // AddProcessType gives a new type neither a position nor a group pointer, so this has to
    // follow the creation of the types.
    ArrangeTypes();
    return CreateLock();
}

// The two name calls take their arguments in opposite order: buffer then length for the group,
// length then buffer for a type.
int32_t CProcessGroup::GetTypeName(uint32_t typeID, int32_t length, char* name)
{
    if (typeID == kGroupNameTypeID)
        return GetGroupName(name, length);
    return TypeByIdOrThrow(typeID)->GetTypeName(length, name);
}

// Broadcasts: every type is called; the first non-zero answer is returned.
#define FOR_EVERY_TYPE(call)                                                                                           \
    int32_t first = 0;                                                                                                 \
    if (m_types)                                                                                                       \
        for (const auto& type : *m_types) {                                                                            \
            const int32_t result = type->call;                                                                         \
            if (first == 0)                                                                                            \
                first = result;                                                                                        \
        }                                                                                                              \
    return first

// The base class gets the rate before the types do, and its answer does not enter the result. If
// three types answer 0, -5 and -7, all three have been called and -5 is returned; without a type
// list the result is 0.
int32_t CProcessGroup::SetSampleRate(int32_t rate)
{
    CProcessGroupInterface::SetSampleRate(rate);
    FOR_EVERY_TYPE(SetSampleRate(rate));
}

int32_t CProcessGroup::SetTypeSetting(int32_t value)
{
    FOR_EVERY_TYPE(SetTypeSetting(value));
}

// Has no type identifier, so it asks all types although it reads like a getter. What comes back
// cannot tell which type gave the non-zero answer.
int32_t CProcessGroup::GetTypeAnswerZeroB()
{
    FOR_EVERY_TYPE(GetTypeAnswerZeroB());
}

int32_t CProcessGroup::GetTypeAnswerZeroC()
{
    FOR_EVERY_TYPE(GetTypeAnswerZeroC());
}

int32_t CProcessGroup::SetInstancesByteA(uint8_t value)
{
    FOR_EVERY_TYPE(SetInstancesByteA(value));
}

int32_t CProcessGroup::SetInstancesByteB(uint8_t value)
{
    FOR_EVERY_TYPE(SetInstancesByteB(value));
}

// The base class call comes first, so the group's own part is done by the time the types are told.
// The info pointer goes to each type as it came, null included.
int32_t CProcessGroup::SetHostState(const SFicTimeCodeInfo* info)
{
    CProcessGroupInterface::SetHostState(info);
    FOR_EVERY_TYPE(SetHostState(info));
}

// Follows the same order as SetHostState: the base class first, then the types, whose answers
// alone make the result.
int32_t CProcessGroup::SetHostValue3(int32_t a, int32_t value)
{
    CProcessGroupInterface::SetHostValue3(a, value);
    FOR_EVERY_TYPE(SetHostValue3(a, value));
}

#undef FOR_EVERY_TYPE

// Works in stages: host connection, resource file for a first instance, base class call, then the
// type creates the instance. The count and the serial number move only when the type answers 0. A
// failure with no live instance gives back the connection and the resource file; with live
// instances both stay open, since those still use them.
int32_t CProcessGroup::CreateProcess(uint32_t typeID, int32_t* processIndex)
{
    // No server means that no connection is open, either because no instance is alive or because
    // OpenHostConnection found no support earlier. In the second case each creation tries again. A
    // missing connection does not stop the creation, but a library that fails to start does.
    if (HostTokenServer() == 0) {
        const int16_t started = StartDAELibrary();
        if (started != 0)
            return started;
        OpenHostConnection();
    }
    // Taken before anything is opened, so that the catch block below knows whether the shared
    // resources were opened for this call.
    const bool first = m_instanceCount == 0;
    if (first) {
        int16_t previous = 0;
        try {
            previous = UsePlugInResFile();
        } catch (...) {
            // The failed open gave no previous file to go back to, so only the connection is
            // undone here.
            CloseHostConnection();
            throw;
        }
        // Kept until the last instance goes. The old file is made current again at once, so
        // resource lookups made outside the plug-in do not start in the plug-in's file.
        gResFileBeforeFirstInstance = previous;
        UseResFile(previous);
    }
    int32_t result;
    try {
        CProcessGroupInterface::CreateProcess(typeID, processIndex);
        // The base class call above supplies no result; only the type's answer decides whether an
        // instance exists.
        result = TypeByIdOrThrow(typeID)->LoadTypeTablesAndPrepare(processIndex);
    } catch (...) {
        // An unknown type or a failed creation does not keep the first instance's map open.
        if (first) {
            CloseHostConnection();
            RestoreResourcesAfterLastInstance();
        }
        throw;
    }
    if (result == 0) {
        // The serial number counts creations, whereas m_instanceCount counts live instances.
        // Create, release and create again from a fresh group gives serial number 2 and count 1,
        // because ReleaseProcess lowers only the count.
        SetInstanceSerialNumber(int16_t(InstanceSerialNumber() + 1));
        ++m_instanceCount;
    } else if (m_instanceCount == 0) {
        // A non-zero answer without a throw needs the same undo as the catch block. The count has
        // not been raised, so 0 here means that this would have been the first instance.
        CloseHostConnection();
        RestoreResourcesAfterLastInstance();
    }
    return result;
}

// Counterpart of CreateProcess. With two live instances the first release takes the count to 1 and
// leaves everything open; the second takes it to 0 and closes the connection and the resource
// file.
int32_t CProcessGroup::ReleaseProcess(uint32_t typeID, int32_t processIndex)
{
    const int32_t result = TypeByIdOrThrow(typeID)->DeleteProcess(processIndex);
    // Only a deleted instance is counted off, so a bad index cannot close what live instances use.
    if (result != 0 || m_instanceCount <= 0)
        return result;
    if (--m_instanceCount == 0) {
        CloseHostConnection();
        RestoreResourcesAfterLastInstance();
    }
    return result;
}

// The use count is asked first, so the call does nothing when the resource file is not in use. The
// failure paths can therefore call it without knowing how far the opening got.
void CProcessGroup::RestoreResourcesAfterLastInstance()
{
    if (PlugInResFileUseCount() > 0)
        RestorePlugInResFile(gResFileBeforeFirstInstance);
}

// Counts a type when its flag is set or its identifier is 0. ArrangeTypes moves the same types to
// the front, so after it the count is also the length of that leading run. Flags 1, 0, 1 with
// non-zero identifiers give 2.
int32_t CProcessGroup::GetNumEnabledTypes(int16_t* count)
{
    int16_t n = 0;
    if (m_types)
        for (const std::unique_ptr<CProcessType>& type : *m_types)
            if (type->GetEnabledFlag() != 0 || TypeIDOf(type.get()) == 0)
                ++n;
    if (count)
        *count = n;
    return 0;
}

// A fixed answer: the six numbers are ignored, and the byte is cleared when there is a place for
// it.
int32_t CProcessGroup::GroupAnswerOut(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, uint8_t* out)
{
    if (out)
        *out = 0;
    return 0;
}

int32_t CProcessGroup::GroupAnswerNotSupported()
{
    return HostError::kGroupNotSupported;
}

int32_t CProcessGroup::GroupAnswerZeroD()
{
    return 0;
}

int32_t CProcessGroup::GroupAnswerZeroE()
{
    return 0;
}

// Here b carries a request in and an answer out. It may be null, which counts as an ordinary
// request. An unknown type throws before either value is touched.
int32_t CProcessGroup::GetInstanceHostValues(
    uintptr_t* a, uintptr_t* b, uint32_t typeID, int32_t processIndex, int32_t c)
{
    CProcessType* type = TypeByIdOrThrow(typeID);
    // Handled before the base class call, and a is left alone. The answer is 0 whether or not a
    // handle was found, so a caller recognises a missing one by the marker still standing in *b.
    // An instance that is not found ends the same way, because dynamic_cast turns a null pointer
    // into null.
    if (b && *b == kDSPHandleRequest) {
        // Only DSP instances have a handle; a native instance leaves b as it was.
        if (auto* dsp = dynamic_cast<CDSPProcess*>(type->FindProcess(processIndex)))
            *b = dsp->GetDSPHandle();
        return 0;
    }
    // Runs before the type is asked, so whatever it writes can still be replaced by the type's
    // values. If the first value fails, the second is not requested.
    CProcessGroupInterface::GetInstanceHostValues(a, b, typeID, processIndex, c);
    const int32_t result = type->GetHostValue1(processIndex, a);
    if (result != 0)
        return result;
    return type->GetHostValue2(processIndex, b);
}

// Shares the whole path of GetInstanceHostValues, so the DSP handle marker works here too.
int32_t CProcessGroup::GetInstanceHostValuesB(
    uintptr_t* a, uintptr_t* b, uint32_t typeID, int32_t processIndex, int32_t c)
{
    return GetInstanceHostValues(a, b, typeID, processIndex, c);
}

// The record is left unwritten, so a caller must look at the answer before reading it. The stem
// variant below does the same.
int32_t CProcessGroup::GetPlugInSpec(SFicPlugInSpec*, int32_t, int32_t)
{
    return HostError::kNoPlugInSpec;
}

int32_t CProcessGroup::GetPlugInSpecForStems(SFicPlugInSpec*, int32_t, int32_t, int32_t, int32_t, int32_t)
{
    return HostError::kNoPlugInSpec;
}

// Goes through the whole list, so several disabled types with one identifier are all enabled. An
// unknown identifier and a type already enabled both answer 0 and change nothing.
int32_t CProcessGroup::EnableTypeByID(int32_t typeID)
{
    bool changed = false;
    if (m_types)
        for (const std::unique_ptr<CProcessType>& type : *m_types)
            if (TypeIDOf(type.get()) == uint32_t(typeID) && type->GetEnabledFlag() == 0) {
                type->SetEnabledFlag(1);
                changed = true;
            }
    // Done after the loop because it reorders the list being walked. With A enabled and B and C
    // disabled at positions 1, 2 and 3, enabling C gives A 1, C 2, B 3, so positions read earlier
    // no longer fit.
    if (changed)
        ArrangeTypes();
    return 0;
}

// Unlike the forwarding methods, it uses FindType and returns kNoSuchType as an ordinary answer,
// so asking about an absent type does not throw.
int32_t CProcessGroup::GetTypeSupport(uint32_t typeID, int32_t key, int32_t* out)
{
    CProcessType* type = FindType(typeID);
    if (!type)
        return HostError::kNoSuchType;
    return type->GetTypeSupport(key, out);
}

// The type always names the mode first. Its text is replaced only when it answered 0, the mode is
// 2 and the instance has exactly two inputs and two outputs; in all other cases its text and
// answer stand.
int32_t CProcessGroup::GetModeName(uint32_t typeID, int32_t processIndex, int32_t mode, unsigned char* name)
{
    CProcessType* type = TypeByIdOrThrow(typeID);
    const int32_t result = type->AnswerSelector108(processIndex, mode, name);
    if (result == 0 || mode != 2)
        return result;
    // Zero to start with, so a count the type does not write fails the test for two and the type's
    // own name is kept.
    int16_t inputs = 0;
    int16_t outputs = 0;
    type->GetInputCount(processIndex, &inputs);
    type->GetOutputCount(processIndex, &outputs);
    if (inputs != 2 || outputs != 2 || !name)
        return result;
    static const char kStereo[] = "stereo mode";
    // The buffer must hold 32 bytes, and clearing them also removes what the type wrote. The
    // result is a Pascal string: sizeof kStereo is 12 with the terminator, so the length byte is
    // 11 and the text starts at name + 1.
    std::memset(name, 0, 32);
    name[0] = (unsigned char)(sizeof kStereo - 1);
    std::memcpy(name + 1, kStereo, sizeof kStereo - 1);
    return 0;
}

// Answers the nesting depth including this entry: 1 for an outermost call, 2 for one inside it.
// Without a lock it only counts, so the calls stay balanced either way.
int32_t CProcessGroup::EnterLock()
{
    if (m_lockHandle)
        DAEEnterCriticalSection(m_lockHandle);
    // Raised only after the section has been entered, so a thread still waiting does not disturb
    // the holder's count.
    return ++m_lockNesting;
}

// Uses the service's try call and not DAEEnterCriticalSection. A missing lock, a missing or
// unready service and a refused try all answer 0 and leave the nesting as it was. After a 1 the
// caller owes a LeaveLock.
int32_t CProcessGroup::TryEnterLock()
{
    IFicLockService* service = m_lockHandle ? HostLockService() : nullptr;
    if (!service || service->ReadyCount() <= 0 || !service->TryEnterCriticalSection(m_lockHandle))
        return 0;
    ++m_lockNesting;
    return 1;
}

int32_t CProcessGroup::LeaveLock()
{
    // Lowered before the section is released, while the caller still holds it.
    --m_lockNesting;
    if (m_lockHandle)
        DAELeaveCriticalSection(m_lockHandle);
    return m_lockNesting;
}

// A missing service is no error; only one that is present with a ready count of 0 or less stops
// the creation. In that case the group has no lock and EnterLock and LeaveLock just count.
int32_t CProcessGroup::CreateLock()
{
    m_lockNesting = 0;
    IFicLockService* service = HostLockService();
    if (service && service->ReadyCount() <= 0)
        return HostError::kLockServiceNotReady;
    m_lockHandle = DAECreateCriticalSection();
    return m_lockHandle ? 0 : HostError::kNoCriticalSection;
}

// Clearing the handle makes a second call answer 0 and keeps the destructor from deleting the
// section again.
int32_t CProcessGroup::DeleteLock()
{
    if (!m_lockHandle)
        return 0;
    const int32_t result = DAEDeleteCriticalSection(m_lockHandle);
    m_lockHandle = 0;
    return result;
}

// Reaches further than DSP instances: all instances of all types go, and the type list with them.
// Lookups by identifier then find nothing until a new list has been built.
void CProcessGroup::ReleaseDSPResources()
{
    DeleteTypes();
}

// Answers 0 in every case; success shows only in HostTokenServer being non-zero afterwards.
// CreateProcess relies on that and ignores the answer.
int32_t CProcessGroup::OpenHostConnection()
{
    uintptr_t value = 0;
    if (DAEGestalt(FicFourCC("hsds"), &value) != 0)
        return 0;
    if (!DAEIsAlive())
        return 0;
    // The object is looked up and created inside the new server. Both are stored together, so the
    // pair can later be taken down together.
    const FicObject server = DAENewServer();
    const FicObject object = DAENewObject(server, DAEFindStandardType(server, 57));
    SetHostTokenConnection(server, object);
    return 0;
}

// Also works with no connection open, as each part is deleted only when it is non-zero.
int32_t CProcessGroup::CloseHostConnection()
{
    FicObject server = HostTokenServer();
    FicObject object = HostTokenObject();
    if (object) {
        DAEDelete(object);
        object = 0;
    }
    // The stored pair is updated right after the object is deleted, so it does not name a dead
    // object while the server goes. The final zero server is what makes the next CreateProcess
    // open a connection again.
    SetHostTokenConnection(server, 0);
    if (server)
        DAEDelete(server);
    SetHostTokenConnection(0, 0);
    return 0;
}

// Adds no types here. Initialize calls it when the list exists and the numbering is still to come,
// which makes it the place for calls to AddProcessType.
void CProcessGroup::CreateProcessTypes()
{
}

void CProcessGroup::ArrangeTypes()
{
    if (!m_types)
        return;
    // Disabled types go last, each group in its old order.
    std::stable_partition(m_types->begin(), m_types->end(), [this](const std::unique_ptr<CProcessType>& type) {
        // A type goes to the back only when its flag is 0 and its identifier is not 0; a type with
        // identifier 0 counts as enabled. Flags 1, 0, 1, 0 for A, B, C, D give the order A, C, B,
        // D.
        return !(type && type->GetEnabledFlag() == 0 && TypeIDOf(type.get()) != 0);
    });
    // Positions follow the order of the list, so each reordering has to be followed by new
    // numbers.
    NumberTypes();
}

// Positions start at 1, while GetTypeAt counts places from 0: the first type has index 1 and place
// 0. Each type is also pointed at this group, which must therefore outlive it.
void CProcessGroup::NumberTypes()
{
    if (!m_types)
        return;
    int16_t position = 1;
    for (const std::unique_ptr<CProcessType>& type : *m_types) {
        type->SetGroup(this);
        type->SetTypeIndex(position++);
    }
}

// All types delete their instances before any type object is freed. Afterwards m_types is null,
// which the lookups and counters read as having no types, and a second call does nothing.
void CProcessGroup::DeleteTypes()
{
    if (!m_types)
        return;
    for (const std::unique_ptr<CProcessType>& type : *m_types) {
        if (!type)
            continue;
        type->DeleteAllProcesses();
    }
    m_types.reset();
}

// The pointer returned is non-null, which is why the forwarding methods below use it without a
// check. It belongs to the list and is valid only until DeleteTypes.
CProcessType* CProcessGroup::TypeByIdOrThrow(uint32_t typeID)
{
    CProcessType* type = FindType(typeID);
    if (!type)
        throw CDAEError(HostError::kNoSuchType);
    return type;
}

// Asks the types in list order and takes the first match. If two share an identifier, ArrangeTypes
// has put the enabled one in front, so that one is found. The identifier is fetched again on each
// search, not stored here.
CProcessType* CProcessGroup::FindType(uint32_t typeID)
{
    if (m_types)
        for (const std::unique_ptr<CProcessType>& type : *m_types)
            if (type && TypeIDOf(type.get()) == typeID)
                return type.get();
    return nullptr;
}

void CProcessGroup::AddProcessType(CProcessType* type)
{
    // Checked before ownership is taken, so after AddProcessTypeEx the pointer still belongs to
    // the caller.
    if (!type || !m_types)
        throw AddProcessTypeEx();
    // Adopted from here on, also when its Initialize throws.
    std::unique_ptr<CProcessType> owned(type);
    // Runs before the type joins the list, so a type whose Initialize throws is destroyed without
    // having been visible to a lookup. During this call the type has not yet been given its group
    // or position by NumberTypes.
    owned->Initialize();
    m_types->push_back(std::move(owned));
}

// Compares the number given out by NumberTypes, not the place in the list, so 1 means the first
// type after ArrangeTypes. The number changes when a type is enabled.
CProcessType* CProcessGroup::FindProcessTypeOrThrow(int32_t position)
{
    if (m_types)
        for (const std::unique_ptr<CProcessType>& type : *m_types) {
            // Preset so that a type which writes no index does not match a real position.
            int16_t index = -1;
            type->GetTypeIndex(&index);
            if (index == position)
                return type.get();
        }
    throw CDAEError(HostError::kNoSuchType);
}

// Includes the disabled types, unlike GetNumEnabledTypes. No list counts as 0.
int16_t CProcessGroup::GetNumTypes() const
{
    return m_types ? int16_t(m_types->size()) : 0;
}

// Takes a place from 0 and answers null when it is negative, too large or there is no list, where
// the search by position throws. The group keeps ownership of the type.
CProcessType* CProcessGroup::GetTypeAt(int32_t place) const
{
    if (!m_types || place < 0 || size_t(place) >= m_types->size())
        return nullptr;
    return (*m_types)[size_t(place)].get();
}

// Forwards to the type with the identifier (and from there to the instance).
int32_t CProcessGroup::UpdateView(uint32_t typeID, int32_t processIndex, Rect* rect)
{
    // An unknown identifier throws before the type is called, so output arguments keep what the
    // caller had in them and the exception goes on to the caller. The same holds for the
    // forwarding methods that follow.
    return TypeByIdOrThrow(typeID)->UpdateView(processIndex, rect);
}

int32_t CProcessGroup::ViewMouseDown(uint32_t typeID, int32_t processIndex, EventRecord* event)
{
    return TypeByIdOrThrow(typeID)->ViewMouseDown(processIndex, event);
}

// Nothing is written to handled here; if the type does not set it, the caller sees its own earlier
// value.
int32_t CProcessGroup::ViewKeyDown(uint32_t typeID, int32_t processIndex, EventRecord* event, uint8_t* handled)
{
    return TypeByIdOrThrow(typeID)->ViewKeyDown(processIndex, event, handled);
}

int32_t CProcessGroup::DoIdleEvent(uint32_t typeID, int32_t processIndex, EventRecord* event)
{
    return TypeByIdOrThrow(typeID)->DoIdleEvent(processIndex, event);
}

int32_t CProcessGroup::GetViewRect(uint32_t typeID, int32_t processIndex, Rect* rect)
{
    return TypeByIdOrThrow(typeID)->GetViewRect(processIndex, rect);
}

int32_t CProcessGroup::SetViewPort(uint32_t typeID, int32_t processIndex, OpaqueGrafPtr* port)
{
    return TypeByIdOrThrow(typeID)->SetViewPort(processIndex, port);
}

int32_t CProcessGroup::SetViewOrigin(uint32_t typeID, int32_t processIndex, Point origin)
{
    return TypeByIdOrThrow(typeID)->SetViewOrigin(processIndex, origin);
}

int32_t CProcessGroup::ActivateView(uint32_t typeID, int32_t processIndex)
{
    return TypeByIdOrThrow(typeID)->ActivateView(processIndex);
}

int32_t CProcessGroup::DeactivateView(uint32_t typeID, int32_t processIndex)
{
    return TypeByIdOrThrow(typeID)->DeactivateView(processIndex);
}

// GetModeName asks the type for the same count directly, so a change made only in this method
// would not reach it.
int32_t CProcessGroup::GetInputCount(uint32_t typeID, int32_t processIndex, int16_t* count)
{
    return TypeByIdOrThrow(typeID)->GetInputCount(processIndex, count);
}

int32_t CProcessGroup::GetPlugInSpecRecord(uint32_t typeID, int32_t processIndex, SFicPlugInStemFormats* formats)
{
    return TypeByIdOrThrow(typeID)->GetPlugInSpecRecord(processIndex, formats);
}

int32_t CProcessGroup::GetTypeAnswerZero(uint32_t typeID, int32_t processIndex, EventRecord* event)
{
    return TypeByIdOrThrow(typeID)->GetTypeAnswerZero(processIndex, event);
}

int32_t CProcessGroup::GetOutputCount(uint32_t typeID, int32_t processIndex, int16_t* count)
{
    return TypeByIdOrThrow(typeID)->GetOutputCount(processIndex, count);
}

// The numbered methods go to the type's method of the same number, except 158 and 159 further
// down.
int32_t CProcessGroup::AnswerSelector144(uint32_t typeID, int32_t processIndex)
{
    return TypeByIdOrThrow(typeID)->AnswerSelector144(processIndex);
}

int32_t CProcessGroup::SetHostFlagA(uint32_t typeID, int32_t processIndex, int16_t flag)
{
    return TypeByIdOrThrow(typeID)->SetHostFlagA(processIndex, flag);
}

int32_t CProcessGroup::SetHostFlagB(uint32_t typeID, int32_t processIndex, int16_t flag)
{
    return TypeByIdOrThrow(typeID)->SetHostFlagB(processIndex, flag);
}

int32_t CProcessGroup::IsInputConnected(uint32_t typeID, int32_t processIndex, int32_t port, uint8_t* connected)
{
    return TypeByIdOrThrow(typeID)->IsInputConnected(processIndex, port, connected);
}

// Asked of the type as a question of its own, not worked out as the opposite of IsInputConnected.
int32_t CProcessGroup::IsInputFree(uint32_t typeID, int32_t processIndex, int32_t port, uint8_t* isFree)
{
    return TypeByIdOrThrow(typeID)->IsInputFree(processIndex, port, isFree);
}

int32_t CProcessGroup::IsOutputConnected(uint32_t typeID, int32_t processIndex, int32_t port, uint8_t* connected)
{
    return TypeByIdOrThrow(typeID)->IsOutputConnected(processIndex, port, connected);
}

// The port is not checked and the connection value is not interpreted here, so refusing a bad one
// is up to the type. The same goes for the output and for both detach calls.
int32_t CProcessGroup::AttachInput(uint32_t typeID, int32_t processIndex, int32_t port, uintptr_t connection)
{
    return TypeByIdOrThrow(typeID)->AttachInput(processIndex, port, connection);
}

int32_t CProcessGroup::AttachOutput(uint32_t typeID, int32_t processIndex, int32_t port, uintptr_t connection)
{
    return TypeByIdOrThrow(typeID)->AttachOutput(processIndex, port, connection);
}

int32_t CProcessGroup::DetachInput(uint32_t typeID, int32_t processIndex, int32_t port)
{
    return TypeByIdOrThrow(typeID)->DetachInput(processIndex, port);
}

int32_t CProcessGroup::DetachOutput(uint32_t typeID, int32_t processIndex, int32_t port)
{
    return TypeByIdOrThrow(typeID)->DetachOutput(processIndex, port);
}

int32_t CProcessGroup::GetNumControls(uint32_t typeID, int32_t processIndex, int16_t* count)
{
    return TypeByIdOrThrow(typeID)->GetNumControls(processIndex, count);
}

int32_t CProcessGroup::GetTypeFlagAnswer(uint32_t typeID, int32_t processIndex, int32_t* out)
{
    return TypeByIdOrThrow(typeID)->GetTypeFlagAnswer(processIndex, out);
}

// The control index is passed on unchecked here and in the other control calls.
int32_t CProcessGroup::GetControlHostFlag(uint32_t typeID, int32_t processIndex, int32_t control, int16_t* flag)
{
    return TypeByIdOrThrow(typeID)->GetControlHostFlag(processIndex, control, flag);
}

int32_t CProcessGroup::GetControlNumSteps(uint32_t typeID, int32_t processIndex, int32_t control, int32_t* steps)
{
    return TypeByIdOrThrow(typeID)->GetControlNumSteps(processIndex, control, steps);
}

int32_t CProcessGroup::GetControlName(uint32_t typeID, int32_t processIndex, int32_t control, char* name)
{
    return TypeByIdOrThrow(typeID)->GetControlName(processIndex, control, name);
}

// Carries the buffer length with it. GetControlName passes no length, so there the caller and the
// type must agree on the size of the buffer.
int32_t CProcessGroup::GetControlNameOfLength(
    uint32_t typeID, int32_t processIndex, int32_t control, char* name, int32_t length, uint32_t kind, int16_t* out)
{
    return TypeByIdOrThrow(typeID)->GetControlNameOfLength(processIndex, control, name, length, kind, out);
}

int32_t CProcessGroup::GetControlValue(uint32_t typeID, int32_t processIndex, int32_t control, int32_t* value)
{
    return TypeByIdOrThrow(typeID)->GetControlValue(processIndex, control, value);
}

// The value is neither limited nor compared with the current one on the way; the type receives
// exactly what the host sent.
int32_t CProcessGroup::SetControlValue(uint32_t typeID, int32_t processIndex, int32_t control, int32_t value)
{
    return TypeByIdOrThrow(typeID)->SetControlValue(processIndex, control, value);
}

int32_t CProcessGroup::GetViewID(uint32_t typeID, int32_t processIndex, int32_t control, SFicAutoTimeRampData* ramp)
{
    return TypeByIdOrThrow(typeID)->GetViewID(processIndex, control, ramp);
}

// Returns a pointer and not an answer code, so an unknown type shows only as an exception, and a
// null comes from the type itself.
SFicTDMAutoElem** CProcessGroup::AnswerSelector73(uint32_t typeID, int32_t processIndex, int32_t a)
{
    return TypeByIdOrThrow(typeID)->AnswerSelector73(processIndex, a);
}

void* CProcessGroup::AnswerSelector74(uint32_t typeID, int32_t processIndex, int32_t a)
{
    return TypeByIdOrThrow(typeID)->AnswerSelector74(processIndex, a);
}

int32_t CProcessGroup::GetTableCount(uint32_t typeID, int32_t processIndex, uint32_t resourceType, int16_t width)
{
    return TypeByIdOrThrow(typeID)->GetTableCount(processIndex, resourceType, width);
}

// The element is the return value and there is no separate answer code, so the group cannot tell
// an element from an error.
int32_t CProcessGroup::GetTableElement(
    uint32_t typeID, int32_t processIndex, uint32_t resourceType, int16_t width, int16_t row, int16_t column)
{
    return TypeByIdOrThrow(typeID)->GetTableElement(processIndex, resourceType, width, row, column);
}

int32_t CProcessGroup::HasTableEntry(uint32_t typeID, int32_t processIndex, uint32_t resourceType, int16_t width)
{
    return TypeByIdOrThrow(typeID)->HasTableEntry(processIndex, resourceType, width);
}

int32_t CProcessGroup::GetTypeHostPair(uint32_t typeID, int32_t processIndex, char* byteOut, int32_t* wordOut)
{
    return TypeByIdOrThrow(typeID)->GetTypeHostPair(processIndex, byteOut, wordOut);
}

int32_t CProcessGroup::GetTypeHostWord(uint32_t typeID, int32_t processIndex, int32_t* wordOut)
{
    return TypeByIdOrThrow(typeID)->GetTypeHostWord(processIndex, wordOut);
}

int32_t CProcessGroup::SetBypass(uint32_t typeID, int32_t processIndex, int32_t value, uint8_t on)
{
    return TypeByIdOrThrow(typeID)->SetBypass(processIndex, value, on);
}

int32_t CProcessGroup::AnswerSelector51(uint32_t typeID, int32_t processIndex, int32_t a, uint8_t* out)
{
    return TypeByIdOrThrow(typeID)->AnswerSelector51(processIndex, a, out);
}

int32_t CProcessGroup::AnswerSelector50(uint32_t typeID, int32_t processIndex, int32_t a, uint8_t b)
{
    return TypeByIdOrThrow(typeID)->AnswerSelector50(processIndex, a, b);
}

int32_t CProcessGroup::AnswerSelector52(uint32_t typeID, int32_t processIndex, int32_t a, uint8_t* out)
{
    return TypeByIdOrThrow(typeID)->AnswerSelector52(processIndex, a, out);
}

int32_t CProcessGroup::GetTypeAnswerOne(uint32_t typeID, int32_t processIndex, uint32_t a, uint32_t b, int32_t* out)
{
    return TypeByIdOrThrow(typeID)->GetTypeAnswerOne(processIndex, a, b, out);
}

int32_t CProcessGroup::GetTypeFlags(uint32_t typeID, int32_t processIndex, uint32_t* flags)
{
    return TypeByIdOrThrow(typeID)->GetTypeFlags(processIndex, flags);
}

int32_t CProcessGroup::QueryTypeFlags(uint32_t typeID, int32_t processIndex, uint32_t a, uint32_t* flags)
{
    return TypeByIdOrThrow(typeID)->QueryTypeFlags(processIndex, a, flags);
}

int32_t CProcessGroup::AnswerSelector53(uint32_t typeID, int32_t processIndex, int32_t* out)
{
    return TypeByIdOrThrow(typeID)->AnswerSelector53(processIndex, out);
}

int32_t CProcessGroup::AnswerSelector54(uint32_t typeID, int32_t processIndex, int32_t a, int32_t* out)
{
    return TypeByIdOrThrow(typeID)->AnswerSelector54(processIndex, a, out);
}

int32_t CProcessGroup::AnswerSelector55(uint32_t typeID, int32_t processIndex, int32_t a, char* text)
{
    return TypeByIdOrThrow(typeID)->AnswerSelector55(processIndex, a, text);
}

int32_t CProcessGroup::AnswerSelector146(uint32_t typeID, int32_t processIndex, int32_t a, char* out)
{
    return TypeByIdOrThrow(typeID)->AnswerSelector146(processIndex, a, out);
}

int32_t CProcessGroup::AnswerSelector147(uint32_t typeID, int32_t processIndex, char a, int32_t* out)
{
    return TypeByIdOrThrow(typeID)->AnswerSelector147(processIndex, a, out);
}

int32_t CProcessGroup::AnswerSelector148(uint32_t typeID, int32_t processIndex, char a, int32_t b, int32_t* out)
{
    return TypeByIdOrThrow(typeID)->AnswerSelector148(processIndex, a, b, out);
}

int32_t CProcessGroup::AnswerSelector149(uint32_t typeID, int32_t processIndex, uint8_t* out)
{
    return TypeByIdOrThrow(typeID)->AnswerSelector149(processIndex, out);
}

int32_t CProcessGroup::AnswerSelector150(uint32_t typeID, int32_t processIndex)
{
    return TypeByIdOrThrow(typeID)->AnswerSelector150(processIndex);
}

int32_t CProcessGroup::AnswerSelector160(uint32_t typeID, int32_t processIndex, int32_t a, int32_t b, uint8_t c)
{
    return TypeByIdOrThrow(typeID)->AnswerSelector160(processIndex, a, b, c);
}

int32_t CProcessGroup::AnswerSelector161(uint32_t typeID, int32_t processIndex, uint8_t* out)
{
    return TypeByIdOrThrow(typeID)->AnswerSelector161(processIndex, out);
}

int32_t CProcessGroup::AnswerSelector162(uint32_t typeID, int32_t processIndex, int32_t a, void* b, uint8_t* out)
{
    return TypeByIdOrThrow(typeID)->AnswerSelector162(processIndex, a, b, out);
}

int32_t CProcessGroup::AnswerSelector163(uint32_t typeID, int32_t processIndex)
{
    return TypeByIdOrThrow(typeID)->AnswerSelector163(processIndex);
}

int32_t CProcessGroup::AnswerSelector164(uint32_t typeID, int32_t processIndex, int32_t a, int32_t b)
{
    return TypeByIdOrThrow(typeID)->AnswerSelector164(processIndex, a, b);
}

// The chunk calls build on one another: this gives the count, GetChunkIDByIndex turns a position
// into an identifier, and the name, size, get and set calls take that identifier. The group checks
// neither positions nor identifiers.
int32_t CProcessGroup::GetNumChunks(uint32_t typeID, int32_t processIndex, int32_t* count)
{
    return TypeByIdOrThrow(typeID)->GetNumChunks(processIndex, count);
}

int32_t CProcessGroup::GetChunkIDByIndex(uint32_t typeID, int32_t processIndex, int32_t position, uint32_t* chunkID)
{
    return TypeByIdOrThrow(typeID)->GetChunkIDByIndex(processIndex, position, chunkID);
}

int32_t CProcessGroup::GetChunkName(uint32_t typeID, int32_t processIndex, uint32_t chunkID, unsigned char* name)
{
    return TypeByIdOrThrow(typeID)->GetChunkName(processIndex, chunkID, name);
}

int32_t CProcessGroup::GetChunkSize(uint32_t typeID, int32_t processIndex, uint32_t chunkID, int32_t* size)
{
    return TypeByIdOrThrow(typeID)->GetChunkSize(processIndex, chunkID, size);
}

// The record stays the caller's; the group keeps no pointer to it after the call.
int32_t CProcessGroup::GetChunk(uint32_t typeID, int32_t processIndex, uint32_t chunkID, SFicPlugInChunk* chunk)
{
    return TypeByIdOrThrow(typeID)->GetChunk(processIndex, chunkID, chunk);
}

int32_t CProcessGroup::SetChunk(uint32_t typeID, int32_t processIndex, uint32_t chunkID, SFicPlugInChunk* chunk)
{
    return TypeByIdOrThrow(typeID)->SetChunk(processIndex, chunkID, chunk);
}

// Takes no chunk identifier, unlike GetChunk and SetChunk, so the type has only the record to go
// by. The verdict goes to equal, and the return value remains an answer code.
int32_t CProcessGroup::CompareChunk(uint32_t typeID, int32_t processIndex, SFicPlugInChunk* chunk, uint8_t* equal)
{
    return TypeByIdOrThrow(typeID)->CompareChunk(processIndex, chunk, equal);
}

int32_t CProcessGroup::AnswerSelector165(uint32_t typeID, int32_t processIndex, char* text)
{
    return TypeByIdOrThrow(typeID)->AnswerSelector165(processIndex, text);
}

int32_t CProcessGroup::AnswerSelector171(uint32_t typeID, int32_t processIndex, void* data)
{
    return TypeByIdOrThrow(typeID)->AnswerSelector171(processIndex, data);
}

int32_t CProcessGroup::GetControlChangeCount(uint32_t typeID, int32_t processIndex, int32_t* count)
{
    return TypeByIdOrThrow(typeID)->GetControlChangeCount(processIndex, count);
}

int32_t CProcessGroup::AnswerSelector71(uint32_t typeID, int32_t processIndex, int32_t a, uint8_t b)
{
    return TypeByIdOrThrow(typeID)->AnswerSelector71(processIndex, a, b);
}

int32_t CProcessGroup::GetShortAnswer(uint32_t typeID, int32_t processIndex, int16_t* out)
{
    return TypeByIdOrThrow(typeID)->GetShortAnswer(processIndex, out);
}

int32_t CProcessGroup::GetLongAnswer(uint32_t typeID, int32_t processIndex, int32_t* out)
{
    return TypeByIdOrThrow(typeID)->GetLongAnswer(processIndex, out);
}

// No size goes with info, so the caller and the type must agree on its length. AcceptStemInfo
// below takes the same arguments.
int32_t CProcessGroup::GetStemInfo(uint32_t typeID, int32_t processIndex, int16_t a, int16_t b, char* info)
{
    return TypeByIdOrThrow(typeID)->GetStemInfo(processIndex, a, b, info);
}

int32_t CProcessGroup::AcceptStemInfo(uint32_t typeID, int32_t processIndex, int16_t a, int16_t b, char* info)
{
    return TypeByIdOrThrow(typeID)->AcceptStemInfo(processIndex, a, b, info);
}

int32_t CProcessGroup::AnswerSelector96(
    uint32_t typeID, int32_t processIndex, int16_t a, int16_t b, int16_t c, int16_t* out)
{
    return TypeByIdOrThrow(typeID)->AnswerSelector96(processIndex, a, b, c, out);
}

int32_t CProcessGroup::AnswerSelector97(
    uint32_t typeID, int32_t processIndex, int16_t a, int16_t b, int16_t c, int16_t value, char* text)
{
    return TypeByIdOrThrow(typeID)->AnswerSelector97(processIndex, a, b, c, value, text);
}

int32_t CProcessGroup::AnswerSelector101(uint32_t typeID, int32_t processIndex)
{
    return TypeByIdOrThrow(typeID)->AnswerSelector101(processIndex);
}

int32_t CProcessGroup::AnswerSelector102(uint32_t typeID, int32_t processIndex, int32_t a, int32_t b)
{
    return TypeByIdOrThrow(typeID)->AnswerSelector102(processIndex, a, b);
}

int32_t CProcessGroup::AnswerSelector103(uint32_t typeID, int32_t processIndex, int16_t a, int32_t b, int32_t* out)
{
    return TypeByIdOrThrow(typeID)->AnswerSelector103(processIndex, a, b, out);
}

int32_t CProcessGroup::AnswerSelector104(uint32_t typeID, int32_t processIndex, int32_t* out)
{
    return TypeByIdOrThrow(typeID)->AnswerSelector104(processIndex, out);
}

int32_t CProcessGroup::ProcessingHook(uint32_t typeID, int32_t processIndex, int32_t* out)
{
    return TypeByIdOrThrow(typeID)->ProcessingHook(processIndex, out);
}

// The delta is passed on as it is. The current value is not read here, so the addition and any
// limit are the type's work.
int32_t CProcessGroup::AddDeltaToControlValue(uint32_t typeID, int32_t processIndex, int32_t control, int32_t delta)
{
    return TypeByIdOrThrow(typeID)->AddDeltaToControlValue(processIndex, control, delta);
}

int32_t CProcessGroup::GetControlAuxA(uint32_t typeID, int32_t processIndex, int32_t control, int32_t* out)
{
    return TypeByIdOrThrow(typeID)->GetControlAuxA(processIndex, control, out);
}

int32_t CProcessGroup::GetInstanceNameID(uint32_t typeID, int32_t processIndex, void** out)
{
    return TypeByIdOrThrow(typeID)->GetInstanceNameID(processIndex, out);
}

int32_t CProcessGroup::GetControlNameID(uint32_t typeID, int32_t processIndex, int32_t control, void** out)
{
    return TypeByIdOrThrow(typeID)->GetControlNameID(processIndex, control, out);
}

int32_t CProcessGroup::GetControlAuxC(uint32_t typeID, int32_t processIndex, int32_t control, int32_t* out)
{
    return TypeByIdOrThrow(typeID)->GetControlAuxC(processIndex, control, out);
}

int32_t CProcessGroup::GetControlAuxB(uint32_t typeID, int32_t processIndex, int32_t control, int32_t* out)
{
    return TypeByIdOrThrow(typeID)->GetControlAuxB(processIndex, control, out);
}

// Works on the value passed in and does not fetch the current one, so the host can ask for the
// text of a value that has not been set.
int32_t CProcessGroup::ControlValueToDisplayText(
    uint32_t typeID, int32_t processIndex, int32_t control, int32_t value, char* text, int32_t width)
{
    return TypeByIdOrThrow(typeID)->ControlValueToDisplayText(processIndex, control, value, text, width);
}

int32_t CProcessGroup::GetControlViewState(
    uint32_t typeID, int32_t processIndex, int32_t control, int16_t* a, int16_t* b)
{
    return TypeByIdOrThrow(typeID)->GetControlViewState(processIndex, control, a, b);
}

int32_t CProcessGroup::SetControlViewState(uint32_t typeID, int32_t processIndex, int32_t control, int16_t a, int16_t b)
{
    return TypeByIdOrThrow(typeID)->SetControlViewState(processIndex, control, a, b);
}

// Leads to a different method of the type than SetControlValue does, so the two entries are not
// interchangeable. The delta calls are split in the same way.
int32_t CProcessGroup::SetControlValueInternal(uint32_t typeID, int32_t processIndex, int32_t control, int32_t value)
{
    return TypeByIdOrThrow(typeID)->SetControlValueInternal(processIndex, control, value);
}

int32_t CProcessGroup::AddDeltaToControlValueInternal(
    uint32_t typeID, int32_t processIndex, int32_t control, int32_t delta)
{
    return TypeByIdOrThrow(typeID)->AddDeltaToControlValueInternal(processIndex, control, delta);
}

// The index comes back through control, so a caller has to look at the answer code before using
// it.
int32_t CProcessGroup::GetControlIndexAtPoint(uint32_t typeID, int32_t processIndex, Point where, int32_t* control)
{
    return TypeByIdOrThrow(typeID)->GetControlIndexAtPoint(processIndex, where, control);
}

int32_t CProcessGroup::GetControlDefaultValue(uint32_t typeID, int32_t processIndex, int32_t control, int32_t* value)
{
    return TypeByIdOrThrow(typeID)->GetControlDefaultValue(processIndex, control, value);
}

int32_t CProcessGroup::AnswerSelector156(
    uint32_t typeID, int32_t processIndex, int32_t a, int32_t b, int32_t c, int32_t* out)
{
    return TypeByIdOrThrow(typeID)->AnswerSelector156(processIndex, a, b, c, out);
}

int32_t CProcessGroup::GetTypeAnswerZeroD(uint32_t typeID, int32_t processIndex, int32_t a, int32_t b, int16_t* out)
{
    return TypeByIdOrThrow(typeID)->GetTypeAnswerZeroD(processIndex, a, b, out);
}

int32_t CProcessGroup::SetHostValue4(uint32_t typeID, int32_t processIndex, int32_t value)
{
    return TypeByIdOrThrow(typeID)->SetHostValue4(processIndex, value);
}

int32_t CProcessGroup::SetHostRecord(uint32_t typeID, int32_t processIndex, SFicPlugInSpec* record)
{
    return TypeByIdOrThrow(typeID)->SetHostRecord(processIndex, record);
}

int32_t CProcessGroup::GetHostRecord(uint32_t typeID, int32_t processIndex, SFicPlugInSpec* record)
{
    return TypeByIdOrThrow(typeID)->GetHostRecord(processIndex, record);
}

int32_t CProcessGroup::AnswerSelector141(
    uint32_t typeID, int32_t processIndex, SFicPlugInSpec* spec, int32_t a, int32_t* out)
{
    return TypeByIdOrThrow(typeID)->AnswerSelector141(processIndex, spec, a, out);
}

int32_t CProcessGroup::AnswerSelector142(
    uint32_t typeID, int32_t processIndex, SFicPlugInSpec* spec, int32_t a, int32_t* out)
{
    return TypeByIdOrThrow(typeID)->AnswerSelector142(processIndex, spec, a, out);
}

int32_t CProcessGroup::AnswerSelector143(uint32_t typeID, int32_t processIndex, int32_t a, uint8_t b)
{
    return TypeByIdOrThrow(typeID)->AnswerSelector143(processIndex, a, b);
}

int32_t CProcessGroup::AnswerSelector151(uint32_t typeID, int32_t processIndex, int32_t a, int32_t b)
{
    return TypeByIdOrThrow(typeID)->AnswerSelector151(processIndex, a, b);
}

int32_t CProcessGroup::AnswerSelector152(uint32_t typeID, int32_t processIndex, int32_t a, int32_t* out)
{
    return TypeByIdOrThrow(typeID)->AnswerSelector152(processIndex, a, out);
}

int32_t CProcessGroup::AnswerSelector153(uint32_t typeID, int32_t processIndex, int32_t* out)
{
    return TypeByIdOrThrow(typeID)->AnswerSelector153(processIndex, out);
}

int32_t CProcessGroup::AnswerSelector154(uint32_t typeID, int32_t processIndex, int32_t a, int32_t b)
{
    return TypeByIdOrThrow(typeID)->AnswerSelector154(processIndex, a, b);
}

int32_t CProcessGroup::AnswerSelector155(uint32_t typeID, int32_t processIndex, int32_t a, int32_t* out)
{
    return TypeByIdOrThrow(typeID)->AnswerSelector155(processIndex, a, out);
}

int32_t CProcessGroup::AnswerSelector157(uint32_t typeID, int32_t processIndex, int32_t a, uint8_t b)
{
    return TypeByIdOrThrow(typeID)->AnswerSelector157(processIndex, a, b);
}

// Breaks the numbered pattern: the type's method is GetExtraBusCount, so behaviour for this
// request has to be changed there.
int32_t CProcessGroup::AnswerSelector158(uint32_t typeID, int32_t processIndex, int32_t* out)
{
    return TypeByIdOrThrow(typeID)->GetExtraBusCount(processIndex, out);
}

// The other exception: it ends in GetExtraBusInfo, with a passed on unchecked.
int32_t CProcessGroup::AnswerSelector159(uint32_t typeID, int32_t processIndex, int32_t a, SFicPlugInStemInfo* info)
{
    return TypeByIdOrThrow(typeID)->GetExtraBusInfo(processIndex, a, info);
}

int32_t CProcessGroup::AnswerSelector168(uint32_t typeID, int32_t processIndex, void* data)
{
    return TypeByIdOrThrow(typeID)->AnswerSelector168(processIndex, data);
}

int32_t CProcessGroup::AnswerSelector169(uint32_t typeID, int32_t processIndex, SFileList* a, SFileList* b)
{
    return TypeByIdOrThrow(typeID)->AnswerSelector169(processIndex, a, b);
}

int32_t CProcessGroup::AnswerSelector170(uint32_t typeID, int32_t processIndex, SFileList* a, SFileList* b, uint8_t c)
{
    return TypeByIdOrThrow(typeID)->AnswerSelector170(processIndex, a, b, c);
}

int32_t CProcessGroup::AnswerSelector173(uint32_t typeID, int32_t processIndex)
{
    return TypeByIdOrThrow(typeID)->AnswerSelector173(processIndex);
}

// The group neither adds nor releases a reference; the object goes from the type to the caller
// untouched.
int32_t CProcessGroup::GetReleaseObject(uint32_t typeID, int32_t processIndex, IACFUnknown** object)
{
    return TypeByIdOrThrow(typeID)->GetReleaseObject(processIndex, object);
}

// No instance index from here on: these last calls concern the type alone and can be made before
// an instance exists.
int32_t CProcessGroup::GetTypeAnswerOut(uint32_t typeID, int32_t* out)
{
    return TypeByIdOrThrow(typeID)->GetTypeAnswerOut(out);
}

int32_t CProcessGroup::GetTypeShortAnswer(uint32_t typeID, int16_t* out)
{
    return TypeByIdOrThrow(typeID)->GetTypeShortAnswer(out);
}

// The type was found by comparing the identifier it gives for itself, so out receives the same
// value that was passed in. The cast only changes the signedness of the 32-bit target, which the
// language allows for access through such a pointer.
int32_t CProcessGroup::GetTypeID(uint32_t typeID, int32_t* out)
{
    return TypeByIdOrThrow(typeID)->GetTypeID(reinterpret_cast<uint32_t*>(out));
}
