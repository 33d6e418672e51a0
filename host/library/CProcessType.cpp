/*
 * Keeps one plug-in type's list of live CProcess instances and answers calls addressed to the type
 * or to one instance. Calls with an instance index mostly go through Forward to the matching
 * CProcess method, while type-wide settings are stored here first and then sent out with
 * Broadcast. Other calls get a fixed default answer and touch no instance. The type also owns a
 * small cache of resource tables, filled from the plug-in's resource file and recycled by least
 * recent use. Instances enter through AppendProcess and leave through RemoveAndDeleteProcess,
 * DeleteAllProcesses or the destructor; after DeleteAllProcesses the list itself is gone and no
 * more can be added.
 */
#include "host/library/CProcessType.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "host/library/CDAEError.h"
#include "host/library/HelperTemplates.h"
#include "host/library/CProcess.h"
#include "host/library/CProcessGroupInterface.h"
#include "platform/hostsdk/HostErrorCodes.h"
#include "host/library/HostFrameworkCalls.h"
#include "host/library/LibraryGroupState.h"
#include "host/library/PascalStrings.h"
#include "host/library/PlugInEntryPoints.h"
#include "platform/carbon/Events.h"
#include "platform/carbon/Memory.h"
#include "platform/carbon/ResourceManager.h"

namespace {

// Marks a cache slot that holds no table. It must stay different from the codes in kTableTypes, or
// a blank slot would count as a hit in GetCachedTable.
constexpr uint32_t kEmptyTableType = FicFourCC("----");
// Tables that LoadAllTypeTables asks for, in this order. The length is tied to kTableCacheSize:
// more codes than that do not compile, and fewer would leave trailing zero codes that would be
// requested too.
constexpr uint32_t kTableTypes[CProcessType::kTableCacheSize] = {
    FicFourCC("PgTL"),
    FicFourCC("MkTL"),
    FicFourCC("PcTL"),
    FicFourCC("FrTL"),
    FicFourCC("HgTL"),
    FicFourCC("DgEQ"),
    FicFourCC("DgCP"),
    FicFourCC("DgGT"),
    FicFourCC("BkCS"),
    FicFourCC("BkSF"),
};

using HostLibrary::Put;

} // namespace

// Sets defaults that hold when no group exists yet: 44100 for the rate, 5 and 0 for the host
// state. A type index of -1 means SetTypeIndex has not run. The instance list is created here once
// and is not rebuilt after DeleteAllProcesses drops it.
CProcessType::CProcessType()
    : m_typeID(0)
    , m_enabled(0)
    , m_group(nullptr)
    , m_typeIndex(-1)
    , m_sampleRate(44100)
    , m_hostValue3(0)
    , m_typeSetting(0)
    , m_hostStateByte(5)
    , m_hostStateWord(0)
    , m_processingKind(0)
    , m_processes(std::make_unique<std::vector<CProcess*>>())
    , m_useCount(0)
{
    // A type built after the group takes over the group's current values, so it does not start
    // with a stale rate or host state.
    if (CProcessGroupInterface* group = GroupSingleton()) {
        m_sampleRate = group->GetSampleRate();
        m_hostStateByte = group->GetHostStateByte();
        m_hostStateWord = group->GetHostStateWord();
    }
    // A last use of 0 makes blank slots older than any used one, since use stamps start at 1.
    // GetCachedTable therefore fills the blanks before it evicts a loaded table.
    for (STableEntry& entry : m_tables)
        entry = STableEntry{nullptr, 0, kEmptyTableType, 0};
}

// Lets go of the instances still listed, but without the Shutdown call that DeleteAllProcesses
// makes first. After DeleteAllProcesses the list pointer is null and nothing is left to do here.
CProcessType::~CProcessType()
{
    // Instances still listed (DeleteAllProcesses was not run) must not leak.
    if (m_processes) {
        for (CProcess* process : *m_processes)
            DeleteOrRelease(process);
    }
}

// Searches by the index each instance reports, not by its position in the list, so removing one
// instance does not shift the others. If instances 1, 2 and 3 exist and 2 is deleted, 3 is still
// found as 3. Zero and negative indexes match nothing, and null is the answer for those, for an
// unknown index and for a dropped list.
CProcess* CProcessType::FindProcess(int32_t index) const
{
    if (index <= 0 || !m_processes)
        return nullptr;
    for (CProcess* process : *m_processes) {
        if (process->GetProcessIndex() == index)
            return process;
    }
    return nullptr;
}

// Ends one instance's life; the pointer must not be used afterwards. The process must not be null,
// and taking it off the list is the caller's job.
void CProcessType::DeleteOrRelease(CProcess* process)
{
    // Starts as null so that an instance which supplies no object falls through to plain delete.
    IACFUnknown* object = nullptr;
    process->GetReleaseObject(&object);
    if (object) {
        // An instance that supplies an object is let go by these two Release calls and not by
        // delete. Dropping one of them or adding a delete would change the reference balance.
        object->Release();
        object->Release();
    } else {
        delete process;
    }
}

// Takes one instance off the list and destroys it. Null is ignored, and a process that is not
// listed is still shut down and destroyed.
void CProcessType::RemoveAndDeleteProcess(CProcess* process)
{
    if (!process)
        return;
    // Unlisting comes before Shutdown, so a lookup or broadcast made during the shutdown no longer
    // reaches this instance, and the destructor cannot delete it a second time.
    if (m_processes) {
        auto at = std::find(m_processes->begin(), m_processes->end(), process);
        if (at != m_processes->end())
            m_processes->erase(at);
    }
    process->Shutdown();
    DeleteOrRelease(process);
}

