#pragma once
// Onyx chips: host commands as (command + base) x 2 through the command
// vector, data words through one 32-bit data register, status waits of at
// most 30 ticks.
#include "host/library/CDAEError.h"
#include "host/library/CGenericDSP.h"

// A host command that the chip never took: the status wait's time-out, -7218 to the host.
class CTimedOutException : public CDAEError
{
public:
    CTimedOutException() : CDAEError(HostError::kDSPTimedOut) { }
};

class COnyxChipDSP : public CGenericDSP
{
public:
    COnyxChipDSP();

    // Waits for the previous command (CTimedOutException after 30 ticks), then writes this one.
    int16_t DoHostCommand(int16_t command) override;
    // Waits for write-ready, then sends the command.
    int16_t DoHostCommandWhenReady(int16_t command) override;
    int16_t SendLoLong(int32_t value) override;
    // 0.
    int16_t SetLeftRightBit(int32_t value) override;

    // Host flags 8, 16 and 32 (driver host bits 4, 5 and 6): set, cleared, tested.
    virtual int16_t SetHostFlag(int16_t flag);
    virtual int16_t ClearHostFlag(int16_t flag);
    virtual bool TestHostFlag(int16_t flag);
    // Memory space 0 X, 1 Y, 2 P: bits of a word changed with the mask/value pairs (0, v), (-1, v), (v, 0).
    virtual int16_t SetMemoryBits(int16_t space, int32_t address, int32_t value);
    virtual int16_t WriteMemoryBits(int16_t space, int32_t address, int32_t value);
    virtual int16_t ClearMemoryBits(int16_t space, int32_t address, int32_t value);

    // Polls the status until a bit of the mask is set: -7218 after 30 ticks, -7201 without a DSP.
    virtual int16_t WaitForStatus(uint8_t mask);
    int16_t GetCommandBase() const { return m_commandBase; }

protected:
    int16_t ReadLoLong(int32_t* value) override;
    int16_t ChangeMemory(int16_t space, int32_t address, int32_t mask, int32_t bits);
    void SetCommandBase(int16_t base) { m_commandBase = base; }

private:
    int16_t m_commandBase;
};
