/*
 * Runs a mono gain whose only state is control 1. Attaching a connection fills a one-entry table,
 * and processing reads that table and scales input samples into the output buffer. The chunk
 * methods save, restore and compare the same control's host value. Initialize builds and publishes
 * the graph from the instance and its tables; Shutdown removes it.
 */
#include "host/library/tests/testplugin/TestGainProcess.h"

#include "host/library/CAdaptorPlugIn.h"
#include "host/library/CProcessType.h"
#include "host/library/ConnectionTable.h"
#include "host/library/tests/testplugin/TestGainControl.h"
#include "host/library/tests/testplugin/TestGainGroup.h"

#include <cstring>

CTestGainProcess::CTestGainProcess() : m_inputs(), m_outputs(), m_graph(nullptr)
{
    AddControl(new CTestGainControl());
    // Both tables start out empty, since processing tests their entries for null before using
    // them.
    ClearConnections(m_inputs, m_outputs, 1, 1);
}

CTestGainProcess::~CTestGainProcess()
{
    // Covers an instance destroyed without Shutdown; after Shutdown the pointer is null and the
    // delete does nothing.
    delete m_graph;
}

void CTestGainProcess::Initialize()
{
    CProcess::Initialize();
    // Stays 0 in the identity when the instance has no process type.
    uint32_t typeID = 0;
    if (GetProcessType())
        GetProcessType()->GetTypeID(&typeID);
    const SPlugInIdentity identity{
        {CTestGainGroup::kManufacturerID, CTestGainGroup::kProductID, typeID, 0, uint32_t(GetProcessIndex())}};
    m_graph = new CAdaptorPlugIn(identity, this, m_inputs, m_outputs, nullptr);
    m_graph->Publish();
}

void CTestGainProcess::Shutdown()
{
    delete m_graph;
    // Cleared so that the destructor does not delete the graph a second time.
    m_graph = nullptr;
    CDSPProcess::Shutdown();
}

int32_t CTestGainProcess::IsInputConnected(int32_t port, uint8_t* connected)
{
    return IsPortConnected(port, connected, m_inputs, 1);
}

int32_t CTestGainProcess::IsInputFree(int32_t port, uint8_t* isFree)
{
    return IsPortFree(port, isFree, m_inputs, 1);
}

int32_t CTestGainProcess::IsOutputConnected(int32_t port, uint8_t* connected)
{
    return IsPortConnected(port, connected, m_outputs, 1);
}

int32_t CTestGainProcess::AttachInput(int32_t port, uintptr_t connection)
{
    // The connection arrives as an integer that must hold the address of a connection record.
    return ConnectInput(port, reinterpret_cast<SConnectionRecord*>(connection), m_inputs, 1);
}

int32_t CTestGainProcess::AttachOutput(int32_t port, uintptr_t connection)
{
    return ConnectOutput(port, reinterpret_cast<SConnectionRecord*>(connection), m_outputs, 1);
}

int32_t CTestGainProcess::DetachInput(int32_t port)
{
    return DisconnectPort(port, m_inputs, 1);
}

int32_t CTestGainProcess::DetachOutput(int32_t port)
{
    return DisconnectPort(port, m_outputs, 1);
}

int32_t CTestGainProcess::GetStemInfo(int16_t a, int16_t b, char* info)
{
    return GetDefaultStemInfo(a, b, info);
}

int32_t CTestGainProcess::AcceptStemInfo(int16_t a, int16_t b, char* info)
{
    return CheckStemInfo(a, b, info);
}

int32_t CTestGainProcess::ProcessingHook(int32_t*)
{
    const SConnectionRecord* in = m_inputs[0];
    const SConnectionRecord* out = m_outputs[0];
    // With a side unconnected, a buffer missing or no frames, the call succeeds and leaves the
    // output buffer as it was.
    if (!in || !out || !in->buffer || !out->buffer || in->frames <= 0)
        return 0;
    // Read once, so the whole block uses one gain even if the control changes meanwhile.
    const double gain = GetGain();
    const float* source = static_cast<const float*>(in->buffer);
    float* target = static_cast<float*>(out->buffer);
    // The frame count comes from the input alone, so the output buffer must have room for at least
    // that many floats.
    for (int32_t i = 0; i < in->frames; ++i)
        target[i] = float(source[i] * gain);
    return 0;
}

