#pragma once
// The test plug-in's instance: one gain control and one chunk holding it.
#include "host/library/CDSPProcess.h"
#include "host/library/CCustomView.h"

class CAdaptorPlugIn;
struct SConnectionRecord;

class CTestGainProcess : public CDSPProcess
{
public:
    // No dialog resources here: a plain custom view.
    CPlugInView* CreateView() override { return new CCustomView(); }
    static constexpr uint32_t kChunkID = 0x74677374; // 'tgst'
    static constexpr int32_t kChunkSize = 56 + 4; // header and the gain's host value

    // Adds the gain control.
    CTestGainProcess();
    ~CTestGainProcess() override;

    // The library's set-up, then the instance's plug-in graph is built and published.
    void Initialize() override;
    // The graph goes before the library's shutdown.
    void Shutdown() override;
    int32_t IsInputConnected(int32_t port, uint8_t* connected) override;
    int32_t IsInputFree(int32_t port, uint8_t* isFree) override;
    int32_t IsOutputConnected(int32_t port, uint8_t* connected) override;
    int32_t AttachInput(int32_t port, uintptr_t connection) override;
    int32_t AttachOutput(int32_t port, uintptr_t connection) override;
    int32_t DetachInput(int32_t port) override;
    int32_t DetachOutput(int32_t port) override;
    // The one stream format offered (1, 2, 1), any rate but 0.
    int32_t GetStemInfo(int16_t a, int16_t b, char* info) override;
    int32_t AcceptStemInfo(int16_t a, int16_t b, char* info) override;
    // Output = input x gain over the frames the connections carry.
    int32_t ProcessingHook(int32_t* value) override;

    // The gain the instance applies now.
    double GetGain();

    int32_t GetInputPortCount(int16_t* count) override;
    int32_t GetOutputPortCount(int16_t* count) override;
    int32_t GetNumChunks(int32_t* count) override;
    // Position 1 is the gain chunk.
    int32_t GetChunkIDByIndex(int32_t position, uint32_t* chunkID) override;
    int32_t GetChunkName(uint32_t chunkID, unsigned char* name) override;
    int32_t GetChunkSize(uint32_t chunkID, int32_t* size) override;
    // Writes the header's size and chunk id and the gain; the caller's buffer holds kChunkSize bytes.
    int32_t GetChunk(uint32_t chunkID, SFicPlugInChunk* chunk) override;
    // Restores the gain; -7157 for another chunk or a short one.
    int32_t SetChunk(uint32_t chunkID, SFicPlugInChunk* chunk) override;
    int32_t CompareChunk(SFicPlugInChunk* chunk, uint8_t* equal) override;

private:
    // The gain stored in a chunk, or false when the chunk is not a whole gain chunk.
    static bool ReadChunk(const SFicPlugInChunk* chunk, int32_t* value);

    SConnectionRecord* m_inputs[1];
    SConnectionRecord* m_outputs[1];
    CAdaptorPlugIn* m_graph;
};
