// The render's audio reaches its file through a ring and a writer thread: the render's part neither allocates, locks
// nor calls the system, the file holds every frame put, in order, across the ring's wrap, and blocks the ring cannot
// hold refuse the file rather than leave a gap in it.
#include "platform/host/CPlugHostError.h"
#include "platform/host/CRenderedAudioFile.h"
#include "platform/host/CSoundFile.h"
#include "testsupport/core/CRenderThreadGuard.h"
#include "testsupport/core/CTempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace PlugHost {
namespace {

using TestSupport::CRenderThreadGuard;

// Sample i of channel c, distinct across channels and frames.
float SampleAt(int32_t c, int64_t i)
{
    return float(c + 1) + float(i % 4096) / 4096.0f;
}

TEST(RenderedAudioFile, EveryFramePutReachesTheFileAndTheRenderNeverWaits)
{
    // Under a sanitizer the guard sees nothing (IsAvailable), and the ring is checked for races instead.
    struct SCase
    {
        int32_t channels;
        int32_t block;
        int64_t frames; // more than the ring holds at this rate: it wraps
    };
    constexpr int32_t kRate = 1000;
    constexpr int64_t kRing = int64_t(CRenderedAudioFile::kRingSeconds) * kRate;
    const SCase cases[] = {{1, 1, 2 * kRing + 3}, {2, 512, 3 * kRing}, {2, 333, 2 * kRing + 1}, {3, 4000, 3 * kRing}};
    for (const SCase& k : cases) {
        SCOPED_TRACE(testing::Message() << k.channels << " channels, blocks of " << k.block);
        CTempFolder folder("plughost-rendered");
        const std::string path = folder.Path("out.wav");
        CRenderedAudioFile file(path, kRate, k.channels);
        CRenderThreadGuard::Clear();
        bool stalled = false;
        std::thread render([&] {
            std::vector<std::vector<float>> block(size_t(k.channels), std::vector<float>(size_t(k.block)));
            std::vector<const float*> channels(size_t(k.channels));
            for (int32_t c = 0; c < k.channels; ++c)
                channels[size_t(c)] = block[size_t(c)].data();
            for (int64_t first = 0; first < k.frames; first += k.block) {
                const int32_t n = int32_t(std::min<int64_t>(k.block, k.frames - first));
                for (int32_t c = 0; c < k.channels; ++c)
                    for (int32_t i = 0; i < n; ++i)
                        block[size_t(c)][size_t(i)] = SampleAt(c, first + i);
                // A host's render keeps ahead of the file by less than the ring: this one waits for the writer
                // outside its block, as a host waits for its next period.
                const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
                while (first + n - file.GetFramesTaken() > kRing && !stalled) {
                    std::this_thread::yield();
                    stalled = std::chrono::steady_clock::now() > until;
                }
                CRenderThreadGuard::WhileRendering([&] { file.Put(channels.data(), n); });
            }
        });
        render.join();
        ASSERT_FALSE(stalled) << "waited 30 s for the writer to take frames from the ring";
        EXPECT_EQ(0, CRenderThreadGuard::GetCount()) << CRenderThreadGuard::Describe();
        ASSERT_NO_THROW(file.Finish());
        CSoundFile written;
        written.OpenForReading(path);
        ASSERT_EQ(k.channels, written.GetChannels());
        ASSERT_EQ(k.frames, written.GetFrames());
        std::vector<std::vector<float>> piece;
        int64_t position = 0;
        int64_t differing = 0;
        while (const int32_t got = written.Read(piece, 1024)) {
            for (int32_t c = 0; c < k.channels; ++c)
                for (int32_t i = 0; i < got; ++i)
                    differing += piece[size_t(c)][size_t(i)] != SampleAt(c, position + i);
            position += got;
        }
        EXPECT_EQ(k.frames, position);
        EXPECT_EQ(0, differing) << "samples not as put";
    }
}

// A block the ring cannot hold is lost: the file is refused, saying so, and nothing is left at its path.
TEST(RenderedAudioFile, ABlockTheRingCannotHoldRefusesTheFile)
{
    constexpr int32_t kRate = 1000;
    CTempFolder folder("plughost-rendered");
    const std::string path = folder.Path("out.wav");
    const std::vector<float> block(size_t(CRenderedAudioFile::kRingSeconds * kRate + 1), 0.5f);
    const float* channels[] = {block.data()};
    {
        CRenderedAudioFile file(path, kRate, 1);
        file.Put(channels, 100);
        file.Put(channels, int32_t(block.size()));
        try {
            file.Finish();
            ADD_FAILURE() << "the file was kept without the lost block";
        } catch (const CPlugHostError& error) {
            EXPECT_NE(std::string::npos, std::string(error.what()).find("as fast as the audio plays")) << error.what();
        }
    }
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(0, std::distance(std::filesystem::directory_iterator(folder.Path()), {})) << "no partial file left";
}

} // namespace
} // namespace PlugHost
