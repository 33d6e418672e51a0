/*
 * Talks to the chip in one of two ways: in driver mode calls go to the driver or to CProcessDSP,
 * otherwise the host port registers are read and written directly. On the direct path a transfer
 * first polls through WaitForStatus, and the polling gives up after kWaitTicks. Most failures come
 * back as result codes, but a command that stays pending makes DoHostCommand throw.
 */
#include "host/library/COnyxChipDSP.h"

#include "host/library/DSPCardAccess.h"
#include "platform/hostsdk/HostErrorCodes.h"
#include "platform/carbon/Events.h"
#include "platform/dspcard/HostPort.h"

namespace {
const uint32_t kWaitTicks = 30;
}

// The base 58 is a default that a subclass can replace through SetCommandBase.
COnyxChipDSP::COnyxChipDSP() : m_commandBase(58)
{
    SetMessageBase(0x8001C0);
}

int16_t COnyxChipDSP::DoHostCommand(int16_t command)
{
    // With base 58, command 2 gives (2 + 58) * 2 = 120. The driver gets 120, the register 121.
    const int32_t vector = (command + m_commandBase) * 2;
    if (IsDriverMode())
        return DSPDoHostCommand(GetDSPInstance(), uint16_t(vector), kWordTimeout);
    const uint32_t start = TickCount();
    // The low bit is written as 1 with a command and stays set while it is pending; writing
    // earlier would overwrite a command not yet taken.
    while (HostPortRead8(GetHostPort(), kHostPortCommandVector) & 1) {
        // The unsigned difference survives a wrap of the tick counter: from 0xFFFFFFF0 to 0x0E is
        // 30 ticks.
        if (TickCount() - start >= kWaitTicks)
            throw CTimedOutException();
    }
    HostPortWrite8(GetHostPort(), kHostPortCommandVector, uint8_t(vector + 1));
    return 0;
}

int16_t COnyxChipDSP::DoHostCommandWhenReady(int16_t command)
{
    if (!GetDSPInstance())
        return command;
    if (IsDriverMode())
        return CProcessDSP::DoHostCommandWhenReady(command);
    // Bit 0x02 is write-ready; a time-out here is returned, while DoHostCommand may still throw
    // its own.
    if (int16_t result = WaitForStatus(0x02))
        return result;
    return DoHostCommand(command);
}

int16_t COnyxChipDSP::WaitForStatus(uint8_t mask)
{
    if (!GetDSPInstance())
        return HostError::kNoDSPInstance;
    if (IsDriverMode())
        return DSPWaitHostFlag(GetDSPInstance(), mask);
    const uint32_t start = TickCount();
    while (!(HostPortRead8(GetHostPort(), kHostPortInterruptStatus) & mask)) {
        if (TickCount() - start >= kWaitTicks)
            return HostError::kDSPTimedOut;
    }
    return 0;
}

int16_t COnyxChipDSP::SendLoLong(int32_t value)
{
    if (IsDriverMode())
        return CProcessDSP::SendLoLong(value);
    if (int16_t result = WaitForStatus(0x02))
        return result;
    // Only the low 24 bits are sent, so -1 goes out as 0xFFFFFF.
    HostPortWrite32(GetHostPort(), kHostPortData32, uint32_t(value) & 0xFFFFFF);
    return 0;
}

int16_t COnyxChipDSP::ReadLoLong(int32_t* value)
{
    if (IsDriverMode())
        return CProcessDSP::ReadLoLong(value);
    *value = -1;
    // After a failed wait the value stays -1, which is also a valid word; only the result code
    // tells them apart.
    if (int16_t result = WaitForStatus(0x04))
        return result;
    // The word is a signed 24-bit number: 0xFFFFFE becomes -2, while 0x7FFFFF stays positive.
    const uint32_t word = HostPortRead32(GetHostPort(), kHostPortData32) & 0xFFFFFF;
    *value = word >= 0x800000 ? int32_t(word | 0xFF000000u) : int32_t(word);
    return 0;
}

int16_t COnyxChipDSP::SetLeftRightBit(int32_t)
{
    return 0;
}

namespace {

// The driver's host bit of a host flag, -1 for another flag.
int16_t HostBitOf(int16_t flag)
{
    // The flags are register masks and the driver counts one higher: 8 is bit 3 in the register
    // but host bit 4 for the driver.
    switch (flag) {
    case 8: return 4;
    case 16: return 5;
    case 32: return 6;
    default: return -1;
    }
}

} // namespace

int16_t COnyxChipDSP::SetHostFlag(int16_t flag)
{
    const int16_t bit = HostBitOf(flag);
    if (bit < 0)
        return HostError::kParamError;
    if (IsDriverMode())
        return DSPSetHostBit(GetDSPInstance(), bit, 1);
    // Read, change and write back, so the other bits of the control register keep their values.
    const uint8_t control = HostPortRead8(GetHostPort(), kHostPortInterruptControl);
    HostPortWrite8(GetHostPort(), kHostPortInterruptControl, uint8_t(control | flag));
    return 0;
}

int16_t COnyxChipDSP::ClearHostFlag(int16_t flag)
{
    const int16_t bit = HostBitOf(flag);
    if (bit < 0)
        return HostError::kParamError;
    if (IsDriverMode())
        return DSPSetHostBit(GetDSPInstance(), bit, 0);
    const uint8_t control = HostPortRead8(GetHostPort(), kHostPortInterruptControl);
    HostPortWrite8(GetHostPort(), kHostPortInterruptControl, uint8_t(control & ~flag));
    return 0;
}

bool COnyxChipDSP::TestHostFlag(int16_t flag)
{
    const int16_t bit = HostBitOf(flag);
    if (bit < 0)
        return false;
    if (IsDriverMode()) {
        // Starts at 0, so a driver call that stores nothing reads as a cleared flag.
        uint8_t value = 0;
        DSPGetHostBit(GetDSPInstance(), bit, &value);
        return value != 0;
    }
    // This reads the status register, whereas SetHostFlag and ClearHostFlag write the control
    // register.
    return (HostPortRead8(GetHostPort(), kHostPortInterruptStatus) & flag) != 0;
}

int16_t COnyxChipDSP::ChangeMemory(int16_t space, int32_t address, int32_t mask, int32_t bits)
{
    switch (space) {
    case 0: return ChangeXBits(address, mask, bits);
    case 1: return ChangeYBits(address, mask, bits);
    case 2: return ChangePBits(address, mask, bits);
    default: return HostError::kParamError;
    }
}

int16_t COnyxChipDSP::SetMemoryBits(int16_t space, int32_t address, int32_t value)
{
    return ChangeMemory(space, address, 0, value);
}

int16_t COnyxChipDSP::WriteMemoryBits(int16_t space, int32_t address, int32_t value)
{
    // A mask of -1 has all bits set, so it covers the whole word.
    return ChangeMemory(space, address, -1, value);
}

int16_t COnyxChipDSP::ClearMemoryBits(int16_t space, int32_t address, int32_t value)
{
    return ChangeMemory(space, address, value, 0);
}
