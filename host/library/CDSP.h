#pragma once
// One host DSP on which processes of the plug-in run: its shell, its host
// port (through the driver's services, or the card's registers directly) and
// the shell services the host's DSP runtime asks for.
#include <cstdint>

#include "platform/hostsdk/FicFrameworks.h"
#include "platform/hostsdk/FicPlugIn.h"

class CDSP
{
public:
    // Counts the plug-in's 'PEN ' resources (see HasPENResources).
    CDSP();
    // Destroys the shell.
    virtual ~CDSP();
    CDSP(const CDSP&) = delete;
    CDSP& operator=(const CDSP&) = delete;

    // Takes over a host DSP: info record, host port and a shell whose host-code handler is the library's.
    virtual int16_t AttachToDSP(FicDSP dsp);
    // Gives the DSP back to the standard shell list; failures are thrown.
    virtual int16_t DetachFromDSP();
    // Enters exclusive access to the DSP; 0 here.
    virtual int16_t EnterAccess();
    virtual void LeaveAccess();
    // The first DSP of the driver's list that no client holds.
    virtual FicDSP FindFreeDSP();
    // Loads the plug-in's DSP code ('SACD' shell id) into the shell; failures are thrown.
    virtual void LoadDSPCode(CFBundleRef bundle, int16_t shellID);
    // Sends a host command (plus the vector base); a port that stays busy gives -7218.
    virtual int16_t DoHostCommand(int16_t command);
    // Sends a host command once the transmitter is ready; without a DSP the command is returned.
    virtual int16_t DoHostCommandWhenReady(int16_t command);
    // A command with words written after it (dataFirst false) or before it, and words read back.
    virtual int16_t DoHostCommandWithWords(int16_t command, int32_t readCount, int32_t* read, int32_t writeCount,
        const int32_t* words, bool dataFirst = false);
    // One 24-bit word, sign-extended; -1 without a DSP or when the port stays empty.
    virtual int32_t GetLoLong();
    // The low 24 bits to the host port.
    virtual int16_t SendLoLong(int32_t value);
    virtual int16_t SendBlock(const int32_t* words, int32_t count);
    virtual int16_t GetBlock(int32_t* words, int32_t count);
    virtual int16_t GetCardType();
    // 2.
    virtual int16_t GetChipGeneration();
    virtual FicDSP GetDSPInstance();
    virtual void SetDSPInstance(FicDSP dsp);
    virtual FicShell GetShell();
    virtual uintptr_t GetHostValue();
    virtual void SetHostValue(uintptr_t value);
    // Shell services, each under EnterAccess / LeaveAccess.
    virtual int16_t GetXWord(int32_t address, int32_t* value);
    virtual int16_t GetYWord(int32_t address, int32_t* value);
    virtual int16_t GetPWord(int32_t address, int32_t* value);
    virtual int16_t ChangeXBits(int32_t address, int32_t mask, int32_t bits);
    virtual int16_t ChangeYBits(int32_t address, int32_t mask, int32_t bits);
    virtual int16_t ChangePBits(int32_t address, int32_t mask, int32_t bits);
    virtual int16_t ExecuteShellCode(int16_t address);
    virtual int16_t SetLeftRightBit(int32_t value);
    virtual int16_t GetControlLatch(int32_t value);
    virtual int16_t SetControlLatch(int32_t value);
    virtual int16_t InitShell();
    virtual int16_t StartShell();
    virtual int16_t PauseShell();
    virtual int16_t ResumeShell();
    virtual int16_t SetInputDelay(int32_t value);
    virtual int16_t SetOutputDelay(int32_t value);
    virtual int16_t UpdateDSPPeripheral();
    virtual int16_t GetDSPCodeInfo(int16_t selector, void* info);
    virtual volatile uint8_t* GetHostPort();
    virtual int32_t GetInfoValueA();
    virtual int32_t GetInfoValueB();
    // A settling read between register accesses.
    virtual uint32_t ReadPortStatus();
    // Takes the host port from the DSP's card (none with the driver services).
    virtual void SetHostPort(const unsigned char* info);

    // The id by which the host knows the object's code; 0 here.
    virtual int32_t GetHostCodeID();
    // DSP memory range and address messages; the DSP-code protocol lives in CProcessDSP.
    virtual int16_t SetDSPRange(int32_t first, int32_t second);
    virtual int16_t SetDSPAddress(int32_t address);
    // Connection messages to the DSP code; the protocol lives in CProcessDSP.
    virtual int16_t SendAttachInputMessage(int16_t typeIndex, int16_t slot, int16_t port, int16_t value);
    virtual int16_t SendAttachOutputMessage(int16_t typeIndex, int16_t slot, int16_t port, int16_t value);
    virtual int16_t SendDetachInputMessage(int16_t typeIndex, int16_t slot, int16_t port);
    virtual int16_t SendDetachOutputMessage(int16_t typeIndex, int16_t slot, int16_t port);

    // Processes holding the object.
    int16_t GetClientCount() const { return m_clientCount; }
    void AddClient() { ++m_clientCount; }
    void ReleaseClient() { --m_clientCount; }
    bool IsDriverMode() const { return m_driverMode; }
    int16_t GetVectorBase() const { return m_vectorBase; }
    // Whether the plug-in carries 'PEN ' resources (counted by the first object made).
    static bool HasPENResources();

    // Polls of a host-port wait before it gives up.
    static constexpr long kMaxPolls = 1000000;
    // Driver time-outs of words and commands, and of blocks.
    static constexpr int32_t kWordTimeout = 1000000000;
    static constexpr int32_t kBlockTimeout = 2000000000;

protected:
    // Reads one 24-bit word; -7218 when the port stays empty, -7201 without a DSP.
    virtual int16_t ReadLoLong(int32_t* value);
    // Waits until a bit of the mask is set in the status register (direct mode); false after kMaxPolls.
    bool WaitForPortStatus(uint8_t mask);
    uint8_t PortRead(int offset);
    void PortWrite(int offset, uint8_t value);
    void SetVectorBase(int16_t base) { m_vectorBase = base; }

    int16_t m_clientCount;

private:
    volatile uint8_t* m_hostPort;
    unsigned char m_info[78];
    struct
    {
        volatile uint8_t* port;
        int32_t values[3];
        FicDSP dsp;
        FicShell shell;
    } m_state;
    bool m_cardType18;
    bool m_cardType18or19;
    uintptr_t m_hostValue;
    bool m_driverMode;
    int16_t m_vectorBase;
};

// Holds a DSP object's exclusive access for a scope, so that a throw leaves it too.
class CDSPAccessScope
{
public:
    explicit CDSPAccessScope(CDSP& dsp) : m_dsp(dsp) { m_dsp.EnterAccess(); }
    ~CDSPAccessScope() { m_dsp.LeaveAccess(); }
    CDSPAccessScope(const CDSPAccessScope&) = delete;
    CDSPAccessScope& operator=(const CDSPAccessScope&) = delete;

private:
    CDSP& m_dsp;
};
