/*
 * Drives one DSP in one of two modes, chosen when it is attached: through the driver's calls, or
 * by polling and writing the card's host-port registers. AttachToDSP comes first, because it sets
 * the mode, the port and the shell that the other methods use; LoadDSPCode then puts the plug-in's
 * code on the DSP, and commands and 24-bit words can follow. DetachFromDSP puts the standard shell
 * back. Transfers report failure by result code, while loading and detaching throw CDAEError.
 */
#include "host/library/CDSP.h"
#include "platform/hostsdk/FicPlugIn.h"
#include "platform/hostsdk/HostErrorCodes.h"

#include <cstring>

#include "host/library/CDAEError.h"
#include "host/library/DSPCardAccess.h"
#include "host/library/DSPShellCallbacks.h"
#include "host/library/HostFrameworkCalls.h"
#include "host/library/PlugInEntryPoints.h"
#include "platform/carbon/Memory.h"
#include "platform/carbon/ResourceManager.h"
#include "platform/dspcard/HostPort.h"

namespace {

const int16_t kPortTimedOut = HostError::kDSPTimedOut;
const int16_t kNoInstance = HostError::kNoDSPInstance;
const int16_t kMissingDSPCode = HostError::kNoDSPCode;
// Shared by all objects and written again by each constructor.
bool gHasPENResources = false;

// Copies the bytes instead of casting the pointer, since the record is a plain byte array with no
// promised alignment. The offset plus 4 must stay within the 78 bytes of m_info; the highest one
// used, 64, ends at 68.
int32_t InfoValue(const unsigned char* info, int offset)
{
    int32_t value;
    std::memcpy(&value, info + offset, sizeof value);
    return value;
}

} // namespace

CDSP::CDSP()
    : m_clientCount(0)
    , m_hostPort(nullptr)
    , m_info{0}
    , m_state{nullptr, {0, 0, 0}, nullptr, nullptr}
    , m_cardType18(false)
    , m_cardType18or19(false)
    , m_hostValue(0)
    , m_driverMode(false)
    , m_vectorBase(18)
{
    try {
        // Count1Resources looks in the current resource file alone, so the plug-in's file must be
        // made current first and the previous one put back afterwards.
        const int16_t previous = UsePlugInResFile();
        gHasPENResources = Count1Resources(FicFourCC("PEN ")) > 0;
        RestorePlugInResFile(previous);
    } catch (const CDAEError&) {
        gHasPENResources = false; // no resource file: no 'PEN ' resources either
    }
}

// Destroys just the shell; giving the DSP back to the driver is DetachFromDSP's work.
CDSP::~CDSP()
{
    if (m_state.shell)
        DestroyDSPShell(m_state.shell);
}

bool CDSP::HasPENResources()
{
    return gHasPENResources;
}

uint8_t CDSP::PortRead(int offset)
{
    return HostPortRead8(m_hostPort, offset);
}

void CDSP::PortWrite(int offset, uint8_t value)
{
    HostPortWrite8(m_hostPort, offset, value);
}

int16_t CDSP::AttachToDSP(FicDSP dsp)
{
    m_clientCount = 0;
    // The DSP and the mode must be stored before SetHostPort runs, because it reads both to find
    // the card's registers and the card type.
    m_state.dsp = dsp;
    m_driverMode = IsDSIShellSupportOn();
    // Fills m_info, from which the three values below are taken.
    GetDSPInfoRecord(dsp, m_info);
    SetHostPort(m_info);
    m_state.values[0] = InfoValue(m_info, 40);
    m_state.values[1] = InfoValue(m_info, 52);
    m_state.values[2] = InfoValue(m_info, 64);
    if (m_state.shell)
        DestroyDSPShell(m_state.shell);
    m_state.shell = ThrowDAEErrorIfNull(CreateDSPShell());
    SetDSPShellID(m_state.shell, FicFourCC("Digi"));
    SetDSPShellIsStandard(m_state.shell, 1);
    // The shell has no code until LoadDSPCode sets it.
    SetDSPShellCode(m_state.shell, 0);
    SetDSPShellHostCodeHandler(m_state.shell, reinterpret_cast<uintptr_t>(&DSPRoutineForSelector));
    SetDSPShellMaxLocation(m_state.shell, 0);
    return 0;
}

