/*
 * Connects an effect instance to the audio graph: it owns the port tables, hands them to an
 * adaptor plug-in and renders each block from a static callback. Initialize allocates the tables,
 * SetUpAdaptorPlugIn then passes their addresses on, and RTASRenderCallback finds the instance
 * through the input table, gathers the buffer pointers and calls Render. The tables must outlive
 * the adaptor, so Shutdown and the destructor drop the adaptor first. Attaching and detaching edit
 * the same tables and answer kPortOutOfRange while there are none.
 */
#include "host/adapter/CEffectProcessRTAS.h"

#include "host/library/CAdaptorPlugIn.h"
#include "host/library/CDAEError.h"
#include "host/library/CPluginControl_OnOff.h"
#include "host/library/ConnectionTable.h"
#include "platform/hostsdk/HostErrorCodes.h"
#include "host/library/PascalStrings.h"

#include <cstring>
#include <new>

namespace {

constexpr int32_t kOutOfMemory = HostError::kOutOfMemory;
constexpr int32_t kFixedFrames = 32;

// The custom data block's words: instance, tables, counts, side-chain port, block-size flag.
enum
{
    // Positions in the block at record[2]; they have to match the order in which that block is
    // filled.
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
    // A record entry is the address of a buffer pointer, not the buffer itself, hence the second
    // read. Slots start at entry 3, so index 2 reads record[5].
    void** slot = reinterpret_cast<void**>(record[3 + index]);
    return slot ? *slot : nullptr;
}

} // namespace

CEffectProcessRTAS::CEffectProcessRTAS()
    : m_bypassed(false), m_adaptorRecord(nullptr), m_blockContext(nullptr), m_portsFixed(false), m_portCount(48)
{
}

CEffectProcessRTAS::~CEffectProcessRTAS()
{
    // The adaptor still reads the port tables while it goes.
    m_adaptor.reset();
    FreePorts();
}

void CEffectProcessRTAS::Initialize()
{
    CEffectProcess::Initialize();
    // Comes after the base set-up, so CreateHostControls can still change the port count; once the
    // tables have that size, SetPortCount ignores further changes.
    AllocatePorts();
    m_portsFixed = true;
}

void CEffectProcessRTAS::Shutdown()
{
    m_adaptor.reset();
    FreePorts();
    CProcess::Shutdown();
}

void CEffectProcessRTAS::AllocatePorts()
{
    FreePorts();
    m_inputPointers = std::make_unique<float*[]>(size_t(m_portCount));
    m_outputPointers = std::make_unique<float*[]>(size_t(m_portCount));
    // The input table keeps the instance in a slot before its first port, so the render callback
    // finds the instance from the table the graph hands it without a dynamic cast per block.
    m_inputTable = std::make_unique<SConnectionRecord*[]>(size_t(m_portCount) + 1);
    // The extra slot makes 49 entries for 48 ports. The render callback casts this one back to the
    // same class, so it must be stored as this type and not as a base, whose address may differ.
    m_inputTable[0] = reinterpret_cast<SConnectionRecord*>(this);
    m_outputPorts = std::make_unique<SConnectionRecord*[]>(size_t(m_portCount));
}

void CEffectProcessRTAS::FreePorts()
{
    // Resetting leaves null pointers, so a second call, as when the destructor follows Shutdown,
    // does nothing.
    m_inputPointers.reset();
    m_outputPointers.reset();
    m_inputTable.reset();
    m_outputPorts.reset();
}

int32_t CEffectProcessRTAS::IsInputConnected(int32_t port, uint8_t* connected)
{
    SConnectionRecord** inputs = GetInputPortTable();
    return inputs ? IsPortConnected(port, connected, inputs, m_portCount) : HostError::kPortOutOfRange;
}

int32_t CEffectProcessRTAS::IsInputFree(int32_t port, uint8_t* isFree)
{
    if (!m_outputPorts) {
        if (isFree)
            *isFree = 0;
        return 0;
    }
    return IsPortFree(port, isFree, m_outputPorts.get(), m_portCount);
}

int32_t CEffectProcessRTAS::IsOutputConnected(int32_t port, uint8_t* connected)
{
    return m_outputPorts ? IsPortConnected(port, connected, m_outputPorts.get(), m_portCount)
                         : HostError::kPortOutOfRange;
}

int32_t CEffectProcessRTAS::AttachInput(int32_t port, uintptr_t connection)
{
    // A side-chain port of 0 means there is none, so port 0 is not taken for it.
    if (port == m_sideChainPort && port != 0)
        SideChainConnected();
    SConnectionRecord** inputs = GetInputPortTable();
    return inputs ? ConnectInput(port, reinterpret_cast<SConnectionRecord*>(connection), inputs, m_portCount)
                  : HostError::kPortOutOfRange;
}

int32_t CEffectProcessRTAS::AttachOutput(int32_t port, uintptr_t connection)
{
    return m_outputPorts
        ? ConnectOutput(port, reinterpret_cast<SConnectionRecord*>(connection), m_outputPorts.get(), m_portCount)
        : HostError::kPortOutOfRange;
}

