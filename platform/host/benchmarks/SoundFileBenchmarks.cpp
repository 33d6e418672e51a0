// The render road's file side without the plug-in: a stereo float file read
// and written back in the pieces plughost uses, beside a plain byte copy of
// the same file; in frames per second.
#include "platform/host/CSoundFile.h"
#include "testsupport/core/CTempFolder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int32_t kPieceFrames = 16384;
constexpr int32_t kRate = 44100;

// A stereo float file of `frames` frames in folder.
std::string MakeInput(const CTempFolder& folder, int32_t frames)
{
    const std::string path = folder.Path() + "/in.wav";
    PlugHost::CSoundFile file;
    file.OpenForWriting(path, kRate, 2);
    std::vector<std::vector<float>> piece(2, std::vector<float>(size_t(kPieceFrames)));
    for (int32_t first = 0; first < frames; first += kPieceFrames) {
        const int32_t n = std::min(kPieceFrames, frames - first);
        for (int32_t i = 0; i < n; ++i) {
            piece[0][size_t(i)] = 0.5f * std::sin(0.01f * float(first + i));
            piece[1][size_t(i)] = 0.5f * std::cos(0.01f * float(first + i));
        }
        file.Write(piece, n);
    }
    file.Close();
    file.Commit();
    return path;
}

void FileThroughRenderRoad(benchmark::State& state)
{
    const int32_t frames = int32_t(state.range(0));
    CTempFolder folder("plughost-io-bench");
    const std::string in = MakeInput(folder, frames);
    const std::string out = folder.Path() + "/out.wav";
    std::vector<std::vector<float>> piece;
    for (auto _ : state) {
        PlugHost::CSoundFile input, output;
        input.OpenForReading(in);
        output.OpenForWriting(out, kRate, 2);
        while (const int32_t got = input.Read(piece, kPieceFrames))
            output.Write(piece, got);
        output.Close();
        output.Commit();
    }
    state.counters["frames/s"] = benchmark::Counter(double(state.iterations()) * frames, benchmark::Counter::kIsRate);
}

// Baseline: the same bytes copied unchanged through stdio in pieces of the same size.
void FileByteCopyBaseline(benchmark::State& state)
{
    const int32_t frames = int32_t(state.range(0));
    CTempFolder folder("plughost-io-bench");
    const std::string in = MakeInput(folder, frames);
    const std::string out = folder.Path() + "/copy.wav";
    std::vector<char> buffer(size_t(kPieceFrames) * 2 * sizeof(float));
    for (auto _ : state) {
        std::FILE* from = std::fopen(in.c_str(), "rb");
        std::FILE* to = std::fopen(out.c_str(), "wb");
        if (!from || !to) {
            state.SkipWithError("cannot open the files");
            break;
        }
        size_t n = 0;
        while ((n = std::fread(buffer.data(), 1, buffer.size(), from)) > 0)
            std::fwrite(buffer.data(), 1, n, to);
        std::fclose(from);
        std::fclose(to);
    }
    state.counters["frames/s"] = benchmark::Counter(double(state.iterations()) * frames, benchmark::Counter::kIsRate);
}

BENCHMARK(FileThroughRenderRoad)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(FileByteCopyBaseline)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

} // namespace
