#pragma once
// The command line of the stand-in host:
//   plughost info --plugin PATH
//   plughost validate --plugin PATH
//   plughost demo-signal --out OUT.wav --channels 1|2
//   plughost render --plugin PATH --in IN.wav --out OUT.wav [--set NAME=VALUE]...
//                   [--midi-cc CH:NUM:VALUE@FRAME]... [--block N] [--state-in FILE] [--state-out FILE]
//   plughost --help, plughost COMMAND --help
// Failures print one line on the error stream and give a non-zero exit code; a
// failed render leaves no output file behind.
#include "platform/hostsdk/FicPlugInGraph.h"

#include <ostream>
#include <string>
#include <vector>

namespace PlugHost {

// Exit codes of the program.
enum EPlugHostExit
{
    kExitOK = 0,
    kExitFailure = 1,
    kExitUsage = 2,
    kExitDisplayLost = 3 // editor --window: the X display went away; the state was written first
};

// Smallest block size of the render command, in frames; the largest is the most a host asks (kFicMaxFrameCount).
constexpr int32_t kMinBlockFrames = 1;

// Runs one command (arguments without the program name); the exit code.
int RunPlugHost(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

} // namespace PlugHost
