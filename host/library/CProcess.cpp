/*
 * Gives a plug-in instance its default answers to the host and connects its controls with its
 * view, its type's tables and the host's automation. With a host token object, SetControlValue
 * only sends a request token; SetControlValueInternal is what stores a value and announces it, and
 * DoIdle takes queued tokens and passes them to the instance they belong to. Without one, values
 * are stored and shown directly. Initialize must build the view, names and listeners before
 * automation works, and Shutdown undoes this in reverse. The automation arrays are indexed from 1
 * and bounded by m_automationCount, and a locked list shared by the instances tells which routing
 * arrays are still alive.
 */
#include "host/library/CProcess.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

#include "host/library/CDialogView.h"
#include "host/library/CDAEError.h"
#include "host/library/CPlugInView.h"
#include "host/library/CProcessControlView.h"
#include "host/library/CPluginControl.h"
#include "host/library/CProcessGroupInterface.h"
#include "host/library/CProcessType.h"
#include "platform/hostsdk/HostErrorCodes.h"
#include "host/library/HostFrameworkCalls.h"
#include "host/library/LibraryGroupState.h"
#include "host/library/PascalStrings.h"
#include "platform/carbon/Events.h"

namespace {

// Packs the first character into the top byte, so "SETV" becomes 0x53455456. The step through
// uint8_t keeps a character above 127 from spreading its sign bit over the others, and the array
// size admits only four characters and the terminator.
constexpr uint32_t FourCC(const char (&c)[5])
{
    return uint32_t(uint8_t(c[0])) << 24 | uint32_t(uint8_t(c[1])) << 16 | uint32_t(uint8_t(c[2])) << 8
        | uint32_t(uint8_t(c[3]));
}

constexpr uint32_t kSETV = FourCC("SETV");
constexpr uint32_t kCURV = FourCC("CURV");
constexpr uint32_t kGETV = FourCC("GETV");
constexpr uint32_t kCAVL = FourCC("CAVL");
constexpr uint32_t kCTCH = FourCC("CTCH");
constexpr uint32_t kCHIL = FourCC("CHIL");
constexpr uint32_t kGIAC = FourCC("GIAC");
constexpr uint32_t kRIDU = FourCC("RIDU");
constexpr uint32_t kCtrl = FourCC("Ctrl");
constexpr uint32_t kPcTL = FourCC("PcTL");
constexpr uint32_t kBlankID = 0x20202020;
// A highlight token: the header, the highlight flag, the value, the text from byte 42, the colour at byte 54.
constexpr int16_t kHighlightTokenSize = 56;

// Writes an answer unless the caller passed null. T comes from the value, not from the
// destination, so the casts at the calls decide how many bytes are written: int16_t(0) writes two,
// int32_t(0) four. A wrong cast would overrun or half fill the caller's variable.
template <typename T>
void Put(void* out, T value)
{
    if (out)
        *static_cast<T*>(out) = value;
}

// The processes whose routing pairs are registered with the host as task values. A token queued
// for an instance that has gone since still carries its pair's address, so a task value is only
// trusted when it lies in the routing array of a process listed here.
std::mutex gRoutingLock;
// Initialize adds a process once its pairs exist, and FreeAutomationArrays removes it before they
// are freed. Each access holds gRoutingLock.
std::vector<const CProcess*> gRoutingProcesses;

// A table record: {width, count, length, data[length]}.
struct STableRecord
{
    int16_t width;
    int16_t count;
    int16_t length;
    const int16_t* data;
};

} // namespace

CProcess::CProcess()
    : m_type(nullptr)
    , m_typeIndex(-1)
    , m_processIndex(-1)
    , m_hostValue1(0)
    , m_hostValue2(0)
    , m_hostFlagA(0)
    , m_hostFlagB(0)
    , m_sampleRate(44100)
    , m_hostValue3(0)
    , m_changeCount(0)
    , m_hostByte(0)
    , m_hostStateByte(5)
    , m_hostStateWord(0)
    , m_processed(1)
    , m_instanceNameID(0)
    , m_rootNameID(0)
    , m_automationCount(0)
    , m_hostValue4(0)
    , m_hostRecordByte(0)
    , m_hostRecord()
{
    // Without a group the values above stay: rate 44100, state byte 5 and state word 0.
    if (CProcessGroupInterface* group = GroupSingleton()) {
        m_sampleRate = group->GetSampleRate();
        m_hostStateByte = group->GetHostStateByte();
        m_hostStateWord = group->GetHostStateWord();
    }
}

CProcess::~CProcess()
{
    // Shutdown normally did this; a process deleted without it must not leak.
    FreeAutomationArrays();
    m_view.reset();
}

void CProcess::AddControl(CPluginControl* control)
{
    m_controls.Add(control);
}

CPluginControl* CProcess::GetControl(int32_t index) const
{
    return m_controls.Get(index);
}

bool CProcess::IsValidControlIndex(int32_t index) const
{
    return m_controls.IsValidIndex(index);
}

// This test chooses between the two ways of working: with a token object, changes travel as
// tokens; without one, the naming, listener and touch methods do nothing and report success.
bool CProcess::HasHostAutomation() const
{
    return HostTokenObject() != 0;
}

// Frees only the memory. Shutdown first releases the listeners and names, while the arrays still
// hold their handles. Calling this twice does no harm: the resets and the removal from the list
// then find nothing.
void CProcess::FreeAutomationArrays()
{
    m_controlNameIDs.reset();
    m_currentValueListeners.reset();
    m_getValueListeners.reset();
    m_setValueListeners.reset();
    m_touchCounts.reset();
    {
        // The process leaves the list before its pairs are freed, so that LiveRoutingPair cannot
        // search an array that is gone.
        std::lock_guard<std::mutex> guard(gRoutingLock);
        gRoutingProcesses.erase(
            std::remove(gRoutingProcesses.begin(), gRoutingProcesses.end(), this), gRoutingProcesses.end());
    }
    m_routingPairs.reset();
    m_automationCount = 0;
}

// Turns a task value into a pair only if it is the address of an entry in a listed process, and
// compares numbers without reading through the value. The lock covers just the search, so the
// result holds only as long as the owner keeps its arrays.
const CProcess::SRoutingPair* CProcess::LiveRoutingPair(uintptr_t taskValue)
{
    std::lock_guard<std::mutex> guard(gRoutingLock);
    for (const CProcess* p : gRoutingProcesses) {
        if (!p->m_routingPairs)
            continue;
        // Entry 0 is not used; pairs 1 to the control count are.
        const uintptr_t first = reinterpret_cast<uintptr_t>(p->m_routingPairs.get() + 1);
        // With 16-byte pairs and three controls, offsets 0, 16 and 32 from the first pair are
        // accepted; 8 fails the remainder test and 48 is already the end.
        const uintptr_t end = first + sizeof(SRoutingPair) * size_t(std::max(p->m_automationCount, 0));
        if (taskValue >= first && taskValue < end && (taskValue - first) % sizeof(SRoutingPair) == 0)
            return reinterpret_cast<const SRoutingPair*>(taskValue);
    }
    return nullptr;
}

