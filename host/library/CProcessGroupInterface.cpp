/*
 * Answers the host's numbered requests with default results and carries calls from the plug-in
 * group back to the host. Requests land on virtual methods that a derived group can override; many
 * defaults just clear an output and answer a code, while a few store settings in the object. Calls
 * the other way fill a small record and go through CallHost, which fails until a callback has been
 * stored. The callback pointer and HostCallLockLevel are shared by every object, whereas the host
 * context word belongs to one object and travels inside some records.
 */
#include "host/library/CProcessGroupInterface.h"

#include "platform/hostsdk/HostErrorCodes.h"
#include "host/library/HostFrameworkCalls.h"
#include "platform/carbon/Events.h"
#include "platform/carbon/Memory.h"

#include <cstring>

// Shared by the whole library, not kept per object. SetLockingEnabled changes it, and constructing
// another CProcessGroupInterface puts it back to 99.
int32_t HostCallLockLevel = 99;

namespace {

// Null until SetHostCallback stores a procedure, and null again if the host passes null. CallHost
// and RequestHostValues test it before use, so a call made too early gives an error code instead
// of a jump through null.
FicHostCallbackProc gHostCallback = nullptr;

// Sends one record to the host callback in a locked handle.
template <typename TRecord>
int32_t CallHost(int16_t selector, const TRecord& record, bool moveHigh)
{
    // Tested before allocating, so a missing callback costs no memory and leaves nothing to
    // dispose.
    if (!gHostCallback)
        return HostError::kNoHostCallback;
    // The host receives a Memory Manager handle, so the record is copied out of the caller's
    // variable into a new block of exactly its size. The byte copy needs TRecord to be a plain
    // structure without owning members.
    Handle handle = NewHandle(int32_t(sizeof(TRecord)));
    // A null handle means the allocation failed. The host is then not called at all, and the code
    // returned differs from the one for a missing callback.
    if (!handle)
        return HostError::kCallbackRecord;
    // Moving the block to the top of the heap before locking keeps a locked block from splitting
    // the free space. It must come before HLock, because a locked block cannot be moved.
    if (moveHigh)
        MoveHHi(handle);
    // The lock keeps the address in *handle fixed during the copy and for the whole callback, even
    // if the host allocates memory meanwhile.
    HLock(handle);
    std::memcpy(*handle, &record, sizeof(TRecord));
    // The host works on the copy: whatever it writes into the record is lost when the handle is
    // disposed, so answers can only come back through addresses stored in the record. The handle
    // is valid only until the callback returns.
    const int16_t result = gHostCallback(selector, nullptr, handle);
    HUnlock(handle);
    DisposeHandle(handle);
    // The 16-bit result widens with its sign, so a negative host code such as -1 stays -1 in the
    // 32-bit answer.
    return result;
}

} // namespace

// The starting values are what the getters report until the host sends its own: 44100 for the
// sample rate, 5 and 0 for the time-code byte and word. The context word starts at 0, and records
// sent before SetHostContext carry that 0.
CProcessGroupInterface::CProcessGroupInterface()
    : m_hostOptionWord(0), m_sampleRate(44100), m_timeCodeByte(5), m_timeCodeWord(0), m_hostContext(0)
{
    // Written on each construction, so a level chosen earlier through SetLockingEnabled does not
    // survive the creation of another object.
    HostCallLockLevel = 99;
}

CProcessGroupInterface::~CProcessGroupInterface() = default;

int32_t CProcessGroupInterface::Initialize()
{
    return 0;
}

bool CProcessGroupInterface::IsSelectorSupported(int16_t selector)
{
    // The unsigned view turns small negative selectors into large numbers, so two comparisons
    // cover both ranges. -6 becomes 0xFFFA and passes, -7 becomes 0xFFF9 and fails, and 174 fails
    // too. Compared as signed, -7 would pass the first test because it is below 174.
    const uint16_t s = uint16_t(selector);
    return s < 174 || s > 0xFFF9;
}

int32_t CProcessGroupInterface::GroupAnswerOne()
{
    return 1;
}

int32_t CProcessGroupInterface::GroupAnswerZero()
{
    return 0;
}

// The length byte comes on top of maxLength, so the buffer must hold maxLength + 1 bytes. No
// terminating zero is written, and a null buffer still answers 0.
int32_t CProcessGroupInterface::GetName(int32_t maxLength, char* name)
{
    if (!name)
        return 0;
    static const char kName[] = "Other";
    // The literal's terminating zero is left out of the count, which gives 5.
    int32_t n = int32_t(sizeof kName - 1);
    // Shortens the name to what the caller allows and treats a negative limit as 0. With maxLength
    // 3 the buffer gets the length byte 3 and "Oth"; with 0 or -1 it gets only a length byte of 0;
    // with 20 it gets the full 5 characters.
    if (maxLength < n)
        n = maxLength < 0 ? 0 : maxLength;
    name[0] = char(n);
    std::memcpy(name + 1, kName, size_t(n));
    return 0;
}

int32_t CProcessGroupInterface::SetSampleRate(int32_t rate)
{
    m_sampleRate = rate;
    return 0;
}

