#include "host/adapter/CEffectProcessRTAS.h"

#include "host/library/CAdaptorPlugIn.h"
#include "host/library/ConnectionTable.h"
#include "host/library/HostErrorCodes.h"
#include "host/library/PascalStrings.h"

#include <cstring>
#include <new>

namespace {

constexpr int32_t kOutOfMemory = HostError::kOutOfMemory;
constexpr int32_t kFixedFrames = 32;

// The custom data block's words: instance, tables, counts, side-chain port, block-size flag.
enum
{
    kWordProcess,
    kWordInputs,
    kWordOutputs,
    kWordMainInputs,
    kWordOutputCount,
    kWordSideChain,
    kWordBlockSize
};

void* SlotBuffer(PlugInInstanceRecord record, intptr_t index)
{
    void** slot = reinterpret_cast<void**>(record[3 + index]);
    return slot ? *slot : nullptr;
}

} // namespace

CEffectProcessRTAS::CEffectProcessRTAS()
    : fBypassed(false)
    , fAdaptorRecord(nullptr)
    , fBlockContext(nullptr)
    , fPortsFixed(false)
    , fPortCount(48)
    , fInputPointers(nullptr)
    , fOutputPointers(nullptr)
    , fInputPorts(nullptr)
    , fOutputPorts(nullptr)
    , fAdaptor(nullptr)
{
}

CEffectProcessRTAS::~CEffectProcessRTAS()
{
    delete fAdaptor;
    FreePorts();
}

void CEffectProcessRTAS::Initialize()
{
    CEffectProcess::Initialize();
    AllocatePorts();
    fPortsFixed = true;
}

void CEffectProcessRTAS::Shutdown()
{
    delete fAdaptor;
    fAdaptor = nullptr;
    FreePorts();
    CProcess::Shutdown();
}

void CEffectProcessRTAS::AllocatePorts()
{
    FreePorts();
    fInputPointers = new float*[size_t(fPortCount)]();
    fOutputPointers = new float*[size_t(fPortCount)]();
    // The input table keeps the instance in a slot before its first port, so the render callback
    // finds the instance from the table the graph hands it without a dynamic cast per block.
    SConnectionRecord** inputs = new SConnectionRecord*[size_t(fPortCount) + 1]();
    inputs[0] = reinterpret_cast<SConnectionRecord*>(this);
    fInputPorts = inputs + 1;
    fOutputPorts = new SConnectionRecord*[size_t(fPortCount)]();
}

void CEffectProcessRTAS::FreePorts()
{
    delete[] fInputPointers;
    delete[] fOutputPointers;
    delete[](fInputPorts ? fInputPorts - 1 : nullptr);
    delete[] fOutputPorts;
    fInputPointers = fOutputPointers = nullptr;
    fInputPorts = fOutputPorts = nullptr;
}

int32_t CEffectProcessRTAS::IsInputConnected(int32_t port, uint8_t* connected)
{
    return fInputPorts ? IsPortConnected(port, connected, fInputPorts, fPortCount) : HostError::kPortOutOfRange;
}

int32_t CEffectProcessRTAS::IsInputFree(int32_t port, uint8_t* isFree)
{
    if (!fOutputPorts) {
        if (isFree)
            *isFree = 0;
        return 0;
    }
    return IsPortFree(port, isFree, fOutputPorts, fPortCount);
}

int32_t CEffectProcessRTAS::IsOutputConnected(int32_t port, uint8_t* connected)
{
    return fOutputPorts ? IsPortConnected(port, connected, fOutputPorts, fPortCount) : HostError::kPortOutOfRange;
}

int32_t CEffectProcessRTAS::AttachInput(int32_t port, uintptr_t connection)
{
    if (port == fSideChainPort && port != 0)
        SideChainConnected();
    return fInputPorts ? ConnectInput(port, reinterpret_cast<SConnectionRecord*>(connection), fInputPorts, fPortCount)
                       : HostError::kPortOutOfRange;
}

int32_t CEffectProcessRTAS::AttachOutput(int32_t port, uintptr_t connection)
{
    return fOutputPorts
        ? ConnectOutput(port, reinterpret_cast<SConnectionRecord*>(connection), fOutputPorts, fPortCount)
        : HostError::kPortOutOfRange;
}

int32_t CEffectProcessRTAS::DetachInput(int32_t port)
{
    if (port == fSideChainPort && port != 0)
        SideChainDisconnected();
    return fInputPorts ? DisconnectPort(port, fInputPorts, fPortCount) : HostError::kPortOutOfRange;
}