void CProcess::Initialize()
{
    m_view.reset(ThrowDAEErrorIfNull(CreateView()));
    // If SetUp throws, the half-built view is dropped before the error goes on, so m_view holds
    // either a view that was set up or nothing.
    try {
        m_view->SetUp();
    } catch (...) {
        m_view.reset();
        throw;
    }
    if (!HasHostAutomation())
        return;

    // Entry 0 stays unused because controls are numbered from 1: five controls need six entries.
    // The trailing parentheses zero the arrays, and the release methods depend on that, since 0
    // means that no name or listener was made.
    size_t entries = size_t(GetControlCount()) + 1;
    m_controlNameIDs.reset(new (std::nothrow) uintptr_t[entries]());
    m_currentValueListeners.reset(new (std::nothrow) uintptr_t[entries]());
    m_getValueListeners.reset(new (std::nothrow) uintptr_t[entries]());
    m_setValueListeners.reset(new (std::nothrow) uintptr_t[entries]());
    m_touchCounts.reset(new (std::nothrow) int32_t[entries]());
    m_routingPairs.reset(new (std::nothrow) SRoutingPair[entries]());
    // The count is fixed here to match the array sizes. Loops and checks on the arrays use it
    // instead of GetControlCount, so a control added later cannot lead past their end.
    m_automationCount = GetControlCount();
    if (!m_controlNameIDs || !m_currentValueListeners || !m_getValueListeners || !m_setValueListeners || !m_touchCounts
        || !m_routingPairs)
        throw CDAEError(HostError::kObjectMissing);
    {
        // Listed only after all arrays are known to exist, and before the listeners that carry
        // pair addresses are made. The search keeps a repeated Initialize from listing the process
        // twice.
        std::lock_guard<std::mutex> guard(gRoutingLock);
        if (std::find(gRoutingProcesses.begin(), gRoutingProcesses.end(), this) == gRoutingProcesses.end())
            gRoutingProcesses.push_back(this);
    }

    // The order matters: control names are reserved under the instance name's ID, and listeners
    // are given the control name IDs.
    ThrowDAEErrorIfCode(int16_t(RegisterInstanceName(0)));
    ThrowDAEErrorIfCode(int16_t(RegisterControlNames()));
    ThrowDAEErrorIfCode(int16_t(CreateAutomationListeners()));
}

void CProcess::Shutdown()
{
    if (HasHostAutomation()) {
        // The reverse of Initialize. Control names go before the instance name because
        // UnregisterControlNames returns at once when the instance ID is 0, and the arrays go last
        // because the steps before read them.
        ReleaseAutomationListeners();
        UnregisterControlNames();
        UnregisterInstanceName();
        FreeAutomationArrays();
    }
    m_view.reset();
}

void CProcess::SetProcessType(CProcessType* type)
{
    m_type = type;
}

int32_t CProcess::DoIdleEvent(EventRecord*)
{
    DoIdle();
    return 0;
}

void CProcess::DoIdle()
{
    FicObject tokenObject = HostTokenObject();
    if (!tokenObject)
        return;
    // A tick is a sixtieth of a second, so a long queue holds up the host for about a thirtieth of
    // a second at most, apart from the time one token takes. The rest waits for the next idle
    // call.
    uint32_t until = TickCount() + 2;
    while (TickCount() < until) {
        int32_t cursor = 0;
        uintptr_t taskValue = 0;
        SFicToken* token = nullptr;
        DAESDSGetTokenAndTaskVal(tokenObject, &cursor, &taskValue, &token);
        if (!token)
            break;
        // The task value is checked before anything is read through it. The pair then names the
        // process to act on, which may be another instance than the one now idling.
        const SRoutingPair* pair = LiveRoutingPair(taskValue);
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(token);
        // Copies the two bytes rather than casting the pointer, so an offset needs no particular
        // alignment.
        auto read16 = [bytes](int offset) {
            int16_t v;
            std::memcpy(&v, bytes + offset, 2);
            return v;
        };
        // A highlight token is read up to its colour word: one declared shorter is not one.
        const bool highlight = token->fType == kSETV && token->fSubType == kCHIL && token->fSize >= kHighlightTokenSize;
        // These are the three kinds the listeners ask for. Such a token with a task value but no
        // live pair is dropped below; one whose task value is 0 still goes to HandleUnknownToken.
        const bool routed = (token->fSubType == kCAVL && (token->fType == kCURV || token->fType == kGETV)) || highlight;
        if (routed && taskValue && !pair) {
            // Its instance was deleted after the token was queued: dropped.
        } else if (pair && pair->process && token->fType == kCURV && token->fSubType == kCAVL) {
            pair->process->ControlValueChanged(int32_t(pair->control));
        } else if (pair && pair->process && token->fType == kGETV && token->fSubType == kCAVL) {
            // A request for the value is answered with a current-value token aimed at the
            // control's name. The arrays and the range are checked on the pair's process, not on
            // this one.
            CProcess* p = pair->process;
            int32_t control = int32_t(pair->control);
            int32_t value = 0;
            p->GetControlValue(control, &value);
            if (p->m_controlNameIDs && control >= 1 && control <= p->m_automationCount)
                p->SendToken(p->m_controlNameIDs[control], kCURV, kCAVL, &value, 4);
        } else if (pair && pair->process && highlight) {
            // The text ends at the token's end at the latest.
            char text[256] = {0};
            // A 56-byte token gives 14 bytes. The copy stops at 255, so the last zero of the
            // buffer always ends the text.
            std::memcpy(text, bytes + 42, std::min<size_t>(size_t(token->fSize) - 42, sizeof text - 1));
            pair->process->UpdateControlView(int32_t(pair->control), uint8_t(read16(38)), read16(54), read16(40), text);
        } else {
            HandleUnknownToken(token);
        }
        // Reached by each branch, dropped tokens included, so that every token taken from the
        // queue is handed back.
        DAESDSDoneWithToken(tokenObject, token);
    }
    DAEPersonalityDoIdle();
}

int32_t CProcess::UpdateView(Rect* rect)
{
    if (m_view)
        m_view->Update(rect);
    return 0;
}

