// Sound files read and written piece by piece: each channel keeps its own
// samples through the interleaved file, and a piece that runs past the end
// of the file is silence there, whatever the piece held before.
#include "platform/host/CSoundFile.h"
#include "testsupport/core/CTempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace PlugHost {
namespace {

// Sample i of channel c, distinct across channels and frames.
float SampleAt(int32_t c, int32_t i)
{
    return float(c + 1) + float(i) / 1024.0f;
}

TEST(SoundFile, ChannelsSurviveInterleavingAndTheLastPieceEndsInSilence)
{
    struct SCase
    {
        int32_t channels;
        int32_t frames;
        int32_t piece;
    };
    // Stereo pieces of 255 frames leave the four-frame loops a tail.
    const SCase cases[] = {{1, 1000, 256}, {2, 1000, 256}, {2, 1024, 256}, {2, 1001, 255}, {3, 77, 100}, {8, 300, 128}};
    for (const SCase& k : cases) {
        CTempFolder folder("plughost-soundfile");
        const std::string path = folder.Path("in.wav");
        {
            CSoundFile file;
            file.OpenForWriting(path, 44100, k.channels);
            std::vector<std::vector<float>> piece(size_t(k.channels), std::vector<float>(size_t(k.piece)));
            for (int32_t first = 0; first < k.frames; first += k.piece) {
                const int32_t n = std::min(k.piece, k.frames - first);
                for (int32_t c = 0; c < k.channels; ++c)
                    for (int32_t i = 0; i < n; ++i)
                        piece[size_t(c)][size_t(i)] = SampleAt(c, first + i);
                file.Write(piece, n);
            }
            file.Close();
            file.Commit();
        }
        CSoundFile file;
        file.OpenForReading(path);
        ASSERT_EQ(k.channels, file.GetChannels());
        ASSERT_EQ(k.frames, file.GetFrames());
        // A stale value in every slot: what the file does not fill must be cleared.
        std::vector<std::vector<float>> piece(size_t(k.channels), std::vector<float>(size_t(k.piece), 9.0f));
        int32_t position = 0;
        while (const int32_t got = file.Read(piece, k.piece)) {
            ASSERT_EQ(std::min(k.piece, k.frames - position), got);
            for (int32_t c = 0; c < k.channels; ++c) {
                ASSERT_EQ(size_t(k.piece), piece[size_t(c)].size());
                for (int32_t i = 0; i < k.piece; ++i)
                    ASSERT_EQ(i < got ? SampleAt(c, position + i) : 0.0f, piece[size_t(c)][size_t(i)])
                        << k.channels << " channels, channel " << c << ", frame " << position + i;
            }
            position += got;
        }
        EXPECT_EQ(k.frames, position);
    }
}

} // namespace
} // namespace PlugHost
