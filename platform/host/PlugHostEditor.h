#pragma once
// The editor command of the stand-in host:
//   plughost editor --plugin PATH [--skin FILE] [--state-in FILE] [--events FILE]
//                   [--snapshot OUT.png] [--state-out FILE] [--window] [--set NAME=VALUE]...
//                   [--midi-cc CH:NUM:VALUE@FRAME]... [--automation NAME=VALUE@FRAME]... [--out OUT.wav]
// The host opens the plug-in's editor in a plug-in window of its own (the
// process's view, a port and its window), plays audio through the instance
// while it is open, replays a script of user actions on the desktop the editor
// lives in, then saves the window and the state.
#include "platform/host/CHostMIDI.h"

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace PlugHost {

// One action of an events script.
struct SEditorAction
{
    std::string verb; // move, down, up, click, double, drag, wheel, modifiers, key, press, text, tab, menu, panel,
        // alert, wait
    std::vector<double> numbers; // its numbers in order
    std::string text; // text, panel path or words (modifiers, buttons)
    int line = 0; // line in the script
};

// One --automation: a control's value at a frame of the audio.
struct SAutomationSetting
{
    std::string name;
    double value = 0;
    int64_t frame = 0;
    std::string text; // as the user wrote it
};

// What the audio that plays while the editor is open does besides the generated input.
struct SEditorAudioOptions
{
    std::vector<std::pair<std::string, double>> settings; // --set, before the editor opens
    std::vector<SMIDIControlChange> controlChanges; // --midi-cc, frames from the audio's start
    std::vector<SAutomationSetting> automation; // --automation, frames from the audio's start
};

// The format of the events script, for the command's help.
std::string EditorScriptHelp();
// Parses a script; throws CPlugHostError naming the line of a mistake.
std::vector<SEditorAction> ParseEditorScript(const std::string& text);
// Runs the editor command with its options, showing it in an X11 window until that closes when
// showWindow; throws CPlugHostError on failure.
void RunEditor(const std::map<std::string, std::string>& options, const SEditorAudioOptions& audio, bool showWindow);

} // namespace PlugHost