// Both fields are replaced together from the same record and read back through GetHostStateByte
// and GetHostStateWord.
int32_t CProcessGroupInterface::SetHostState(const SFicTimeCodeInfo* info)
{
    if (info) {
        m_timeCodeByte = info->fTimeCodeByte;
        m_timeCodeWord = info->fTimeCodeWord;
    }
    return 0;
}

// The three fields are filled even though the call answers an error, so a caller that ignores the
// code finds -100 in them and not leftover memory.
int32_t CProcessGroupInterface::GetPlugInSpecRecord(uint32_t, int32_t, SFicPlugInStemFormats* formats)
{
    if (formats) {
        formats->fInputFormat = -100;
        formats->fOutputFormat = -100;
        formats->fExtra = -100;
    }
    return HostError::kNoSpecRecord;
}

// The pointer is stored for the whole library, so setting it on one object changes what CallHost
// uses for every other. Passing null disconnects the host, and later notifications answer
// kNoHostCallback.
FicHostCallbackProc CProcessGroupInterface::SetHostCallback(FicHostCallbackProc callback)
{
    gHostCallback = callback;
    return callback;
}

// The text pointer is not written, so it keeps whatever the caller put there.
int32_t CProcessGroupInterface::GetGroupValueA(int32_t* value, char**)
{
    if (value)
        *value = 0;
    return 0;
}

// The first output is cleared up front and raised only on a match, whereas the second is written
// only on a match. Key 21 with count 1 gives 1 and 27; key 21 with count 0 gives 0 and leaves the
// second output as it was.
int32_t CProcessGroupInterface::QueryGroupFeature(int16_t key, int32_t* out, int32_t count, uint32_t* secondOut)
{
    if (out)
        *out = 0;
    if (key == 21 && count > 0) {
        if (out)
            *out = 1;
        if (secondOut)
            *secondOut = 27;
    }
    return 0;
}

int32_t CProcessGroupInterface::GetInstanceHostValues(uintptr_t* a, uintptr_t* b, uint32_t, int32_t, int32_t)
{
    if (a)
        *a = 0;
    if (b)
        *b = 0;
    return 0;
}

int32_t CProcessGroupInterface::GetInstanceHostValuesB(uintptr_t* a, uintptr_t* b, uint32_t, int32_t, int32_t)
{
    // The qualified name calls this class's version directly, bypassing virtual dispatch.
    // Overriding GetInstanceHostValues therefore does not change this answer; a derived class has
    // to override both. The zeros stand in for arguments that the called version ignores.
    return CProcessGroupInterface::GetInstanceHostValues(a, b, 0, 0, 0);
}

// The host gets the addresses of both outputs inside the record, so they must stay valid until
// this call returns. Either may be null, in which case the record carries 0 for it.
int32_t CProcessGroupInterface::RequestHostValues(
    int32_t* a, int32_t* b, int16_t v1, int16_t v2, int16_t v3, int16_t v4)
{
    // Cleared before anything can fail, so the outputs read 0 when there is no callback or the
    // record cannot be allocated.
    if (a)
        *a = 0;
    if (b)
        *b = 0;
    // CallHost makes the same test, but checking here avoids asking DAEGestalt when no host can be
    // called.
    if (!gHostCallback)
        return HostError::kNoHostCallback;
    // Value initialisation zeroes every field. The plain form of the request relies on this, since
    // it never fills the four value fields.
    SFicRequestValuesRecord record{};
    record.fOutA = reinterpret_cast<uintptr_t>(a);
    record.fOutB = reinterpret_cast<uintptr_t>(b);
    record.fContext = m_hostContext;
    int16_t selector = kFicCallbackRequestValues;
    uintptr_t extended = 0;
    // The extended request is chosen only if the query succeeds and also reports a non-zero
    // answer. Otherwise v1 to v4 are dropped: the host sees zeros in those fields and the plain
    // selector, which still carries both addresses and the context.
    if (DAEGestalt(FicFourCC("whsf"), &extended) == 0 && extended != 0) {
        record.fValue4 = v4;
        record.fValue3 = v3;
        record.fValue2 = v2;
        record.fValue1 = v1;
        selector = kFicCallbackRequestValuesEx;
    }
    return CallHost(selector, record, true);
}

// Unlike the quad-based notifications below, this record carries the host context, so
// SetHostContext has to run first if the host is to see its own word.
int32_t CProcessGroupInterface::NotifyHostPair(int32_t a, int32_t b)
{
    SFicNotifyPairRecord record{a, b, m_hostContext};
    return CallHost(kFicCallbackNotifyPair, record, false);
}

int32_t CProcessGroupInterface::NotifyHostQuad(int32_t a, int32_t b, int32_t c, int32_t d)
{
    SFicNotifyQuadRecord record{a, b, c, d};
    return CallHost(kFicCallbackNotifyQuad, record, false);
}

// Reuses the four-word record with the unused tail set to 0, as the triple and the other pair do.
// The selector tells the host which notification it is, so the record size stays the same for
// these calls.
int32_t CProcessGroupInterface::NotifyHostPairB(int32_t a, int32_t b)
{
    SFicNotifyQuadRecord record{a, b, 0, 0};
    return CallHost(kFicCallbackNotifyPairB, record, false);
}

