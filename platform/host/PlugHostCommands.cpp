/*
 * Turns a command line into one run of the plug-in host and its outcome into an exit code.
 * RunPlugHost picks the command, ParseOptions sorts its arguments into an SOptions, and one Run
 * function does the work with the module, instance and file classes; the editor command is handed
 * on to RunEditor. Mistakes and failures travel as exceptions up to RunPlugHost, which prints them
 * and chooses the code. Rendering checks its inputs before the plug-in loads, works inside the
 * lifetime of the module and its instance, and commits its output files last, so that an earlier
 * failure puts neither in place.
 */
#include "platform/host/PlugHostCommands.h"

#include "platform/host/CDisplayLostError.h"
#include "platform/host/CHostMIDI.h"
#include "platform/host/COutputFile.h"
#include "platform/host/CPlugHostError.h"
#include "platform/host/CPlugInDescription.h"
#include "platform/host/CPlugInInstance.h"
#include "platform/host/CPlugInModule.h"
#include "platform/host/CPlugInValidator.h"
#include "platform/host/CSoundFile.h"
#include "platform/host/CStopSignals.h"
#include "platform/host/PlugHostEditor.h"
#include "platform/host/RegularFile.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <sys/stat.h>

namespace PlugHost {

namespace {

// Frames read or written per file access while rendering.
constexpr int32_t kFramesPerFileAccess = 16384;
// Frames rendered between the plug-in's idle calls, as a host's user interface idles it about every
// 12 ms rather than after every block (idling after each 32-frame block cost 8 instructions a frame).
constexpr int32_t kFramesPerIdle = 512;

// One usage line per command.
const std::map<std::string, std::string> kCommandUsage = {
    {"info", "plughost info --plugin PATH"},
    {"validate", "plughost validate --plugin PATH"},
    {"demo-signal", "plughost demo-signal --out OUT.wav --channels 1|2"},
    {"render",
        "plughost render --plugin PATH --in IN.wav --out OUT.wav [--set NAME=VALUE]... "
        "[--midi-cc CH:NUM:VALUE@FRAME]... [--block N] [--state-in FILE] [--state-out FILE]"},
    {"editor",
        "plughost editor --plugin PATH [--skin FILE] [--state-in FILE] [--events FILE] [--snapshot OUT.png] "
        "[--state-out FILE] [--window] [--set NAME=VALUE]... [--midi-cc CH:NUM:VALUE@FRAME]... "
        "[--automation NAME=VALUE@FRAME]... [--out OUT.wav]"},
};

// The commands in the order the usage lists them.
const char* const kCommands[] = {"info", "validate", "demo-signal", "render", "editor"};

// The usage on one line, for a mistake.
std::string ShortUsage()
{
    // Each command's usage loses its "plughost " prefix here, giving "usage: info --plugin PATH |
    // validate --plugin PATH | ..." with the separator changing from a blank to a bar after the
    // first command.
    std::string text = "usage:";
    const char* separator = " ";
    for (const char* command : kCommands) {
        text += separator + kCommandUsage.at(command).substr(std::strlen("plughost "));
        separator = " | ";
    }
    return text;
}

// The whole usage, printed for --help.
std::string FullUsage()
{
    std::string text = "usage:\n";
    for (const char* command : kCommands)
        text += "  " + kCommandUsage.at(command) + "\n";
    return text + "  plughost COMMAND --help\n";
}

// A usage mistake: reported like a failure, with its own exit code.
class CUsageError : public CPlugHostError
{
public:
    // Derives from CPlugHostError so that it carries its message the same way; only the type tells
    // RunPlugHost to answer with kExitUsage.
    explicit CUsageError(const std::string& message) : CPlugHostError(message) { }
};

// What ParseOptions collects. The repeatable options keep their command line order in vectors,
// while the others sit in a map keyed by the option with its dashes, such as "--in".
struct SOptions
{
    std::map<std::string, std::string> single; // options given once
    std::vector<std::pair<std::string, double>> settings; // --set in order
    std::vector<SMIDIControlChange> controlChanges; // --midi-cc in order
    std::vector<SAutomationSetting> automation; // --automation in order
};

// NAME=VALUE of --set or --automation (without its @FRAME): the name and the number.
std::pair<std::string, double> ParseSetting(const std::string& option, const std::string& value)
{
    // The first '=' splits the text, so a name cannot hold one; "Gain=-6" gives the name "Gain"
    // and the number -6. A missing or leading '=' is a usage mistake, a bad number an ordinary
    // failure.
    const size_t equals = value.find('=');
    if (equals == std::string::npos || equals == 0)
        throw CUsageError(option + " needs NAME=VALUE, got " + value);
    const std::string number = value.substr(equals + 1);
    char* end = nullptr;
    const double parsed = std::strtod(number.c_str(), &end);
    // An empty number needs its own test: strtod then stops at the terminating zero, just as it
    // does after a good number. The finite test is there because strtod also accepts "inf" and
    // "nan".
    if (number.empty() || *end != 0 || !std::isfinite(parsed))
        throw CPlugHostError("value of " + value.substr(0, equals) + " is not a number: " + number);
    return {value.substr(0, equals), parsed};
}

// NAME=VALUE@FRAME of --automation.
SAutomationSetting ParseAutomation(const std::string& value)
{
    // The last '@' splits off the frame, so a control name may itself contain one. "Gain=-6@44100"
    // gives the frame text "44100" and leaves "Gain=-6" for ParseSetting.
    const size_t at = value.rfind('@');
    if (at == std::string::npos)
        throw CUsageError("--automation needs NAME=VALUE@FRAME, got " + value);
    const std::string frameText = value.substr(at + 1);
    char* end = nullptr;
    errno = 0;
    const long long frame = std::strtoll(frameText.c_str(), &end, 10);
    // Accepts 0 to 2147483647. errno catches numbers too long for strtoll, which would otherwise
    // come back as its largest value; it was cleared above because strtoll does not reset it.
    if (frameText.empty() || *end != 0 || errno != 0 || frame < 0 || frame > 0x7fffffffLL)
        throw CPlugHostError("bad frame of --automation " + value + " (a whole number from 0)");
    const std::pair<std::string, double> setting = ParseSetting("--automation", value.substr(0, at));
    // The unsplit text goes along as well, so that a later error about an unknown control can
    // quote what was typed.
    return SAutomationSetting{setting.first, setting.second, frame, value};
}

// Reads the arguments after the command as pairs of option and value. Each command passes the
// options it allows, so one that belongs to another command is refused as unknown.
SOptions ParseOptions(const std::vector<std::string>& arguments, const std::vector<std::string>& allowed)
{
    SOptions options;
    for (size_t i = 1; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        bool known = false;
        for (const std::string& name : allowed)
            known = known || option == name;
        if (!known)
            throw CUsageError("unknown option " + option);
        if (i + 1 >= arguments.size())
            throw CUsageError("option " + option + " needs a value");
        // The next argument is taken as the value whatever it looks like: in "--in --out x",
        // "--out" becomes the value of --in and x is then refused as an unknown option.
        const std::string& value = arguments[++i];
        if (option == "--set") {
            options.settings.push_back(ParseSetting(option, value));
        } else if (option == "--midi-cc") {
            options.controlChanges.push_back(CHostMIDI::Parse(value));
        } else if (option == "--automation") {
            options.automation.push_back(ParseAutomation(value));
        } else if (!options.single.emplace(option, value).second) {
            // emplace leaves an existing entry alone and reports false, which is how a repetition
            // shows. The three repeatable options are taken by the branches above and never get
            // here.
            throw CUsageError("option " + option + " given twice");
        }
    }
    return options;
}

// The reference points into the options and is valid only as long as they are. An option given
// with an empty value counts as present.
const std::string& Required(const SOptions& options, const std::string& name)
{
    auto found = options.single.find(name);
    if (found == options.single.end())
        throw CUsageError("missing option " + name);
    return found->second;
}

int32_t ParseBlockSize(const std::string& text)
{
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    // The whole text must be a number: "512x" stops strtol at the x and is refused. Overflow shows
    // in errno, and the range test runs on the long, before the value is narrowed to 32 bits.
    if (text.empty() || *end != 0 || errno != 0 || value < kMinBlockFrames || value > kFicMaxFrameCount)
        throw CPlugHostError("block size must be a whole number from " + std::to_string(kMinBlockFrames) + " to "
            + std::to_string(kFicMaxFrameCount) + ", got " + text);
    return int32_t(value);
}

// Identity of a file for the collision check: device and inode of an existing
// file, else the resolved folder and the name.
std::string FileIdentity(const std::string& path)
{
    struct stat status;
    // stat follows symbolic links, so a link and its target, or two hard links, get the same
    // identity although their paths differ.
    if (stat(path.c_str(), &status) == 0)
        return "inode " + std::to_string(status.st_dev) + ":" + std::to_string(status.st_ino);
    // An output usually does not exist yet, so its folder is resolved instead: "a.wav" and
    // "./a.wav" both become the current folder's full path plus "/a.wav". A path without a slash
    // means the current folder, and "/a.wav" the root.
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    char* resolved = realpath(folder.c_str(), nullptr);
    // realpath gives null when the folder cannot be resolved; the folder then stands as it was
    // typed. Otherwise it returns allocated memory, which is freed below once it has been copied.
    const std::string identity = "path " + (resolved ? std::string(resolved) : folder) + "/" + name;
    std::free(resolved);
    return identity;
}

// Refuses an output that is the same file as an input or as another output.
void RefuseCollidingFiles(const SOptions& options)
{
    // The lists cover both render and editor; options that were not given are skipped. Inputs are
    // not compared with each other, since reading one file twice does no harm.
    const char* const inputs[] = {"--plugin", "--in", "--state-in", "--skin", "--events"};
    const char* const outputs[] = {"--out", "--state-out", "--snapshot"};
    std::vector<std::pair<std::string, std::string>> seen; // option, identity
    for (const char* input : inputs) {
        auto found = options.single.find(input);
        if (found != options.single.end())
            seen.emplace_back(input, FileIdentity(found->second));
    }
    for (const char* output : outputs) {
        auto found = options.single.find(output);
        if (found == options.single.end())
            continue;
        const std::string identity = FileIdentity(found->second);
        for (const auto& other : seen)
            // Rewriting a state in place is safe: it is read whole first, replaced whole last.
            if (other.second == identity && !(other.first == "--state-in" && std::string(output) == "--state-out"))
                throw CUsageError(std::string(output) + " " + found->second + " is the same file as " + other.first);
        // Added only after its own check, so that the next output is compared with this one but no
        // output with itself.
        seen.emplace_back(output, identity);
    }
}

// The unit a value text shows after its number ("-6.0 dB" gives "dB"), or "" when it shows none.
std::string UnitOf(const std::string& text)
{
    const char* start = text.c_str();
    char* end = nullptr;
    std::strtod(start, &end);
    // strtod has not moved when the text starts with no number, so a text such as "Off" has no
    // unit.
    if (end == start)
        return "";
    std::string unit(end);
    const size_t first = unit.find_first_not_of(' ');
    return first == std::string::npos ? "" : unit.substr(first);
}

std::string TypeLine(const STypeInfo& type)
{
    std::string line = "type " + std::to_string(type.position) + ": \"" + type.name + "\" id '"
        + CPlugInDescription::FourCCText(type.typeID) + "' manufacturer '"
        + CPlugInDescription::FourCCText(type.manufacturerID) + "' product '"
        + CPlugInDescription::FourCCText(type.productID) + "' inputs " + std::to_string(type.inputs) + " outputs "
        + std::to_string(type.outputs) + " stem formats ";
    // The stem formats mean something only when the query for them gave 0; otherwise its code is
    // shown in their place.
    if (type.stemsResult == 0)
        line += "in " + std::to_string(type.stems.fInputFormat) + " out " + std::to_string(type.stems.fOutputFormat)
            + " extra " + std::to_string(type.stems.fExtra);
    else
        line += "none (code " + std::to_string(type.stemsResult) + ")";
    return line;
}

// Prints the plug-in's names, then a line for each type with its controls below. The controls can
// only be asked of a living instance, so one is made and released per type.
void RunInfo(const SOptions& options, std::ostream& out)
{
    CPlugInModule module;
    module.Open(Required(options, "--plugin"));
    const CPlugInDescription description(module);
    out << "plug-in: \"" << description.GetName() << "\"\n";
    // The list's first entry is left out of the short names, so the heading appears only when
    // there is at least one more.
    if (description.GetNames().size() > 1) {
        out << "short names:";
        for (size_t i = 1; i < description.GetNames().size(); ++i)
            out << " \"" << description.GetNames()[i] << "\"";
        out << "\n";
    }
    for (const STypeInfo& type : description.GetTypes()) {
        out << TypeLine(type) << "\n";
        CPlugInInstance instance(module, type.typeID);
        const int32_t count = instance.GetControlCount();
        out << "  controls: " << count << "\n";
        // Control indices start at 1, here and in ControlValues.
        for (int32_t index = 1; index <= count; ++index) {
            const SControlInfo control = instance.GetControlInfo(index);
            // The ends of the 32-bit host value range stand for the ends of the control's own
            // range, whatever unit its text uses.
            const std::string bottom = instance.GetValueText(index, INT32_MIN);
            const std::string top = instance.GetValueText(index, INT32_MAX);
            const std::string unit = UnitOf(control.defaultText);
            out << "  " << control.index << " \"" << control.name << "\" steps " << control.steps << " range \""
                << bottom << "\" to \"" << top << "\" default \"" << control.defaultText << "\" unit \"" << unit
                << "\"\n";
        }
        // Released by hand so that a failing code becomes an error of the command.
        ThrowIfHostCode(instance.Release(), "deleting the instance");
    }
    module.Close();
}

// A built-in demo signal: four seconds of a plucked chord at 44.1 kHz, a little apart in each channel.
void RunDemoSignal(const SOptions& options)
{
    const std::string& channelsText = Required(options, "--channels");
    if (channelsText != "1" && channelsText != "2")
        throw CPlugHostError("--channels must be 1 or 2, got " + channelsText);
    const int32_t channels = channelsText == "1" ? 1 : 2;
    // 4 * 44100 = 176400 frames in notes of 22050, so exactly eight notes of half a second, one
    // for each entry of pitches.
    const int32_t rate = 44100, frames = 4 * rate, note = rate / 2;
    const double kPi = 3.14159265358979323846;
    const double pitches[] = {220.0, 277.18, 329.63, 440.0, 329.63, 277.18, 246.94, 196.0};
    std::vector<std::vector<float>> samples(
        static_cast<size_t>(channels), std::vector<float>(static_cast<size_t>(frames)));
    for (int32_t i = 0; i < frames; ++i) {
        const int32_t step = i / note;
        // Time restarts at 0 with each note, and the sines and the envelope with it.
        const double t = double(i % note) / rate;
        // The second factor ramps up over the first 5 ms (t * 200 reaches 1 at t = 0.005), so a
        // note starts from silence without a click. The first lets it decay to about 0.14 by the
        // end of its half second.
        const double envelope = std::exp(-4.0 * t) * std::min(1.0, t * 200.0);
        for (int32_t c = 0; c < channels; ++c) {
            // The second channel is 0.15 % sharper, 440.66 Hz against 440, which makes the two
            // channels differ.
            const double f = pitches[step % 8] * (c == 0 ? 1.0 : 1.0015);
            const double v
                = std::sin(2 * kPi * f * t) + 0.3 * std::sin(4 * kPi * f * t) + 0.1 * std::sin(6 * kPi * f * t);
            // The three partials sum to at most 1.4, so the sample stays within 0.56 and cannot
            // clip.
            samples[size_t(c)][size_t(i)] = float(0.4 * envelope * v);
        }
    }
    CSoundFile output;
    output.OpenForWriting(Required(options, "--out"), rate, channels);
    output.Write(samples, frames);
    output.Close();
    output.Commit();
}

void RunValidate(const SOptions& options, std::ostream& out)
{
    CPlugInModule module;
    module.Open(Required(options, "--plugin"));
    CPlugInValidator validator(module);
    const bool passed = validator.Run(out);
    // Closed before the result is judged, so the module is closed the same way whether checks
    // failed or not. The count of failures then becomes the error, and with it the exit code.
    module.Close();
    if (!passed)
        throw CPlugHostError(std::to_string(validator.GetFailed()) + " check(s) failed");
}

// The host values of every control of an instance, in order.
std::vector<int32_t> ControlValues(const CPlugInInstance& instance)
{
    // Entry i belongs to control i + 1. RunRender compares two such lists to see whether a control
    // moved.
    std::vector<int32_t> values;
    for (int32_t index = 1, count = instance.GetControlCount(); index <= count; ++index)
        values.push_back(instance.GetControlValue(index));
    return values;
}

// Streams the input file through one instance, block by block, into the output file. Remarks that
// do not stop the render go to err.
void RunRender(const SOptions& options, std::ostream& err)
{
    const std::string& plugInPath = Required(options, "--plugin");
    const std::string& inPath = Required(options, "--in");
    const std::string& outPath = Required(options, "--out");
    // Comes before any output is opened, since writing could otherwise destroy an input.
    RefuseCollidingFiles(options);
    auto block = options.single.find("--block");
    const int32_t blockFrames = block == options.single.end() ? 512 : ParseBlockSize(block->second);
    auto stateIn = options.single.find("--state-in");
    std::vector<unsigned char> state;
    // Read whole before the plug-in loads, which is also what lets --state-out name the same file.
    if (stateIn != options.single.end())
        state = ReadRegularFile(stateIn->second, "state file", kMaxUserFileBytes);

    CSoundFile input;
    input.OpenForReading(inPath);
    // A change at or past the end would fall into no block and be dropped silently, so it is
    // refused: with 44100 frames the last usable one is 44099.
    for (const SMIDIControlChange& change : options.controlChanges)
        if (change.frame >= input.GetFrames())
            throw CPlugHostError("--midi-cc at frame " + std::to_string(change.frame) + " is beyond the end of "
                + inPath + " (" + std::to_string(input.GetFrames()) + " frames)");
    CPlugInModule module;
    module.Open(plugInPath);
    const CPlugInDescription description(module);
    const STypeInfo* type = description.FindTypeForChannels(input.GetChannels());
    if (!type)
        throw CPlugHostError("the plug-in has no type for " + std::to_string(input.GetChannels()) + " channels");

    ThrowIfHostCode(module.Call(kFicSelSetSampleRate, int32_t(input.GetSampleRate())), "setting the sample rate");
    {
        // The inner scope destroys the instance before the module that runs it is closed.
        CPlugInInstance instance(module, type->typeID);
        instance.SetStreamFormat(input.GetSampleRate());
        if (stateIn != options.single.end())
            instance.RestoreState(state, stateIn->second);
        // Applied after the state, so that --set overrides what the state restored. A returned
        // note is a remark, not a failure.
        for (const auto& setting : options.settings) {
            const std::string note = instance.SetNamedControl(setting.first, setting.second);
            if (!note.empty())
                err << "plughost: " << note << "\n";
        }
        instance.ConnectPorts();
        // Render is given one buffer per file channel in each direction, so the instance needs at
        // least that many ports both ways.
        if (instance.GetInputPortCount() < input.GetChannels() || instance.GetOutputPortCount() < input.GetChannels())
            throw CPlugHostError("the instance has fewer ports than the file has channels");

        CSoundFile output;
        output.OpenForWriting(outPath, input.GetSampleRate(), input.GetChannels());
        // The file is read and written in large pieces; the plug-in sees blocks of blockFrames.
        const int32_t blocksPerPiece = std::max<int32_t>(1, kFramesPerFileAccess / blockFrames);
        // A whole number of blocks, so that blocks are not cut at a piece's end: blocks of 1000
        // frames give 16 * 1000 = 16000. A block larger than 16384 makes a piece of its own.
        const int32_t pieceFrames = blocksPerPiece * blockFrames;
        const int32_t channels = input.GetChannels();
        std::vector<std::vector<float>> in,
            outBuffers(static_cast<size_t>(channels), std::vector<float>(static_cast<size_t>(pieceFrames)));
        std::vector<const float*> inPointers(static_cast<size_t>(channels));
        std::vector<float*> outPointers(static_cast<size_t>(channels));
        const CHostMIDI midi;
        if (!options.controlChanges.empty())
            midi.RequireInputNode();
        // The file frame at which the next block starts.
        int64_t position = 0;
        int32_t framesSinceIdle = 0;
        std::vector<SMIDIControlChange> sent;
        for (;;) {
            const int32_t pieceRead = input.Read(in, pieceFrames);
            if (pieceRead == 0)
                break;
            for (int32_t offset = 0; offset < pieceRead; offset += blockFrames) {
                // Only the last block may be shorter: 1000 frames left with blocks of 512 give
                // 512, then 488.
                const int32_t frames = std::min(blockFrames, pieceRead - offset);
                // Control changes reach the plug-in with the block that holds their frame.
                sent.clear();
                // The whole list is searched for each block, so the changes need not be sorted by
                // frame. The ranges do not overlap, so each change is sent once.
                for (const SMIDIControlChange& change : options.controlChanges)
                    if (change.frame >= position && change.frame < position + frames) {
                        // The frame is passed relative to the block: with blocks of 512, a change
                        // at frame 1300 goes with the block starting at 1024, at offset 276.
                        midi.QueueControlChange(change, int32_t(change.frame - position));
                        sent.push_back(change);
                    }
                // Taken before the block is rendered, and only when it carries a change, as asking
                // for every control has a cost. The comparison below is for the block as a whole,
                // so one moved control is enough to silence the remark.
                const std::vector<int32_t> before = sent.empty() ? std::vector<int32_t>() : ControlValues(instance);
                position += frames;
                for (int32_t c = 0; c < channels; ++c) {
                    inPointers[static_cast<size_t>(c)] = in[static_cast<size_t>(c)].data() + offset;
                    outPointers[static_cast<size_t>(c)] = outBuffers[static_cast<size_t>(c)].data() + offset;
                }
                instance.Render(inPointers.data(), channels, outPointers.data(), channels, frames);
                framesSinceIdle += frames;
                // With 32-frame blocks this idles after every 16th. A block with control changes
                // idles at once, so that what they moved has reached the host before the values
                // are compared.
                if (framesSinceIdle >= kFramesPerIdle || !sent.empty()) {
                    instance.Idle();
                    framesSinceIdle = 0;
                }
                // The host cannot see what the plug-in maps; it sees whether a control moved.
                if (!sent.empty() && ControlValues(instance) == before)
                    for (const SMIDIControlChange& change : sent)
                        err << "plughost: --midi-cc " << change.text << " changed no control: controller "
                            << change.number << " on channel " << change.channel
                            << " is mapped to none, or its control already had that value\n";
            }
            // Writes pieceRead frames, not the buffers' full size; after a short last piece the
            // rest still holds older sound.
            output.Write(outBuffers, pieceRead);
        }
        // Covers the frames since the last idle, so that the state written below includes their
        // effect.
        if (framesSinceIdle > 0)
            instance.Idle();
        output.Close();

        // Both outputs are complete before either takes its place.
        auto stateOut = options.single.find("--state-out");
        std::unique_ptr<COutputFile> stateFile;
        if (stateOut != options.single.end()) {
            stateFile.reset(new COutputFile(stateOut->second, "state file"));
            // 0 means that no such chunk was found. Throwing here also keeps the finished sound
            // file from being committed.
            const uint32_t chunkID = instance.FindOwnChunkID();
            if (chunkID == 0)
                throw CPlugHostError("the plug-in has no state chunk of its own");
            stateFile->Write(instance.GetChunk(chunkID));
        }
        // Comes before the commits, so that a failure while deleting the instance leaves neither
        // output in place.
        ThrowIfHostCode(instance.Release(), "deleting the instance");
        output.Commit();
        if (stateFile)
            stateFile->Commit();
    }
    module.Close();
}

} // namespace

// Runs one command and turns the standard exceptions it throws into a line on err and an exit
// code.
int RunPlugHost(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    // A stop held back since the start (CStopSignals::HoldFromStart) waits for the editor's session, which notes
    // it; the other commands, and a run that ends before its session, let it do what it did before.
    struct SReleaseHeldStop
    {
        // Runs on every way out of the function, after a caught error has been printed, and so
        // also covers an empty command line, which fails before the release below.
        ~SReleaseHeldStop() { CStopSignals::ReleaseHeld(); }
    } releaseAtTheEnd;
    try {
        if (arguments.empty())
            throw CUsageError(ShortUsage());
        const std::string& command = arguments.front();
        if (command != "editor")
            CStopSignals::ReleaseHeld();
        if (command == "--help" || command == "-h") {
            out << FullUsage();
            return kExitOK;
        }
        // Only help as the sole argument counts; further along, "--help" is an option or a value
        // like any other.
        if (arguments.size() == 2 && (arguments[1] == "--help" || arguments[1] == "-h")) {
            auto usage = kCommandUsage.find(command);
            if (usage == kCommandUsage.end())
                throw CUsageError("unknown command " + command);
            out << "usage: " << usage->second << "\n";
            if (command == "editor")
                out << EditorScriptHelp();
            return kExitOK;
        }
        if (command == "info")
            RunInfo(ParseOptions(arguments, {"--plugin"}), out);
        else if (command == "demo-signal")
            RunDemoSignal(ParseOptions(arguments, {"--out", "--channels"}));
        else if (command == "validate")
            RunValidate(ParseOptions(arguments, {"--plugin"}), out);
        else if (command == "render")
            RunRender(ParseOptions(arguments,
                          {"--plugin", "--in", "--out", "--set", "--midi-cc", "--block", "--state-in", "--state-out"}),
                err);
        else if (command == "editor") {
            // --window is the one option without a value.
            std::vector<std::string> rest;
            // ParseOptions expects pairs, so --window is taken out first, wherever it stands and
            // however often. The command stays at the front of rest, where ParseOptions skips it.
            bool showWindow = false;
            for (const std::string& argument : arguments)
                if (argument == "--window")
                    showWindow = true;
                else
                    rest.push_back(argument);
            SOptions options = ParseOptions(rest,
                {"--plugin", "--skin", "--state-in", "--events", "--snapshot", "--state-out", "--set", "--midi-cc",
                    "--automation", "--out"});
            // Called only for its check: RunEditor reads a missing option as an empty text and
            // would not report it as a usage mistake.
            Required(options, "--plugin");
            // The skin goes to the editor as a file panel's answer, a full path as a real panel gives: a
            // state keeps it, and one opened from another folder must still find the same skin.
            auto skin = options.single.find("--skin");
            // An empty --skin stays empty, which RunEditor takes as no skin. Otherwise
            // "../skins/a" given in /work/songs becomes "/work/skins/a".
            if (skin != options.single.end() && !skin->second.empty())
                skin->second = std::filesystem::absolute(skin->second).lexically_normal().string();
            RefuseCollidingFiles(options);
            RunEditor(options.single, SEditorAudioOptions{options.settings, options.controlChanges, options.automation},
                showWindow);
        } else
            throw CUsageError("unknown command " + command);
        return kExitOK;
    } catch (const CUsageError& error) {
        // This handler has to stay ahead of the one for std::exception, which would take the
        // mistake first and answer kExitFailure.
        err << "plughost: " << error.what() << "\n";
        return kExitUsage;
    } catch (const CDisplayLostError& error) {
        // RunEditor throws this at its very end, with the requested files already written, so the
        // code tells a lost display from a failed run.
        err << "plughost: " << error.what() << "\n";
        return kExitDisplayLost;
    } catch (const std::exception& error) {
        err << "plughost: " << error.what() << "\n";
        return kExitFailure;
    }
}

} // namespace PlugHost