int32_t CProcess::ViewMouseDown(EventRecord* event)
{
    if (m_view)
        m_view->HandleMouseDown(event);
    return 0;
}

int32_t CProcess::ViewKeyDown(EventRecord* event, uint8_t* handled)
{
    if (m_view)
        m_view->HandleKey(event, handled);
    else
        Put(handled, uint8_t(0));
    return 0;
}

int32_t CProcess::GetViewRect(Rect* rect)
{
    // Without a view the caller's rectangle is left unchanged.
    if (m_view && rect)
        m_view->GetFrameRect(rect);
    return 0;
}

int32_t CProcess::SetViewPort(OpaqueGrafPtr* port)
{
    if (!m_view)
        return 0;
    m_view->SetPort(port);
    // A port binds each control's view to this process and its index; a null port unbinds the same
    // views. Controls without a view ID are passed over.
    for (int32_t i = 1; i <= GetControlCount(); ++i) {
        uint32_t id = CPlugInView::kNoID;
        GetControlViewID(i, &id);
        if (id == CPlugInView::kNoID)
            continue;
        if (CPlugInView* sub = m_view->FindSubViewByID(id))
            BindControlView(sub, port ? this : nullptr, port ? i : 0);
    }
    return 0;
}

void CProcess::BindControlView(CPlugInView* view, CProcess* process, int32_t control)
{
    // Only control views of a process bind; plain views with the id are left alone.
    if (CProcessControlView* controlView = dynamic_cast<CProcessControlView*>(view))
        controlView->BindToProcess(process, control, process != nullptr);
}

// Null when there is no view, the control has no view ID, no subview carries it or that subview is
// not a CControlView. The callers test for this and then do nothing.
CControlView* CProcess::FindControlView(int32_t control)
{
    uint32_t id = CPlugInView::kNoID;
    if (!m_view || GetControlViewID(control, &id) != 0 || id == CPlugInView::kNoID)
        return nullptr;
    return dynamic_cast<CControlView*>(m_view->FindSubViewByID(id));
}

int32_t CProcess::SetViewOrigin(Point origin)
{
    if (m_view)
        m_view->MoveTo(origin.h, origin.v);
    return 0;
}

int32_t CProcess::SetSampleRate(int32_t rate)
{
    m_sampleRate = rate;
    return 0;
}

int32_t CProcess::SetTypeSetting(int32_t)
{
    return 0;
}
int32_t CProcess::SetBypass(int32_t, uint8_t)
{
    return 0;
}

int32_t CProcess::SetHostState(const SFicTimeCodeInfo* info)
{
    if (info) {
        m_hostStateByte = info->fTimeCodeByte;
        m_hostStateWord = info->fTimeCodeWord;
    }
    return 0;
}

int8_t CProcess::GetHostStateByte()
{
    return m_hostStateByte;
}
int32_t CProcess::GetHostStateWord()
{
    return m_hostStateWord;
}
void CProcess::SetTypeIndex(int16_t index)
{
    m_typeIndex = index;
}
int16_t CProcess::GetTypeIndex()
{
    return m_typeIndex;
}
void CProcess::SetProcessIndex(int16_t index)
{
    m_processIndex = index;
}
int16_t CProcess::GetProcessIndex()
{
    return m_processIndex;
}
void CProcess::SetHostValue1(uintptr_t value)
{
    m_hostValue1 = value;
}
uintptr_t CProcess::GetHostValue1()
{
    return m_hostValue1;
}
void CProcess::SetHostValue2(uintptr_t value)
{
    m_hostValue2 = value;
}
uintptr_t CProcess::GetHostValue2()
{
    return m_hostValue2;
}

// The flag is stored only if AcceptsHostFlagA agrees. With the answer given further down, false,
// the call is refused and m_hostFlagA keeps its value; flag B works the same way.
int32_t CProcess::SetHostFlagA(int16_t flag)
{
    if (!AcceptsHostFlagA())
        return HostError::kInputCountRefused;
    m_hostFlagA = flag;
    return 0;
}

int32_t CProcess::SetHostFlagB(int16_t flag)
{
    if (!AcceptsHostFlagB())
        return HostError::kOutputCountRefused;
    m_hostFlagB = flag;
    return 0;
}

// The index is ignored: any input is reported as connected and not free, any output as not
// connected.
int32_t CProcess::IsInputConnected(int32_t, uint8_t* connected)
{
    Put(connected, uint8_t(1));
    return 0;
}

int32_t CProcess::IsInputFree(int32_t, uint8_t* isFree)
{
    Put(isFree, uint8_t(0));
    return 0;
}

int32_t CProcess::IsOutputConnected(int32_t, uint8_t* connected)
{
    Put(connected, uint8_t(0));
    return 0;
}

int32_t CProcess::AttachInput(int32_t, uintptr_t)
{
    return 0;
}
int32_t CProcess::AttachOutput(int32_t, uintptr_t)
{
    return 0;
}
int32_t CProcess::DetachInput(int32_t)
{
    return 0;
}
int32_t CProcess::DetachOutput(int32_t)
{
    return 0;
}

int32_t CProcess::GetNumControls(int16_t* count)
{
    Put(count, int16_t(GetControlCount()));
    return 0;
}

int32_t CProcess::GetTypeFlagAnswer(int32_t* out)
{
    Put(out, int32_t(0));
    return 0;
}

// An index outside the control list is no error here: the answer is 0 with a success code. The
// step count, value and default value queries do the same.
int32_t CProcess::GetControlHostFlag(int32_t control, int16_t* flag)
{
    if (IsValidControlIndex(control))
        Put(flag, int16_t(GetControl(control)->GetHostFlag()));
    else
        Put(flag, int16_t(0));
    return 0;
}

int32_t CProcess::GetControlNumSteps(int32_t control, int32_t* steps)
{
    Put(steps, IsValidControlIndex(control) ? GetControl(control)->GetNumSteps() : 0);
    return 0;
}

int32_t CProcess::TextToControlValue(int32_t control, int32_t* value, const char* text)
{
    if (!IsValidControlIndex(control)) {
        Put(value, int32_t(0));
        return 0;
    }
    // A CDAEError from the conversion is turned into its code instead of leaving the method, and
    // value is then not written.
    try {
        Put(value, GetControl(control)->ConvertStringToValue(text));
    } catch (const CDAEError& error) {
        return error.Code();
    }
    return 0;
}

int32_t CProcess::IsKeyValidForControl(int32_t control, int16_t character, uint8_t* valid)
{
    Put(valid, uint8_t(IsValidControlIndex(control) && GetControl(control)->IsKeyValid(character)));
    return 0;
}