double CTestGainProcess::GetGain()
{
    // The cast holds because control 1 is the gain control added in the constructor; adding
    // another control ahead of it would break this and the chunk methods.
    return static_cast<CTestGainControl*>(GetControl(1))->GetContinuousValue();
}

int32_t CTestGainProcess::GetInputPortCount(int16_t* count)
{
    if (count)
        *count = 1;
    return 0;
}

int32_t CTestGainProcess::GetOutputPortCount(int16_t* count)
{
    if (count)
        *count = 1;
    return 0;
}

int32_t CTestGainProcess::GetNumChunks(int32_t* count)
{
    if (count)
        *count = 1;
    return 0;
}

int32_t CTestGainProcess::GetChunkIDByIndex(int32_t position, uint32_t* chunkID)
{
    if (position != 1)
        return CProcess::GetChunkIDByIndex(position, chunkID);
    if (chunkID)
        *chunkID = kChunkID;
    return 0;
}

int32_t CTestGainProcess::GetChunkName(uint32_t chunkID, unsigned char* name)
{
    if (chunkID != kChunkID)
        return CProcess::GetChunkName(chunkID, name);
    static const char kName[] = "Test Gain State";
    if (name) {
        // A Pascal string without terminator: 15 as the length, then 15 characters, so the
        // caller's buffer needs 16 bytes.
        name[0] = (unsigned char)(sizeof kName - 1);
        std::memcpy(name + 1, kName, sizeof kName - 1);
    }
    return 0;
}

int32_t CTestGainProcess::GetChunkSize(uint32_t chunkID, int32_t* size)
{
    if (chunkID != kChunkID)
        return CProcess::GetChunkSize(chunkID, size);
    if (size)
        *size = kChunkSize;
    return 0;
}

int32_t CTestGainProcess::GetChunk(uint32_t chunkID, SFicPlugInChunk* chunk)
{
    if (chunkID != kChunkID || !chunk)
        return -7157;
    chunk->fSize = kChunkSize;
    chunk->fChunkID = kChunkID;
    chunk->fName[0] = 0;
    const int32_t value = GetControl(1)->GetValue();
    // Copies the host value's four bytes in native order right after the header; ReadChunk takes
    // them back the same way, so the two must change together.
    std::memcpy(FicChunkData(chunk), &value, sizeof value);
    return 0;
}

bool CTestGainProcess::ReadChunk(const SFicPlugInChunk* chunk, int32_t* value)
{
    // A chunk larger than 60 bytes is accepted and its extra data ignored; a smaller one fails
    // before the value is read, leaving the output untouched.
    if (!chunk || chunk->fSize < kChunkSize || chunk->fChunkID != kChunkID)
        return false;
    std::memcpy(value, FicChunkData(chunk), sizeof *value);
    return true;
}

int32_t CTestGainProcess::SetChunk(uint32_t chunkID, SFicPlugInChunk* chunk)
{
    int32_t value = 0;
    // Both the id passed in and the id in the chunk's header must match, and the control changes
    // only after both checks pass.
    if (chunkID != kChunkID || !ReadChunk(chunk, &value))
        return -7157;
    return SetControlValueInternal(1, value);
}

int32_t CTestGainProcess::CompareChunk(SFicPlugInChunk* chunk, uint8_t* equal)
{
    int32_t value = 0;
    if (!ReadChunk(chunk, &value))
        return -7157;
    // Compares exact host values, not rounded gains, so settings that show the same text can still
    // differ.
    if (equal)
        *equal = value == GetControl(1)->GetValue();
    return 0;
}
