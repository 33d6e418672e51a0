#pragma once
// A sound file read or written block by block through libsndfile; written
// files are WAV with 32-bit float samples.
#include "platform/host/COutputFile.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct sf_private_tag;

namespace PlugHost {

class CSoundFile
{
public:
    // No file open yet.
    CSoundFile() = default;
    // Closes the file.
    ~CSoundFile();
    CSoundFile(const CSoundFile&) = delete;
    CSoundFile& operator=(const CSoundFile&) = delete;

    // Opens a sound file for reading; throws CPlugHostError when it is missing, not sound or a
    // WAV file whose header promises more samples than it holds.
    void OpenForReading(const std::string& path);
    // Starts a 32-bit float WAV file (without a time stamp, so equal samples give equal files)
    // in a temporary file beside path; throws CPlugHostError when it cannot be written.
    void OpenForWriting(const std::string& path, int32_t sampleRate, int32_t channels);
    // Closes the file; throws CPlugHostError when a written file could not be completed.
    void Close();
    // Puts a written and closed file at its path; until then a failure leaves nothing behind.
    void Commit();
    // Frames of a file open for reading, as its header gives them.
    int64_t GetFrames() const { return m_frames; }

    // Sample rate in Hz.
    int32_t GetSampleRate() const { return m_sampleRate; }
    // Number of channels.
    int32_t GetChannels() const { return m_channels; }

    // Reads up to frames frames into one buffer per channel; the number read (0 at the end).
    int32_t Read(std::vector<std::vector<float>>& channels, int32_t frames);
    // Writes the first frames frames of one buffer per channel; throws CPlugHostError on failure.
    void Write(const std::vector<std::vector<float>>& channels, int32_t frames);

    // The interleaved buffer, at least samples long; its contents are undefined.
    float* Interleaved(size_t samples);

private:
    sf_private_tag* m_file = nullptr;
    std::string m_path;
    int32_t m_sampleRate = 0;
    int32_t m_channels = 0;
    int64_t m_frames = 0;
    // Grown without zeroing: every sample is written before it is read (zeroing a piece cost as much
    // as 1.5 instructions a frame of a two-second stereo render).
    std::unique_ptr<float[]> m_interleaved;
    size_t m_interleavedSize = 0;
    std::unique_ptr<COutputFile> m_output;
};

} // namespace PlugHost
