#pragma once
// The render's output written to a sound file by a thread of its own: the render puts each block into a ring made
// beforehand (it neither allocates, locks nor calls the system there), and the writer thread writes what the ring
// holds every few milliseconds. Blocks that find the ring full (the file's writes stalled for seconds) are lost, and
// the file is then refused as a whole, never kept with a gap.
#include "platform/host/CSoundFile.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace PlugHost {

class CRenderedAudioFile
{
public:
    // Seconds of audio the ring holds.
    static constexpr int32_t kRingSeconds = 4;
    // How often the writer looks at the ring.
    static constexpr int kWriterPeriodMs = 20;

    // Starts the file at path (written beside it until Finish) and its writer thread; throws CPlugHostError when it
    // cannot be written.
    CRenderedAudioFile(const std::string& path, int32_t rate, int32_t channels);
    // Stops the writer; the file is left out.
    ~CRenderedAudioFile();
    CRenderedAudioFile(const CRenderedAudioFile&) = delete;
    CRenderedAudioFile& operator=(const CRenderedAudioFile&) = delete;

    // On the render thread: the block's frames, one buffer per channel.
    void Put(const float* const* channels, int32_t frames);
    // Frames the writer took from the ring so far.
    int64_t GetFramesTaken() const { return m_written.load(std::memory_order_acquire); }
    // Once the render put its last block: the writer writes the rest and ends, and the file is put in place. Throws
    // CPlugHostError when a write failed or blocks were lost.
    void Finish();

private:
    void Run();
    void StopWriter();
    // The writer's: what the ring holds goes to the file.
    void WriteHeld();

    CSoundFile m_file;
    const std::string m_path;
    const int64_t m_capacity; // frames of each channel's ring
    std::vector<std::vector<float>> m_ring;
    std::vector<std::vector<float>> m_piece; // the writer's copy of one write
    std::atomic<int64_t> m_put{0}; // frames the render put
    std::atomic<int64_t> m_written{0}; // frames the writer took
    std::atomic<int64_t> m_lost{0}; // frames that found the ring full
    std::mutex m_stopLock; // the writer's wait, never the render's
    std::condition_variable m_stopAsked;
    bool m_stop = false;
    std::exception_ptr m_failure; // the writer's, read once it ended
    std::thread m_writer;
};

} // namespace PlugHost
