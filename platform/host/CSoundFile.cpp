/*
 * Moves samples between per-channel buffers and the interleaved layout libsndfile works on,
 * through one scratch buffer that is reused between calls. A written file goes through
 * OpenForWriting, Write, Close and Commit in that order, and reaches its path only with the last.
 * Both open methods fill the members once the library has accepted the file, so a failed open
 * changes none of them. Stereo takes a vector path where SSE2 exists, and mono needs no
 * reordering.
 */
#include "platform/host/CSoundFile.h"

#include "platform/host/CPlugHostError.h"
#include "platform/host/RegularFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace PlugHost {

namespace {

constexpr int32_t kMaxChannels = 64;

// Built from single bytes, so neither the host's byte order nor the alignment of p matters: 10 01
// 00 00 in hex gives 0x110, or 272.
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
    // The chunks follow the 12 bytes of the RIFF header, each with a four-byte name and a
    // four-byte size before its content.
    uint64_t position = 12;
    unsigned char chunk[8];
    while (position < end && ::pread(descriptor, chunk, 8, off_t(position)) == 8) {
        const uint64_t size = LittleEndian32(chunk + 4);
        position += 8;
        if (std::memcmp(chunk, "data", 4) == 0) {
            const uint64_t held = end - position;
            // With content starting at 44 in a file of 1044 bytes, 1000 are held; a promised size
            // of 4000 then returns 3000 missing.
            if (size != 0xFFFFFFFFu && size > held) {
                promised = size;
                return size - held;
            }
            return 0;
        }
        // RIFF pads chunks to an even length, so one of 17 bytes is passed by 18; without this the
        // next name would be read one byte early. The 64-bit position cannot wrap on a huge size,
        // it just ends the loop.
        position += size + (size & 1);
    }
    return 0;
}

// Splits the frames of stereo samples at from into left and right.
void SplitStereo(const float* from, float* left, float* right, int32_t frames)
{
    int32_t i = 0;
#if defined(__SSE2__)
    // Four frames at a time: about 2 instructions a frame rather than 12.
    for (; i + 4 <= frames; i += 4) {
        const __m128 a = _mm_loadu_ps(from + 2 * i);
        const __m128 b = _mm_loadu_ps(from + 2 * i + 4);
        // a holds L0 R0 L1 R1 and b holds L2 R2 L3 R3: the even places of both make the left
        // channel, the odd ones the right.
        _mm_storeu_ps(left + i, _mm_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0)));
        _mm_storeu_ps(right + i, _mm_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1)));
    }
#endif
    // Takes what the vector loop left, such as the last 2 of 10 frames, or all of them without
    // SSE2.
    for (; i < frames; ++i) {
        left[i] = from[2 * i];
        right[i] = from[2 * i + 1];
    }
}

// Interleaves the frames of left and right into to.
void JoinStereo(const float* left, const float* right, float* to, int32_t frames)
{
    int32_t i = 0;
#if defined(__SSE2__)
    // Four frames at a time, as SplitStereo.
    for (; i + 4 <= frames; i += 4) {
        const __m128 l = _mm_loadu_ps(left + i);
        const __m128 r = _mm_loadu_ps(right + i);
        // The low halves interleave to L0 R0 L1 R1, the high halves to L2 R2 L3 R3.
        _mm_storeu_ps(to + 2 * i, _mm_unpacklo_ps(l, r));
        _mm_storeu_ps(to + 2 * i + 4, _mm_unpackhi_ps(l, r));
    }
#endif
    for (; i < frames; ++i) {
        to[2 * i] = left[i];
        to[2 * i + 1] = right[i];
    }
}

} // namespace

CSoundFile::~CSoundFile()
{
    // Null after Close, so the handle is not closed twice. Nothing is committed here.
    if (m_file)
        sf_close(m_file);
}