int32_t CEffectProcessRTAS::DetachOutput(int32_t port)
{
    return fOutputPorts ? DisconnectPort(port, fOutputPorts, fPortCount) : HostError::kPortOutOfRange;
}

int32_t CEffectProcessRTAS::GetStemInfo(int16_t a, int16_t b, char* info)
{
    return GetDefaultStemInfo(a, b, info);
}

int32_t CEffectProcessRTAS::AcceptStemInfo(int16_t a, int16_t b, char* info)
{
    return CheckStemInfo(a, b, info);
}

int32_t CEffectProcessRTAS::SetControlValueInternal(int32_t control, int32_t value)
{
    if (control == fBypassControl && control != 0)
        fBypassed = value > 0;
    return CProcess::SetControlValueInternal(control, value);
}

int32_t CEffectProcessRTAS::GetShortAnswer(int16_t* out)
{
    if (out)
        *out = 0;
    return 0;
}

void CEffectProcessRTAS::SetPortCount(int32_t count)
{
    if (!fPortsFixed && count >= 0)
        fPortCount = count;
}

int32_t CEffectProcessRTAS::SetUpAdaptorPlugIn(
    uint32_t manufacturer, uint32_t product, uint32_t typeID, uintptr_t hostValue, int32_t processIndex)
{
    const SPlugInIdentity identity{{manufacturer, product, typeID, uint32_t(hostValue), uint32_t(processIndex)}};
    try {
        CAdaptorPlugIn* adaptor = new (std::nothrow)
            CAdaptorPlugIn(identity, this, fInputPorts, fOutputPorts, &CEffectProcessRTAS::RTASRenderCallback);
        if (!adaptor)
            return kOutOfMemory;
        delete fAdaptor;
        fAdaptor = adaptor;
    } catch (int32_t code) {
        return code;
    }
    fAdaptor->Publish();
    return 0;
}

int32_t CEffectProcessRTAS::RTASRenderCallback(PlugInInstanceRecord record, SPlugInProcessContext* context)
{
    if (!record || !context || !record[2])
        return 0;
    const uintptr_t* words = reinterpret_cast<const uintptr_t*>(record[2]);
    SConnectionRecord** inputTable = reinterpret_cast<SConnectionRecord**>(words[kWordInputs]);
    if (!inputTable)
        return 0;
    auto* process = reinterpret_cast<CEffectProcessRTAS*>(inputTable[-1]);
    if (!process || static_cast<CProcess*>(process) != reinterpret_cast<CProcess*>(words[kWordProcess])
        || !process->fInputPointers || !process->fOutputPointers)
        return 0;
    process->fAdaptorRecord = record;
    process->fBlockContext = context;
    const intptr_t mainInputs = intptr_t(words[kWordMainInputs]);
    const intptr_t outputCount = intptr_t(words[kWordOutputCount]);
    const bool sideChain = int32_t(words[kWordSideChain]) != 0;
    const intptr_t inputSlots = mainInputs + (sideChain ? 1 : 0);
    if (inputSlots > process->fPortCount || outputCount > process->fPortCount)
        return 0;
    for (intptr_t i = 0; i < inputSlots; ++i)
        process->fInputPointers[i] = static_cast<float*>(SlotBuffer(record, i));
    for (intptr_t j = 0; j < outputCount; ++j)
        process->fOutputPointers[j] = static_cast<float*>(SlotBuffer(record, inputSlots + j));
    int32_t frames = words[kWordBlockSize] ? context->frameCount : kFixedFrames;
    if (frames < 0)
        frames = 0;
    try {
        process->Render(process->fInputPointers, process->fOutputPointers, frames);
        process->SetProcessedFlag(1);
    } catch (...) {
        for (intptr_t j = 0; j < outputCount; ++j)
            if (void** slot = reinterpret_cast<void**>(record[3 + inputSlots + j]))
                *slot = context->fallbackBuffer;
    }
    return 0;
}

int32_t CEffectProcessRTAS::GetNamedString(int32_t key, unsigned char* dst)
{
    constexpr int32_t kNameKey = 5;
    if (key != kNameKey || !dst)
        return CEffectProcess::GetNamedString(key, dst);
    // The name travels as a C string through AdjustName and back.
    char name[257];
    const size_t length = dst[0];
    std::memcpy(name, dst + 1, length);
    name[length] = 0;
    AdjustName(name);
    name[255] = 0;
    CToPascalStringInPlace(name);
    std::memcpy(dst, name, size_t(uint8_t(name[0])) + 1);
    return 0;
}

void CEffectProcessRTAS::AdjustName(char*)
{
}
