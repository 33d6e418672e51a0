/*
 * Wraps the messages sent to the DSP code in host commands and guards them with a critical section
 * that exists only after AttachToDSP. The public message methods lay out their words and go
 * through SendMessage, which puts the message code in front and sends all of it as one command.
 * Values in the attach, detach, address and range messages have m_messageBase added first. Long
 * values travel as two words, split at 24 bits and joined again on reading.
 */
#include "host/library/CProcessDSP.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "host/library/CProcessGroupInterface.h"
#include "platform/hostsdk/HostErrorCodes.h"
#include "host/library/HostFrameworkCalls.h"
#include "host/library/PlugInEntryPoints.h"
#include "platform/carbon/Events.h"
#include "platform/carbon/Memory.h"

namespace {

void Debug(const char* text)
{
    unsigned char message[256];
    const size_t n = std::min<size_t>(std::strlen(text), 255);
    // DebugStr takes a Pascal string: a length byte, then the characters with no terminator. One
    // byte counts to 255 at most, so longer text is cut there.
    message[0] = uint8_t(n);
    std::memcpy(message + 1, text, n);
    DebugStr(message);
}

// Checks a state memory block for count 32-bit words.
int16_t CheckStateMemory(Handle memory, int32_t count, const char* nullText, const char* shortText)
{
    if (!memory) {
        Debug(nullText);
        return memFullErr;
    }
    // GetHandleSize answers in bytes and the division rounds down: 10 bytes hold 2 whole words, so
    // a count of 3 is refused. A count of 0 passes with any non-null handle.
    if (count < 0 || GetHandleSize(memory) / 4 < count) {
        Debug(shortText);
        return memFullErr;
    }
    return 0;
}

} // namespace

CProcessDSP::CProcessDSP()
    : m_busy(false)
    , m_section(0)
    , m_nesting(0)
    , m_rangeFirst(-1)
    , m_rangeSecond(-1)
    , m_address(0)
    , m_messageBase(0xFFC0)
    , m_messageCommand(13)
    , m_detachInputOffset(63)
    , m_detachOutputOffset(63)
    , m_shellInitCommand(0)
    , m_shellStartCommand(1)
{
}

CProcessDSP::~CProcessDSP()
{
    if (m_section)
        DAEDeleteCriticalSection(m_section);
}

// A lock service that is present but not ready ends the call before a section is made, and its
// count becomes the answer. Without a service the section is still created. A second attach keeps
// the section it already has.
int16_t CProcessDSP::AttachToDSP(FicDSP dsp)
{
    int16_t result = CDSP::AttachToDSP(dsp);
    uintptr_t service = 0;
    if (DAEGestalt(FicFourCC("pisi"), &service) == 0 && service) {
        const int32_t ready = reinterpret_cast<IFicLockService*>(service)->ReadyCount();
        if (ready <= 0)
            return int16_t(ready);
    }
    if (!m_section)
        m_section = DAECreateCriticalSection();
    return result;
}

// With no section yet, only the nesting count and the busy flag change. The old flag is read after
// entering, so another thread cannot alter it in between.
int16_t CProcessDSP::EnterAccess()
{
    if (m_section)
        DAEEnterCriticalSection(m_section);
    ++m_nesting;
    const bool wasBusy = m_busy;
    m_busy = true;
    return wasBusy ? 0 : 1;
}

void CProcessDSP::LeaveAccess()
{
    --m_nesting;
    m_busy = false;
    if (m_section)
        DAELeaveCriticalSection(m_section);
}

int16_t CProcessDSP::InitShell()
{
    CDSPAccessScope access(*this);
    return DoHostCommandWhenReady(m_shellInitCommand);
}

int16_t CProcessDSP::StartShell()
{
    CDSPAccessScope access(*this);
    return DoHostCommandWhenReady(m_shellStartCommand);
}

int16_t CProcessDSP::GetDSPCodeInfo(int16_t selector, void* info)
{
    // Any group answer other than kNoGroupSingleton is final, errors included; the base class is
    // not asked after a group has failed.
    const int32_t answer = CallGroupGetDSPInfo(GetDSPInstance(), selector, info);
    if (answer != HostError::kNoGroupSingleton)
        return int16_t(answer);
    return CDSP::GetDSPCodeInfo(selector, info);
}