int32_t CEffectProcessRTAS::DetachInput(int32_t port)
{
    if (port == m_sideChainPort && port != 0)
        SideChainDisconnected();
    SConnectionRecord** inputs = GetInputPortTable();
    return inputs ? DisconnectPort(port, inputs, m_portCount) : HostError::kPortOutOfRange;
}

int32_t CEffectProcessRTAS::DetachOutput(int32_t port)
{
    return m_outputPorts ? DisconnectPort(port, m_outputPorts.get(), m_portCount) : HostError::kPortOutOfRange;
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
    // Keeps an atomic copy of the bypass state beside the control's value, readable without a
    // lock. Relaxed order is enough because no other data is published with it.
    if (control == m_bypassControl && control != 0)
        m_bypassed.store(CPluginControl_OnOff::IsOn(value), std::memory_order_relaxed);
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
    if (!m_portsFixed && count >= 0)
        m_portCount = count;
}

int32_t CEffectProcessRTAS::SetUpAdaptorPlugIn(
    uint32_t manufacturer, uint32_t product, uint32_t typeID, uintptr_t hostValue, int32_t processIndex)
{
    const SPlugInIdentity identity{{manufacturer, product, typeID, uint32_t(hostValue), uint32_t(processIndex)}};
    try {
        // Needs the tables from Initialize. A failed allocation gives null here, and a CDAEError
        // from the constructor becomes its code; in both cases an earlier m_adaptor stays in
        // place.
        std::unique_ptr<CAdaptorPlugIn> adaptor(new (std::nothrow) CAdaptorPlugIn(
            identity, this, GetInputPortTable(), m_outputPorts.get(), &CEffectProcessRTAS::RTASRenderCallback));
        if (!adaptor)
            return kOutOfMemory;
        m_adaptor = std::move(adaptor);
    } catch (const CDAEError& error) {
        return error.Code();
    }
    m_adaptor->Publish();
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
    // Reads the slot before the first port, which AllocatePorts filled with the instance; this
    // works only if the table handed out starts one entry into m_inputTable.
    auto* process = reinterpret_cast<CEffectProcessRTAS*>(inputTable[-1]);
    // The cast to CProcess adjusts the address before it is compared with the instance word. Null
    // pointer arrays mean the ports are not allocated, so the block is left alone.
    if (!process || static_cast<CProcess*>(process) != reinterpret_cast<CProcess*>(words[kWordProcess])
        || !process->m_inputPointers || !process->m_outputPointers)
        return 0;
    process->m_adaptorRecord = record;
    process->m_blockContext = context;
    const intptr_t mainInputs = intptr_t(words[kWordMainInputs]);
    const intptr_t outputCount = intptr_t(words[kWordOutputCount]);
    const bool sideChain = int32_t(words[kWordSideChain]) != 0;
    // Slots run main inputs, side chain, outputs. With 2 main inputs, a side chain and 2 outputs,
    // the inputs are record[3] to record[5] and the outputs record[6] and record[7].
    const intptr_t inputSlots = mainInputs + (sideChain ? 1 : 0);
    // The pointer arrays have m_portCount entries; larger counts would write past their end.
    if (inputSlots > process->m_portCount || outputCount > process->m_portCount)
        return 0;
    for (intptr_t i = 0; i < inputSlots; ++i)
        process->m_inputPointers[i] = static_cast<float*>(SlotBuffer(record, i));
    for (intptr_t j = 0; j < outputCount; ++j)
        process->m_outputPointers[j] = static_cast<float*>(SlotBuffer(record, inputSlots + j));
    // Without the block-size flag a block has 32 frames, whatever the context says.
    int32_t frames = words[kWordBlockSize] ? context->frameCount : kFixedFrames;
    if (frames < 0)
        frames = 0;
    try {
        process->Render(process->m_inputPointers.get(), process->m_outputPointers.get(), frames);
        process->SetProcessedFlag(1);
    } catch (...) {
        // The exception stops here instead of passing into the caller. Each connected output slot
        // is pointed at the context's fallback buffer, replacing what an unfinished Render was
        // writing to.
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
    // For this key dst is input as well and must hold a Pascal string on entry. Its longest text,
    // 255 bytes, plus the NUL fits the 257-byte buffer.
    const size_t length = dst[0];
    std::memcpy(name, dst + 1, length);
    name[length] = 0;
    AdjustName(name);
    // Caps the adjusted name at 255 characters, the most a length byte can hold.
    name[255] = 0;
    CToPascalStringInPlace(name);
    // Copies the length byte and the text: "Gain" takes 5 bytes.
    std::memcpy(dst, name, size_t(uint8_t(name[0])) + 1);
    return 0;
}

// The buffer passed by GetNamedString has 257 bytes, NUL included, which bounds any edit made
// here; this version leaves the name as it is.
void CEffectProcessRTAS::AdjustName(char*)
{
}
