#include "platform/host/CSoundFile.h"

#include "platform/host/CPlugHostError.h"
#include "platform/host/RegularFile.h"

#include <cstdio>
#include <cstring>
#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PlugHost {

namespace {

constexpr int32_t kMaxChannels = 64;

uint32_t LittleEndian32(const unsigned char* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// The sample bytes a RIFF WAVE file's "data" chunk promises beyond those it
// holds (0 when it holds them all, is not such a file, or leaves its size
// open); the library reads what there is without saying so.
uint64_t MissingWaveBytes(int descriptor, uint64_t& promised)
{
    struct stat status;
    if (::fstat(descriptor, &status) != 0)
        return 0;
    const uint64_t end = uint64_t(status.st_size);
    unsigned char header[12];
    if (end <= 12 || ::pread(descriptor, header, 12, 0) != 12 || std::memcmp(header, "RIFF", 4) != 0
        || std::memcmp(header + 8, "WAVE", 4) != 0)
        return 0;
    uint64_t position = 12;
    unsigned char chunk[8];
    while (position < end && ::pread(descriptor, chunk, 8, off_t(position)) == 8) {
        const uint64_t size = LittleEndian32(chunk + 4);
        position += 8;
        if (std::memcmp(chunk, "data", 4) == 0) {
            const uint64_t held = end - position;
            if (size != 0xFFFFFFFFu && size > held) {
                promised = size;
                return size - held;
            }
            return 0;
        }
        position += size + (size & 1);
    }
    return 0;
}

} // namespace

CSoundFile::~CSoundFile()
{
    if (fFile)
        sf_close(fFile);
}

void CSoundFile::OpenForReading(const std::string& path)
{
    const int descriptor = OpenRegularFile(path, "sound file");
    uint64_t promised = 0;
    const uint64_t missing = MissingWaveBytes(descriptor, promised);
    SF_INFO info{};
    // The library closes the descriptor with the file, or at once when it cannot read it.
    SNDFILE* file = sf_open_fd(descriptor, SFM_READ, &info, SF_TRUE);
    if (!file)
        throw CPlugHostError("cannot read sound file " + path + ": " + sf_strerror(nullptr));
    if (info.channels <= 0 || info.channels > kMaxChannels || info.samplerate <= 0) {
        sf_close(file);
        throw CPlugHostError("sound file " + path + " has an unusable format");
    }
    if (missing != 0) {
        sf_close(file);
        throw CPlugHostError("sound file " + path + " is truncated: its header promises " + std::to_string(promised)
            + " bytes of samples, " + std::to_string(missing) + " of them are missing");
    }
    fFile = file;
    fPath = path;
    fSampleRate = info.samplerate;
    fChannels = info.channels;
    fFrames = info.frames;
}

void CSoundFile::OpenForWriting(const std::string& path, int32_t sampleRate, int32_t channels)
{
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    std::unique_ptr<COutputFile> output(new COutputFile(path, "sound file"));
    SNDFILE* file = sf_open(output->GetTemporaryPath().c_str(), SFM_WRITE, &info);
    if (!file)
        throw CPlugHostError("cannot write sound file " + path + ": " + sf_strerror(nullptr));
    // The peak chunk carries the time of writing: without it equal samples give equal files.
    sf_command(file, SFC_SET_ADD_PEAK_CHUNK, nullptr, SF_FALSE);
    fOutput = std::move(output);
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

void CSoundFile::Commit()
{
    if (fOutput)
        fOutput->Commit();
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
