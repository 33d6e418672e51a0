#include "PlugHostRunner.h"

#include <png.h>
#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <sys/wait.h>

namespace PlugHost {

namespace {

std::string Quote(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

} // namespace

std::string ReadFileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string PngPixelsFromRow(const std::string& path, size_t firstRow)
{
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return "";
    image.format = PNG_FORMAT_RGBA;
    std::string pixels(PNG_IMAGE_SIZE(image), '\0');
    if (!png_image_finish_read(&image, nullptr, &pixels[0], 0, nullptr))
        return "";
    return pixels.substr(std::min(pixels.size(), PNG_IMAGE_ROW_STRIDE(image) * firstRow));
}

std::string StateValue(const std::string& state, const std::string& name)
{
    const size_t start = state.find("<" + name + ">");
    if (start == std::string::npos)
        return "";
    const size_t from = start + name.size() + 2;
    return state.substr(from, state.find('<', from) - from);
}

SProgramRun RunPlugHostProgram(const CScratchFolder& scratch, const std::vector<std::string>& arguments)
{
    std::string command = Quote(PLUGHOST_PROGRAM);
    for (const std::string& argument : arguments)
        command += " " + Quote(argument);
    const std::string outPath = scratch.Path("stdout.txt"), errPath = scratch.Path("stderr.txt");
    command += " >" + Quote(outPath) + " 2>" + Quote(errPath);
    const int status = std::system(command.c_str());
    SProgramRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadFileText(outPath);
    run.err = ReadFileText(errPath);
    return run;
}

int CountLines(const std::string& text)
{
    int lines = 0;
    std::istringstream in(text);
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
    sf_writef_float(file, interleaved.data(), sf_count_t(interleaved.size() / size_t(channels)));
    sf_close(file);
}

bool ReadTestWav(
    const std::string& path, int& sampleRate, int& channels, std::vector<float>& interleaved, bool* isFloat)
{
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file)
        return false;
    sampleRate = info.samplerate;
    channels = info.channels;
    if (isFloat)
        *isFloat = (info.format & SF_FORMAT_SUBMASK) == SF_FORMAT_FLOAT
            && (info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_WAV;
    interleaved.assign(size_t(info.frames) * size_t(info.channels), 0.0f);
    sf_readf_float(file, interleaved.data(), info.frames);
    sf_close(file);
    return true;
}

} // namespace PlugHost