// The text is first written as a C string and then turned into a Pascal string in the same buffer.
// An unknown control gives an empty one.
int32_t CProcess::ControlValueToText(int32_t control, int32_t value, char* text, int32_t maxLength)
{
    if (!text)
        return 0;
    // A Pascal string holds at most 255 characters.
    maxLength = std::max(0, std::min(maxLength, int32_t(255)));
    text[0] = 0;
    if (IsValidControlIndex(control))
        GetControl(control)->ConvertValueToString(text, maxLength, value);
    CToPascalStringInPlace(text);
    return 0;
}

int32_t CProcess::GetControlName(int32_t control, char* name)
{
    if (!name)
        return 0;
    name[0] = 0;
    if (IsValidControlIndex(control))
        GetControl(control)->GetNameOfLength(name, 31, kPcTL);
    return 0;
}

int32_t CProcess::GetControlNameOfLength(int32_t control, char* name, int32_t length, uint32_t kind, int16_t* out)
{
    if (length < 0)
        length = 0;
    if (IsValidControlIndex(control)) {
        if (name)
            GetControl(control)->GetNameOfLength(name, length, kind);
        Put(out, int16_t(0));
        return 0;
    }
    // An index outside the list falls back on GetControlName, so the name comes from there and
    // kind is not used.
    char scratch[256] = {0};
    int32_t result = GetControlName(control, scratch);
    if (name) {
        // For a length of 8 and a name of 5 characters, 5 bytes are copied and zeros are set at 5
        // and at 8. The caller's buffer must therefore hold length + 1 bytes.
        int32_t n = std::min<int32_t>(length, int32_t(std::strlen(scratch)));
        std::memcpy(name, scratch, size_t(n));
        name[n] = 0;
        name[length] = 0;
    }
    Put(out, int16_t(0));
    return result;
}

int32_t CProcess::GetControlName2(int32_t control, char* name)
{
    GetControlName(control, name);
    return 0;
}

int32_t CProcess::GetControlValue(int32_t control, int32_t* value)
{
    Put(value, IsValidControlIndex(control) ? GetControl(control)->GetValue() : 0);
    return 0;
}

int32_t CProcess::SetControlValue(int32_t control, int32_t value)
{
    // Without automation no token will come back, so the value is stored and the view refreshed
    // right here.
    if (!HasHostAutomation()) {
        if (IsValidControlIndex(control)) {
            SetControlValueInternal(control, value);
            ControlValueChanged(control);
        }
        return 0;
    }
    if (!m_controlNameIDs || control < 1 || control > m_automationCount)
        return 0;
    // The request is enclosed in a touch and its release. Nothing is stored in the control on this
    // path, so GetControlValue gives the old value until SetControlValueInternal is called.
    BeginControlTouch(control);
    int32_t result = SendToken(m_controlNameIDs[control], kSETV, kCAVL, &value, 4);
    EndControlTouch(control);
    return result;
}

int32_t CProcess::SaturatedSum(int32_t control, int32_t delta)
{
    int32_t current = 0;
    GetControlValue(control, &current);
    // Adding in 64 bits keeps the sum from wrapping before it is clamped: 2147483000 plus 1000
    // gives 2147484000, and the method returns 2147483647.
    int64_t sum = int64_t(current) + delta;
    if (sum > INT32_MAX)
        return INT32_MAX;
    if (sum < INT32_MIN)
        return INT32_MIN;
    return int32_t(sum);
}

int32_t CProcess::AddDeltaToControlValue(int32_t control, int32_t delta)
{
    SetControlValue(control, SaturatedSum(control, delta));
    return 0;
}

int32_t CProcess::GetControlDefaultValue(int32_t control, int32_t* value)
{
    Put(value, IsValidControlIndex(control) ? GetControl(control)->GetDefaultValue() : 0);
    return 0;
}

int32_t CProcess::SetControlDefaultValue(int32_t control, int32_t value)
{
    if (IsValidControlIndex(control))
        GetControl(control)->SetDefaultValue(value);
    return 0;
}

int32_t CProcess::AnswerSelector156(int32_t, int32_t, int32_t, int32_t*)
{
    return HostError::kNotSupportedB;
}
int32_t CProcess::GetViewID(int32_t, SFicAutoTimeRampData*)
{
    return 0;
}
SFicTDMAutoElem** CProcess::AnswerSelector73(int32_t)
{
    return nullptr;
}
void* CProcess::AnswerSelector74(int32_t)
{
    return nullptr;
}

int32_t CProcess::GetTypeTableSize(uint32_t resourceType)
{
    return m_type ? m_type->GetCachedTableSize(resourceType) : 0;
}

// Finds the record for a width and how many of its rows make one row of that width. Width -1 takes
// the first record as it is. The outputs are set only when the result is true.
bool CProcess::FindTableRecord(uint32_t resourceType, int16_t width, const int16_t** record, int32_t* factor)
{
    const int16_t* table = GetTypeTable(resourceType);
    if (!table)
        return false;
    // The size is in bytes, the walk in 16-bit words. A record {2, 3, 6} with its 6 data words
    // fills 9 words, so the next header is at word 9. A negative length counts as 0, so each step
    // advances by at least 3 and the walk ends.
    int32_t words = GetTypeTableSize(resourceType) / 2;
    const int16_t* exact = nullptr;
    const int16_t* single = nullptr;
    // Records {width, count, length, data...} end at width 0; a record that would
    // run past the table ends the walk.
    for (int32_t at = 0; at + 3 <= words && table[at] != 0; at += 3 + std::max<int16_t>(table[at + 2], 0)) {
        const int16_t* r = table + at;
        if (at + 3 + std::max<int16_t>(r[2], 0) > words)
            break;
        if (width == -1) {
            exact = r;
            break;
        }
        // The first record of a width wins; later duplicates are ignored.
        if (r[0] == width && !exact)
            exact = r;
        if (r[0] == 1 && !single)
            single = r;
    }
    // An exact match beats a width-1 record even when that came first. For width 4 an exact record
    // gives factor 1, a width-1 record factor 4. Width 0 can only reach the width-1 record and
    // gives factor 0, which the callers reject.
    const int16_t* found = exact ? exact : single;
    if (!found)
        return false;
    *record = found;
    *factor = (width == -1 || found[0] == 0) ? 1 : width / found[0];
    return true;
}

int16_t CProcess::GetTableCount(uint32_t resourceType, int16_t width)
{
    const int16_t* record;
    int32_t factor;
    if (!FindTableRecord(resourceType, width, &record, &factor))
        return -1;
    if (width == -1)
        return record[1];
    if (factor <= 0)
        return -1;
    // Rounds up so that a last, partly filled row counts: 10 single rows at factor 4 give (10 + 3)
    // / 4 = 3.
    return int16_t((record[1] + factor - 1) / factor);
}