int16_t CDSP::DetachFromDSP()
{
    // Without a DSP there is nothing to give back, and that counts as success.
    if (!m_state.dsp)
        return 0;
    if (m_driverMode)
        DSPSetHostBit(m_state.dsp, 10, 0);
    else
        ReadPortStatus();
    // The client value is cleared after the standard shell has loaded. If the load fails, the
    // throw leaves the value as it was, so FindFreeDSP does not offer a DSP that still runs the
    // plug-in's shell.
    ThrowDAEErrorIfCode(DSILoadShell(m_state.dsp, DSIGetShellList()));
    SetDSPClientVal(m_state.dsp, nullptr);
    return 0;
}

// No lock is taken here. A subclass that overrides this and LeaveAccess gets the shell services
// below bracketed by the pair, through CDSPAccessScope.
int16_t CDSP::EnterAccess()
{
    return 0;
}
void CDSP::LeaveAccess()
{
}

// Free means that the client value is null. LoadDSPCode sets that value and AttachToDSP does not,
// so a DSP that is attached but not yet loaded can still be found here.
FicDSP CDSP::FindFreeDSP()
{
    FicDSP dsp = DSIGetDSPList();
    while (dsp) {
        void* value = nullptr;
        GetDSPClientVal(dsp, &value);
        if (!value)
            return dsp;
        // Starts as null in each round, so a call that writes nothing ends the walk instead of
        // repeating a DSP.
        FicDSP next = nullptr;
        GetNextDSP(dsp, &next);
        dsp = next;
    }
    return nullptr;
}

void CDSP::LoadDSPCode(CFBundleRef, int16_t shellID)
{
    // Stays outside the try block: if this throws, there is no previous file to restore.
    const int16_t previous = UsePlugInResFile();
    try {
        Handle code = Get1Resource(FicFourCC("SACD"), shellID);
        if (!code)
            throw CDAEError(kMissingDSPCode);
        // A detached handle no longer belongs to the resource file, so the code outlives the
        // file's closing while the shell refers to it.
        DetachResource(code);
        SetDSPShellCode(m_state.shell, reinterpret_cast<uintptr_t>(code));
        void* shell = nullptr;
        GetDSPShell(m_state.dsp, &shell);
        // The plug-in's shell is loaded over the standard one. A DSP found running another shell
        // is released from its client, reset and given the standard shell first.
        if (shell != DSIGetShellList()) {
            SetDSPClientVal(m_state.dsp, nullptr);
            ThrowDAEErrorIfCode(DSIResetDSP(m_state.dsp));
            ThrowDAEErrorIfCode(DSILoadShell(m_state.dsp, DSIGetShellList()));
        }
        // Marks the DSP as taken, with this object as the client value.
        SetDSPClientVal(m_state.dsp, this);
        ThrowDAEErrorIfCode(DSILoadShell(m_state.dsp, m_state.shell));
    } catch (...) {
        RestorePlugInResFile(previous);
        throw;
    }
    RestorePlugInResFile(previous);
}

// Polls without sleeping, up to 1,000,000 reads, and accepts any one bit of the mask. The callers
// ask for 0x01 before reading a word, 0x02 before writing one and 0x04 before a command.
bool CDSP::WaitForPortStatus(uint8_t mask)
{
    for (long polls = 0; polls < kMaxPolls; ++polls) {
        if (PortRead(kHostPortInterruptStatus) & mask)
            return true;
    }
    return false;
}

