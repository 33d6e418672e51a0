#pragma once
// The test plug-in's instance: one gain control and one chunk holding it.
#include "host/library/CProcess.h"

class CTestGainProcess : public CProcess {
public:
    static constexpr uint32_t kChunkID = 0x74677374; // 'tgst'
    static constexpr int32_t kChunkSize = 56 + 4;    // header and the gain's host value

    /** Adds the gain control. */
    CTestGainProcess();

    /** The gain the instance applies now. */
    double GetGain();

    int32_t GetInputPortCount(int16_t* count) override;
    int32_t GetOutputPortCount(int16_t* count) override;
    int32_t GetNumChunks(int32_t* count) override;
    /** Position 1 is the gain chunk. */
    int32_t GetChunkIDByIndex(int32_t position, uint32_t* chunkID) override;
    int32_t GetChunkName(uint32_t chunkID, unsigned char* name) override;
    int32_t GetChunkSize(uint32_t chunkID, int32_t* size) override;
    /** Writes the header's size and chunk id and the gain; the caller's buffer holds kChunkSize bytes. */
    int32_t GetChunk(uint32_t chunkID, SFicPlugInChunk* chunk) override;
    /** Restores the gain; -7157 for another chunk or a short one. */
    int32_t SetChunk(uint32_t chunkID, SFicPlugInChunk* chunk) override;
    int32_t CompareChunk(SFicPlugInChunk* chunk, uint8_t* equal) override;

private:
    /** The gain stored in a chunk, or false when the chunk is not a whole gain chunk. */
    static bool ReadChunk(const SFicPlugInChunk* chunk, int32_t* value);
};
