// Bad input on the command line: one line on the error stream, nothing on
// the output stream, a non-zero exit code. These need no working plug-in.
#include "PlugHostRunner.h"

#include <gtest/gtest.h>

#include <fstream>

namespace PlugHost {
namespace {

// Runs the host program once for each row of a table of faulty command lines and checks its exit
// code and both its streams. Each row holds the arguments, the expected code and a piece of the
// expected message. Resolve first turns file names into paths in a scratch folder, where the test
// has put one text file and one readable sound file for the rows to use.
struct SBadInput
{
    const char* what;
    std::vector<std::string> arguments; // "@name" is a path in the scratch folder
    int exitCode;
    const char* message; // part of the one line
};

// Leaves plain arguments alone and places marked ones in the scratch folder: "--in" stays as it
// is, while "@in.wav" becomes the path of in.wav there.
std::vector<std::string> Resolve(const CScratchFolder& scratch, const std::vector<std::string>& arguments)
{
    std::vector<std::string> resolved;
    for (const std::string& argument : arguments)
        resolved.push_back(argument.size() > 1 && argument[0] == '@' ? scratch.Path(argument.substr(1)) : argument);
    return resolved;
}

TEST(CommandLineErrorTest, BadInputGivesOneLineAndFailure)
{
    // Code 2 goes with a missing or unknown command or option and with a --set or --automation
    // argument lacking its needed form; code 1 goes with unusable files and refused values. Many
    // rows name text.so as the plug-in yet expect a complaint about something else, so the program
    // must report those faults before it tries to load the plug-in. The frame 2147483648 is one
    // past the largest signed 32-bit number.
    const SBadInput cases[] = {
        {"no command", {}, 2, "usage"},
        {"unknown command", {"play"}, 2, "unknown command play"},
        {"unknown option", {"info", "--plugin", "@x.so", "--verbose", "1"}, 2, "unknown option --verbose"},
        {"option without value", {"info", "--plugin"}, 2, "needs a value"},
        {"missing plug-in option", {"info"}, 2, "missing option --plugin"},
        {"missing plug-in file", {"info", "--plugin", "@absent.so"}, 1, "cannot read plug-in file"},
        {"plug-in is a folder", {"info", "--plugin", "@"}, 1, "cannot read plug-in file"},
        {"text file as plug-in", {"info", "--plugin", "@text.so"}, 1, "not a plug-in"},
        {"library without entry points", {"info", "--plugin", HOST_FRAMEWORK_DAE}, 1, "lacks the plug-in entry points"},
        {"missing input", {"render", "--plugin", "@text.so", "--in", "@absent.wav", "--out", "@out.wav"}, 1,
            "cannot read sound file"},
        {"input not sound", {"render", "--plugin", "@text.so", "--in", "@text.so", "--out", "@out.wav"}, 1,
            "cannot read sound file"},
        {"block zero", {"render", "--plugin", "@text.so", "--in", "@in.wav", "--out", "@out.wav", "--block", "0"}, 1,
            "block size"},
        {"block too large", {"render", "--plugin", "@text.so", "--in", "@in.wav", "--out", "@o.wav", "--block", "8193"},
            1, "block size"},
        {"block not a number",
            {"render", "--plugin", "@text.so", "--in", "@in.wav", "--out", "@o.wav", "--block", "5x"}, 1, "block size"},
        {"value not a number",
            {"render", "--plugin", "@text.so", "--in", "@in.wav", "--out", "@o.wav", "--set", "Gain=loud"}, 1,
            "not a number"},
        {"value empty", {"render", "--plugin", "@text.so", "--in", "@in.wav", "--out", "@o.wav", "--set", "Gain="}, 1,
            "not a number"},
        {"value NaN", {"render", "--plugin", "@text.so", "--in", "@in.wav", "--out", "@o.wav", "--set", "Gain=nan"}, 1,
            "not a number"},
        {"automation without frame", {"editor", "--plugin", "@text.so", "--automation", "Gain=1"}, 2,
            "--automation needs NAME=VALUE@FRAME"},
        {"automation at a negative frame", {"editor", "--plugin", "@text.so", "--automation", "Gain=1@-5"}, 1,
            "bad frame of --automation"},
        {"automation at a frame past the largest",
            {"editor", "--plugin", "@text.so", "--automation", "Gain=1@2147483648"}, 1, "bad frame of --automation"},
        {"automation value not a number", {"editor", "--plugin", "@text.so", "--automation", "Gain=x@5"}, 1,
            "value of Gain is not a number"},
        {"editor control change malformed", {"editor", "--plugin", "@text.so", "--midi-cc", "1:7@5"}, 1,
            "bad --midi-cc"},
        {"set without name", {"render", "--plugin", "@text.so", "--in", "@in.wav", "--out", "@o.wav", "--set", "=1"}, 2,
            "NAME=VALUE"},
        {"missing state file",
            {"render", "--plugin", "@text.so", "--in", "@in.wav", "--out", "@o.wav", "--state-in", "@absent.state"}, 1,
            "cannot read state file"},
        {"render without output", {"render", "--plugin", "@text.so", "--in", "@in.wav"}, 2, "missing option --out"},
    };
    CScratchFolder scratch;
    // The temporary stream closes at the end of the statement, so the file is complete before any
    // run reads it.
    std::ofstream(scratch.Path("text.so")) << "not a shared object\n";
    // A valid sound file, so that the rows using it fail only for the fault they are about.
    WriteTestWav(scratch.Path("in.wav"), 44100, 1, std::vector<float>(64, 0.25f));
    for (const SBadInput& c : cases) {
        // Names the row in a failure message. The checks below do not stop the test, so the
        // remaining rows still run after a failure.
        SCOPED_TRACE(c.what);
        const SProgramRun run = RunPlugHostProgram(scratch, Resolve(scratch, c.arguments));
        EXPECT_EQ(c.exitCode, run.exitCode);
        EXPECT_EQ(1, CountLines(run.err)) << run.err;
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means that the line begins with the prefix.
        EXPECT_EQ(0u, run.err.rfind("plughost: ", 0)) << run.err;
        // Only a part is compared, which leaves room for paths and other wording around it.
        EXPECT_NE(std::string::npos, run.err.find(c.message)) << run.err;
        EXPECT_TRUE(run.out.empty()) << run.out;
    }
}

} // namespace
} // namespace PlugHost