int16_t CDSP::DoHostCommand(int16_t command)
{
    if (m_driverMode)
        return DSPDoHostCommand(m_state.dsp, uint16_t(command + m_vectorBase), kWordTimeout);
    // A command still pending after the last poll is an error: nothing is written over it.
    long polls = 0;
    // Bit 7 stays set while the previous command is pending.
    while (PortRead(kHostPortCommandVector) & 0x80) {
        if (++polls >= kMaxPolls)
            return kPortTimedOut;
    }
    ReadPortStatus();
    // Bit 7 marks the new command as pending and the rest is the vector. With the base at 18,
    // command 1 is written as 0x80 + 1 + 18 = 0x93.
    PortWrite(kHostPortCommandVector, uint8_t(0x80 + command + m_vectorBase));
    return 0;
}

int16_t CDSP::DoHostCommandWhenReady(int16_t command)
{
    if (!m_state.dsp)
        return command;
    if (m_driverMode)
        return DSPDoHostCommandWhenPortEmpty(m_state.dsp, uint16_t(command + m_vectorBase), kWordTimeout);
    if (!WaitForPortStatus(0x04))
        return kPortTimedOut;
    return DoHostCommand(command);
}

// Stops at the first failure and returns its code; words already moved are not taken back. In
// direct mode the command goes before or after the written words, and reading comes last in both
// cases.
int16_t CDSP::DoHostCommandWithWords(
    int16_t command, int32_t readCount, int32_t* read, int32_t writeCount, const int32_t* words, bool dataFirst)
{
    if (m_driverMode)
        return DSPDoHostCommandWithData(
            m_state.dsp, uint16_t(command + m_vectorBase), dataFirst ? 1 : 0, readCount, read, writeCount, words);
    int16_t result = 0;
    if (!dataFirst && (result = DoHostCommandWhenReady(command)) != 0)
        return result;
    for (int32_t i = 0; i < writeCount; ++i)
        if ((result = SendLoLong(words[i])) != 0)
            return result;
    if (dataFirst && (result = DoHostCommandWhenReady(command)) != 0)
        return result;
    for (int32_t i = 0; i < readCount; ++i)
        if ((result = ReadLoLong(&read[i])) != 0)
            return result;
    return 0;
}

int16_t CDSP::ReadLoLong(int32_t* value)
{
    *value = -1;
    if (!m_state.dsp)
        return kNoInstance;
    if (m_driverMode)
        return DSPGetLo24ofS32(m_state.dsp, value, kWordTimeout);
    if (!WaitForPortStatus(0x01))
        return kPortTimedOut;
    // The word arrives as three bytes, high to low, with a settling read between them. Bit 23 is
    // the sign: bytes FF FF FE make 0xFFFFFE, which is extended to 0xFFFFFFFE, or -2, while
    // 0x7FFFFF stays 8388607.
    uint32_t word = uint32_t(PortRead(kHostPortTxHigh)) << 16;
    ReadPortStatus();
    word |= uint32_t(PortRead(kHostPortTxMiddle)) << 8;
    ReadPortStatus();
    word |= PortRead(kHostPortTxLow);
    *value = (word & 0x800000) ? int32_t(word | 0xFF000000u) : int32_t(word);
    return 0;
}

// Drops the result code, so -1 may be a failure or the real word 0xFFFFFF. GetBlock with a count
// of 1 tells them apart.
int32_t CDSP::GetLoLong()
{
    int32_t value = -1;
    ReadLoLong(&value);
    return value;
}

int16_t CDSP::SendLoLong(int32_t value)
{
    if (m_driverMode)
        return DSPSendLo24of32(m_state.dsp, value, kWordTimeout);
    if (!WaitForPortStatus(0x02))
        return kPortTimedOut;
    // Bits 24 to 31 are dropped: 0x12345678 goes out as 34, 56, 78. Values from -8388608 to
    // 8388607 come back unchanged from ReadLoLong.
    PortWrite(kHostPortTxHigh, uint8_t(value >> 16));
    ReadPortStatus();
    PortWrite(kHostPortTxMiddle, uint8_t(value >> 8));
    ReadPortStatus();
    PortWrite(kHostPortTxLow, uint8_t(value));
    return 0;
}

