/*
 * Ties a plug-in process to the DSP object it runs on and switches its audio connections in the
 * host. ActivateOnDSP records the placement, then reactivates listeners and talkers;
 * DeactivateFromDSP silences talkers and listeners, then removes the placement. Both go through
 * Walk, which visits the ports in order and rolls back when the host refuses one. The DSP object
 * is shared, so its client count is kept in step as processes come and go. Errors travel inside as
 * CDAEError and leave the two entry methods as result codes.
 */
#include "host/library/CDSPProcess.h"

#include <algorithm>

#include "host/library/CDAEError.h"
#include "host/library/CDSP.h"
#include "host/library/CDSPProcessType.h"
#include "host/library/CProcessGroupInterface.h"
#include "host/library/CProcessType.h"
#include "platform/hostsdk/HostErrorCodes.h"
#include "host/library/HostFrameworkCalls.h"
#include "host/library/LibraryGroupState.h"

namespace {

// Both ids are answered with the same IProcess2 interface.
const DOA::InterfaceID kIID_Process2A
    = {{0x60, 0x57, 0x7F, 0x29, 0x66, 0x23, 0xD2, 0x11, 0x81, 0x7A, 0x00, 0x60, 0x08, 0x9A, 0x89, 0x16}};
const DOA::InterfaceID kIID_Process2B
    = {{0x61, 0x57, 0x7F, 0x29, 0x66, 0x23, 0xD2, 0x11, 0x81, 0x7A, 0x00, 0x60, 0x08, 0x9A, 0x89, 0x16}};

// Walk takes this host result as success, so a port that gives it neither stops the walk nor
// starts a rollback.
constexpr int16_t kAlreadyDone = HostError::kNodeIndex;

// What a conversant walk needs to know about its process.
struct SConversantInfo
{
    // Zeroed at the start, because FillPlugInSpec leaves the ids alone when there is no process
    // group.
    SFicPlugInSpec spec{};
    int32_t listenerCount = 0;
    int32_t firstListener = 1;
    int32_t talkerCount = 0;
    int32_t firstTalker = 1;
    // Set to 1 when the group names a side-chain port; the port below is then greater than 0.
    int32_t sideChainFlag = 0;
    int32_t sideChainPort = 0;
};

} // namespace

// The caller must pass an initialised record: without a process group, the three ids it already
// holds are used. A null process or record is ignored.
void FillPlugInSpec(CProcess* process, SFicPlugInSpec* record)
{
    if (!process || !record)
        return;
    if (CProcessGroupInterface* group = GroupSingleton()) {
        uint32_t manufacturer = 0, product = 0, type = 0;
        group->GetTypeIDs(process->GetTypeIndex(), &manufacturer, &product, &type);
        record->fManufacturerID = manufacturer;
        record->fProductID = product;
        record->fTypeID = type;
    }
    if (record->fManufacturerID == FicFourCC("Digi") && record->fProductID == FicFourCC("Mixr"))
        record->fInstanceWord = 0x87654321;
    DAECreatePlugInSpec(record->fManufacturerID, record->fProductID, record->fTypeID, record);
    // Written after the call, which gets the same record, so that the index is what remains.
    record->fInstanceWord = uint32_t(process->GetProcessIndex());
}

CDSPProcess::CDSPProcess() : m_dspObject(nullptr), m_dspType(nullptr), m_dspId(0), m_dspHandle(0), m_slotIndex(-1)
{
}

CDSPProcess::~CDSPProcess() = default;

int32_t CDSPProcess::NondelegatingQueryInterface(const DOA::InterfaceID& id, void** out)
{
    // A null out pointer falls through to the base class. On a match the reference is counted here
    // for the caller, who must release it.
    if (out && (id == kIID_Process2A || id == kIID_Process2B)) {
        *out = static_cast<IProcess2*>(this);
        NondelegatingAddRef();
        return 0;
    }
    return DOA::CUnknown::NondelegatingQueryInterface(id, out);
}

// This, AddRef and Release go to the outer object, so that an aggregated process shares one
// identity and one reference count with its owner.
int32_t CDSPProcess::QueryInterface(const DOA::InterfaceID& id, void** out)
{
    return GetOuterUnknown()->NondelegatingQueryInterface(id, out);
}

int32_t CDSPProcess::AddRef()
{
    return GetOuterUnknown()->NondelegatingAddRef();
}

