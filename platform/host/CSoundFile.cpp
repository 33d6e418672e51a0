#include "platform/host/CSoundFile.h"

#include "platform/host/CPlugHostError.h"

#include <sndfile.h>

namespace PlugHost {

namespace {

constexpr int32_t kMaxChannels = 64;

} // namespace

CSoundFile::~CSoundFile()
{
    if (fFile)
        sf_close(fFile);
}

void CSoundFile::OpenForReading(const std::string& path)
{
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file)
        throw CPlugHostError("cannot read sound file " + path + ": " + sf_strerror(nullptr));
    if (info.channels <= 0 || info.channels > kMaxChannels || info.samplerate <= 0) {
        sf_close(file);
        throw CPlugHostError("sound file " + path + " has an unusable format");
    }
    fFile = file;
    fPath = path;
    fSampleRate = info.samplerate;
    fChannels = info.channels;
}

void CSoundFile::OpenForWriting(const std::string& path, int32_t sampleRate, int32_t channels)
{
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file)
        throw CPlugHostError("cannot write sound file " + path + ": " + sf_strerror(nullptr));
    fFile = file;
    fPath = path;
    fSampleRate = sampleRate;
    fChannels = channels;
}

void CSoundFile::Close()
{
    if (!fFile)
        return;
    const int result = sf_close(fFile);
    fFile = nullptr;
    if (result != 0)
        throw CPlugHostError("cannot complete sound file " + fPath + ": " + sf_error_number(result));
}

int32_t CSoundFile::Read(std::vector<std::vector<float>>& channels, int32_t frames)
{
    channels.resize(size_t(fChannels));
    if (!fFile || frames <= 0)
        return 0;
    fInterleaved.resize(size_t(frames) * size_t(fChannels));
    const int32_t got = int32_t(sf_readf_float(fFile, fInterleaved.data(), frames));
    for (int32_t c = 0; c < fChannels; ++c) {
        std::vector<float>& channel = channels[size_t(c)];
        channel.assign(size_t(frames), 0.0f);
        for (int32_t i = 0; i < got; ++i)
            channel[size_t(i)] = fInterleaved[size_t(i) * size_t(fChannels) + size_t(c)];
    }
    return got;
}

void CSoundFile::Write(const std::vector<std::vector<float>>& channels, int32_t frames)
{
    if (!fFile || frames <= 0)
        return;
    fInterleaved.resize(size_t(frames) * size_t(fChannels));
    for (int32_t c = 0; c < fChannels; ++c)
        for (int32_t i = 0; i < frames; ++i)
            fInterleaved[size_t(i) * size_t(fChannels) + size_t(c)] = channels[size_t(c)][size_t(i)];
    if (sf_writef_float(fFile, fInterleaved.data(), frames) != frames)
        throw CPlugHostError("cannot write sound file " + fPath + ": " + sf_strerror(fFile));
}

} // namespace PlugHost