void CProcessDSP::SetShellCommands(int16_t init, int16_t start)
{
    m_shellInitCommand = init;
    m_shellStartCommand = start;
}

void CProcessDSP::SetDetachOffsets(int32_t inputs, int32_t outputs)
{
    m_detachInputOffset = inputs;
    m_detachOutputOffset = outputs;
}

int16_t CProcessDSP::SendMessage(int32_t code, std::initializer_list<int32_t> words, int32_t readCount, int32_t* read)
{
    // The words are copied behind the code before access is taken, so the allocation does not
    // happen inside the section. SendMessage(3, {a, b, c}) sends four words.
    std::vector<int32_t> all;
    all.reserve(words.size() + 1);
    all.push_back(code);
    all.insert(all.end(), words.begin(), words.end());
    CDSPAccessScope access(*this);
    return DoHostCommandWithWords(m_messageCommand, readCount, read, int32_t(all.size()), all.data(), false);
}

int32_t CProcessDSP::PingDSPCode()
{
    int32_t answer = -1;
    SendMessage(0, {-1, -1}, 1, &answer);
    SendMessage(0, {-1, -1});
    return answer;
}

// With the default base 0xFFC0, value 5 goes out as 0xFFC5.
int16_t CProcessDSP::SendAttachInputMessage(int16_t typeIndex, int16_t slot, int16_t port, int16_t value)
{
    return SendMessage(1, {typeIndex, slot, port, value + m_messageBase});
}

int16_t CProcessDSP::SendAttachOutputMessage(int16_t typeIndex, int16_t slot, int16_t port, int16_t value)
{
    return SendMessage(2, {typeIndex, slot, port, value + m_messageBase});
}

// Detaching uses the attach message with a fixed offset in place of a value: 63 + 0xFFC0 gives
// 0xFFFF by default.
int16_t CProcessDSP::SendDetachInputMessage(int16_t typeIndex, int16_t slot, int16_t port)
{
    return SendMessage(1, {typeIndex, slot, port, m_detachInputOffset + m_messageBase});
}

int16_t CProcessDSP::SendDetachOutputMessage(int16_t typeIndex, int16_t slot, int16_t port)
{
    return SendMessage(2, {typeIndex, slot, port, m_detachOutputOffset + m_messageBase});
}

int16_t CProcessDSP::SendStateMessageA(int32_t a, int32_t b, int32_t c)
{
    return SendMessage(3, {a, b, c});
}
int16_t CProcessDSP::SendStateMessageB(int32_t a, int32_t b, int32_t c)
{
    return SendMessage(4, {a, b, c});
}

// The flag travels as a full 24-bit word, all ones or all zeros.
int16_t CProcessDSP::SendFlagMessageA(int32_t a, int32_t b, bool flag)
{
    return SendMessage(6, {a, b, flag ? 0xFFFFFF : 0});
}

int16_t CProcessDSP::SendFlagMessageB(int32_t a, int32_t b, bool flag)
{
    return SendMessage(7, {a, b, flag ? 0xFFFFFF : 0});
}

int16_t CProcessDSP::SetDSPAddress(int32_t address)
{
    // Stored cut to 16 bits and before sending, so it changes even if the message fails; the
    // message carries the full sum.
    m_address = int16_t(address);
    return SendMessage(7, {-1, -1, address + m_messageBase});
}

int16_t CProcessDSP::SetDSPRange(int32_t first, int32_t second)
{
    m_rangeFirst = int16_t(first);
    m_rangeSecond = int16_t(second);
    return SendMessage(8, {-1, -1, first + m_messageBase, second + m_messageBase});
}

void CProcessDSP::GetDSPRange(int32_t* first, int32_t* second) const
{
    if (first)
        *first = m_rangeFirst;
    if (second)
        *second = m_rangeSecond;
}

