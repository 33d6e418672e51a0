#pragma once
// A numbered port of the plug-in graph; its buffer is the host's, null when unconnected.
#include <cstdint>

class CPlugIn;

class CPlugInPort
{
public:
    /** A port of that plug-in with a 1-based number. */
    CPlugInPort(CPlugIn* owner, int32_t number);
    virtual ~CPlugInPort();
    CPlugInPort(const CPlugInPort&) = delete;
    CPlugInPort& operator=(const CPlugInPort&) = delete;

    /** Whether a buffer is set. */
    virtual bool IsConnected();
    /** Stores the host's buffer; 0. */
    virtual int16_t SetBuffer(void* buffer);
    /** Clears the buffer; 0. */
    virtual int16_t ClearBuffer();
    /** Sends [1, owning plug-in, port number]. */
    virtual void Describe();

    void* GetBuffer() const { return mBuffer; }
    /** Where the buffer pointer lives (what the host's port slot points at). */
    void** GetBufferLocation() { return &mBuffer; }
    CPlugIn* GetOwner() const { return mOwner; }
    int32_t GetNumber() const { return mNumber; }

private:
    void* mBuffer;
    CPlugIn* mOwner;
    int32_t mNumber;
};