// Turns a result code into an exception for callers that want the plain count. The index -1 can
// never name an instance, because FindProcess rejects everything below 1.
int16_t CProcessType::GetInputCountOrThrow()
{
    int16_t count = 0;
    int32_t result = GetInputCount(-1, &count);
    if (result != 0)
        throw CDAEError(result);
    return count;
}

// Output counterpart of GetInputCountOrThrow, with the same index of -1 and the same CDAEError
// carrying the failing code.
int16_t CProcessType::GetOutputCountOrThrow()
{
    int16_t count = 0;
    int32_t result = GetOutputCount(-1, &count);
    if (result != 0)
        throw CDAEError(result);
    return count;
}

// Builds the record the host call expects and returns that call's result. The CProcess argument is
// not used.
int16_t CProcessType::RegisterMIDIClient(int32_t count, CProcess*, void* client, void* reference)
{
    // The record is 53 words, or 212 bytes, all zero except word 8 at byte offset 32. It is a
    // local, so it exists only until this method returns.
    uint32_t record[53] = {0};
    record[8] = FicFourCC("XXXX");
    return DAERegisterDirectMIDIClient(count, client, record, reference);
}

int16_t CProcessType::UnregisterMIDIClient(void* client)
{
    return DAEUnRegisterDirectMIDIClient(client);
}

// Adds an instance to the list, which from then on is responsible for destroying it. Neither null
// nor duplicates are filtered: a null would crash FindProcess, and a duplicate would be destroyed
// twice by DeleteAllProcesses. Throws once the list has been dropped.
void CProcessType::AppendProcess(CProcess* process)
{
    if (!m_processes)
        throw CDAEError(HostError::kObjectMissing);
    m_processes->push_back(process);
}

// Returns the live list and not a copy, so adding or removing an instance invalidates iterators a
// caller holds. DeleteAllProcesses destroys the list and leaves such a reference dangling.
const std::vector<CProcess*>& CProcessType::GetProcesses() const
{
    // A static empty list gives the reference something lasting to bind to when there is no list.
    static const std::vector<CProcess*> none;
    return m_processes ? *m_processes : none;
}

// Reports the byte size of a table already in the cache. It neither loads anything nor refreshes
// the last use, so call GetCachedTable first. Zero can mean not cached, no such resource, or an
// empty one.
int32_t CProcessType::GetCachedTableSize(uint32_t resourceType) const
{
    for (const STableEntry& entry : m_tables) {
        if (entry.resourceType == resourceType && entry.data)
            return entry.size;
    }
    return 0;
}

int32_t CProcessType::Initialize()
{
    return 0;
}

// Shuts down and destroys the instances one after another in list order. A second call finds no
// list and returns 0.
int32_t CProcessType::DeleteAllProcesses()
{
    if (!m_processes)
        return 0;
    for (CProcess* process : *m_processes) {
        process->Shutdown();
        DeleteOrRelease(process);
    }
    // Drops the list and not just its contents, since its pointers are now dangling. From here on
    // FindProcess returns null, GetNumProcesses returns 0 and AppendProcess throws.
    m_processes.reset();
    return 0;
}

void CProcessType::SetGroup(CProcessGroup* group)
{
    m_group = group;
}

int16_t CProcessType::GetNumProcesses()
{
    return m_processes ? int16_t(m_processes->size()) : 0;
}

// Remembers the index for GetTypeIndex, then passes it to the instances. The lambda returns 0
// because it has no result code of its own to report.
int32_t CProcessType::SetTypeIndex(int16_t index)
{
    m_typeIndex = index;
    return Broadcast([index](CProcess* p) {
        p->SetTypeIndex(index);
        return 0;
    });
}

// The pattern for the per-instance calls below: the index picks the instance and is used up here,
// and the remaining arguments go to the CProcess method of the same name unchanged and unchecked.
int32_t CProcessType::UpdateView(int32_t index, Rect* rect)
{
    return Forward(index, [&](CProcess* p) { return p->UpdateView(rect); });
}

int32_t CProcessType::ViewMouseDown(int32_t index, EventRecord* event)
{
    return Forward(index, [&](CProcess* p) { return p->ViewMouseDown(event); });
}

int32_t CProcessType::ViewKeyDown(int32_t index, EventRecord* event, uint8_t* handled)
{
    return Forward(index, [&](CProcess* p) { return p->ViewKeyDown(event, handled); });
}

int32_t CProcessType::GetTypeAnswerZero(int32_t, EventRecord*)
{
    return 0;
}

// Any result of the instance's own DoIdleEvent is dropped; the lambda reports 0. GetViewRect,
// SetViewPort and SetViewOrigin below do the same.
int32_t CProcessType::DoIdleEvent(int32_t index, EventRecord* event)
{
    return Forward(index, [&](CProcess* p) {
        p->DoIdleEvent(event);
        return 0;
    });
}

int32_t CProcessType::GetViewRect(int32_t index, Rect* rect)
{
    return Forward(index, [&](CProcess* p) {
        p->GetViewRect(rect);
        return 0;
    });
}

int32_t CProcessType::SetViewPort(int32_t index, OpaqueGrafPtr* port)
{
    return Forward(index, [&](CProcess* p) {
        p->SetViewPort(port);
        return 0;
    });
}

int32_t CProcessType::SetViewOrigin(int32_t index, Point origin)
{
    return Forward(index, [&](CProcess* p) {
        p->SetViewOrigin(origin);
        return 0;
    });
}