int32_t CDSPProcess::Release()
{
    return GetOuterUnknown()->NondelegatingRelease();
}

IProcessType2* CDSPProcess::GetDSPProcessType()
{
    return m_dspType;
}

CDSP* CDSPProcess::GetDSPObjectOf()
{
    return GetDSPObject();
}

uint8_t CDSPProcess::IsActiveOnDSP()
{
    return GetHostByte();
}

int32_t CDSPProcess::AnswerZero()
{
    return 0;
}

// A missing type and a throw both become 0, so the caller cannot tell them from a real answer of
// 0.
int32_t CDSPProcess::QueryTypeValue(int32_t value)
{
    try {
        return m_dspType ? m_dspType->AnswerZeroA(value) : 0;
    } catch (...) {
        return 0;
    }
}

int32_t CDSPProcess::QueryTypeDSPFeature()
{
    try {
        return m_dspType ? m_dspType->QueryDSPFeature() : 0;
    } catch (...) {
        return 0;
    }
}

void CDSPProcess::ClearDSPHandle()
{
    m_dspHandle = 0;
}

int32_t CDSPProcess::SetDSPHandle(uintptr_t handle)
{
    m_dspHandle = handle;
    return 0;
}

uintptr_t CDSPProcess::GetDSPID()
{
    return m_dspId;
}
uintptr_t CDSPProcess::GetDSPHandle()
{
    return m_dspHandle;
}

int16_t CDSPProcess::GetEnginePrecValue()
{
    // The host answers with the address of a routine, not with the value, so the routine is called
    // to get it. A failed query or a null address gives 0.
    uintptr_t routine = 0;
    if (DAEGestalt(FicFourCC("prec"), &routine) != 0 || routine == 0)
        return 0;
    return reinterpret_cast<int16_t (*)()>(routine)();
}

void CDSPProcess::Shutdown()
{
    if (m_dspObject) {
        m_dspObject->ReleaseClient();
        // The last process to leave resets the shell; while others still run on the DSP it is left
        // alone. The count must drop before this test.
        if (m_dspObject->GetClientCount() == 0)
            m_dspObject->InitShell();
    }
    m_dspObject = nullptr;
    CProcess::Shutdown();
}

// Without a DSP object nothing is sent and the answer is still 0; the result of the message is not
// passed on either. The other three attach and detach methods work in the same way.
int32_t CDSPProcess::AttachInput(int32_t port, uintptr_t connection)
{
    if (m_dspObject)
        m_dspObject->SendAttachInputMessage(GetTypeIndex(), m_slotIndex, int16_t(port), int16_t(connection));
    return 0;
}

int32_t CDSPProcess::AttachOutput(int32_t port, uintptr_t connection)
{
    if (m_dspObject)
        m_dspObject->SendAttachOutputMessage(GetTypeIndex(), m_slotIndex, int16_t(port), int16_t(connection));
    return 0;
}

int32_t CDSPProcess::DetachInput(int32_t port)
{
    if (m_dspObject)
        m_dspObject->SendDetachInputMessage(GetTypeIndex(), m_slotIndex, int16_t(port));
    return 0;
}

int32_t CDSPProcess::DetachOutput(int32_t port)
{
    if (m_dspObject)
        m_dspObject->SendDetachOutputMessage(GetTypeIndex(), m_slotIndex, int16_t(port));
    return 0;
}

int32_t CDSPProcess::GetUsagePercent()
{
    return 100;
}
double CDSPProcess::GetUsagePercentAsDouble()
{
    return double(GetUsagePercent());
}
CDSP* CDSPProcess::GetDSPObject()
{
    return m_dspObject;
}
void CDSPProcess::SetDSPSlotIndex(int16_t index)
{
    m_slotIndex = index;
}
int16_t CDSPProcess::GetDSPSlotIndex()
{
    return m_slotIndex;
}
int32_t CDSPProcess::GetFirstTalkerPort()
{
    return 1;
}
int32_t CDSPProcess::GetFirstListenerPort()
{
    return 1;
}

// A non-null object gains a client, and null gives up the one held.
uintptr_t CDSPProcess::SetDSPObject(uintptr_t dspID, CDSP* object)
{
    if (object)
        object->AddClient();
    else if (m_dspObject)
        m_dspObject->ReleaseClient();
    m_dspId = dspID;
    m_dspObject = object;
    return dspID;
}