// Ends at the first word that fails and does not say how many went out. A count of 0 or less sends
// nothing and returns 0. The longer block time-out applies to the driver's calls; in direct mode
// the poll limit holds for each word.
int16_t CDSP::SendBlock(const int32_t* words, int32_t count)
{
    for (int32_t i = 0; i < count; ++i) {
        const int16_t result
            = m_driverMode ? DSPSendLo24of32Check(m_state.dsp, words[i], kBlockTimeout) : SendLoLong(words[i]);
        if (result)
            return result;
    }
    return 0;
}

// On failure, the words after the failing one are left as the caller had them.
int16_t CDSP::GetBlock(int32_t* words, int32_t count)
{
    for (int32_t i = 0; i < count; ++i) {
        const int16_t result
            = m_driverMode ? DSPGetLo24ofS32Check(m_state.dsp, &words[i], kBlockTimeout) : ReadLoLong(&words[i]);
        if (result)
            return result;
    }
    return 0;
}

int16_t CDSP::GetCardType()
{
    // Stays -1 if the driver writes no type, which matches neither of the types tested in
    // SetHostPort.
    int16_t type = -1;
    GetCardTypeFromDSP(m_state.dsp, &type);
    return type;
}

int16_t CDSP::GetChipGeneration()
{
    return 2;
}
FicDSP CDSP::GetDSPInstance()
{
    return m_state.dsp;
}
// Replaces the handle alone; the port, info record and shell stay those of the last AttachToDSP.
void CDSP::SetDSPInstance(FicDSP dsp)
{
    m_state.dsp = dsp;
}
FicShell CDSP::GetShell()
{
    return m_state.shell;
}
uintptr_t CDSP::GetHostValue()
{
    return m_hostValue;
}
void CDSP::SetHostValue(uintptr_t value)
{
    m_hostValue = value;
}

// Makes a method body that holds access for the length of one call. The call is evaluated before
// the scope object is destroyed, so LeaveAccess runs after the service has finished, and also when
// it throws.
#define MORVIK_SHELL_SERVICE(call)                                                                                     \
    {                                                                                                                  \
        CDSPAccessScope access(*this);                                                                                 \
        return call;                                                                                                   \
    }