int32_t CProcessType::GetTypeAnswerOut(int32_t* out)
{
    Put(out, int32_t(0));
    return 0;
}

// Gives a default name whatever the index. The buffer needs at least 8 bytes, 7 letters and the
// closing zero, and no length is passed in to check that.
int32_t CProcessType::GetTypeName(int32_t, char* name)
{
    if (name)
        std::strcpy(name, "Unnamed");
    return 0;
}

// The new rate is stored before the broadcast, so an instance that reads the type's rate while
// handling the call already sees the new value.
int32_t CProcessType::SetSampleRate(int32_t rate)
{
    m_sampleRate = rate;
    return Broadcast([rate](CProcess* p) { return p->SetSampleRate(rate); });
}

int32_t CProcessType::SetTypeSetting(int32_t value)
{
    m_typeSetting = value;
    return Broadcast([value](CProcess* p) { return p->SetTypeSetting(value); });
}

// A null info leaves the stored byte and word as they were, but the broadcast still takes place
// and hands the null on to the instances.
int32_t CProcessType::SetHostState(const SFicTimeCodeInfo* info)
{
    if (info) {
        m_hostStateByte = info->fTimeCodeByte;
        m_hostStateWord = info->fTimeCodeWord;
    }
    return Broadcast([info](CProcess* p) { return p->SetHostState(info); });
}

int32_t CProcessType::GetTableResourceID(uint32_t* id)
{
    Put(id, FicFourCC("swCl"));
    return 0;
}

int32_t CProcessType::ActivateView(int32_t index)
{
    return Forward(index, [](CProcess* p) { return p->ActivateView(); });
}

int32_t CProcessType::DeactivateView(int32_t index)
{
    return Forward(index, [](CProcess* p) { return p->DeactivateView(); });
}

// Fills in -100 for the three format fields whatever the result, so the record is set even when an
// error code comes back. A null record skips only the filling.
int32_t CProcessType::GetPlugInSpecRecord(int32_t, SFicPlugInStemFormats* formats)
{
    if (formats) {
        formats->fInputFormat = -100;
        formats->fOutputFormat = -100;
        formats->fExtra = -100;
    }
    int32_t support = 0;
    // A non-zero answer to question 29 turns the result into kNoSpecRecord. GetTypeSupport as
    // defined here answers 0 to everything, which gives the result 0.
    GetTypeSupport(29, &support);
    return support != 0 ? HostError::kNoSpecRecord : 0;
}

int32_t CProcessType::SetBypass(int32_t index, int32_t value, uint8_t on)
{
    return Forward(index, [&](CProcess* p) { return p->SetBypass(value, on); });
}

int32_t CProcessType::GetTypeAnswerZeroB()
{
    return 0;
}
int32_t CProcessType::GetTypeAnswerZeroC()
{
    return 0;
}

// Loads the tables before PrepareType runs, so the preparation can already use the cache. A table
// that does not exist does not stop it; the result is PrepareType's alone.
int32_t CProcessType::LoadTypeTablesAndPrepare(int32_t* processIndex)
{
    LoadAllTypeTables();
    return PrepareType(processIndex);
}

// The index is used twice: to pick the instance and again as the argument the instance receives.
int32_t CProcessType::AnswerSelector144(int32_t index)
{
    return Forward(index, [index](CProcess* p) { return p->AnswerSelector144(index); });
}

// Uses FindProcess directly because the instance is destroyed during the call. Deleting the same
// index again returns kNoSuchProcess, as the instance is no longer listed.
int32_t CProcessType::DeleteProcess(int32_t index)
{
    CProcess* process = FindProcess(index);
    if (!process)
        return HostError::kNoSuchProcess;
    RemoveAndDeleteProcess(process);
    return 0;
}

int32_t CProcessType::SetHostFlagA(int32_t index, int16_t flag)
{
    return Forward(index, [flag](CProcess* p) { return p->SetHostFlagA(flag); });
}

int32_t CProcessType::SetHostFlagB(int32_t index, int16_t flag)
{
    return Forward(index, [flag](CProcess* p) { return p->SetHostFlagB(flag); });
}

int32_t CProcessType::GetTypeShortAnswer(int16_t* out)
{
    Put(out, int16_t(0));
    return 0;
}

int32_t CProcessType::IsInputConnected(int32_t index, int32_t port, uint8_t* connected)
{
    return Forward(index, [&](CProcess* p) { return p->IsInputConnected(port, connected); });
}

int32_t CProcessType::IsInputFree(int32_t index, int32_t port, uint8_t* isFree)
{
    return Forward(index, [&](CProcess* p) { return p->IsInputFree(port, isFree); });
}

int32_t CProcessType::IsOutputConnected(int32_t index, int32_t port, uint8_t* connected)
{
    return Forward(index, [&](CProcess* p) { return p->IsOutputConnected(port, connected); });
}

// Neither the port nor the connection is checked or recorded in the type, so the instance alone
// knows what is attached to it. The same holds for AttachOutput and the two detach calls.
int32_t CProcessType::AttachInput(int32_t index, int32_t port, uintptr_t connection)
{
    return Forward(index, [&](CProcess* p) { return p->AttachInput(port, connection); });
}

int32_t CProcessType::AttachOutput(int32_t index, int32_t port, uintptr_t connection)
{
    return Forward(index, [&](CProcess* p) { return p->AttachOutput(port, connection); });
}

int32_t CProcessType::DetachInput(int32_t index, int32_t port)
{
    return Forward(index, [&](CProcess* p) { return p->DetachInput(port); });
}