int16_t CProcess::GetTableElement(uint32_t resourceType, int16_t width, int16_t row, int16_t column)
{
    const int16_t* record;
    int32_t factor;
    if (!FindTableRecord(resourceType, width, &record, &factor))
        return 0;
    int32_t recordWidth = record[0], count = record[1], length = record[2];
    int32_t at;
    if (width == -1) {
        if (row < 0 || column < 0 || row >= count || column >= recordWidth)
            return 0;
        at = row * recordWidth + column;
    } else {
        if (factor <= 0 || row < 0 || column < 0)
            return 0;
        // Several narrow rows are read as one wide row. With 10 single rows at factor 4, row 2
        // starts at base 8 and has 2 rows left, so column 1 reads word 9 and column 2 gives 0.
        int32_t base = row * factor;
        int32_t rowsLeft = count - base;
        if (rowsLeft <= 0)
            return 0;
        int32_t n = std::min(factor, rowsLeft);
        if (column >= recordWidth * n)
            return 0;
        at = base * recordWidth + column;
    }
    // Never read past the record's own data.
    if (at >= length)
        return 0;
    return record[3 + at];
}

// Stricter than FindTableRecord: a width-1 record standing in for another width does not count.
// Width -1 only asks whether there is a table.
bool CProcess::HasTableEntry(uint32_t resourceType, int16_t width)
{
    if (!GetTypeTable(resourceType))
        return false;
    if (width == -1)
        return true;
    const int16_t* record;
    int32_t factor;
    return FindTableRecord(resourceType, width, &record, &factor) && record[0] == width;
}

int32_t CProcess::AnswerSelector51(int32_t, uint8_t* out)
{
    Put(out, uint8_t(0));
    return 0;
}

int32_t CProcess::AnswerSelector50(int32_t, uint8_t)
{
    return 0;
}

int32_t CProcess::AnswerSelector52(int32_t, uint8_t* out)
{
    Put(out, uint8_t(0));
    return 0;
}

int32_t CProcess::QueryTypeFlags(uint32_t mask, uint32_t* flags)
{
    // Cleared first, so that a process without a type reports 0.
    Put(flags, uint32_t(0));
    if (!m_type)
        return 0;
    uint32_t typeFlags = 0;
    int32_t result = m_type->GetTypeFlags(0, &typeFlags);
    // One shared bit between mask and type flags is enough. What is reported is then the answer of
    // GetTypeFlagAnswer, not the type's flags themselves.
    if (typeFlags & mask) {
        int32_t answer = 0;
        GetTypeFlagAnswer(&answer);
        Put(flags, uint32_t(answer));
    }
    return result;
}

int32_t CProcess::AnswerSelector53(int32_t* out)
{
    Put(out, int32_t(0));
    return 0;
}

int32_t CProcess::AnswerSelector54(int32_t, int32_t* out)
{
    Put(out, int32_t(0));
    return 0;
}

int32_t CProcess::AnswerSelector55(int32_t, char*)
{
    return 0;
}

int32_t CProcess::AnswerSelector146(int32_t, char* out)
{
    Put(out, char(0));
    return 0;
}

int32_t CProcess::AnswerSelector147(char, int32_t* out)
{
    Put(out, int32_t(0));
    return 0;
}

int32_t CProcess::AnswerSelector148(char, int32_t, int32_t* out)
{
    Put(out, int32_t(0));
    return 0;
}

int32_t CProcess::AnswerSelector149(uint8_t* out)
{
    Put(out, uint8_t(0));
    return 0;
}

int32_t CProcess::AnswerSelector150()
{
    return 0;
}
void CProcess::HostNotice()
{
}
int32_t CProcess::AnswerSelector160(int32_t, int32_t, uint8_t)
{
    return 0;
}
// The output is left untouched here; only success is returned.
int32_t CProcess::AnswerSelector161(uint8_t*)
{
    return 0;
}
int32_t CProcess::AnswerSelector162(int32_t, void*, uint8_t*)
{
    return 0;
}
int32_t CProcess::AnswerSelector163()
{
    return 0;
}
int32_t CProcess::AnswerSelector164(int32_t, int32_t)
{
    return 0;
}

// The chunk methods agree with each other: none are counted, and asking for one by index or ID
// fails with kNoSuchChunk, after the ID, name or size output has been cleared.
int32_t CProcess::GetNumChunks(int32_t* count)
{
    Put(count, int32_t(0));
    return 0;
}

int32_t CProcess::GetChunkIDByIndex(int32_t, uint32_t* chunkID)
{
    Put(chunkID, kBlankID);
    return HostError::kNoSuchChunk;
}

int32_t CProcess::GetChunkName(uint32_t, unsigned char* name)
{
    Put(name, static_cast<unsigned char>(0));
    return HostError::kNoSuchChunk;
}

int32_t CProcess::GetChunkSize(uint32_t, int32_t* size)
{
    Put(size, int32_t(0));
    return HostError::kNoSuchChunk;
}

int32_t CProcess::GetChunk(uint32_t, SFicPlugInChunk*)
{
    return HostError::kNoSuchChunk;
}
int32_t CProcess::SetChunk(uint32_t, SFicPlugInChunk*)
{
    return HostError::kNoSuchChunk;
}

int32_t CProcess::CompareChunk(SFicPlugInChunk*, uint8_t* equal)
{
    // With no chunk to compare, the answer is "not equal" together with a success code.
    Put(equal, uint8_t(0));
    return 0;
}

int32_t CProcess::GetControlChangeCount(int32_t* count)
{
    // The count grows with each SetControlValueInternal call. A negative count is not reported,
    // and the caller's variable then keeps its content.
    if (m_changeCount >= 0)
        Put(count, m_changeCount);
    return 0;
}

int32_t CProcess::AnswerSelector165(char*)
{
    return 0;
}
int32_t CProcess::AnswerSelector171(void*)
{
    return 0;
}
int32_t CProcess::AnswerSelector69(uint8_t)
{
    return 0;
}
int32_t CProcess::AnswerSelector71(int32_t, uint8_t)
{
    return 0;
}
int32_t CProcess::AnswerSelector72(uint8_t)
{
    return 0;
}

int32_t CProcess::GetShortAnswer(int16_t* out)
{
    Put(out, int16_t(0));
    return 0;
}

int32_t CProcess::GetLongAnswer(int32_t* out)
{
    // Widens the 16-bit answer, so GetShortAnswer is the one place that decides both.
    int16_t answer = 0;
    GetShortAnswer(&answer);
    Put(out, int32_t(answer));
    return 0;
}