int32_t CProcessGroupInterface::NotifyHostTriple(int32_t a, int32_t b, int32_t c)
{
    SFicNotifyQuadRecord record{a, b, c, 0};
    return CallHost(kFicCallbackNotifyTriple, record, false);
}

int32_t CProcessGroupInterface::NotifyHostPairC(int32_t a, int32_t b)
{
    SFicNotifyQuadRecord record{a, b, 0, 0};
    return CallHost(kFicCallbackNotifyPairC, record, false);
}

// GetTDMAutoElements passes this result on, so overriding this method alone changes what the host
// receives for that request.
SFicTDMAutoElem** CProcessGroupInterface::AnswerSelector73(uint32_t, int32_t, int32_t)
{
    return nullptr;
}

void* CProcessGroupInterface::AnswerSelector74(uint32_t, int32_t, int32_t)
{
    return nullptr;
}

// The output is not cleared beforehand, unlike in RequestHostValues. After a failed call it still
// holds the caller's old value, so the returned code has to be checked. It must remain valid until
// the callback returns.
int32_t CProcessGroupInterface::QueryHostValue(int32_t a, void* out)
{
    SFicQueryValueRecord record{a, reinterpret_cast<uintptr_t>(out)};
    // The callback's result already fits 16 bits, so the narrowing does not change it.
    return int16_t(CallHost(kFicCallbackQueryValue, record, true));
}

// The first argument is ignored; only the second is kept.
int32_t CProcessGroupInterface::SetHostValue3(int32_t, int32_t value)
{
    m_hostOptionWord = value;
    return 0;
}

// Must give back exactly as many lock levels as it released, or the caller's own LeaveLock calls
// no longer balance. With a depth of 2, entering makes 3 and leaving reports 2; the loop leaves
// twice to reach 0, and two entries follow the event call. A caller that holds no lock gets a
// depth of 0, and both loops are skipped.
int32_t CProcessGroupInterface::YieldToHost()
{
    // Entering and leaving once changes nothing overall but reveals the current depth, because
    // LeaveLock returns the remaining count. It also means LeaveLock is not called by a thread
    // that holds nothing.
    EnterLock();
    int32_t remaining = LeaveLock();
    const int32_t nesting = remaining;
    // An override of LeaveLock must count down to 0, because this loop ends only then.
    while (remaining > 0)
        remaining = LeaveLock();
    EventRecord scratch;
    // EventAvail looks without removing anything from the queue, and an empty mask asks for no
    // event type. The call is made for the time it gives the system, so the record is thrown away.
    EventAvail(0, &scratch);
    for (int32_t i = 0; i < nesting; ++i)
        EnterLock();
    return 0;
}

// The change is library-wide and lasts until the next call or the next construction. The previous
// level is not returned, so a caller that wants to restore it must read HostCallLockLevel first.
int32_t CProcessGroupInterface::SetLockingEnabled(int32_t level)
{
    HostCallLockLevel = level;
    return level;
}

int8_t CProcessGroupInterface::GetHostStateByte()
{
    return m_timeCodeByte;
}

int32_t CProcessGroupInterface::GetHostStateWord()
{
    return m_timeCodeWord;
}

int32_t CProcessGroupInterface::GetSampleRate()
{
    return m_sampleRate;
}

FicHostCallbackProc CProcessGroupInterface::GetHostCallback()
{
    return gHostCallback;
}

// Goes through the virtual SetHostCallback, so an override of that method also sees callbacks
// arriving by this route. The returned pointer is dropped because the host expects a status code
// here.
int32_t CProcessGroupInterface::SetHostCallbackFromHost(FicHostCallbackProc callback)
{
    SetHostCallback(callback);
    return 0;
}

// The pointer is kept as a plain integer and never dereferenced here; it is only copied into
// records for the host. GetHostContextAddress exposes the same field, so code holding that address
// sees the new value at once.
int32_t CProcessGroupInterface::SetHostContext(void* context)
{
    m_hostContext = reinterpret_cast<uintptr_t>(context);
    return 0;
}

// The virtual call runs even when out is null. The answer is 0 even if the result is null, so
// callers have to test the pointer itself.
int32_t CProcessGroupInterface::GetTDMAutoElements(
    uint32_t typeID, int32_t processIndex, int32_t a, SFicTDMAutoElem*** out)
{
    SFicTDMAutoElem** result = AnswerSelector73(typeID, processIndex, a);
    if (out)
        *out = result;
    return 0;
}

// Follows the same pattern for AnswerSelector74: the result is fetched first, then stored only if
// the caller supplied a place for it.
int32_t CProcessGroupInterface::GetTDMAutoPointer(uint32_t typeID, int32_t processIndex, int32_t a, void** out)
{
    void* result = AnswerSelector74(typeID, processIndex, a);
    if (out)
        *out = result;
    return 0;
}

// The specifier forms answer -9013 for a missing record rather than reading through null.
int32_t CProcessGroupInterface::ControlValueToDisplayTextBySpecifier(
    SControlSpecifier* s, int32_t value, char* text, int32_t width)
{
    // Only the specifier is checked; the text pointer goes on unchecked to the virtual method,
    // whose default accepts null.
    if (!s)
        return HostError::kNullOut;
    return ControlValueToDisplayText(s->fTypeID, s->fProcessIndex, s->fControlIndex, value, text, width);
}

