#pragma once
// The host's MIDI service as the stand-in host drives it: events queued here
// reach the open input nodes of the plug-ins at their next fetch.
#include <cstdint>
#include <string>

namespace PlugHost {

// One control change to send at a frame of the render.
struct SMIDIControlChange
{
    int32_t channel = 1; // 1 to 16
    int32_t number = 0; // controller, 0 to 127
    int32_t value = 0; // 0 to 127
    int64_t frame = 0; // frame of the input file
    std::string text; // as the user wrote it
};

class CHostMIDI
{
public:
    // Finds the MIDI framework by its identifier; IsAvailable tells whether that worked.
    CHostMIDI();
    bool IsAvailable() const { return m_queue != nullptr; }
    // Queues a control change at a frame offset of the next block.
    void QueueControlChange(const SMIDIControlChange& change, int32_t offset) const;
    // Number of open input nodes of every plug-in.
    int32_t GetInputNodeCount() const;
    // Throws CPlugHostError unless a plug-in's input node is open to take --midi-cc.
    void RequireInputNode() const;
    // Parses CH:NUM:VALUE@FRAME; throws CPlugHostError with the reason.
    static SMIDIControlChange Parse(const std::string& text);

private:
    void (*m_queue)(const unsigned char*) = nullptr;
    int32_t (*m_inputNodes)(char*, int32_t) = nullptr;
};

} // namespace PlugHost
