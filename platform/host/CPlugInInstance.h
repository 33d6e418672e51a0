#pragma once
// One instance of a plug-in type, driven through the routine table the way
// the host drives it: created with selector 19, ports attached, blocks
// rendered through the worker's processing callback of the instance's
// plug-in graph, controls read and set, chunks saved and restored, deleted
// with selector 20.
#include "platform/host/CPlugInModule.h"
#include "platform/hostsdk/FicPlugInGraph.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace PlugHost {

// A control as the host lists it.
struct SControlInfo
{
    int32_t index = 0; // 1-based control index
    std::string name; // longest name that fits 31 characters
    int32_t steps = 0; // number of steps (0 for a continuous control)
    int32_t defaultValue = 0; // default host value
    std::string defaultText; // default value as the plug-in shows it
};

class CPlugInInstance
{
public:
    // Creates an instance of the type (selector 19); throws CPlugHostError when the plug-in refuses.
    CPlugInInstance(const CPlugInModule& module, uint32_t typeID);
    // Deletes the instance when that has not been done.
    ~CPlugInInstance();
    CPlugInInstance(const CPlugInInstance&) = delete;
    CPlugInInstance& operator=(const CPlugInInstance&) = delete;

    // Detaches the ports and deletes the instance (selector 20); the plug-in's code.
    int32_t Release();
    // The 1-based instance index the plug-in answered.
    int32_t GetIndex() const { return m_index; }
    // The type identifier.
    uint32_t GetTypeID() const { return m_typeID; }

    // Number of controls.
    int32_t GetControlCount() const;
    // Name, steps and default of a control; throws for an index the plug-in refuses.
    SControlInfo GetControlInfo(int32_t index) const;
    // The 1-based index of the control with this name (any of its listed names), or 0.
    int32_t FindControl(const std::string& name) const;
    // Current host value of a control.
    int32_t GetControlValue(int32_t index) const;
    // Sets a control as the host's automation does (selector 46), then gives the plug-in an idle call.
    void SetControlValue(int32_t index, int32_t value);
    // The plug-in's text for a host value of a control.
    std::string GetValueText(int32_t index, int32_t value) const;
    // Sets a control to a number as the plug-in shows it (a step number when its texts are not numbers);
    // throws CPlugHostError when the number is outside the control's range. A continuous control whose
    // shown numbers follow its host values in a straight line takes the number itself; any other takes
    // the nearest shown number, and the result is a note saying so ("" when the number itself was set).
    std::string SetControlFromNumber(int32_t index, double number);
    // SetControlFromNumber for the control of that name; throws CPlugHostError for an unknown name.
    std::string SetNamedControl(const std::string& name, double number);
    // The host value SetControlFromNumber sets, with its note ("" when the number itself is taken).
    int32_t HostValueFromNumber(int32_t index, double number, std::string& note) const;
    // Sets a control from the host's automation thread (selector 46): no idle call, which is the main thread's.
    void AutomateControl(int32_t index, int32_t value);

    // True when the shown numbers of a control follow its host values in a straight line from bottom to top.
    bool IsShownLinear(int32_t index, double bottom, double top) const;

    // Chunk identifiers in the plug-in's order.
    std::vector<uint32_t> GetChunkIDs() const;
    // The name of a chunk.
    std::string GetChunkName(uint32_t chunkID) const;
    // The plug-in's own chunk: the first one that is not a library chunk; 0 when there is none.
    uint32_t FindOwnChunkID() const;
    // A chunk as the host receives it: header and data.
    std::vector<unsigned char> GetChunk(uint32_t chunkID) const;
    // Hands a chunk (header and data) back; throws CPlugHostError when it is malformed or refused.
    void SetChunk(const std::vector<unsigned char>& chunk);
    // Restores a saved state (a chunk) read from path; throws CPlugHostError when it is malformed, of a
    // chunk the plug-in does not have, refused, or ignored (the plug-in's state stays the same and does
    // not compare equal to it, unless a stop was asked for: the plug-in may have cut its reading short).
    void RestoreState(const std::vector<unsigned char>& state, const std::string& path);
    // Whether the plug-in reports the chunk equal to its state.
    bool CompareChunk(const std::vector<unsigned char>& chunk) const;

    // The sample rate and stream format; throws when the plug-in refuses the format.
    void SetStreamFormat(int32_t sampleRate);
    // Attaches a connection for every port of the instance's graph; throws when the graph is missing.
    void ConnectPorts();
    // Number of input and output ports once connected.
    int32_t GetInputPortCount() const { return int32_t(m_inputs.size()); }
    int32_t GetOutputPortCount() const { return int32_t(m_outputs.size()); }
    // Frames per processing call the plug-in takes: the frame count of the call, or 32.
    bool TakesCallFrameCount() const;
    // Renders one block of the given buffers (ports without a buffer get silence); a block is
    // split into 32-frame calls when the plug-in takes no frame count, else into calls of at most
    // kFicMaxFrameCount frames. Neither allocates nor locks: the buffers are made as the ports are
    // connected. Throws CPlugHostError when the ports are not connected.
    void Render(
        const float* const* inputs, int32_t inputCount, float* const* outputs, int32_t outputCount, int32_t frames);
    // One idle call (selector 3).
    void Idle();

private:
    struct SPortConnection;
    static SFicPlugInChunk CheckedHeader(const std::vector<unsigned char>& chunk);
    void Call(int32_t code, const std::string& what) const;
    void RunCallback(const float* const* inputs, int32_t inputCount, float* const* outputs, int32_t outputCount,
        int32_t offset, int32_t frames);

    const CPlugInModule& m_module;
    uint32_t m_typeID;
    int32_t m_index = 0;
    bool m_released = false;
    void* m_graph = nullptr;
    PlugInProcessCallback m_callback = nullptr;
    void* m_dataBlock = nullptr;
    // The data block's buffer, kept current by the manager as the plug-in's data blocks change.
    std::atomic<uintptr_t*> m_dataBuffer{nullptr};
    bool m_takesCallFrames = false; // TakesCallFrameCount, looked up when the ports are connected
    std::vector<std::unique_ptr<SPortConnection>> m_inputs;
    std::vector<std::unique_ptr<SPortConnection>> m_outputs;
    std::vector<uintptr_t> m_record;
    std::vector<float> m_fallback;
};

} // namespace PlugHost