int32_t CProcessGroupInterface::AnswerSelector96BySpecifier(SParamSpecifier* s, int16_t* out)
{
    if (!s)
        return HostError::kNullOut;
    return AnswerSelector96(s->fTypeID, s->fProcessIndex, s->fValueA, s->fValueB, s->fValueC, out);
}

int32_t CProcessGroupInterface::AnswerSelector97BySpecifier(SParamSpecifier* s, int16_t value, char* text)
{
    if (!s)
        return HostError::kNullOut;
    return AnswerSelector97(s->fTypeID, s->fProcessIndex, s->fValueA, s->fValueB, s->fValueC, value, text);
}

int32_t CProcessGroupInterface::GetTableElementBySpecifier(
    SProcessSpecifier* s, uint32_t resourceType, int16_t width, int16_t row, int16_t column)
{
    if (!s)
        return HostError::kNullOut;
    return GetTableElement(s->fTypeID, s->fProcessIndex, resourceType, width, row, column);
}

int32_t CProcessGroupInterface::GetControlNameOfLengthBySpecifier(
    SControlSpecifier* s, char* name, int32_t length, uint32_t kind, int16_t* out)
{
    if (!s)
        return HostError::kNullOut;
    return GetControlNameOfLength(s->fTypeID, s->fProcessIndex, s->fControlIndex, name, length, kind, out);
}

// Both specifiers are required, so one missing record is enough to refuse the request. The spec
// pointer itself is passed on unchecked.
int32_t CProcessGroupInterface::GetPlugInSpecForStemSpecifiers(
    SFicPlugInSpec* spec, int32_t value, SStemSpecifier* first, SStemSpecifier* second)
{
    if (!first || !second)
        return HostError::kNullOut;
    // The words are regrouped by kind, not by specifier: first both fWord1 values, then both
    // fWord0 values. With first holding fWord0 = 1 and fWord1 = 2, and second holding 3 and 4, the
    // arguments are 2, 4, 1, 3. All four are integers, so the compiler would not catch a swap.
    return GetPlugInSpecForStems(spec, value, first->fWord1, second->fWord1, first->fWord0, second->fWord0);
}

// Trivial defaults, in slot order.
int32_t CProcessGroupInterface::UpdateView(uint32_t, int32_t, Rect*)
{
    return 0;
}

int32_t CProcessGroupInterface::ViewMouseDown(uint32_t, int32_t, EventRecord*)
{
    return 0;
}

int32_t CProcessGroupInterface::ViewKeyDown(uint32_t, int32_t, EventRecord*, uint8_t*)
{
    return 0;
}

int32_t CProcessGroupInterface::DoIdleEvent(uint32_t, int32_t, EventRecord*)
{
    return 0;
}

// Answers 0 without touching the rectangle, so a caller that reads it afterwards must have filled
// it beforehand.
int32_t CProcessGroupInterface::GetViewRect(uint32_t, int32_t, Rect*)
{
    return 0;
}

int32_t CProcessGroupInterface::SetViewPort(uint32_t, int32_t, OpaqueGrafPtr*)
{
    return 0;
}

int32_t CProcessGroupInterface::SetViewOrigin(uint32_t, int32_t, Point)
{
    return 0;
}

int32_t CProcessGroupInterface::GetTypeAnswerOut(uint32_t, int32_t* out)
{
    if (out)
        *out = 0;
    return 0;
}

// The length argument is not consulted. A non-null buffer needs room for at least the one zero
// byte that ends the empty text.
int32_t CProcessGroupInterface::GetTypeName(uint32_t, int32_t, char* out)
{
    if (out)
        *out = 0;
    return 0;
}

int32_t CProcessGroupInterface::SetTypeSetting(int32_t)
{
    return 0;
}

int32_t CProcessGroupInterface::GroupAnswerZeroB()
{
    return 0;
}

int32_t CProcessGroupInterface::ActivateView(uint32_t, int32_t)
{
    return 0;
}

int32_t CProcessGroupInterface::DeactivateView(uint32_t, int32_t)
{
    return 0;
}

int32_t CProcessGroupInterface::GetInputCount(uint32_t, int32_t, int16_t* out)
{
    if (out)
        *out = 0;
    return 0;
}

int32_t CProcessGroupInterface::GetTypeAnswerZero(uint32_t, int32_t, EventRecord*)
{
    return 0;
}

int32_t CProcessGroupInterface::GetTypeAnswerZeroB()
{
    return 0;
}

int32_t CProcessGroupInterface::GetOutputCount(uint32_t, int32_t, int16_t* out)
{
    if (out)
        *out = 0;
    return 0;
}

int32_t CProcessGroupInterface::GetTypeAnswerZeroC()
{
    return 0;
}

// The default answers 0 without writing an index, so a 0 answer alone does not show that the index
// is valid.
int32_t CProcessGroupInterface::CreateProcess(uint32_t, int32_t*)
{
    return 0;
}

int32_t CProcessGroupInterface::ReleaseProcess(uint32_t, int32_t)
{
    return 0;
}