void CSoundFile::OpenForReading(const std::string& path)
{
    const int descriptor = OpenRegularFile(path, "sound file");
    uint64_t promised = 0;
    // Done before the library takes the descriptor over; pread leaves the file offset alone, so
    // the library still starts at the beginning.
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
    // Reported only after the library has accepted the file, so an unreadable one gets the
    // library's own reason. The handle is not in m_file yet and has to be closed here.
    if (missing != 0) {
        sf_close(file);
        throw CPlugHostError("sound file " + path + " is truncated: its header promises " + std::to_string(promised)
            + " bytes of samples, " + std::to_string(missing) + " of them are missing");
    }
    m_file = file;
    m_path = path;
    m_sampleRate = info.samplerate;
    m_channels = info.channels;
    m_frames = info.frames;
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
    // Kept as a member so that the temporary file's owner lives until Commit or destruction.
    m_output = std::move(output);
    m_file = file;
    m_path = path;
    m_sampleRate = sampleRate;
    m_channels = channels;
}

void CSoundFile::Close()
{
    if (!m_file)
        return;
    const int result = sf_close(m_file);
    // Cleared before the throw, or the destructor would close a dead handle. For the same reason
    // the error text comes from the result code and not from the handle.
    m_file = nullptr;
    if (result != 0)
        throw CPlugHostError("cannot complete sound file " + m_path + ": " + sf_error_number(result));
}

void CSoundFile::Commit()
{
    // Null for a file opened for reading, where this does nothing. Close has to come first, since
    // the library completes the header there.
    if (m_output)
        m_output->Commit();
}

int32_t CSoundFile::Read(std::vector<std::vector<float>>& channels, int32_t frames)
{
    channels.resize(size_t(m_channels));
    if (!m_file || frames <= 0)
        return 0;
    float* const interleaved = Interleaved(size_t(frames) * size_t(m_channels));
    // Counts in frames, not samples: 512 stereo frames fill 1024 floats.
    const sf_count_t read = sf_readf_float(m_file, interleaved, frames);
    const int32_t got = read > 0 ? int32_t(read) : 0;
    const size_t stride = size_t(m_channels);
    for (std::vector<float>& channel : channels)
        channel.resize(size_t(frames));
    // Each sample is written once: the frames read, then silence past the end of the file.
    if (m_channels == 2)
        SplitStereo(interleaved, channels[0].data(), channels[1].data(), got);
    // Stereo is already split at this point and only gets its silence here. When 200 of 512 frames
    // were read, the last 312 of each channel become zero.
    for (int32_t c = 0; c < m_channels; ++c) {
        float* to = channels[size_t(c)].data();
        const float* from = interleaved + c;
        if (m_channels == 1)
            std::copy(from, from + got, to);
        else if (m_channels != 2)
            for (int32_t i = 0; i < got; ++i)
                to[i] = from[size_t(i) * stride];
        std::fill(to + got, to + frames, 0.0f);
    }
    return got;
}

float* CSoundFile::Interleaved(size_t samples)
{
    // Grows only, and drops the old contents when it does; a pointer from an earlier call is then
    // no longer valid.
    if (m_interleavedSize < samples) {
        m_interleaved.reset(new float[samples]);
        m_interleavedSize = samples;
    }
    return m_interleaved.get();
}

void CSoundFile::Write(const std::vector<std::vector<float>>& channels, int32_t frames)
{
    if (!m_file || frames <= 0)
        return;
    const size_t stride = size_t(m_channels);
    // Mono is already in file order, so the caller's buffer goes to the library directly. The
    // caller provides at least m_channels buffers of at least frames samples each.
    float* const buffer = m_channels == 1 ? nullptr : Interleaved(size_t(frames) * stride);
    const float* interleaved = buffer;
    if (m_channels == 1)
        interleaved = channels[0].data();
    else if (m_channels == 2)
        JoinStereo(channels[0].data(), channels[1].data(), buffer, frames);
    else
        for (int32_t c = 0; c < m_channels; ++c) {
            const float* from = channels[size_t(c)].data();
            float* to = buffer + c;
            for (int32_t i = 0; i < frames; ++i)
                to[size_t(i) * stride] = from[i];
        }
    // A short count is a failure too, as on a full disk.
    if (sf_writef_float(m_file, interleaved, frames) != frames)
        throw CPlugHostError("cannot write sound file " + m_path + ": " + sf_strerror(m_file));
}

} // namespace PlugHost
