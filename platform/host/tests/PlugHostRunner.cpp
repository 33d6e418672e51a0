/*
 * Drives the host program as a child process and reads back what it leaves in a scratch folder. A
 * start sends both output streams to fixed file names there, and collecting waits for the child
 * before reading them, so one folder serves one run at a time. The editor run builds on this pair
 * and adds an event script and a saved state. The other helpers pick values, pixels or samples out
 * of such files, or prepare inputs for a run.
 */
#include "PlugHostRunner.h"

#include <gtest/gtest.h>
#include <png.h>
#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace PlugHost {

// Binary mode keeps bytes unchanged. A stream that did not open yields no characters, so a missing
// file and an empty one both give "".
std::string ReadFileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string PngPixelsFromRow(const std::string& path, size_t firstRow)
{
    png_image image;
    // libpng's simplified reader expects a zeroed structure with the version set before the first
    // call.
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return "";
    // Must be set before the size is computed: the buffer size and row stride follow from the
    // format, here four bytes a pixel.
    image.format = PNG_FORMAT_RGBA;
    std::string pixels(PNG_IMAGE_SIZE(image), '\0');
    if (!png_image_finish_read(&image, nullptr, &pixels[0], 0, nullptr))
        return "";
    // The clamp matters because substr throws past the end. A 10 x 50 picture has a stride of 40,
    // so row 41 starts at byte 1640 of 2000 and leaves 360; row 60 gives "".
    return pixels.substr(std::min(pixels.size(), PNG_IMAGE_ROW_STRIDE(image) * firstRow));
}

std::pair<uint32_t, uint32_t> PngSize(const std::string& path)
{
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return {0, 0};
    const std::pair<uint32_t, uint32_t> size(image.width, image.height);
    // Only the header was read, so the reader's state has to be released here; a finished read
    // does that itself.
    png_image_free(&image);
    return size;
}

std::string PngPixelsBelowTheTitleBand(const std::string& path)
{
    // The factory skin's title band, with the menu, Undo, Redo and About.
    const size_t kBelowTheTitleBand = 41;
    return PngPixelsFromRow(path, kBelowTheTitleBand);
}

std::string StateValue(const std::string& state, const std::string& name)
{
    const size_t start = state.find("<" + name + ">");
    if (start == std::string::npos)
        return "";
    // The 2 skips the angle brackets. For "<gain>0.5</gain>" and "gain", from is 6 and the next
    // '<' is at 9, which gives "0.5". With no further '<' the rest of the text is returned.
    const size_t from = start + name.size() + 2;
    return state.substr(from, state.find('<', from) - from);
}

std::string ReplacedOnce(const std::string& s, const std::string& from, const std::string& to)
{
    const size_t at = s.find(from);
    // These checks do not stop the function, so the return still has to handle text that was not
    // found.
    EXPECT_NE(std::string::npos, at) << from;
    EXPECT_EQ(from.size(), to.size());
    return at == std::string::npos ? s : s.substr(0, at) + to + s.substr(at + from.size());
}

