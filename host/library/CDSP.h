#pragma once
// What the DSP group, type and process use of a DSP-chip object: one host
// DSP on which processes of the plug-in run, held by client references.
#include <cstdint>

#include "platform/hostsdk/FicFrameworks.h"
#include "platform/hostsdk/FicPlugIn.h"

class CDSP {
public:
    CDSP();
    virtual ~CDSP();
    CDSP(const CDSP&) = delete;
    CDSP& operator=(const CDSP&) = delete;

    /** Takes over a host DSP instance. */
    virtual int16_t AttachToDSP(FicDSP dsp) = 0;
    /** Gives the DSP back to the standard shell. */
    virtual int16_t DetachFromDSP() = 0;
    /** Loads the plug-in's DSP code for a shell id; failures are thrown. */
    virtual void LoadDSPCode(CFBundleRef bundle, int16_t shellID) = 0;
    /** Sends a host command. */
    virtual int16_t DoHostCommand(int16_t command) = 0;
    /** One 24-bit word from the host port, sign-extended. */
    virtual int32_t GetLoLong() = 0;
    /** The low 24 bits of a value to the host port. */
    virtual int16_t SendLoLong(int32_t value) = 0;
    /** Re-initialises the DSP's shell. */
    virtual int16_t InitShell() = 0;
    /** The host DSP instance. */
    virtual FicDSP GetDSPInstance() = 0;
    /** The DSP's host value. */
    virtual uintptr_t GetHostValue() = 0;
    virtual void SetHostValue(uintptr_t value) = 0;
    /** The id by which the host knows the object's code. */
    virtual int32_t GetHostCodeID() = 0;
    /** DSP memory range and address messages. */
    virtual int16_t SetDSPRange(int32_t first, int32_t second) = 0;
    virtual int16_t SetDSPAddress(int32_t address) = 0;
    /** Connection messages to the DSP code. */
    virtual int16_t SendAttachInputMessage(int16_t typeIndex, int16_t slot, int16_t port, int16_t value) = 0;
    virtual int16_t SendAttachOutputMessage(int16_t typeIndex, int16_t slot, int16_t port, int16_t value) = 0;
    virtual int16_t SendDetachInputMessage(int16_t typeIndex, int16_t slot, int16_t port) = 0;
    virtual int16_t SendDetachOutputMessage(int16_t typeIndex, int16_t slot, int16_t port) = 0;

    /** Processes holding the object. */
    int16_t GetClientCount() const { return mClientCount; }
    void AddClient() { ++mClientCount; }
    void ReleaseClient() { --mClientCount; }

protected:
    int16_t mClientCount;
};