int32_t CProcessType::DetachOutput(int32_t index, int32_t port)
{
    return Forward(index, [&](CProcess* p) { return p->DetachOutput(port); });
}

// The instance returns the value itself and not a result code, so the lambda stores it through the
// out pointer and reports 0. GetHostValue2 works the same way.
int32_t CProcessType::GetHostValue1(int32_t index, uintptr_t* out)
{
    return Forward(index, [&](CProcess* p) {
        Put(out, p->GetHostValue1());
        return 0;
    });
}

int32_t CProcessType::GetHostValue2(int32_t index, uintptr_t* out)
{
    return Forward(index, [&](CProcess* p) {
        Put(out, p->GetHostValue2());
        return 0;
    });
}

int32_t CProcessType::GetNumControls(int32_t index, int16_t* count)
{
    return Forward(index, [&](CProcess* p) { return p->GetNumControls(count); });
}

int32_t CProcessType::GetTypeFlagAnswer(int32_t index, int32_t* out)
{
    return Forward(index, [&](CProcess* p) { return p->GetTypeFlagAnswer(out); });
}

int32_t CProcessType::GetControlHostFlag(int32_t index, int32_t control, int16_t* flag)
{
    return Forward(index, [&](CProcess* p) { return p->GetControlHostFlag(control, flag); });
}

int32_t CProcessType::GetControlNumSteps(int32_t index, int32_t control, int32_t* steps)
{
    return Forward(index, [&](CProcess* p) { return p->GetControlNumSteps(control, steps); });
}

int32_t CProcessType::GetControlName(int32_t index, int32_t control, char* name)
{
    return Forward(index, [&](CProcess* p) { return p->GetControlName(control, name); });
}

// Unlike GetControlName, this passes a length along with the buffer. It is not applied here, so
// keeping within it is up to the instance.
int32_t CProcessType::GetControlNameOfLength(
    int32_t index, int32_t control, char* name, int32_t length, uint32_t kind, int16_t* out)
{
    return Forward(index, [&](CProcess* p) { return p->GetControlNameOfLength(control, name, length, kind, out); });
}

int32_t CProcessType::GetControlValue(int32_t index, int32_t control, int32_t* value)
{
    return Forward(index, [&](CProcess* p) { return p->GetControlValue(control, value); });
}

int32_t CProcessType::SetControlValue(int32_t index, int32_t control, int32_t value)
{
    return Forward(index, [&](CProcess* p) { return p->SetControlValue(control, value); });
}

int32_t CProcessType::GetViewID(int32_t index, int32_t control, SFicAutoTimeRampData* ramp)
{
    return Forward(index, [&](CProcess* p) { return p->GetViewID(control, ramp); });
}

// The return value is a pointer and has no room for a result code, so this looks up the instance
// itself. Null means either that there is no such instance or that the instance answered null.
// AnswerSelector74 follows the same rule.
SFicTDMAutoElem** CProcessType::AnswerSelector73(int32_t index, int32_t a)
{
    CProcess* process = FindProcess(index);
    return process ? process->AnswerSelector73(a) : nullptr;
}

void* CProcessType::AnswerSelector74(int32_t index, int32_t a)
{
    CProcess* process = FindProcess(index);
    return process ? process->AnswerSelector74(a) : nullptr;
}

// The count travels in the return value, so a non-zero result here is not an error as such.
// GetTableElement and HasTableEntry return their answers the same way.
int32_t CProcessType::GetTableCount(int32_t index, uint32_t resourceType, int16_t width)
{
    return Forward(index, [&](CProcess* p) { return int32_t(p->GetTableCount(resourceType, width)); });
}

int32_t CProcessType::GetTableElement(int32_t index, uint32_t resourceType, int16_t width, int16_t row, int16_t column)
{
    return Forward(index, [&](CProcess* p) { return int32_t(p->GetTableElement(resourceType, width, row, column)); });
}

int32_t CProcessType::HasTableEntry(int32_t index, uint32_t resourceType, int16_t width)
{
    return Forward(index, [&](CProcess* p) { return int32_t(p->HasTableEntry(resourceType, width)); });
}

// Writes the zeros before testing the pointers, so it relies on Put accepting null. If only one
// pointer is given, that one is still cleared, yet the result is kNullOut.
int32_t CProcessType::GetTypeHostPair(int32_t, char* byteOut, int32_t* wordOut)
{
    Put(byteOut, char(0));
    Put(wordOut, int32_t(0));
    return (byteOut && wordOut) ? 0 : HostError::kNullOut;
}

int32_t CProcessType::GetTypeHostWord(int32_t, int32_t* wordOut)
{
    Put(wordOut, int32_t(0));
    return wordOut ? 0 : HostError::kNullOut;
}

int32_t CProcessType::AnswerSelector51(int32_t index, int32_t a, uint8_t* out)
{
    return Forward(index, [&](CProcess* p) { return p->AnswerSelector51(a, out); });
}

int32_t CProcessType::AnswerSelector50(int32_t index, int32_t a, uint8_t b)
{
    return Forward(index, [&](CProcess* p) { return p->AnswerSelector50(a, b); });
}

int32_t CProcessType::AnswerSelector52(int32_t index, int32_t a, uint8_t* out)
{
    return Forward(index, [&](CProcess* p) { return p->AnswerSelector52(a, out); });
}

// Asks GetTypeSupport question 21 and passes the answer on as flags. The answer starts at 0, so a
// failing query that leaves it alone yields no flags along with its error code.
int32_t CProcessType::GetTypeFlags(int32_t, uint32_t* flags)
{
    int32_t answer = 0;
    int32_t result = GetTypeSupport(21, &answer);
    Put(flags, uint32_t(answer));
    return result;
}