int32_t CProcess::ActivateView()
{
    if (m_view)
        m_view->Activate();
    return 0;
}

int32_t CProcess::DeactivateView()
{
    if (m_view)
        m_view->Deactivate();
    return 0;
}

int32_t CProcess::GetStemInfo(int16_t, int16_t, char*)
{
    return 0;
}
int32_t CProcess::AcceptStemInfo(int16_t, int16_t, char*)
{
    return 0;
}
int32_t CProcess::AnswerSelector96(int16_t, int16_t, int16_t, int16_t*)
{
    return 0;
}
int32_t CProcess::AnswerSelector97(int16_t, int16_t, int16_t, int16_t, char*)
{
    return 0;
}
int32_t CProcess::AnswerSelector101()
{
    return HostError::kNotSupported;
}
int32_t CProcess::AnswerSelector102(int32_t, int32_t)
{
    return 0;
}
int32_t CProcess::AnswerSelector103(int16_t, int32_t, int32_t*)
{
    return 0;
}
int32_t CProcess::AnswerSelector104(int32_t*)
{
    return 0;
}
int32_t CProcess::ProcessingHook(int32_t*)
{
    return 0;
}

int32_t CProcess::RegisterInstanceName(uintptr_t parentNameID)
{
    if (!HasHostAutomation())
        return 0;
    // A second registration first frees the old names, control names before their parent. Their
    // IDs are then 0, so RegisterControlNames has to run again afterwards.
    if (m_instanceNameID) {
        UnregisterControlNames();
        UnregisterInstanceName();
    }
    char base[256] = {0};
    GetAutomationBaseName(base);
    char path[300];
    // With the base name given below and serial number 3 the path is "Plug-In/Undefined
    // BaseName/Inst3". The serial number tells instances of one plug-in apart.
    std::snprintf(path, sizeof path, "%s/Inst%d", base, int(InstanceSerialNumber()));
    uint32_t id = 0;
    int16_t result = DAESDSReserveName(uint32_t(parentNameID), path, &id);
    if (result != 0)
        return result;
    // Set only on success, so a failed reservation leaves 0 and UnregisterInstanceName has nothing
    // to free.
    m_instanceNameID = id;
    return 0;
}

int32_t CProcess::RegisterControlNames()
{
    if (!HasHostAutomation() || !m_controlNameIDs)
        return 0;
    for (int32_t i = 1; i <= m_automationCount; ++i) {
        char name[1024] = {0};
        GetControl(i)->GetNameOfLength(name, 1023, kPcTL);
        uint32_t id = 0;
        int16_t result = DAESDSReserveName(uint32_t(m_instanceNameID), name, &id);
        // Stops at the first failure. The IDs stored so far remain, and UnregisterControlNames
        // frees them.
        if (result != 0)
            return result;
        m_controlNameIDs[i] = id;
    }
    uint32_t root = 0;
    int16_t result = DAESDSGetNameId(0, "", &root);
    // Kept for BeginControlTouch, which sends its second token to this ID.
    m_rootNameID = root;
    return result;
}

// Makes three listeners for each control, so four controls get twelve. Their types match the
// routed branches in DoIdle; a kind added here needs a branch there. Without a token server the
// method succeeds and makes none.
int32_t CProcess::CreateAutomationListeners()
{
    if (!HasHostAutomation())
        return 0;
    FicObject server = HostTokenServer();
    if (!server || !m_currentValueListeners || !m_getValueListeners || !m_setValueListeners || !m_routingPairs)
        return 0;
    struct SKind
    {
        uint32_t type;
        uint32_t subtype;
        uintptr_t* listeners;
    } kinds[3] = {{kCURV, kCAVL, m_currentValueListeners.get()}, {kGETV, kCAVL, m_getValueListeners.get()},
        {kSETV, kCHIL, m_setValueListeners.get()}};
    for (int32_t i = 1; i <= m_automationCount; ++i) {
        // Filled before its address is given to a listener. The array must stay where it is while
        // listeners exist, since the address itself is the task value that DoIdle gets back.
        m_routingPairs[i] = SRoutingPair{this, uintptr_t(i)};
        for (const SKind& kind : kinds) {
            FicObject listener = DAENewObject(server, DAEFindStandardType(server, 56));
            if (!listener)
                return HostError::kObjectMissing;
            // Stored at once, so that if a later listener fails, ReleaseAutomationListeners still
            // finds this one.
            kind.listeners[i] = listener;
            DAESDSSetListenerName(listener, uint32_t(m_controlNameIDs[i]), 0);
            DAESDSSetListenerType(listener, kind.type);
            DAESDSSetListenerSubType(listener, kind.subtype);
            DAESDSSetListenerGoal(listener, 0);
            DAESDSSetListenerCriticalFlag(listener, 0);
            DAESDSSetListenerLatestFlag(listener, 1);
            DAESDSSetListenerTaskVal(listener, reinterpret_cast<uintptr_t>(&m_routingPairs[i]));
            DAESDSSetListenerTask(listener, HostTokenObject());
            DAESDSSetListenerProtocol(listener, kCtrl);
            DAESDSSetListenerManufacturer(listener, kRIDU);
        }
    }
    return 0;
}

int32_t CProcess::UnregisterInstanceName()
{
    if (!m_instanceNameID)
        return 0;
    int16_t result = DAESDSFreeName(uint32_t(m_instanceNameID), 0);
    // Cleared even if freeing failed, so the same ID is not freed twice.
    m_instanceNameID = 0;
    return result;
}

int32_t CProcess::UnregisterControlNames()
{
    if (!m_instanceNameID || !m_controlNameIDs)
        return 0;
    int32_t result = 0;
    for (int32_t i = 1; i <= m_automationCount; ++i) {
        if (m_controlNameIDs[i]) {
            // An error does not stop the loop; the result returned is that of the last name freed.
            result = DAESDSFreeName(uint32_t(m_instanceNameID), uint32_t(m_controlNameIDs[i]));
            m_controlNameIDs[i] = 0;
        }
    }
    return result;
}

int32_t CProcess::ReleaseAutomationListeners()
{
    for (int32_t i = 1; i <= m_automationCount; ++i) {
        for (uintptr_t* listeners :
            {m_currentValueListeners.get(), m_getValueListeners.get(), m_setValueListeners.get()}) {
            if (listeners && listeners[i]) {
                DAEDelete(listeners[i]);
                // The zero makes a second release skip this listener. Before Initialize the count
                // is 0 and the loop does not run.
                listeners[i] = 0;
            }
        }
    }
    return 0;
}

