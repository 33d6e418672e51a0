#pragma once
// A DSP-chip object that carries the plug-in's message protocol to its DSP
// code: every message is one host command (13 by default) with the message
// code as the first word, under exclusive access.
#include "host/library/CDSP.h"
#include <initializer_list>

#include "platform/carbon/MacTypes.h"

class CProcessDSP : public CDSP
{
public:
    CProcessDSP();
    // Deletes the critical section.
    ~CProcessDSP() override;

    // After the base: the critical section, unless the host's lock service is not ready.
    int16_t AttachToDSP(FicDSP dsp) override;
    // Enters the section; 1 when the object was not busy before.
    int16_t EnterAccess() override;
    void LeaveAccess() override;
    // The shell-init / shell-start host command under access.
    int16_t InitShell() override;
    int16_t StartShell() override;
    // The group's DSP info first; the driver only when there is no group.
    int16_t GetDSPCodeInfo(int16_t selector, void* info) override;

    // Messages (word layouts after the message code).
    // 0: -1, -1, twice; the first answers one word.
    virtual int32_t PingDSPCode();
    int16_t SendAttachInputMessage(int16_t typeIndex, int16_t slot, int16_t port, int16_t value) override;
    int16_t SendAttachOutputMessage(int16_t typeIndex, int16_t slot, int16_t port, int16_t value) override;
    int16_t SendDetachInputMessage(int16_t typeIndex, int16_t slot, int16_t port) override;
    int16_t SendDetachOutputMessage(int16_t typeIndex, int16_t slot, int16_t port) override;
    virtual int16_t SendStateMessageA(int32_t a, int32_t b, int32_t c);
    virtual int16_t SendStateMessageB(int32_t a, int32_t b, int32_t c);
    virtual int16_t SendFlagMessageA(int32_t a, int32_t b, bool flag);
    virtual int16_t SendFlagMessageB(int32_t a, int32_t b, bool flag);
    int16_t SetDSPAddress(int32_t address) override;
    int16_t SetDSPRange(int32_t first, int32_t second) override;
    // The stored range.
    void GetDSPRange(int32_t* first, int32_t* second) const;
    // 9: f, g, e, X count, d, the X words, Y count, c, the Y words; -108 for missing or short memory.
    virtual int16_t SetStateData(Handle xMemory, int32_t xCount, Handle yMemory, int32_t yCount, int32_t c, int32_t d,
        int32_t e, int32_t f, int32_t g);
    // 11: -1, -1, c, b, time >> 24, time & 0xFFFFFF; -7433 when the DSP state then reads -1.
    virtual int16_t SetDSPTime(int32_t time, int32_t b, int32_t c);
    // 12: one word.
    virtual int32_t GetDSPState();
    // 13: a, b; one word.
    virtual int32_t QueryDSPValue(int32_t a, int32_t b);
    virtual int16_t ResetDSPCode();
    // 15: -1, -1, flag; two words read.
    virtual int16_t SetDSPFlag(bool flag);
    virtual int16_t ExchangeDSPFlag(bool flag, int32_t b, int32_t c, int32_t* out);
    // 16: two words make the time of day.
    virtual int16_t GetCurrentTimeOfDay(int32_t* out);

    int32_t GetMessageBase() const { return m_messageBase; }
    void SetMessageBase(int32_t base) { m_messageBase = base; }
    int16_t GetMessageCommand() const { return m_messageCommand; }
    void SetMessageCommand(int16_t command) { m_messageCommand = command; }
    void SetShellCommands(int16_t init, int16_t start);
    bool IsBusy() const { return m_busy; }

protected:
    // One message: the code and the words, with readCount words read back.
    int16_t SendMessage(
        int32_t code, std::initializer_list<int32_t> words, int32_t readCount = 0, int32_t* read = nullptr);
    void SetDetachOffsets(int32_t inputs, int32_t outputs);

private:
    bool m_busy;
    FicSection m_section;
    int32_t m_nesting;
    int16_t m_rangeFirst;
    int16_t m_rangeSecond;
    int16_t m_address;
    int32_t m_messageBase;
    int16_t m_messageCommand;
    int32_t m_detachInputOffset;
    int32_t m_detachOutputOffset;
    int16_t m_shellInitCommand;
    int16_t m_shellStartCommand;
};