int32_t CProcessType::QueryTypeFlags(int32_t index, uint32_t mask, uint32_t* flags)
{
    return Forward(index, [&](CProcess* p) { return p->QueryTypeFlags(mask, flags); });
}

int32_t CProcessType::GetTypeAnswerOne(int32_t, uint32_t, uint32_t, int32_t* out)
{
    Put(out, int32_t(1));
    return 0;
}

int32_t CProcessType::AnswerSelector53(int32_t index, int32_t* out)
{
    return Forward(index, [&](CProcess* p) { return p->AnswerSelector53(out); });
}

int32_t CProcessType::AnswerSelector54(int32_t index, int32_t a, int32_t* out)
{
    return Forward(index, [&](CProcess* p) { return p->AnswerSelector54(a, out); });
}

int32_t CProcessType::AnswerSelector55(int32_t index, int32_t a, char* text)
{
    return Forward(index, [&](CProcess* p) { return p->AnswerSelector55(a, text); });
}

int32_t CProcessType::AnswerSelector146(int32_t index, int32_t a, char* out)
{
    return Forward(index, [&](CProcess* p) { return p->AnswerSelector146(a, out); });
}

int32_t CProcessType::AnswerSelector147(int32_t index, char a, int32_t* out)
{
    return Forward(index, [&](CProcess* p) { return p->AnswerSelector147(a, out); });
}

int32_t CProcessType::AnswerSelector148(int32_t index, char a, int32_t b, int32_t* out)
{
    return Forward(index, [&](CProcess* p) { return p->AnswerSelector148(a, b, out); });
}

int32_t CProcessType::AnswerSelector149(int32_t index, uint8_t* out)
{
    return Forward(index, [&](CProcess* p) { return p->AnswerSelector149(out); });
}

int32_t CProcessType::AnswerSelector150(int32_t index)
{
    return Forward(index, [](CProcess* p) { return p->AnswerSelector150(); });
}

int32_t CProcessType::AnswerSelector160(int32_t index, int32_t a, int32_t b, uint8_t c)
{
    return Forward(index, [&](CProcess* p) { return p->AnswerSelector160(a, b, c); });
}

int32_t CProcessType::AnswerSelector161(int32_t index, uint8_t* out)
{
    return Forward(index, [&](CProcess* p) { return p->AnswerSelector161(out); });
}

int32_t CProcessType::AnswerSelector162(int32_t index, int32_t a, void* b, uint8_t* out)
{
    return Forward(index, [&](CProcess* p) { return p->AnswerSelector162(a, b, out); });
}

int32_t CProcessType::AnswerSelector163(int32_t index)
{
    return Forward(index, [](CProcess* p) { return p->AnswerSelector163(); });
}

int32_t CProcessType::AnswerSelector164(int32_t index, int32_t a, int32_t b)
{
    return Forward(index, [&](CProcess* p) { return p->AnswerSelector164(a, b); });
}

int32_t CProcessType::GetNumChunks(int32_t index, int32_t* count)
{
    return Forward(index, [&](CProcess* p) { return p->GetNumChunks(count); });
}

// The position is not range checked here. As with the other chunk calls, bad positions, unknown
// IDs and null pointers reach the instance as they are.
int32_t CProcessType::GetChunkIDByIndex(int32_t index, int32_t position, uint32_t* chunkID)
{
    return Forward(index, [&](CProcess* p) { return p->GetChunkIDByIndex(position, chunkID); });
}

int32_t CProcessType::GetChunkName(int32_t index, uint32_t chunkID, unsigned char* name)
{
    return Forward(index, [&](CProcess* p) { return p->GetChunkName(chunkID, name); });
}

int32_t CProcessType::GetChunkSize(int32_t index, uint32_t chunkID, int32_t* size)
{
    return Forward(index, [&](CProcess* p) { return p->GetChunkSize(chunkID, size); });
}

int32_t CProcessType::GetChunk(int32_t index, uint32_t chunkID, SFicPlugInChunk* chunk)
{
    return Forward(index, [&](CProcess* p) { return p->GetChunk(chunkID, chunk); });
}

int32_t CProcessType::SetChunk(int32_t index, uint32_t chunkID, SFicPlugInChunk* chunk)
{
    return Forward(index, [&](CProcess* p) { return p->SetChunk(chunkID, chunk); });
}

int32_t CProcessType::CompareChunk(int32_t index, SFicPlugInChunk* chunk, uint8_t* equal)
{
    return Forward(index, [&](CProcess* p) { return p->CompareChunk(chunk, equal); });
}

int32_t CProcessType::AnswerSelector165(int32_t index, char* text)
{
    return Forward(index, [&](CProcess* p) { return p->AnswerSelector165(text); });
}

int32_t CProcessType::AnswerSelector171(int32_t index, void* data)
{
    return Forward(index, [&](CProcess* p) { return p->AnswerSelector171(data); });
}

int32_t CProcessType::GetControlChangeCount(int32_t index, int32_t* count)
{
    return Forward(index, [&](CProcess* p) { return p->GetControlChangeCount(count); });
}

// Reaches the instances through their AnswerSelector69; SetInstancesByteB uses AnswerSelector72.
// The type keeps no copy of either byte, so an instance added later does not get the value from
// here.
int32_t CProcessType::SetInstancesByteA(uint8_t value)
{
    return Broadcast([value](CProcess* p) { return p->AnswerSelector69(value); });
}

