#pragma once
// A numbered port of the plug-in graph; its buffer is the host's, null when unconnected.
#include <cstdint>

class CPlugIn;

class CPlugInPort
{
public:
    // A port of that plug-in with a 1-based number.
    CPlugInPort(CPlugIn* owner, int32_t number);
    virtual ~CPlugInPort();
    CPlugInPort(const CPlugInPort&) = delete;
    CPlugInPort& operator=(const CPlugInPort&) = delete;

    // Whether a buffer is set.
    virtual bool IsConnected();
    // 1.
    virtual int16_t AnswerSlot4();
    // Stores the host's buffer; 0.
    virtual int16_t SetBuffer(void* buffer);
    // Clears the buffer; 0.
    virtual int16_t ClearBuffer();
    // Slots 7 to 17 of the host's table: fixed answers.
    // Clears each non-null out; -9007.
    virtual int16_t AnswerSlot7(int32_t* outA, int32_t* outB);
    virtual int16_t AnswerSlot8();
    virtual int16_t AnswerSlot9();
    virtual int16_t AnswerSlot10();
    virtual int16_t AnswerSlot11();
    virtual int16_t AnswerSlot12();
    virtual int16_t AnswerSlot13();
    virtual int16_t AnswerSlot14();
    virtual int16_t AnswerSlot15();
    virtual int16_t AnswerSlot16();
    virtual void AnswerSlot17();
    // Sends [1, owning plug-in, port number].
    virtual void Describe();

    void* GetBuffer() const { return m_buffer; }
    // Where the buffer pointer lives (what the host's port slot points at).
    void** GetBufferLocation() { return &m_buffer; }
    CPlugIn* GetOwner() const { return m_owner; }
    int32_t GetNumber() const { return m_number; }

private:
    void* m_buffer;
    CPlugIn* m_owner;
    int32_t m_number;
};