// Takes back what ActivateOnDSP sets before it touches the connections, in the same order: the
// host values, the numbering, then the DSP object.
void CDSPProcess::UndoPlacement()
{
    SetHostValue1(0);
    SetHostValue2(0);
    if (m_dspType)
        m_dspType->NumberProcessesOnDSPs();
    SetDSPObject(0, nullptr);
}

int16_t CDSPProcess::ActivateOnDSP(CDSP* object)
{
    bool prepared = false;
    try {
        // A null object ends here, before anything is placed, and comes back as -7053.
        ThrowDAEErrorIfNull(object);
        uintptr_t handle = reinterpret_cast<uintptr_t>(object->GetDSPInstance());
        SetHostValue1(object->GetHostValue());
        SetHostValue2(handle);
        if (m_dspType)
            m_dspType->NumberProcessesOnDSPs();
        SetDSPObject(handle, object);

        uintptr_t connections = 0;
        // A host without this feature has no connections to switch, so the process is marked
        // active at once.
        if (DAEGestalt(FicFourCC("cvmc"), &connections) != 0 || connections == 0) {
            SetHostByte(1);
            return 0;
        }
        // Status 0 means that no preparation is open, so this call opens one and must close it.
        // Otherwise it belongs to someone else and is left open; prepared remembers which case
        // applies.
        if (DAEPrepareForConnectionsStatus() == 0) {
            ThrowDAEErrorIfCode(DAEPrepareForConnections(nullptr, 1));
            prepared = true;
        }
        if (int16_t result = ReactivateListeners()) {
            UndoPlacement();
            throw CDAEError(result);
        }
        // Listeners are already active at this point, so they are switched off again before the
        // placement is removed.
        if (int16_t result = ReactivateTalkers()) {
            DeactivateListeners();
            UndoPlacement();
            throw CDAEError(result);
        }
        if (prepared) {
            // Cleared before the closing call, so that a failure there does not make the handler
            // close a second time.
            prepared = false;
            ThrowDAEErrorIfCode(DAEPrepareForConnections(nullptr, 0));
        }
    } catch (const CDAEError& error) {
        if (prepared)
            DAEPrepareForConnections(nullptr, 0);
        return int16_t(error.Code());
    } catch (...) {
        if (prepared)
            DAEPrepareForConnections(nullptr, 0);
        return int16_t(HostError::kUnexpected);
    }
    SetHostByte(1);
    return 0;
}

// Stops exceptions that the handlers inside ActivateOnDSP could raise while cleaning up.
int16_t CDSPProcess::ActivateOnDSPGuarded(CDSP* object)
{
    try {
        return ActivateOnDSP(object);
    } catch (...) {
        return int16_t(HostError::kUnexpected);
    }
}

int16_t CDSPProcess::DeactivateFromDSP()
{
    bool prepared = false;
    bool asked = false;
    try {
        uintptr_t connections = 0;
        if (DAEGestalt(FicFourCC("cvmc"), &connections) == 0 && connections != 0) {
            asked = true;
            if (DAEPrepareForConnectionsStatus() == 0) {
                ThrowDAEErrorIfCode(DAEPrepareForConnections(nullptr, 1));
                prepared = true;
            }
            // Talkers go first and listeners second, the reverse of ActivateOnDSP.
            ThrowDAEErrorIfCode(DeactivateTalkers());
            ThrowDAEErrorIfCode(DeactivateListeners());
        }
        SetHostByte(0);
        if (prepared) {
            prepared = false;
            ThrowDAEErrorIfCode(DAEPrepareForConnections(nullptr, 0));
        }
        // Comes last, because a process whose connections could not be switched off must keep its
        // placement.
        UndoPlacement();
    } catch (...) {
        int16_t code = int16_t(HostError::kUnexpected);
        try {
            // Throws the current exception again to sort it: a CDAEError gives its own code, and
            // anything else keeps kUnexpected.
            throw;
        } catch (const CDAEError& error) {
            code = int16_t(error.Code());
        } catch (...) {
        }
        // Brings the talkers back, since they may have been switched off before the failure.
        if (asked)
            ReactivateTalkers();
        if (prepared)
            DAEPrepareForConnections(nullptr, 0);
        return code;
    }
    return 0;
}