int32_t CProcessType::AnswerSelector71(int32_t index, int32_t a, uint8_t b)
{
    return Forward(index, [&](CProcess* p) { return p->AnswerSelector71(a, b); });
}

int32_t CProcessType::SetInstancesByteB(uint8_t value)
{
    return Broadcast([value](CProcess* p) { return p->AnswerSelector72(value); });
}

// Gives -1 until SetTypeIndex has been called.
void CProcessType::GetTypeIndex(int16_t* index)
{
    Put(index, m_typeIndex);
}

int32_t CProcessType::GetShortAnswer(int32_t index, int16_t* out)
{
    return Forward(index, [&](CProcess* p) { return p->GetShortAnswer(out); });
}

int32_t CProcessType::GetLongAnswer(int32_t index, int32_t* out)
{
    return Forward(index, [&](CProcess* p) { return p->GetLongAnswer(out); });
}

int32_t CProcessType::GetTypeID(uint32_t* id)
{
    Put(id, m_typeID);
    return 0;
}

// Answers 0 to every question number. GetTypeFlags and GetPlugInSpecRecord build their answers on
// this, so changing the default changes both.
int32_t CProcessType::GetTypeSupport(int32_t, int32_t* out)
{
    Put(out, int32_t(0));
    return 0;
}

int32_t CProcessType::AnswerSelector108(int32_t index, int32_t mode, unsigned char* name)
{
    return Forward(index, [&](CProcess* p) { return p->AnswerSelector108(mode, name); });
}

int32_t CProcessType::GetStemInfo(int32_t index, int16_t a, int16_t b, char* info)
{
    return Forward(index, [&](CProcess* p) { return p->GetStemInfo(a, b, info); });
}

int32_t CProcessType::AcceptStemInfo(int32_t index, int16_t a, int16_t b, char* info)
{
    return Forward(index, [&](CProcess* p) { return p->AcceptStemInfo(a, b, info); });
}

int32_t CProcessType::AnswerSelector96(int32_t index, int16_t a, int16_t b, int16_t c, int16_t* out)
{
    return Forward(index, [&](CProcess* p) { return p->AnswerSelector96(a, b, c, out); });
}

int32_t CProcessType::AnswerSelector97(int32_t index, int16_t a, int16_t b, int16_t c, int16_t value, char* text)
{
    return Forward(index, [&](CProcess* p) { return p->AnswerSelector97(a, b, c, value, text); });
}

int32_t CProcessType::AnswerSelector101(int32_t index)
{
    return Forward(index, [](CProcess* p) { return p->AnswerSelector101(); });
}

int32_t CProcessType::AnswerSelector102(int32_t index, int32_t a, int32_t b)
{
    return Forward(index, [&](CProcess* p) { return p->AnswerSelector102(a, b); });
}

int32_t CProcessType::AnswerSelector103(int32_t index, int16_t a, int32_t b, int32_t* out)
{
    return Forward(index, [&](CProcess* p) { return p->AnswerSelector103(a, b, out); });
}

int32_t CProcessType::AnswerSelector104(int32_t index, int32_t* out)
{
    return Forward(index, [&](CProcess* p) { return p->AnswerSelector104(out); });
}

int32_t CProcessType::ProcessingHook(int32_t index, int32_t* value)
{
    return Forward(index, [&](CProcess* p) { return p->ProcessingHook(value); });
}

int32_t CProcessType::AddDeltaToControlValue(int32_t index, int32_t control, int32_t delta)
{
    return Forward(index, [&](CProcess* p) { return p->AddDeltaToControlValue(control, delta); });
}

int32_t CProcessType::GetControlAuxA(int32_t index, int32_t control, int32_t* out)
{
    return Forward(index, [&](CProcess* p) { return p->GetControlAuxA(control, out); });
}

int32_t CProcessType::GetInstanceNameID(int32_t index, void** out)
{
    return Forward(index, [&](CProcess* p) { return p->GetInstanceNameID(out); });
}

int32_t CProcessType::GetControlNameID(int32_t index, int32_t control, void** out)
{
    return Forward(index, [&](CProcess* p) { return p->GetControlNameID(control, out); });
}

int32_t CProcessType::GetControlAuxC(int32_t index, int32_t control, int32_t* out)
{
    return Forward(index, [&](CProcess* p) { return p->GetControlAuxC(control, out); });
}

int32_t CProcessType::GetControlAuxB(int32_t index, int32_t control, int32_t* out)
{
    return Forward(index, [&](CProcess* p) { return p->GetControlAuxB(control, out); });
}

int32_t CProcessType::ControlValueToDisplayText(
    int32_t index, int32_t control, int32_t value, char* text, int32_t width)
{
    return Forward(index, [&](CProcess* p) { return p->ControlValueToDisplayText(control, value, text, width); });
}

int32_t CProcessType::GetControlViewState(int32_t index, int32_t control, int16_t* a, int16_t* b)
{
    return Forward(index, [&](CProcess* p) { return p->GetControlViewState(control, a, b); });
}

int32_t CProcessType::SetControlViewState(int32_t index, int32_t control, int16_t a, int16_t b)
{
    return Forward(index, [&](CProcess* p) { return p->SetControlViewState(control, a, b); });
}

int32_t CProcessType::SetControlValueInternal(int32_t index, int32_t control, int32_t value)
{
    return Forward(index, [&](CProcess* p) { return p->SetControlValueInternal(control, value); });
}

int32_t CProcessType::AddDeltaToControlValueInternal(int32_t index, int32_t control, int32_t delta)
{
    return Forward(index, [&](CProcess* p) { return p->AddDeltaToControlValueInternal(control, delta); });
}

