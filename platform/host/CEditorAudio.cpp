#include "platform/host/CEditorAudio.h"

#include "platform/host/CPlugHostError.h"

#include <algorithm>
#include <cmath>
#include <pthread.h>

namespace PlugHost {

namespace {

// The generated input is one second of a soft chord, played over and over: made once, read in the render.
constexpr double kChordHz[] = {220.0, 277.18, 329.63};

std::vector<std::vector<float>> GeneratedInput(int32_t rate, int32_t channels)
{
    const double kPi = 3.14159265358979323846;
    std::vector<std::vector<float>> input(static_cast<size_t>(channels), std::vector<float>(static_cast<size_t>(rate)));
    for (int32_t c = 0; c < channels; ++c)
        for (int32_t i = 0; i < rate; ++i) {
            double sample = 0.0;
            // Whole cycles in a second, so that the loop joins without a click.
            for (double hz : kChordHz)
                sample += std::sin(2.0 * kPi * std::round(hz * (c == 0 ? 1.0 : 1.0015)) * i / rate);
            input[size_t(c)][size_t(i)] = float(0.1 * sample);
        }
    return input;
}

} // namespace

CEditorAudio::CEditorAudio(CPlugInInstance& instance, int32_t rate, int32_t channels,
    std::vector<SMIDIControlChange> changes, std::vector<SAutomationPoint> automation, const std::string& outPath)
    : m_instance(instance)
    , m_rate(rate)
    , m_channels(channels)
    , m_changes(std::move(changes))
    , m_automation(std::move(automation))
{
    std::stable_sort(m_changes.begin(), m_changes.end(),
        [](const SMIDIControlChange& a, const SMIDIControlChange& b) { return a.frame < b.frame; });
    std::stable_sort(m_automation.begin(), m_automation.end(),
        [](const SAutomationPoint& a, const SAutomationPoint& b) { return a.frame < b.frame; });
    if (!outPath.empty())
        m_output = std::make_unique<CRenderedAudioFile>(outPath, rate, channels);
    m_start = std::chrono::steady_clock::now();
    m_render = std::thread([this] { Render(); });
    m_automate = std::thread([this] { Automate(); });
}

CEditorAudio::~CEditorAudio()
{
    Stop();
}

void CEditorAudio::Stop()
{
    {
        const std::lock_guard<std::mutex> lock(m_stopLock);
        m_stop = true;
    }
    m_stopped.notify_all();
    if (m_render.joinable())
        m_render.join();
    if (m_automate.joinable())
        m_automate.join();
}

void CEditorAudio::Finish()
{
    Stop();
    if (m_failure)
        std::rethrow_exception(m_failure);
    if (m_output)
        m_output->Finish();
}

std::chrono::steady_clock::time_point CEditorAudio::TimeOf(int64_t frame) const
{
    return m_start + std::chrono::microseconds(frame * 1000000 / m_rate);
}

void CEditorAudio::Render()
{
    pthread_setname_np(pthread_self(), "render");
    try {
        const std::vector<std::vector<float>> input = GeneratedInput(m_rate, m_channels);
        std::vector<std::vector<float>> output(
            static_cast<size_t>(m_channels), std::vector<float>(static_cast<size_t>(kBlockFrames)));
        std::vector<const float*> inputs(static_cast<size_t>(m_channels));
        std::vector<float*> outputs(static_cast<size_t>(m_channels));
        for (int32_t c = 0; c < m_channels; ++c)
            outputs[size_t(c)] = output[size_t(c)].data();
        size_t nextChange = 0;
        for (int64_t position = 0; !m_stop; position += kBlockFrames) {
            // The block is due when its first frame is: the host plays as the time passes. A stop wakes the wait
            // (a sleep that signals keep interrupting could outlast it).
            {
                std::unique_lock<std::mutex> lock(m_stopLock);
                if (m_stopped.wait_until(lock, TimeOf(position), [this] { return m_stop.load(); }))
                    break;
            }
            const int32_t offset = int32_t(position % m_rate);
            const int32_t frames = std::min(kBlockFrames, m_rate - offset);
            for (; nextChange < m_changes.size() && m_changes[nextChange].frame < position + frames; ++nextChange)
                m_midi.QueueControlChange(
                    m_changes[nextChange], int32_t(std::max<int64_t>(0, m_changes[nextChange].frame - position)));
            for (int32_t c = 0; c < m_channels; ++c)
                inputs[size_t(c)] = input[size_t(c)].data() + offset;
            m_instance.Render(inputs.data(), m_channels, outputs.data(), m_channels, frames);
            // The host's side of the block: its audio goes to the file's writer.
            if (m_output)
                m_output->Put(outputs.data(), frames);
            // A block may end early at the end of the input's second: the next starts there.
            position -= kBlockFrames - frames;
            m_frames.store(position + frames, std::memory_order_relaxed);
        }
    } catch (...) {
        m_failure = std::current_exception();
    }
}

void CEditorAudio::Automate()
{
    pthread_setname_np(pthread_self(), "automation");
    for (const SAutomationPoint& point : m_automation) {
        std::unique_lock<std::mutex> lock(m_stopLock);
        if (m_stopped.wait_until(lock, TimeOf(point.frame), [this] { return m_stop.load(); }))
            return;
        lock.unlock();
        m_instance.AutomateControl(point.control, point.value);
    }
}

} // namespace PlugHost