// Port 0 is skipped when a range starts below it: first -2 gives -2, -1, 1, 2 for i from 0 to 3. A
// range from 1 is plain addition, so i = 2 gives 3.
int16_t CDSPProcess::PortInRange(int16_t first, int32_t i)
{
    int16_t port = int16_t(first + i);
    if (first < 0 && port >= 0)
        port = int16_t(port + 1);
    return port;
}

int16_t CDSPProcess::Walk(EWalk walk)
{
    SConversantInfo info;
    FillPlugInSpec(this, &info.spec);
    int16_t count = 0;
    // A failed count is thrown, whereas a refused port further down is returned as a result;
    // DeactivateFromDSP turns the latter into a throw as well.
    ThrowDAEErrorIfCode(int16_t(GetInputPortCount(&count)));
    info.listenerCount = count;
    info.firstListener = GetFirstListenerPort();
    count = 0;
    ThrowDAEErrorIfCode(int16_t(GetOutputPortCount(&count)));
    info.talkerCount = count;
    info.firstTalker = GetFirstTalkerPort();
    if (CProcessGroupInterface* group = GroupSingleton()) {
        uint32_t typeID = 0;
        if (CProcessType* type = GetProcessType())
            type->GetTypeID(&typeID);
        int32_t answer = 0;
        // A positive answer is the side-chain port itself: 3 sets the flag and port 3, while 0 or
        // less leaves both at 0.
        group->GetTypeSupport(typeID, 5, &answer);
        info.sideChainFlag = answer > 0 ? 1 : 0;
        info.sideChainPort = std::max(answer, 0);
    }

    bool talkers = walk == kDeactivateTalkers || walk == kReactivateTalkers;
    bool activate = walk == kReactivateTalkers || walk == kReactivateListeners;
    // Picks the host call for the walk and its opposite for the rollback. For kReactivateTalkers,
    // doIt is DAEReactivateTalker and undo is DAEDeactivateTalker.
    int16_t (*doIt)(SFicPlugInSpec*, int16_t) = talkers ? (activate ? DAEReactivateTalker : DAEDeactivateTalker)
                                                        : (activate ? DAEReactivateListener : DAEDeactivateListener);
    int16_t (*undo)(SFicPlugInSpec*, int16_t) = talkers ? (activate ? DAEDeactivateTalker : DAEReactivateTalker)
                                                        : (activate ? DAEDeactivateListener : DAEReactivateListener);
    int16_t first = int16_t(talkers ? info.firstTalker : info.firstListener);
    int32_t n = talkers ? info.talkerCount : info.listenerCount;

    // Results of the undo calls are ignored, so one refusal does not stop the rest of the
    // rollback.
    auto undoFirst = [&](int32_t k) {
        for (int32_t i = 0; i < k; ++i)
            undo(&info.spec, PortInRange(first, i));
    };
    int16_t lastVisited = 0;
    for (int32_t i = 0; i < n; ++i) {
        int16_t port = PortInRange(first, i);
        // A listener that is already connected needs no reactivation. Deactivation visits them
        // all.
        if (walk == kReactivateListeners && IsListenerPortConnected(port))
            continue;
        lastVisited = port;
        int16_t result = doIt(&info.spec, port);
        if (result != 0 && result != kAlreadyDone) {
            undoFirst(port);
            return result;
        }
    }
    // The side-chain input lies outside the counted ports, so listener walks visit it separately,
    // after the others.
    if (!talkers && info.sideChainFlag == 1 && info.sideChainPort > 0) {
        int16_t result = doIt(&info.spec, int16_t(info.sideChainPort));
        if (result != 0 && result != kAlreadyDone) {
            undoFirst(lastVisited);
            return result;
        }
    }
    return 0;
}

bool CDSPProcess::IsListenerPortConnected(int16_t port)
{
    // Stays 0 if the query writes nothing, and Walk then treats the port as unconnected and
    // reactivates it.
    uint8_t connected = 0;
    IsInputConnected(port, &connected);
    return connected != 0;
}

int16_t CDSPProcess::DeactivateTalkers()
{
    return Walk(kDeactivateTalkers);
}
int16_t CDSPProcess::DeactivateListeners()
{
    return Walk(kDeactivateListeners);
}
int16_t CDSPProcess::ReactivateTalkers()
{
    return Walk(kReactivateTalkers);
}
int16_t CDSPProcess::ReactivateListeners()
{
    return Walk(kReactivateListeners);
}
