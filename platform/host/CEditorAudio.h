#pragma once
// The audio a host plays while the plug-in's editor is open: a thread named "render" renders a generated input
// through the instance at the pace of real time (its output dropped, or handed to a thread that writes it to a file),
// queues the MIDI control changes with the block that holds their frame, and a thread named "automation" sets
// controls at their frames, as a host's automation does. Frames count from the start. The host's main thread idles
// the instance meanwhile (the values the render set through MIDI reach the host and the editor there): the render
// tells it nothing, so that a block neither allocates, locks nor calls the system on the host's side either.
#include "platform/host/CHostMIDI.h"
#include "platform/host/CPlugInInstance.h"
#include "platform/host/CRenderedAudioFile.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace PlugHost {

// One value automation sets: a control's host value at a frame.
struct SAutomationPoint
{
    int64_t frame = 0;
    int32_t control = 0; // 1-based
    int32_t value = 0; // host value
};

class CEditorAudio
{
public:
    // Frames a render call takes.
    static constexpr int32_t kBlockFrames = 512;

    // Starts both threads at once on instance (its ports connected, outliving this) at rate with channels;
    // outPath "" drops the output. Throws CPlugHostError when the output cannot be written.
    CEditorAudio(CPlugInInstance& instance, int32_t rate, int32_t channels, std::vector<SMIDIControlChange> changes,
        std::vector<SAutomationPoint> automation, const std::string& outPath);
    // Stops without writing the output.
    ~CEditorAudio();
    CEditorAudio(const CEditorAudio&) = delete;
    CEditorAudio& operator=(const CEditorAudio&) = delete;

    // Stops both threads (within a block); the output's writer goes on with what the render put.
    void Stop();
    // Stops both threads when Stop has not and puts the output in place; throws CPlugHostError when the render failed
    // or the output could not be written (naming it).
    void Finish();
    // Frames rendered so far.
    int64_t GetFrames() const { return m_frames.load(std::memory_order_relaxed); }

private:
    void Render();
    void Automate();
    // The wall time of a frame.
    std::chrono::steady_clock::time_point TimeOf(int64_t frame) const;

    CPlugInInstance& m_instance;
    const int32_t m_rate;
    const int32_t m_channels;
    std::vector<SMIDIControlChange> m_changes; // by frame
    std::vector<SAutomationPoint> m_automation; // by frame
    const CHostMIDI m_midi;
    std::unique_ptr<CRenderedAudioFile> m_output; // null: dropped
    std::chrono::steady_clock::time_point m_start;
    std::atomic<int64_t> m_frames{0};
    std::atomic<bool> m_stop{false};
    std::mutex m_stopLock; // for the render's and the automation's waits
    std::condition_variable m_stopped;
    std::exception_ptr m_failure; // the render's, read once it ended
    std::thread m_render;
    std::thread m_automate;
};

} // namespace PlugHost