// The X handle must be non-null even for a count of 0, while Y may be null when yCount is not
// positive. The first failing step ends the sequence and its answer is returned.
int16_t CProcessDSP::SetStateData(Handle xMemory, int32_t xCount, Handle yMemory, int32_t yCount, int32_t c, int32_t d,
    int32_t e, int32_t f, int32_t g)
{
    if (int16_t bad = CheckStateMemory(xMemory, xCount, "CProcessDSP::SetStateData anXStateMem == NULL.",
            "CProcessDSP::SetStateData anXStateMem valid, but too small!"))
        return bad;
    // The Y memory is read the same way, so it is checked the same way.
    if (yCount > 0)
        if (int16_t bad = CheckStateMemory(yMemory, yCount, "CProcessDSP::SetStateData aYStateMem == NULL.",
                "CProcessDSP::SetStateData aYStateMem valid, but too small!"))
            return bad;
    // Held over the whole sequence, because the blocks and counts that follow belong to message 9
    // and no other command may come between them.
    CDSPAccessScope access(*this);
    int16_t result = SendMessage(9, {f, g, e, xCount, d});
    if (result == 0) {
        // Memory behind an unlocked handle can move, so it is locked while the raw pointer is in
        // use and unlocked whether or not the send worked.
        HLock(xMemory);
        result = SendBlock(reinterpret_cast<const int32_t*>(*xMemory), xCount);
        HUnlock(xMemory);
    }
    if (result == 0)
        result = SendLoLong(yCount);
    if (result == 0)
        result = SendLoLong(c);
    if (result == 0 && yCount > 0) {
        HLock(yMemory);
        result = SendBlock(reinterpret_cast<const int32_t*>(*yMemory), yCount);
        HUnlock(yMemory);
    }
    return result;
}

int16_t CProcessDSP::SetDSPTime(int32_t time, int32_t b, int32_t c)
{
    // A time of 0x01234567 goes out as 1 and 0x234567.
    const int16_t result = SendMessage(11, {-1, -1, c, b, time >> 24, time & 0xFFFFFF});
    if (result != 0)
        return result;
    return GetDSPState() == -1 ? int16_t(HostError::kTimeMessageRefused) : int16_t(0);
}

int32_t CProcessDSP::GetDSPState()
{
    // Starts at -1, so a message that reads nothing back looks like the -1 state that SetDSPTime
    // refuses.
    int32_t word = -1;
    SendMessage(12, {-1, -1}, 1, &word);
    return word;
}

int32_t CProcessDSP::QueryDSPValue(int32_t a, int32_t b)
{
    int32_t word = -1;
    SendMessage(13, {a, b}, 1, &word);
    return word;
}

int16_t CProcessDSP::ResetDSPCode()
{
    return SendMessage(14, {-1, -1});
}

int16_t CProcessDSP::SetDSPFlag(bool flag)
{
    int32_t words[2] = {0, 0};
    return SendMessage(15, {-1, -1, flag ? 1 : 0}, 2, words);
}

int16_t CProcessDSP::ExchangeDSPFlag(bool flag, int32_t b, int32_t c, int32_t* out)
{
    // Here c == -1 sends nothing and leaves out alone; the return value is then the flag, not an
    // error code.
    if (c == -1)
        return flag ? 1 : 0;
    int16_t result = SendMessage(15, {b, c});
    int32_t words[2] = {0, 0};
    if (result == 0)
        result = SendMessage(15, {b, c, flag ? 1 : 0}, 2, words);
    // Words 0x12 and 0x345678 join to 0x12345678. The unsigned arithmetic keeps the shift defined
    // when the top bit is set.
    if (result == 0 && out)
        *out = int32_t((uint32_t(words[0]) << 24) + (uint32_t(words[1]) & 0xFFFFFF));
    return result;
}

int16_t CProcessDSP::GetCurrentTimeOfDay(int32_t* out)
{
    int32_t words[2] = {0, 0};
    const int16_t result = SendMessage(16, {-1, -1}, 2, words);
    if (result != 0)
        return result;
    if (words[0] < 0)
        Debug("CProcessDSP::GetCurrentTimeOfDay TODHi is negative!");
    if (out)
        *out = int32_t((uint32_t(words[0] & 0xFF) << 24) + (uint32_t(words[1]) & 0xFFFFFF));
    return 0;
}