int32_t CProcessGroupInterface::AnswerSelector144(uint32_t, int32_t)
{
    return 0;
}

int32_t CProcessGroupInterface::GroupAnswerZeroC()
{
    return 0;
}

int32_t CProcessGroupInterface::GetNumEnabledTypes(int16_t* out)
{
    if (out)
        *out = 0;
    return 0;
}

int32_t CProcessGroupInterface::SetHostFlagA(uint32_t, int32_t, int16_t)
{
    return 0;
}

int32_t CProcessGroupInterface::SetHostFlagB(uint32_t, int32_t, int16_t)
{
    return 0;
}

int32_t CProcessGroupInterface::GetTypeShortAnswer(uint32_t, int16_t* out)
{
    if (out)
        *out = 0;
    return 0;
}

int32_t CProcessGroupInterface::GroupAnswerOut(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, uint8_t* out)
{
    if (out)
        *out = 0;
    return 0;
}

int32_t CProcessGroupInterface::GroupAnswerNotSupported()
{
    return HostError::kGroupNotSupported;
}

int32_t CProcessGroupInterface::IsInputConnected(uint32_t, int32_t, int32_t, uint8_t* out)
{
    if (out)
        *out = 0;
    return 0;
}

// Answers 1 where IsInputConnected answers 0, so the two defaults agree that nothing is attached.
// An override of one needs a matching override of the other.
int32_t CProcessGroupInterface::IsInputFree(uint32_t, int32_t, int32_t, uint8_t* out)
{
    if (out)
        *out = 1;
    return 0;
}

int32_t CProcessGroupInterface::IsOutputConnected(uint32_t, int32_t, int32_t, uint8_t* out)
{
    if (out)
        *out = 0;
    return 0;
}

// The connection is neither stored nor owned here, so the default IsInputConnected goes on
// reporting 0 after an attach.
int32_t CProcessGroupInterface::AttachInput(uint32_t, int32_t, int32_t, uintptr_t)
{
    return 0;
}

int32_t CProcessGroupInterface::AttachOutput(uint32_t, int32_t, int32_t, uintptr_t)
{
    return 0;
}

int32_t CProcessGroupInterface::DetachInput(uint32_t, int32_t, int32_t)
{
    return 0;
}

int32_t CProcessGroupInterface::DetachOutput(uint32_t, int32_t, int32_t)
{
    return 0;
}

int32_t CProcessGroupInterface::GroupAnswerZeroD()
{
    return 0;
}

int32_t CProcessGroupInterface::GetNumControls(uint32_t, int32_t, int16_t* out)
{
    if (out)
        *out = 0;
    return 0;
}

int32_t CProcessGroupInterface::GetTypeFlagAnswer(uint32_t, int32_t, int32_t* out)
{
    if (out)
        *out = 0;
    return 0;
}

int32_t CProcessGroupInterface::GetControlHostFlag(uint32_t, int32_t, int32_t, int16_t* out)
{
    if (out)
        *out = 0;
    return 0;
}

int32_t CProcessGroupInterface::GetControlNumSteps(uint32_t, int32_t, int32_t, int32_t* out)
{
    if (out)
        *out = 0;
    return 0;
}

int32_t CProcessGroupInterface::GetControlName(uint32_t, int32_t, int32_t, char* out)
{
    if (out)
        *out = 0;
    return 0;
}

// Only the last output is cleared. The name buffer stays untouched, unlike in GetControlName, so
// it holds no empty text after this default.
int32_t CProcessGroupInterface::GetControlNameOfLength(
    uint32_t, int32_t, int32_t, char*, int32_t, uint32_t, int16_t* out)
{
    if (out)
        *out = 0;
    return 0;
}

int32_t CProcessGroupInterface::GetControlValue(uint32_t, int32_t, int32_t, int32_t* out)
{
    if (out)
        *out = 0;
    return 0;
}

// Independent of SetControlValueInternal: neither default calls the other, so overriding one
// leaves the other doing nothing.
int32_t CProcessGroupInterface::SetControlValue(uint32_t, int32_t, int32_t, int32_t)
{
    return 0;
}

int32_t CProcessGroupInterface::GetViewID(uint32_t, int32_t, int32_t, SFicAutoTimeRampData*)
{
    return 0;
}

int32_t CProcessGroupInterface::GetTableCount(uint32_t, int32_t, uint32_t, int16_t)
{
    return 0;
}

int32_t CProcessGroupInterface::GetTableElement(uint32_t, int32_t, uint32_t, int16_t, int16_t, int16_t)
{
    return 0;
}

int32_t CProcessGroupInterface::HasTableEntry(uint32_t, int32_t, uint32_t, int16_t)
{
    return 0;
}

// Both outputs stay unwritten, so they mean nothing after this error code.
int32_t CProcessGroupInterface::GetTypeHostPair(uint32_t, int32_t, char*, int32_t*)
{
    return HostError::kNotSupported;
}

int32_t CProcessGroupInterface::GetTypeHostWord(uint32_t, int32_t, int32_t*)
{
    return HostError::kNotSupported;
}

int32_t CProcessGroupInterface::GroupAnswerZeroE()
{
    return 0;
}