int32_t CProcessType::GetControlIndexAtPoint(int32_t index, Point where, int32_t* control)
{
    return Forward(index, [&](CProcess* p) { return p->GetControlIndexAtPoint(where, control); });
}

int32_t CProcessType::GetControlDefaultValue(int32_t index, int32_t control, int32_t* value)
{
    return Forward(index, [&](CProcess* p) { return p->GetControlDefaultValue(control, value); });
}

int32_t CProcessType::AnswerSelector156(int32_t index, int32_t a, int32_t b, int32_t c, int32_t* out)
{
    return Forward(index, [&](CProcess* p) { return p->AnswerSelector156(a, b, c, out); });
}

int32_t CProcessType::GetTypeAnswerZeroD(int32_t, int32_t, int32_t, int16_t*)
{
    return 0;
}

// The first argument does not pick an instance, unlike in SetHostValue4. Only the second is
// stored, and both go out with the broadcast.
int32_t CProcessType::SetHostValue3(int32_t a, int32_t value)
{
    m_hostValue3 = value;
    return Broadcast([a, value](CProcess* p) { return p->SetHostValue3(a, value); });
}

// Fills the cache in advance by asking for each listed type and ignoring the pointers. Types
// without a resource are recorded as missing, which spares a later search.
void CProcessType::LoadAllTypeTables()
{
    for (uint32_t resourceType : kTableTypes)
        GetCachedTable(resourceType);
}

// Writes the four-byte ID as a Pascal string: a length byte, then the characters, with no closing
// zero. The buffer needs 5 bytes. If the ID cannot be had, the length is set to 0.
void CProcessType::GetTableResourceName(unsigned char* name)
{
    if (!name)
        return;
    uint32_t id = 0;
    if (GetTableResourceID(&id) != 0) {
        name[0] = 0;
        return;
    }
    name[0] = 4;
    // Takes the bytes from the highest down, with shifts of 24, 16, 8 and 0. An ID of 0x41424344
    // gives the bytes 4, 0x41, 0x42, 0x43, 0x44.
    for (int i = 0; i < 4; ++i)
        name[1 + i] = uint8_t(id >> (24 - 8 * i));
}

// Copies a table resource into a new[] buffer that the caller must own and free. Returns null with
// a size of 0 when no resource matches. The size reported is the resource's own and leaves out the
// two extra bytes: a 10-byte resource gives a 12-byte buffer and a size of 10.
unsigned char* CProcessType::LoadTableResource(uint32_t resourceType, int32_t* size)
{
    Put(size, int32_t(0));
    unsigned char name[256] = {};
    GetTableResourceName(name);
    // The table is the resource of that type named by the type's code, in the plug-in's own file.
    const int16_t previous = UsePlugInResFile();
    // Tries the direct lookup by name first. The name is read back and compared, and a resource
    // that does not match is released so that the scan below can look further.
    Handle kept = Get1NamedResource(resourceType, name);
    if (kept) {
        unsigned char found[256] = {};
        GetResInfo(kept, nullptr, nullptr, found);
        if (PascalStringsEqual(found, name)) {
            // Detaching turns the resource into an ordinary memory handle, so it no longer depends
            // on the resource file. It must then be freed with DisposeHandle and not
            // ReleaseResource.
            DetachResource(kept);
        } else {
            ReleaseResource(kept);
            kept = nullptr;
        }
    }
    // Runs only when the direct lookup kept nothing. Resource indexes start at 1, so the scan goes
    // from the count down to 1 and stops at the first exact name; the others are released on the
    // way.
    for (int16_t i = Count1Resources(resourceType); !kept && i >= 1; --i) {
        Handle candidate = Get1IndResource(resourceType, i);
        if (!candidate)
            continue;
        unsigned char found[256] = {};
        GetResInfo(candidate, nullptr, nullptr, found);
        if (PascalStringsEqual(found, name)) {
            DetachResource(candidate);
            kept = candidate;
        } else {
            ReleaseResource(candidate);
        }
    }
    // The current resource file is shared state, so it is put back before the null return as well
    // as on success. The detached handle stays usable afterwards.
    RestorePlugInResFile(previous);
    if (!kept)
        return nullptr;
    // Two zero bytes after the data end a table that fills the resource.
    const int32_t bytes = GetHandleSize(kept);
    std::unique_ptr<unsigned char[]> table;
    // Until the copy is made the raw handle has no owner, so a failed allocation must dispose of
    // it before the exception goes on.
    try {
        table.reset(new unsigned char[size_t(bytes) + 2]);
    } catch (...) {
        DisposeHandle(kept);
        throw;
    }
    // A handle's block may move in memory, so it is locked while the copy reads through its
    // pointer.
    HLock(kept);
    std::memcpy(table.get(), *kept, size_t(bytes));
    table[size_t(bytes)] = 0;
    table[size_t(bytes) + 1] = 0;
    HUnlock(kept);
    DisposeHandle(kept);
    Put(size, bytes);
    return table.release();
}