// Each macro use is the body of the signature just before it, so a signature and its macro must be
// moved or removed together.
int16_t CDSP::GetXWord(int32_t a, int32_t* v) MORVIK_SHELL_SERVICE(
    DSIGetXWord(m_state.dsp, a, v)) int16_t CDSP::GetYWord(int32_t a,
    int32_t* v) MORVIK_SHELL_SERVICE(DSIGetYWord(m_state.dsp, a, v)) int16_t CDSP::GetPWord(int32_t a, int32_t* v)
    MORVIK_SHELL_SERVICE(DSIGetPWord(m_state.dsp, a, v)) int16_t CDSP::ChangeXBits(int32_t a, int32_t m, int32_t b)
        MORVIK_SHELL_SERVICE(DSIChangeXBits(m_state.dsp, a, m, b)) int16_t CDSP::ChangeYBits(int32_t a, int32_t m,
            int32_t b) MORVIK_SHELL_SERVICE(DSIChangeYBits(m_state.dsp, a, m, b)) int16_t CDSP::ChangePBits(int32_t a,
            int32_t m, int32_t b)
            MORVIK_SHELL_SERVICE(DSIChangePBits(m_state.dsp, a, m, b)) int16_t CDSP::ExecuteShellCode(int16_t a)
                MORVIK_SHELL_SERVICE(DSIExecute(m_state.dsp, a)) int16_t CDSP::SetLeftRightBit(int32_t v)
                    MORVIK_SHELL_SERVICE(DSISetLeftRightBit(m_state.dsp, v)) int16_t CDSP::GetControlLatch(int32_t v)
                        MORVIK_SHELL_SERVICE(DSIGetControlLatch(m_state.dsp, v)) int16_t
    CDSP::SetControlLatch(int32_t v) MORVIK_SHELL_SERVICE(DSISetControlLatch(m_state.dsp, v)) int16_t CDSP::InitShell()
        MORVIK_SHELL_SERVICE(DSIInitShell(m_state.dsp)) int16_t CDSP::StartShell()
            MORVIK_SHELL_SERVICE(DSIStartShell(m_state.dsp)) int16_t CDSP::PauseShell()
                MORVIK_SHELL_SERVICE(DSIPauseShell(m_state.dsp)) int16_t CDSP::ResumeShell()
                    MORVIK_SHELL_SERVICE(DSIResumeShell(m_state.dsp)) int16_t CDSP::SetInputDelay(int32_t v)
                        MORVIK_SHELL_SERVICE(DSISetInputDelay(m_state.dsp, v)) int16_t CDSP::SetOutputDelay(int32_t v)
                            MORVIK_SHELL_SERVICE(DSISetOutputDelay(m_state.dsp, v)) int16_t CDSP::UpdateDSPPeripheral()
                                MORVIK_SHELL_SERVICE(DSIUpdateDSPPeripheral(m_state.dsp)) int16_t CDSP::GetDSPCodeInfo(
                                    int16_t s, void* info) MORVIK_SHELL_SERVICE(DSIGetDSPCodeInfo(m_state.dsp, s, info))

#undef MORVIK_SHELL_SERVICE

                                    volatile uint8_t* CDSP::GetHostPort()
{
    return m_hostPort;
}
int32_t CDSP::GetInfoValueA()
{
    return m_state.values[0];
}
int32_t CDSP::GetInfoValueB()
{
    return m_state.values[1];
}

// The value read is of no interest to the callers here; the bus access itself gives the delay. In
// driver mode or without a port it does nothing, so callers need not test for either.
uint32_t CDSP::ReadPortStatus()
{
    if (m_driverMode || !m_hostPort)
        return 0;
    return PortRead(kHostPortInterruptVector);
}

void CDSP::SetHostPort(const unsigned char*)
{
    // Stays null in driver mode, which keeps the register code below and ReadPortStatus away from
    // the card.
    void* port = nullptr;
    if (!m_driverMode)
        GetDSPCardData(m_state.dsp, &port);
    m_hostPort = static_cast<volatile uint8_t*>(port);
    m_state.port = m_hostPort;
    const int16_t type = GetCardType();
    m_cardType18 = type == 18;
    m_cardType18or19 = type == 18 || type == 19;
    if (!m_driverMode && m_hostPort) {
        ReadPortStatus();
        // Clears bit 0 and writes the other bits back as they were: 0x09 becomes 0x08.
        PortWrite(kHostPortInterruptControl, uint8_t(PortRead(kHostPortInterruptControl) & ~1u));
    }
}

int32_t CDSP::GetHostCodeID()
{
    return 0;
}
// This and the message methods below report success without touching the DSP, so CDSPProcess can
// send attach and detach messages to an object that has no such protocol.
int16_t CDSP::SetDSPRange(int32_t, int32_t)
{
    return 0;
}
int16_t CDSP::SetDSPAddress(int32_t)
{
    return 0;
}
int16_t CDSP::SendAttachInputMessage(int16_t, int16_t, int16_t, int16_t)
{
    return 0;
}
int16_t CDSP::SendAttachOutputMessage(int16_t, int16_t, int16_t, int16_t)
{
    return 0;
}
int16_t CDSP::SendDetachInputMessage(int16_t, int16_t, int16_t)
{
    return 0;
}
int16_t CDSP::SendDetachOutputMessage(int16_t, int16_t, int16_t)
{
    return 0;
}