int32_t CProcess::UpdateControlView(int32_t control, uint8_t highlighted, int16_t colour, int16_t value, char* text)
{
    if (CControlView* view = FindControlView(control)) {
        view->SetHostHighlighted(highlighted != 0);
        view->SetHostHighlight(colour, value, text);
    }
    return 0;
}

int32_t CProcess::ControlValueChanged(int32_t control)
{
    // A view without subviews (the plug-in's own editor draws elsewhere) has none to find.
    if (m_view && m_view->GetFirstSubView() && IsValidControlIndex(control)) {
        // The subview is looked up by the control's own ID. A control view passes the news on to
        // its editors, while any other kind of view is simply updated.
        if (CPlugInView* view = m_view->FindSubViewByID(GetControl(control)->GetID())) {
            if (CControlView* controlView = dynamic_cast<CControlView*>(view))
                controlView->NotifyEditors();
            else
                view->Update(nullptr);
        }
    }
    return 0;
}

// Stores the value, runs the ControlValueSet hook and then announces the value with a
// current-value token. It does not refresh the view: that follows when DoIdle receives the token,
// or from SetControlValue when there is no automation.
int32_t CProcess::SetControlValueInternal(int32_t control, int32_t value)
{
    int32_t result = 0;
    if (IsValidControlIndex(control)) {
        GetControl(control)->SetControlValue(value);
        ControlValueSet(control);
        // A control beyond m_automationCount has no name ID and is stored without a token.
        if (HasHostAutomation() && m_controlNameIDs && control <= m_automationCount)
            result = SendToken(m_controlNameIDs[control], kCURV, kCAVL, &value, 4);
    }
    // Counted even when the index was not valid.
    ++m_changeCount;
    return result;
}

// Called when the control already holds the new value and before it is announced. Nothing is done
// here.
void CProcess::ControlValueSet(int32_t)
{
}

// Stores the sum directly, whereas AddDeltaToControlValue goes through SetControlValue and so asks
// the host when automation is present.
int32_t CProcess::AddDeltaToControlValueInternal(int32_t control, int32_t delta)
{
    SetControlValueInternal(control, SaturatedSum(control, delta));
    return 0;
}

int32_t CProcess::GetControlAuxA(int32_t control, int32_t* out)
{
    Put(out, IsValidControlIndex(control) ? GetControl(control)->GetAuxQueryA() : 0);
    return 0;
}

int32_t CProcess::GetControlAuxC(int32_t control, int32_t* out)
{
    // Unlike the A and B queries, an unknown control is answered with 1.
    Put(out, IsValidControlIndex(control) ? GetControl(control)->GetAuxQueryC() : 1);
    return 0;
}

int32_t CProcess::GetControlAuxB(int32_t control, int32_t* out)
{
    Put(out, IsValidControlIndex(control) ? GetControl(control)->GetAuxQueryB() : 0);
    return 0;
}

int32_t CProcess::GetInstanceNameID(void** out)
{
    Put(out, reinterpret_cast<void*>(m_instanceNameID));
    return 0;
}

int32_t CProcess::GetControlNameID(int32_t control, void** out)
{
    uintptr_t id = 0;
    // Checked against both counts, because the control list can differ from the one the array was
    // sized for. Otherwise the answer is a null pointer.
    if (m_controlNameIDs && control >= 1 && control <= m_automationCount && control <= GetControlCount())
        id = m_controlNameIDs[control];
    Put(out, reinterpret_cast<void*>(id));
    return 0;
}

int32_t CProcess::ControlValueToDisplayText(int32_t control, int32_t value, char* text, int32_t width)
{
    if (!text)
        return 0;
    // A width of 100 or more is reduced by 100: 120 means 20 characters, while 99 stays 99.
    if (width > 99)
        width -= 100;
    if (width < 0)
        width = 0;
    if (IsValidControlIndex(control)) {
        GetControl(control)->ConvertValueToString(text, width, value);
        return 0;
    }
    // For an unknown control the text comes as a Pascal string, with its length in byte 0 and its
    // characters from byte 1. It is cut to width and ended with a zero, so text needs width + 1
    // bytes.
    char scratch[257] = {0};
    ControlValueToText(control, value, scratch, 255);
    int32_t n = std::min<int32_t>(width, uint8_t(scratch[0]));
    std::memcpy(text, scratch + 1, size_t(n));
    text[n] = 0;
    return 0;
}

int32_t CProcess::GetControlViewState(int32_t control, int16_t* highlighted, int16_t* colour)
{
    // Both outputs are zero unless a control view is found.
    Put(highlighted, int16_t(0));
    Put(colour, int16_t(0));
    if (CControlView* view = FindControlView(control)) {
        int16_t hostColour = 0, value = 0;
        char text[256] = {0};
        view->GetHostHighlight(&hostColour, &value, text);
        Put(highlighted, int16_t(view->IsHostHighlighted() ? 1 : 0));
        Put(colour, hostColour);
    }
    return 0;
}

int32_t CProcess::SetControlViewState(int32_t control, int16_t highlighted, int16_t colour)
{
    if (CControlView* view = FindControlView(control)) {
        int16_t oldColour = 0, value = 0;
        char text[256] = {0};
        // The present value and text are read first and written back below, so only the flag and
        // the colour change.
        view->GetHostHighlight(&oldColour, &value, text);
        view->SetHostHighlighted(highlighted != 0);
        view->SetHostHighlight(colour, value, text);
    }
    return 0;
}

// Touches nest: only the step from 0 to 1 sends tokens. If a control is already held when
// SetControlValue runs, the count goes 1, 2, 1 and no further touch or release is sent.
int32_t CProcess::BeginControlTouch(int32_t control)
{
    if (!HasHostAutomation() || !m_touchCounts || control < 1 || control > m_automationCount)
        return 0;
    if (m_touchCounts[control] == 0) {
        // Packed, so the two fields take exactly the 6 bytes sent. With normal padding the second
        // would start at byte 4 and lose its last two bytes.
        struct
        {
            int16_t touched;
            int32_t one;
        } __attribute__((packed)) payload{1, 1};
        SendToken(m_controlNameIDs[control], kSETV, kCTCH, &payload, 6);
        SendToken(m_rootNameID, kSETV, kGIAC, nullptr, 0);
    }
    ++m_touchCounts[control];
    return 0;
}

int32_t CProcess::EndControlTouch(int32_t control)
{
    if (!HasHostAutomation() || !m_touchCounts || control < 1 || control > m_automationCount)
        return 0;
    // Each call needs an earlier BeginControlTouch for the same control, since the release goes
    // out only when the count falls from 1 to 0.
    if (--m_touchCounts[control] == 0) {
        struct
        {
            int16_t touched;
            int32_t one;
        } __attribute__((packed)) payload{0, 1};
        SendToken(m_controlNameIDs[control], kSETV, kCTCH, &payload, 6);
    }
    return 0;
}