int32_t CProcessGroupInterface::SetBypass(uint32_t, int32_t, int32_t, uint8_t)
{
    return 0;
}

int32_t CProcessGroupInterface::AnswerSelector51(uint32_t, int32_t, int32_t, uint8_t* out)
{
    if (out)
        *out = 0;
    return 0;
}

int32_t CProcessGroupInterface::AnswerSelector50(uint32_t, int32_t, int32_t, uint8_t)
{
    return 0;
}

int32_t CProcessGroupInterface::AnswerSelector52(uint32_t, int32_t, int32_t, uint8_t* out)
{
    if (out)
        *out = 0;
    return 0;
}

// Despite the name the answer is 0, and the output is left as the caller set it.
int32_t CProcessGroupInterface::GetTypeAnswerOne(uint32_t, int32_t, uint32_t, uint32_t, int32_t*)
{
    return 0;
}

int32_t CProcessGroupInterface::GetTypeFlags(uint32_t, int32_t, uint32_t*)
{
    return 0;
}

int32_t CProcessGroupInterface::QueryTypeFlags(uint32_t, int32_t, uint32_t, uint32_t*)
{
    return 0;
}

int32_t CProcessGroupInterface::AnswerSelector53(uint32_t, int32_t, int32_t* out)
{
    if (out)
        *out = 0;
    return 0;
}

int32_t CProcessGroupInterface::AnswerSelector54(uint32_t, int32_t, int32_t, int32_t* out)
{
    if (out)
        *out = 0;
    return 0;
}

int32_t CProcessGroupInterface::AnswerSelector55(uint32_t, int32_t, int32_t, char*)
{
    return 0;
}

int32_t CProcessGroupInterface::AnswerSelector146(uint32_t, int32_t, int32_t, char* out)
{
    if (out)
        *out = 0;
    return 0;
}

int32_t CProcessGroupInterface::AnswerSelector147(uint32_t, int32_t, char, int32_t* out)
{
    if (out)
        *out = 0;
    return 0;
}

int32_t CProcessGroupInterface::AnswerSelector148(uint32_t, int32_t, char, int32_t, int32_t* out)
{
    if (out)
        *out = 0;
    return 0;
}

int32_t CProcessGroupInterface::AnswerSelector149(uint32_t, int32_t, uint8_t* out)
{
    if (out)
        *out = 0;
    return 0;
}

int32_t CProcessGroupInterface::AnswerSelector150(uint32_t, int32_t)
{
    return 0;
}

int32_t CProcessGroupInterface::AnswerSelector160(uint32_t, int32_t, int32_t, int32_t, uint8_t)
{
    return 0;
}

int32_t CProcessGroupInterface::AnswerSelector161(uint32_t, int32_t, uint8_t*)
{
    return 0;
}

int32_t CProcessGroupInterface::AnswerSelector162(uint32_t, int32_t, int32_t, void*, uint8_t*)
{
    return 0;
}

int32_t CProcessGroupInterface::AnswerSelector163(uint32_t, int32_t)
{
    return 0;
}

int32_t CProcessGroupInterface::AnswerSelector164(uint32_t, int32_t, int32_t, int32_t)
{
    return 0;
}

// The count is not written although the answer is 0. A caller that loops over chunks has to start
// its count at 0, or it would loop over a leftover value.
int32_t CProcessGroupInterface::GetNumChunks(uint32_t, int32_t, int32_t*)
{
    return 0;
}

int32_t CProcessGroupInterface::GetChunkIDByIndex(uint32_t, int32_t, int32_t, uint32_t*)
{
    return 0;
}

int32_t CProcessGroupInterface::GetChunkName(uint32_t, int32_t, uint32_t, unsigned char*)
{
    return 0;
}

int32_t CProcessGroupInterface::GetChunkSize(uint32_t, int32_t, uint32_t, int32_t*)
{
    return 0;
}

int32_t CProcessGroupInterface::GetChunk(uint32_t, int32_t, uint32_t, SFicPlugInChunk*)
{
    return 0;
}

int32_t CProcessGroupInterface::SetChunk(uint32_t, int32_t, uint32_t, SFicPlugInChunk*)
{
    return 0;
}

// The result byte is cleared as well as an error returned, so a caller that looks only at the byte
// reads "not equal" and never a false match.
int32_t CProcessGroupInterface::CompareChunk(uint32_t, int32_t, SFicPlugInChunk*, uint8_t* out)
{
    if (out)
        *out = 0;
    return HostError::kNoRoutine;
}

int32_t CProcessGroupInterface::AnswerSelector165(uint32_t, int32_t, char*)
{
    return 0;
}

int32_t CProcessGroupInterface::AnswerSelector171(uint32_t, int32_t, void*)
{
    return 0;
}

int32_t CProcessGroupInterface::GetControlChangeCount(uint32_t, int32_t, int32_t*)
{
    return 0;
}

int32_t CProcessGroupInterface::GetPlugInSpec(SFicPlugInSpec*, int32_t, int32_t)
{
    return HostError::kNoPlugInSpec;
}

