/*
 * Carries audio from the render thread to a disk thread through a ring with one producer and one
 * consumer. Two running frame counts make the handover: Put raises m_put after copying in,
 * WriteHeld raises m_written after copying out, and their difference is what the ring holds.
 * Finish joins the writer before it looks at the failure or closes the file, so neither needs a
 * lock.
 */
#include "platform/host/CRenderedAudioFile.h"

#include "platform/host/CPlugHostError.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <pthread.h>

namespace PlugHost {

namespace {

// Frames the writer hands the file at once at most.
constexpr int64_t kFramesPerWrite = 16384;

} // namespace

CRenderedAudioFile::CRenderedAudioFile(const std::string& path, int32_t rate, int32_t channels)
    : m_path(path)
    , m_capacity(int64_t(kRingSeconds) * rate)
    , m_ring(size_t(channels), std::vector<float>(size_t(m_capacity)))
    , m_piece(size_t(channels), std::vector<float>(size_t(kFramesPerWrite)))
{
    // Opened before the thread starts, so a throw here leaves no thread to join.
    m_file.OpenForWriting(path, rate, channels);
    m_writer = std::thread([this] { Run(); });
}

CRenderedAudioFile::~CRenderedAudioFile()
{
    StopWriter();
}

void CRenderedAudioFile::Put(const float* const* channels, int32_t frames)
{
    const int64_t put = m_put.load(std::memory_order_relaxed);
    if (frames <= 0)
        return;
    // A block goes in whole or not at all: at 48000 Hz the ring holds 192000 frames, so with
    // 191900 waiting a block of 256 is lost.
    if (put + frames - m_written.load(std::memory_order_acquire) > m_capacity) {
        m_lost.fetch_add(frames, std::memory_order_relaxed);
        return;
    }
    const int64_t at = put % m_capacity;
    // A block crossing the ring's end is split: at 191900 of 192000, 256 frames go as 100 there
    // and 156 at the start.
    const int64_t first = std::min<int64_t>(frames, m_capacity - at);
    for (size_t c = 0; c < m_ring.size(); ++c) {
        float* ring = m_ring[c].data();
        std::memcpy(ring + at, channels[c], sizeof(float) * size_t(first));
        std::memcpy(ring, channels[c] + first, sizeof(float) * size_t(frames - first));
    }
    // Released after the copies, so a writer that sees the new count also sees the samples.
    m_put.store(put + frames, std::memory_order_release);
}

void CRenderedAudioFile::Finish()
{
    StopWriter();
    if (m_failure)
        std::rethrow_exception(m_failure);
    const int64_t lost = m_lost.load();
    if (lost > 0)
        throw CPlugHostError("cannot write " + m_path + " as fast as the audio plays: " + std::to_string(lost)
            + " frames found the writer " + std::to_string(kRingSeconds) + " s behind");
    m_file.Close();
    m_file.Commit();
}

void CRenderedAudioFile::StopWriter()
{
    {
        const std::lock_guard<std::mutex> lock(m_stopLock);
        m_stop = true;
    }
    m_stopAsked.notify_all();
    if (m_writer.joinable())
        m_writer.join();
}

void CRenderedAudioFile::Run()
{
    pthread_setname_np(pthread_self(), "audio file");
    for (bool stop = false; !stop;) {
        {
            std::unique_lock<std::mutex> lock(m_stopLock);
            m_stopAsked.wait_for(lock, std::chrono::milliseconds(kWriterPeriodMs), [this] { return m_stop; });
            stop = m_stop;
        }
        // Runs once more after the stop is seen, which writes the blocks put since the last wait.
        WriteHeld();
    }
}

void CRenderedAudioFile::WriteHeld()
{
    const int64_t put = m_put.load(std::memory_order_acquire);
    int64_t written = m_written.load(std::memory_order_relaxed);
    while (written < put) {
        const int64_t at = written % m_capacity;
        const int64_t frames = std::min({put - written, kFramesPerWrite, m_capacity - at});
        for (size_t c = 0; c < m_ring.size(); ++c)
            std::memcpy(m_piece[c].data(), m_ring[c].data() + at, sizeof(float) * size_t(frames));
        // Taken before it is written: a failed write drops the rest, so that the render never finds the ring full
        // for it.
        written += frames;
        m_written.store(written, std::memory_order_release);
        if (m_failure)
            continue;
        try {
            m_file.Write(m_piece, int32_t(frames));
        } catch (...) {
            m_failure = std::current_exception();
        }
    }
}

} // namespace PlugHost