pid_t StartPlugHostProgram(const CScratchFolder& scratch, const std::vector<std::string>& arguments,
    const std::vector<std::string>& environment)
{
    std::vector<std::string> command{PLUGHOST_PROGRAM};
    command.insert(command.end(), arguments.begin(), arguments.end());
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptors 1 and 2 are opened in the child. Truncating them means a second run in the same
    // folder replaces the first one's output.
    posix_spawn_file_actions_addopen(
        &actions, 1, scratch.Path("stdout.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(
        &actions, 2, scratch.Path("stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Its own preferences: a run never reads or changes the person's, nor another test's.
    std::vector<std::string> variables{"XDG_CONFIG_HOME=" + scratch.Path("config")};
    variables.insert(variables.end(), environment.begin(), environment.end());
    const pid_t child = SpawnProgram(command, &actions, variables);
    posix_spawn_file_actions_destroy(&actions);
    return child;
}

SProgramRun CollectPlugHostProgram(const CScratchFolder& scratch, pid_t child)
{
    SProgramRun run;
    // A child that never started keeps the exit code at -1. For one that did, waiting comes first
    // so that its output files are complete when read.
    if (child > 0)
        run.exitCode = WaitForProgram(child, &run.cpuNs);
    run.out = ReadFileText(scratch.Path("stdout.txt"));
    run.err = ReadFileText(scratch.Path("stderr.txt"));
    return run;
}

SProgramRun RunPlugHostProgram(const CScratchFolder& scratch, const std::vector<std::string>& arguments)
{
    return CollectPlugHostProgram(scratch, StartPlugHostProgram(scratch, arguments));
}

std::string PasteOverAndOver(const std::string& first, int rounds)
{
    std::string events = "modifiers command\nkey 0 a\nmodifiers\ntext " + first + "\n";
    // End drops the selection after the copy; otherwise the first paste would replace the text and
    // a round would only double it. With "ab" and two rounds the length goes 2, 6, 18.
    for (int round = 0; round < rounds; ++round)
        events += "modifiers command\nkey 0 a\nkey 0 c\nmodifiers\npress End\nmodifiers command\nkey 0 v\nkey 0 v\n"
                  "modifiers\n";
    return events;
}

std::string RunEditorScript(
    const CScratchFolder& scratch, const std::string& plugIn, const std::string& script, SProgramRun* run)
{
    // The temporary stream closes at the end of this statement, so the script is fully written
    // before the program starts.
    std::ofstream(scratch.Path("events.txt")) << script;
    const std::string state = scratch.Path("state.xml");
    const SProgramRun result = RunPlugHostProgram(
        scratch, {"editor", "--plugin", plugIn, "--events", scratch.Path("events.txt"), "--state-out", state});
    // A failed run is reported but still handed to the caller, and the state is "" if none was
    // saved.
    EXPECT_EQ(0, result.exitCode) << result.err;
    if (run)
        *run = result;
    return ReadFileText(state);
}

std::string ZandorDataFolder(const std::string& plugIn)
{
    const std::filesystem::path module(plugIn);
    // Only the last extension is dropped: "/x/Foo.so" gives "/x/Foo data".
    return (module.parent_path() / (module.stem().string() + " data")).string();
}

std::string CopyZandorPlugIn(const CScratchFolder& scratch, const std::string& plugIn)
{
    // The file name is kept because the data folder's name derives from it. Copying the same
    // plug-in twice into one folder throws, since the target already exists.
    const std::string copy = scratch.Path(std::filesystem::path(plugIn).filename().string());
    std::filesystem::copy_file(plugIn, copy);
    std::filesystem::copy(ZandorDataFolder(plugIn), ZandorDataFolder(copy), std::filesystem::copy_options::recursive);
    return copy;
}

int CountLines(const std::string& text)
{
    int lines = 0;
    std::istringstream in(text);
    // "a\nb" and "a\nb\n" both count 2, and an empty text counts 0.
    for (std::string line; std::getline(in, line);)
        ++lines;
    return lines;
}

void WriteTestWav(const std::string& path, int sampleRate, int channels, const std::vector<float>& interleaved)
{
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file)
        return;
    // The length is in frames, not samples: six stereo samples are three frames.
    sf_writef_float(file, interleaved.data(), sf_count_t(interleaved.size() / size_t(channels)));
    sf_close(file);
}

bool ReadTestWav(
    const std::string& path, int& sampleRate, int& channels, std::vector<float>& interleaved, bool* isFloat)
{
    // A zeroed format lets the library take the layout from the file's header. If opening fails,
    // the caller's variables stay unchanged.
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file)
        return false;
    sampleRate = info.samplerate;
    channels = info.channels;
    // Both the sample encoding and the container must match, so a float file of another kind gives
    // false.
    if (isFloat)
        *isFloat = (info.format & SF_FORMAT_SUBMASK) == SF_FORMAT_FLOAT
            && (info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_WAV;
    // Sized before the read, which writes one float per channel and frame; samples a short read
    // does not deliver stay 0.
    interleaved.assign(size_t(info.frames) * size_t(info.channels), 0.0f);
    sf_readf_float(file, interleaved.data(), info.frames);
    sf_close(file);
    return true;
}

} // namespace PlugHost
