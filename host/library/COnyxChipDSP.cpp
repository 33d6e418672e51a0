#include "host/library/COnyxChipDSP.h"

#include "host/library/DSPCardAccess.h"
#include "platform/carbon/Events.h"
#include "platform/dspcard/HostPort.h"

namespace {
const uint32_t kWaitTicks = 30;
}

COnyxChipDSP::COnyxChipDSP() : mCommandBase(58)
{
    SetMessageBase(0x8001C0);
}

int16_t COnyxChipDSP::DoHostCommand(int16_t command)
{
    const int32_t vector = (command + mCommandBase) * 2;
    if (IsDriverMode())
        return DSPDoHostCommand(GetDSPInstance(), uint16_t(vector), kWordTimeout);
    const uint32_t start = TickCount();
    while (HostPortRead8(GetHostPort(), kHostPortCommandVector) & 1) {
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
    if (int16_t result = WaitForStatus(0x02))
        return result;
    return DoHostCommand(command);
}

int16_t COnyxChipDSP::WaitForStatus(uint8_t mask)
{
    if (!GetDSPInstance())
        return -7201;
    if (IsDriverMode())
        return DSPWaitHostFlag(GetDSPInstance(), mask);
    const uint32_t start = TickCount();
    while (!(HostPortRead8(GetHostPort(), kHostPortInterruptStatus) & mask)) {
        if (TickCount() - start >= kWaitTicks)
            return -7218;
    }
    return 0;
}

int16_t COnyxChipDSP::SendLoLong(int32_t value)
{
    if (IsDriverMode())
        return CProcessDSP::SendLoLong(value);
    if (int16_t result = WaitForStatus(0x02))
        return result;
    HostPortWrite32(GetHostPort(), kHostPortData32, uint32_t(value) & 0xFFFFFF);
    return 0;
}

int16_t COnyxChipDSP::ReadLoLong(int32_t* value)
{
    if (IsDriverMode())
        return CProcessDSP::ReadLoLong(value);
    *value = -1;
    if (int16_t result = WaitForStatus(0x04))
        return result;
    const uint32_t word = HostPortRead32(GetHostPort(), kHostPortData32) & 0xFFFFFF;
    *value = word >= 0x800000 ? int32_t(word | 0xFF000000u) : int32_t(word);
    return 0;
}

int16_t COnyxChipDSP::SetLeftRightBit(int32_t)
{
    return 0;
}