int32_t CProcess::GetControlIndexAtPoint(Point where, int32_t* control)
{
    Put(control, int32_t(0));
    if (!m_view)
        return 0;
    CPlugInView* view = m_view->FindViewAt(where);
    // A disabled view passes the point to its nearest enabled parent. If there is none, control
    // stays 0.
    while (view && !view->IsEnabled())
        view = view->GetParent();
    if (view)
        view->GetControlIndex(control);
    return 0;
}

// The caller provides the buffer, 256 bytes in RegisterInstanceName; this name needs 27 with its
// terminator.
int32_t CProcess::GetAutomationBaseName(char* name)
{
    if (name)
        std::strcpy(name, "Plug-In/Undefined BaseName");
    return 0;
}

int32_t CProcess::AnswerSelector108(int32_t, unsigned char*)
{
    return HostError::kNotSupported;
}

int32_t CProcess::SetHostValue3(int32_t, int32_t value)
{
    m_hostValue3 = value;
    return 0;
}

int32_t CProcess::GetControlViewID(int32_t control, uint32_t* id)
{
    // Set before the search so that id is defined on failure too. SetViewPort relies on this, as
    // it checks the ID and not the result. For a valid control the ID is returned whether or not a
    // view carries it.
    Put(id, CPlugInView::kNoID);
    if (IsValidControlIndex(control)) {
        Put(id, GetControl(control)->GetID());
        return 0;
    }
    // Else a direct child of the view that is a control view bound to this index.
    for (CPlugInView* child = m_view ? m_view->GetFirstSubView() : nullptr; child; child = child->GetNextSibling()) {
        int32_t index = 0;
        if (child->IsProcessControl()) {
            child->GetControlIndex(&index);
            if (index == control) {
                Put(id, child->GetID());
                return 0;
            }
        }
    }
    return HostError::kControlIndex;
}

int32_t CProcess::SetHostValue4(int32_t value)
{
    m_hostValue4 = value;
    return 0;
}

// Gets the tokens DoIdle could not route. DoIdle hands the token back to the host right after this
// returns, so the pointer must not be kept.
int32_t CProcess::HandleUnknownToken(void*)
{
    return 0;
}

int32_t CProcess::GetHostRecord(SFicPlugInSpec* record)
{
    // The whole record is copied; a null pointer is ignored here and in SetHostRecord.
    if (record)
        *record = m_hostRecord;
    return 0;
}

int32_t CProcess::SetHostRecord(SFicPlugInSpec* record)
{
    if (record)
        m_hostRecord = *record;
    return 0;
}

int32_t CProcess::AnswerSelector141(SFicPlugInSpec*, int32_t, int32_t* out)
{
    Put(out, int32_t(0));
    return 0;
}

int32_t CProcess::AnswerSelector142(SFicPlugInSpec*, int32_t, int32_t* out)
{
    Put(out, int32_t(0));
    return 0;
}

int32_t CProcess::AnswerSelector143(int32_t, uint8_t)
{
    return 0;
}
int32_t CProcess::AnswerSelector158(int32_t*)
{
    return HostError::kNotSupported;
}
int32_t CProcess::AnswerSelector159(int32_t, SFicPlugInStemInfo*)
{
    return HostError::kNotSupported;
}

int32_t CProcess::GetReleaseObject(IACFUnknown** object)
{
    Put(object, static_cast<IACFUnknown*>(nullptr));
    return 0;
}

int32_t CProcess::AnswerSelector151(int32_t, int32_t)
{
    return 0;
}
int32_t CProcess::AnswerSelector152(int32_t, int32_t*)
{
    return 0;
}
int32_t CProcess::AnswerSelector153(int32_t*)
{
    return 0;
}
int32_t CProcess::AnswerSelector154(int32_t, int32_t)
{
    return 0;
}
int32_t CProcess::AnswerSelector155(int32_t, int32_t*)
{
    return 0;
}
int32_t CProcess::AnswerSelector157(int32_t, uint8_t)
{
    return 0;
}
int32_t CProcess::AnswerSelector168(void*)
{
    return 0;
}
int32_t CProcess::AnswerSelector169(SFileList*, SFileList*)
{
    return 0;
}
int32_t CProcess::AnswerSelector170(SFileList*, SFileList*, uint8_t)
{
    return 0;
}
int32_t CProcess::AnswerSelector173()
{
    return 0;
}
int32_t CProcess::AnswerSelector144(int32_t)
{
    return 0;
}
void CProcess::SetHostByte(uint8_t value)
{
    m_hostByte = value;
}

// The caller owns the new view; Initialize puts it into m_view.
CPlugInView* CProcess::CreateView()
{
    return new CDialogView();
}

bool CProcess::AcceptsHostFlagA()
{
    return false;
}
bool CProcess::AcceptsHostFlagB()
{
    return false;
}

const int16_t* CProcess::GetTypeTable(uint32_t resourceType)
{
    // Null without a type, which FindTableRecord and HasTableEntry take as having no table.
    return m_type ? m_type->GetCachedTable(resourceType) : nullptr;
}

// Builds a token on the stack, header first and payload right behind it, and returns the dispatch
// result. The payloads sent in this class are 0, 4 or 6 bytes.
int32_t CProcess::SendToken(uintptr_t target, uint32_t type, uint32_t subtype, const void* payload, int16_t payloadSize)
{
    unsigned char buffer[sizeof(SFicToken) + 8] = {0};
    SFicToken* token = reinterpret_cast<SFicToken*>(buffer);
    // The IDs were reserved as 32-bit numbers, so narrowing them loses nothing.
    token->fTarget = uint32_t(target);
    token->fType = type;
    token->fSubType = subtype;
    token->fManufacturer = kRIDU;
    token->fProtocol = kCtrl;
    token->fTarget2 = uint32_t(target);
    // A 4-byte value gives the header size plus 4. The payload size must not exceed 8, the room
    // kept behind the header: the copy stops there, while this field states the size as passed.
    token->fSize = int16_t(sizeof(SFicToken) + payloadSize);
    if (payload && payloadSize > 0)
        std::memcpy(buffer + sizeof(SFicToken), payload, size_t(std::min<int16_t>(payloadSize, 8)));
    return DAESDSDispatchToken(token);
}

int32_t CProcess::GetLatency(int32_t* samples)
{
    if (samples)
        *samples = 0;
    return 0;
}
