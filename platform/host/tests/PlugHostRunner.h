#pragma once
// Runs the plughost program in a scratch folder and collects what it printed.
#include "testsupport/core/CTempFolder.h"
#include "testsupport/core/ChildProgram.h"

#include <cstddef>
#include <cstdint>
#include <spawn.h>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace PlugHost {

#ifdef PLUGHOST_ZANDOR_STEREO
// The two deliverables, stereo first; one null entry when they are not part of this build.
inline const char* const kZandorDeliverables[] = {PLUGHOST_ZANDOR_STEREO, PLUGHOST_ZANDOR_MONO};
#else
inline const char* const kZandorDeliverables[] = {nullptr};
#endif

// What one run of the program gave.
struct SProgramRun
{
    int exitCode = -1; // the program's exit code (-1 when it did not exit normally)
    std::string out; // standard output
    std::string err; // standard error
    int64_t cpuNs = -1; // the processor time its threads used together, in nanoseconds (-1 when not known)
};

// The program tests' scratch folder: the tests' one temporary folder.
using CScratchFolder = CTempFolder;

// Starts plughost with these arguments (and more variables in environment), its output to files in the scratch
// folder and its preferences in the scratch folder's config; its process, -1 when it does not start.
pid_t StartPlugHostProgram(const CScratchFolder& scratch, const std::vector<std::string>& arguments,
    const std::vector<std::string>& environment = {});
// Waits for a started plughost (none when -1) and gives its exit code and output.
SProgramRun CollectPlugHostProgram(const CScratchFolder& scratch, pid_t child);
// Runs plughost with these arguments to its end, as StartPlugHostProgram starts it.
SProgramRun RunPlugHostProgram(const CScratchFolder& scratch, const std::vector<std::string>& arguments);

// Runs plughost editor on a plug-in with a script of user actions and expects it to end well; the state it
// saved (the run itself to run when not null).
std::string RunEditorScript(
    const CScratchFolder& scratch, const std::string& plugIn, const std::string& script, SProgramRun* run = nullptr);
// Events that replace the text of the field with the keys by first, then paste the text twice after itself, round
// after round (one character becomes 3^rounds of them), as a person pasting over and over would.
std::string PasteOverAndOver(const std::string& first, int rounds);
// A deliverable's data folder ("<module> data" beside it).
std::string ZandorDataFolder(const std::string& plugIn);
// A copy of a deliverable in the scratch folder, with a data folder of its own whose files a test may change; its
// path.
std::string CopyZandorPlugIn(const CScratchFolder& scratch, const std::string& plugIn);

// A file's whole content ("" when it cannot be read).
std::string ReadFileText(const std::string& path);
// The straight RGBA pixels of a PNG picture from a row down ("" when it does not read).
std::string PngPixelsFromRow(const std::string& path, size_t firstRow);
// Width and height of a PNG picture (0, 0 when it does not read).
std::pair<uint32_t, uint32_t> PngSize(const std::string& path);
// The straight RGBA pixels of an editor's PNG snapshot below the factory skin's title band ("" when it does not
// read): Undo and Redo there show the history, which no saved state carries.
std::string PngPixelsBelowTheTitleBand(const std::string& path);
// The text of a named value of a saved state ("" when missing).
std::string StateValue(const std::string& state, const std::string& name);
// The text of s with the first from replaced by to, of the same length (a state's chunk header holds its size).
std::string ReplacedOnce(const std::string& s, const std::string& from, const std::string& to);

// The number of lines of a text (a last line without newline counts).
int CountLines(const std::string& text);

// Writes a 32-bit float WAV file of interleaved samples.
void WriteTestWav(const std::string& path, int sampleRate, int channels, const std::vector<float>& interleaved);
// Reads a WAV file's interleaved samples, rate and channels; false when it cannot be read.
bool ReadTestWav(
    const std::string& path, int& sampleRate, int& channels, std::vector<float>& interleaved, bool* isFloat = nullptr);

} // namespace PlugHost