// Returns the table for a type, loading it on first use, or null if there is none. The cache keeps
// ownership: the pointer is good only until a later miss reuses that slot, so callers should not
// hold on to it or free it.
const int16_t* CProcessType::GetCachedTable(uint32_t resourceType)
{
    for (STableEntry& entry : m_tables) {
        // A slot also matches when its data is null. A type found missing once is thus answered
        // from the cache, without another search of the resource file.
        if (entry.resourceType == resourceType) {
            entry.lastUse = ++m_useCount;
            return reinterpret_cast<const int16_t*>(entry.data.get());
        }
    }
    STableEntry* oldest = &m_tables[0];
    for (STableEntry& entry : m_tables) {
        // The strict comparison keeps the first of equal slots, so a new cache fills from the
        // front. With last uses of 5, 3 and 9 the second slot is chosen, and its new stamp is 10
        // if the counter stood at 9.
        if (entry.lastUse < oldest->lastUse)
            oldest = &entry;
    }
    // Blanks the slot before loading. If something other than CDAEError escapes, such as a failed
    // allocation, the slot matches none of the table types, and its old stamp makes it the first
    // choice again on the next miss.
    oldest->data.reset();
    oldest->size = 0;
    oldest->resourceType = kEmptyTableType;
    int32_t size = 0;
    try {
        oldest->data.reset(LoadTableResource(resourceType, &size)); // the cache owns the loaded buffer
    } catch (const CDAEError&) {
        // No resource file: the type simply has no table.
    }
    oldest->size = oldest->data ? size : 0;
    // Set even when nothing was loaded; this is what records the type as missing.
    oldest->resourceType = resourceType;
    oldest->lastUse = ++m_useCount;
    return reinterpret_cast<const int16_t*>(oldest->data.get());
}

int32_t CProcessType::SetHostValue4(int32_t index, int32_t value)
{
    return Forward(index, [&](CProcess* p) { return p->SetHostValue4(value); });
}

// Default preparation step, called by LoadTypeTablesAndPrepare once the tables are cached. It does
// nothing and leaves the process index untouched.
int32_t CProcessType::PrepareType(int32_t*)
{
    return 0;
}

int32_t CProcessType::GetHostRecord(int32_t index, SFicPlugInSpec* record)
{
    return Forward(index, [&](CProcess* p) { return p->GetHostRecord(record); });
}

int32_t CProcessType::SetHostRecord(int32_t index, SFicPlugInSpec* record)
{
    return Forward(index, [&](CProcess* p) { return p->SetHostRecord(record); });
}

int32_t CProcessType::AnswerSelector141(int32_t index, SFicPlugInSpec* spec, int32_t a, int32_t* out)
{
    return Forward(index, [&](CProcess* p) { return p->AnswerSelector141(spec, a, out); });
}

int32_t CProcessType::AnswerSelector142(int32_t index, SFicPlugInSpec* spec, int32_t a, int32_t* out)
{
    return Forward(index, [&](CProcess* p) { return p->AnswerSelector142(spec, a, out); });
}

int32_t CProcessType::AnswerSelector143(int32_t index, int32_t a, uint8_t b)
{
    return Forward(index, [&](CProcess* p) { return p->AnswerSelector143(a, b); });
}

int32_t CProcessType::AnswerSelector151(int32_t index, int32_t a, int32_t b)
{
    return Forward(index, [&](CProcess* p) { return p->AnswerSelector151(a, b); });
}

int32_t CProcessType::AnswerSelector152(int32_t index, int32_t a, int32_t* out)
{
    return Forward(index, [&](CProcess* p) { return p->AnswerSelector152(a, out); });
}

int32_t CProcessType::AnswerSelector153(int32_t index, int32_t* out)
{
    return Forward(index, [&](CProcess* p) { return p->AnswerSelector153(out); });
}

int32_t CProcessType::AnswerSelector154(int32_t index, int32_t a, int32_t b)
{
    return Forward(index, [&](CProcess* p) { return p->AnswerSelector154(a, b); });
}

int32_t CProcessType::AnswerSelector155(int32_t index, int32_t a, int32_t* out)
{
    return Forward(index, [&](CProcess* p) { return p->AnswerSelector155(a, out); });
}

int32_t CProcessType::AnswerSelector157(int32_t index, int32_t a, uint8_t b)
{
    return Forward(index, [&](CProcess* p) { return p->AnswerSelector157(a, b); });
}

// Served by the instance's AnswerSelector158, and GetExtraBusInfo by AnswerSelector159; the names
// differ between the two classes, so a change must be followed across both.
int32_t CProcessType::GetExtraBusCount(int32_t index, int32_t* count)
{
    return Forward(index, [&](CProcess* p) { return p->AnswerSelector158(count); });
}

int32_t CProcessType::GetExtraBusInfo(int32_t index, int32_t bus, SFicPlugInStemInfo* info)
{
    return Forward(index, [&](CProcess* p) { return p->AnswerSelector159(bus, info); });
}

int32_t CProcessType::AnswerSelector168(int32_t index, void* data)
{
    return Forward(index, [&](CProcess* p) { return p->AnswerSelector168(data); });
}

int32_t CProcessType::AnswerSelector169(int32_t index, SFileList* a, SFileList* b)
{
    return Forward(index, [&](CProcess* p) { return p->AnswerSelector169(a, b); });
}

int32_t CProcessType::AnswerSelector170(int32_t index, SFileList* a, SFileList* b, uint8_t c)
{
    return Forward(index, [&](CProcess* p) { return p->AnswerSelector170(a, b, c); });
}

int32_t CProcessType::AnswerSelector173(int32_t index)
{
    return Forward(index, [](CProcess* p) { return p->AnswerSelector173(); });
}

// Only passes on the object the instance supplies. The instance stays listed and nothing is
// released here, in contrast to DeleteOrRelease, which asks the instance the same question in
// order to destroy it.
int32_t CProcessType::GetReleaseObject(int32_t index, IACFUnknown** object)
{
    return Forward(index, [&](CProcess* p) { return p->GetReleaseObject(object); });
}