// Reached with the words already regrouped by GetPlugInSpecForStemSpecifiers; an override must
// keep that argument order.
int32_t CProcessGroupInterface::GetPlugInSpecForStems(SFicPlugInSpec*, int32_t, int32_t, int32_t, int32_t, int32_t)
{
    return HostError::kNoPlugInSpec;
}

int32_t CProcessGroupInterface::SetInstancesByteA(uint8_t)
{
    return 0;
}

int32_t CProcessGroupInterface::AnswerSelector71(uint32_t, int32_t, int32_t, uint8_t)
{
    return 0;
}

int32_t CProcessGroupInterface::GroupAnswerZeroF(uint8_t)
{
    return 0;
}

int32_t CProcessGroupInterface::SetInstancesByteB(uint8_t)
{
    return 0;
}

int32_t CProcessGroupInterface::GetDSPInfo(void*, int16_t, void*)
{
    return HostError::kNotSupported;
}

int32_t CProcessGroupInterface::GetShortAnswer(uint32_t, int32_t, int16_t* out)
{
    if (out)
        *out = 0;
    return 0;
}

int32_t CProcessGroupInterface::GetLongAnswer(uint32_t, int32_t, int32_t* out)
{
    if (out)
        *out = 0;
    return 0;
}

int32_t CProcessGroupInterface::EnableTypeByID(int32_t)
{
    return HostError::kNotSupported;
}

int32_t CProcessGroupInterface::GetTypeID(uint32_t, int32_t*)
{
    return HostError::kNotSupported;
}

int32_t CProcessGroupInterface::GetTypeSupport(uint32_t, int32_t, int32_t*)
{
    return HostError::kNotSupported;
}

int32_t CProcessGroupInterface::GetModeName(uint32_t, int32_t, int32_t, unsigned char*)
{
    return HostError::kNotSupported;
}

int32_t CProcessGroupInterface::GetStemInfo(uint32_t, int32_t, int16_t, int16_t, char*)
{
    return HostError::kNotSupported;
}

int32_t CProcessGroupInterface::AcceptStemInfo(uint32_t, int32_t, int16_t, int16_t, char*)
{
    return HostError::kNotSupported;
}

// The specifier form passes fValueA, fValueB and fValueC as the three short arguments in that
// order, and hands this error code to the host unchanged.
int32_t CProcessGroupInterface::AnswerSelector96(uint32_t, int32_t, int16_t, int16_t, int16_t, int16_t*)
{
    return HostError::kNotSupported;
}

int32_t CProcessGroupInterface::AnswerSelector97(uint32_t, int32_t, int16_t, int16_t, int16_t, int16_t, char*)
{
    return HostError::kNotSupported;
}

int32_t CProcessGroupInterface::AnswerSelector101(uint32_t, int32_t)
{
    return HostError::kNotSupported;
}

int32_t CProcessGroupInterface::AnswerSelector102(uint32_t, int32_t, int32_t, int32_t)
{
    return HostError::kNotSupported;
}

int32_t CProcessGroupInterface::AnswerSelector103(uint32_t, int32_t, int16_t, int32_t, int32_t*)
{
    return HostError::kNotSupported;
}

int32_t CProcessGroupInterface::AnswerSelector104(uint32_t, int32_t, int32_t*)
{
    return HostError::kNotSupported;
}

int32_t CProcessGroupInterface::ProcessingHook(uint32_t, int32_t, int32_t*)
{
    return HostError::kNotSupported;
}

int32_t CProcessGroupInterface::AddDeltaToControlValue(uint32_t, int32_t, int32_t, int32_t)
{
    return 0;
}

int32_t CProcessGroupInterface::GetControlAuxA(uint32_t, int32_t, int32_t, int32_t* out)
{
    if (out)
        *out = 0;
    return 0;
}

int32_t CProcessGroupInterface::GetInstanceNameID(uint32_t, int32_t, void** out)
{
    if (out)
        *out = nullptr;
    return 0;
}

int32_t CProcessGroupInterface::GetControlNameID(uint32_t, int32_t, int32_t, void** out)
{
    if (out)
        *out = nullptr;
    return 0;
}

// The default here is 1, whereas GetControlAuxA and GetControlAuxB give 0.
int32_t CProcessGroupInterface::GetControlAuxC(uint32_t, int32_t, int32_t, int32_t* out)
{
    if (out)
        *out = 1;
    return 0;
}

int32_t CProcessGroupInterface::GetControlAuxB(uint32_t, int32_t, int32_t, int32_t* out)
{
    if (out)
        *out = 0;
    return 0;
}

// Reports an empty text without looking at the width, so a non-null buffer must hold at least one
// byte.
int32_t CProcessGroupInterface::ControlValueToDisplayText(uint32_t, int32_t, int32_t, int32_t, char* out, int32_t)
{
    if (out)
        *out = 0;
    return 0;
}

// Each output is tested on its own, so a caller may ask for just one of the two.
int32_t CProcessGroupInterface::GetControlViewState(uint32_t, int32_t, int32_t, int16_t* out, int16_t* out2)
{
    if (out)
        *out = 0;
    if (out2)
        *out2 = 0;
    return 0;
}

int32_t CProcessGroupInterface::SetControlViewState(uint32_t, int32_t, int32_t, int16_t, int16_t)
{
    return 0;
}

int32_t CProcessGroupInterface::SetControlValueInternal(uint32_t, int32_t, int32_t, int32_t)
{
    return 0;
}

int32_t CProcessGroupInterface::AddDeltaToControlValueInternal(uint32_t, int32_t, int32_t, int32_t)
{
    return 0;
}

// The control index is not written although the answer is 0, so a caller must preset it to
// recognise that no control was found.
int32_t CProcessGroupInterface::GetControlIndexAtPoint(uint32_t, int32_t, Point, int32_t*)
{
    return 0;
}

int32_t CProcessGroupInterface::GetControlDefaultValue(uint32_t, int32_t, int32_t, int32_t* out)
{
    if (out)
        *out = 0;
    return 0;
}

// Uses a code of its own, so a caller that tests only for kNotSupported will not recognise this
// refusal.
int32_t CProcessGroupInterface::AnswerSelector156(uint32_t, int32_t, int32_t, int32_t, int32_t, int32_t*)
{
    return HostError::kNotSupportedB;
}

int32_t CProcessGroupInterface::GetTypeAnswerZeroD(uint32_t, int32_t, int32_t, int32_t, int16_t*)
{
    return 0;
}

int32_t CProcessGroupInterface::AudioSuiteRegionA(uint32_t, int32_t, int32_t, SASPRegion*)
{
    return 0;
}

int32_t CProcessGroupInterface::AudioSuiteRegionB(uint32_t, int32_t, int32_t, SASPRegion*)
{
    return 0;
}

int32_t CProcessGroupInterface::SetHostValue4(uint32_t, int32_t, int32_t)
{
    return 0;
}

// There is no lock at this level and the depth is always 0, which makes both loops in YieldToHost
// run zero times. A derived class that adds a lock should override the enter and leave methods
// together, because YieldToHost relies on their counts matching.
int32_t CProcessGroupInterface::EnterLock()
{
    return 0;
}

// By the declared rule 0 means the lock was not entered, so after this answer a caller has nothing
// to leave.
int32_t CProcessGroupInterface::TryEnterLock()
{
    return 0;
}

int32_t CProcessGroupInterface::LeaveLock()
{
    return 0;
}

int32_t CProcessGroupInterface::SetHostRecord(uint32_t, int32_t, SFicPlugInSpec*)
{
    return 0;
}

// SetHostRecord keeps nothing, so there is nothing to hand back: the caller's record stays as it
// was even though the answer is 0.
int32_t CProcessGroupInterface::GetHostRecord(uint32_t, int32_t, SFicPlugInSpec*)
{
    return 0;
}

int32_t CProcessGroupInterface::AnswerSelector141(uint32_t, int32_t, SFicPlugInSpec*, int32_t, int32_t*)
{
    return 0;
}

int32_t CProcessGroupInterface::AnswerSelector142(uint32_t, int32_t, SFicPlugInSpec*, int32_t, int32_t*)
{
    return 0;
}

int32_t CProcessGroupInterface::AnswerSelector143(uint32_t, int32_t, int32_t, uint8_t)
{
    return 0;
}

int32_t CProcessGroupInterface::AnswerSelector151(uint32_t, int32_t, int32_t, int32_t)
{
    return 0;
}

int32_t CProcessGroupInterface::AnswerSelector152(uint32_t, int32_t, int32_t, int32_t*)
{
    return 0;
}

int32_t CProcessGroupInterface::AnswerSelector153(uint32_t, int32_t, int32_t*)
{
    return 0;
}

int32_t CProcessGroupInterface::AnswerSelector154(uint32_t, int32_t, int32_t, int32_t)
{
    return 0;
}

int32_t CProcessGroupInterface::AnswerSelector155(uint32_t, int32_t, int32_t, int32_t*)
{
    return 0;
}

int32_t CProcessGroupInterface::AnswerSelector157(uint32_t, int32_t, int32_t, uint8_t)
{
    return 0;
}

int32_t CProcessGroupInterface::AnswerSelector158(uint32_t, int32_t, int32_t*)
{
    return HostError::kNotSupported;
}

int32_t CProcessGroupInterface::AnswerSelector159(uint32_t, int32_t, int32_t, SFicPlugInStemInfo*)
{
    return HostError::kNotSupported;
}

int32_t CProcessGroupInterface::AnswerSelector168(uint32_t, int32_t, void*)
{
    return HostError::kNotSupported;
}

int32_t CProcessGroupInterface::AnswerSelector169(uint32_t, int32_t, SFileList*, SFileList*)
{
    return HostError::kNotSupported;
}

int32_t CProcessGroupInterface::AnswerSelector170(uint32_t, int32_t, SFileList*, SFileList*, uint8_t)
{
    return HostError::kNotSupported;
}

int32_t CProcessGroupInterface::AnswerSelector173(uint32_t, int32_t)
{
    return HostError::kNotSupported;
}

// Null together with 0 is a valid answer meaning there is no such object, so callers must test the
// pointer and not only the code.
int32_t CProcessGroupInterface::GetReleaseObject(uint32_t, int32_t, IACFUnknown** out)
{
    if (out)
        *out = nullptr;
    return 0;
}
