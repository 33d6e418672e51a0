#include "platform/host/PlugHostEditor.h"

#include "platform/carbonwindows/CarbonWindows.h"
#include "platform/desktop/Event.h"
#include "platform/desktop/NamedKey.h"
#include "platform/desktop/Window.h"
#include "platform/host/CDisplayLostError.h"
#include "platform/host/CEditorAudio.h"
#include "platform/host/CModalPumpInstallation.h"
#include "platform/host/COutputFile.h"
#include "platform/host/CPlugHostError.h"
#include "platform/host/CPlugInDescription.h"
#include "platform/host/CPlugInInstance.h"
#include "platform/host/CPlugInModule.h"
#include "platform/host/CStopCheckInstallation.h"
#include "platform/host/CStopSignals.h"
#include "platform/host/CX11EditorWindow.h"
#include "platform/host/PlugHostCommands.h"
#include "platform/host/RegularFile.h"
#include "platform/host/TestStopPhase.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iterator>
#include <optional>
#include <sstream>
#include <unistd.h>

namespace {

// The window server of the desktop the plug-in's windows live in, told by the plug-in.
const SHIWindowServer* g_server = nullptr;

} // namespace

// The plug-in finds this listener in the host's image when it wraps the host's window.
extern "C" __attribute__((visibility("default"))) void MorvikHIHostWindowServer(
    WindowRef, const SHIWindowServer* server)
{
    g_server = server;
}

// The plug-in asks this while its editor opens, before the host has its window server: a skin loading then ends
// early at a stop too.
extern "C" __attribute__((visibility("default"))) bool MorvikHIHostStopPending()
{
    PlugHost::NoteTestStopAsk();
    return PlugHost::CStopSignals::IsAsked();
}

// The plug-in tells this as a phase of its reading or building begins and ends: only the tests' hook watches them.
extern "C" __attribute__((visibility("default"))) void MorvikHIHostStopPhase(const char* phase, bool begins)
{
    PlugHost::NoteTestStopPhase(phase, begins);
}

namespace PlugHost {

namespace {

// Where the host's plug-in window lies on the desktop.
constexpr int32_t kWindowLeft = 40;
constexpr int32_t kWindowTop = 40;
// Pointer steps of a drag without a count.
constexpr int kDefaultDragSteps = 10;

// The plug-in's editor in the host's window, opened as a host opens it (the view's
// rectangle, then a window of that size and its port) and closed before its instance
// goes, also when a step in between fails: a plug-in unloaded with its editor open
// leaves objects behind. A stop while the editor opens (its skin loading as it is
// asked its size) may leave it without widgets, which shows as it is, or without a
// size: it is closed then, unshown.
class CEditorView
{
public:
    CEditorView(const CPlugInModule& module, const CPlugInInstance& instance) : m_module(module), m_instance(instance)
    {
        g_server = nullptr;
        Rect rect{};
        const bool sized = Call(kFicSelGetViewRect, &rect) == 0 && rect.right > rect.left && rect.bottom > rect.top;
        // A stop while it opened (its skin cut short) shows nothing: no window, nor its backing, is made for it.
        if (CStopSignals::IsAsked()) {
            Close();
            return;
        }
        if (!sized)
            throw CPlugHostError("the editor cannot open: the plug-in gives no view size");
        m_port.bounds = rect;
        m_port.globalOffset = Point{int16_t(kWindowTop), int16_t(kWindowLeft)};
        Call(kFicSelSetViewPort, &m_port);
        if (!g_server) {
            Close();
            throw CPlugHostError("the editor cannot open: the plug-in shows no window");
        }
        g_server->advance(0);
    }
    ~CEditorView() { Close(); }
    CEditorView(const CEditorView&) = delete;
    CEditorView& operator=(const CEditorView&) = delete;

    // Whether the editor shows in the host's window (the plug-in told its window server).
    bool IsShown() const { return g_server != nullptr; }

private:
    template <typename Argument>
    int32_t Call(uint32_t selector, Argument argument) const
    {
        return m_module.Call(selector, m_instance.GetTypeID(), m_instance.GetIndex(), argument);
    }
    void Close()
    {
        if (m_closed)
            return;
        m_closed = true;
        Call(kFicSelSetViewPort, static_cast<OpaqueGrafPtr*>(nullptr));
        if (g_server)
            g_server->closeWindow(&m_port);
        g_server = nullptr;
    }

    const CPlugInModule& m_module;
    const CPlugInInstance& m_instance;
    OpaqueGrafPtr m_port{};
    bool m_closed = false;
};

// Verbs with the count of numbers they take (minimum, maximum) and whether a text follows.
struct SVerb
{
    const char* name;
    size_t minNumbers;
    size_t maxNumbers;
    bool words; // the rest of the line is text or words
};

const SVerb kVerbs[] = {{"move", 2, 2, false}, {"down", 0, 0, true}, {"up", 0, 0, true}, {"click", 2, 2, true},
    {"double", 2, 2, true}, {"drag", 4, 5, false}, {"wheel", 1, 1, false}, {"modifiers", 0, 0, true},
    {"key", 1, 1, true}, {"press", 0, 0, true}, {"text", 0, 0, true}, {"tab", 0, 0, true}, {"menu", 1, 8, false},
    {"panel", 0, 0, true}, {"alert", 1, 1, false}, {"wait", 1, 1, false}};

const SVerb* FindVerb(const std::string& name)
{
    for (const SVerb& verb : kVerbs)
        if (name == verb.name)
            return &verb;
    return nullptr;
}

int32_t Button(const SEditorAction& action)
{
    if (action.text.empty() || action.text == "left")
        return 0;
    if (action.text == "right")
        return 1;
    if (action.text == "middle")
        return 2;
    throw CPlugHostError("events line " + std::to_string(action.line) + ": unknown button " + action.text);
}

uint32_t Modifiers(const SEditorAction& action)
{
    uint32_t flags = 0;
    std::istringstream words(action.text);
    std::string word;
    while (words >> word) {
        if (word == "shift")
            flags |= Platform::Desktop::kModifierShift;
        else if (word == "control")
            flags |= Platform::Desktop::kModifierControl;
        else if (word == "option")
            flags |= Platform::Desktop::kModifierOption;
        else if (word == "command")
            flags |= Platform::Desktop::kModifierCommand;
        else
            throw CPlugHostError("events line " + std::to_string(action.line) + ": unknown modifier " + word);
    }
    return flags;
}

// UTF-8 text as UTF-16 code units of the basic plane; other characters are refused.
std::u16string Characters(const SEditorAction& action)
{
    std::u16string out;
    const std::string& s = action.text;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const size_t length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 0;
        if (length == 0 || i + length > s.size())
            throw CPlugHostError(
                "events line " + std::to_string(action.line) + ": text is not UTF-8 of the basic plane");
        uint32_t code = length == 1 ? c : length == 2 ? (c & 0x1F) : (c & 0x0F);
        for (size_t k = 1; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(s[i + k]);
            if ((next >> 6) != 2)
                throw CPlugHostError("events line " + std::to_string(action.line) + ": text is not UTF-8");
            code = (code << 6) | (next & 0x3F);
        }
        out.push_back(char16_t(code));
        i += length;
    }
    return out;
}

// The editor's point (x, y) on the desktop.
void MoveTo(double x, double y)
{
    g_server->mouseMove(kWindowLeft + int32_t(std::lround(x)), kWindowTop + int32_t(std::lround(y)));
}

void Play(const SEditorAction& action)
{
    const std::vector<double>& n = action.numbers;
    const std::string& verb = action.verb;
    if (verb == "move") {
        MoveTo(n[0], n[1]);
    } else if (verb == "down") {
        g_server->mouseDown(Button(action));
    } else if (verb == "up") {
        g_server->mouseUp(Button(action));
    } else if (verb == "click" || verb == "double") {
        const int32_t button = Button(action);
        MoveTo(n[0], n[1]);
        for (int i = verb == "click" ? 1 : 2; i > 0; --i) {
            g_server->mouseDown(button);
            g_server->mouseUp(button);
        }
    } else if (verb == "drag") {
        const int steps = n.size() > 4 ? int(n[4]) : kDefaultDragSteps;
        if (steps < 1 || steps > 10000)
            throw CPlugHostError("events line " + std::to_string(action.line) + ": drag steps must be 1 to 10000");
        MoveTo(n[0], n[1]);
        g_server->mouseDown(0);
        for (int i = 1; i <= steps; ++i)
            MoveTo(n[0] + (n[2] - n[0]) * i / steps, n[1] + (n[3] - n[1]) * i / steps);
        g_server->mouseUp(0);
    } else if (verb == "wheel") {
        g_server->wheel(float(n[0]));
    } else if (verb == "modifiers") {
        g_server->setModifiers(Modifiers(action));
    } else if (verb == "key") {
        const std::u16string typed = Characters(action);
        g_server->key(int32_t(n[0]), typed.empty() ? 0u : uint32_t(typed[0]));
    } else if (verb == "press") {
        const Platform::Desktop::NamedKey* key = Platform::Desktop::FindNamedKey(action.text.c_str());
        g_server->key(key->keyCode, key->character);
    } else if (verb == "text") {
        for (char16_t c : Characters(action))
            g_server->key(0, c);
    } else if (verb == "tab") {
        if (!g_server->pickTab(action.text.c_str()))
            throw CPlugHostError("events line " + std::to_string(action.line) + ": no tab " + action.text);
    } else if (verb == "menu") {
        std::vector<int32_t> path;
        for (double index : n)
            path.push_back(int32_t(index));
        g_server->pushMenuAnswer(path.data(), int32_t(path.size()));
    } else if (verb == "panel") {
        g_server->pushPanelAnswer(action.text.empty() ? nullptr : action.text.c_str());
    } else if (verb == "alert") {
        g_server->setAlertAnswer(int32_t(n[0]));
    } else if (verb == "wait") {
        g_server->advance(uint64_t(n[0]));
    }
    // Work the action queued (asynchronous commands, redraws) runs before the next one.
    g_server->advance(0);
}

std::string KeyNames()
{
    std::string names;
    for (const Platform::Desktop::NamedKey& key : Platform::Desktop::kNamedKeys)
        names += (names.empty() ? "" : ", ") + std::string(key.name);
    return names;
}

// The actions of a script not played yet. A dialog's modal run plays them until it ends; a failure inside the
// run stops the script and is thrown once the run is over, so no exception crosses the plug-in.
struct SScriptPlayer
{
    const std::vector<SEditorAction>* actions = nullptr;
    size_t next = 0;
    std::exception_ptr failure;

    bool PlayNext()
    {
        if (failure || next >= actions->size())
            return false;
        try {
            Play((*actions)[next++]);
        } catch (...) {
            failure = std::current_exception();
        }
        return !failure;
    }
};

void PlayInModalRun(void* player, bool (*ended)(void* state), void* state)
{
    while (!ended(state) && !CStopSignals::IsAsked() && static_cast<SScriptPlayer*>(player)->PlayNext()) {
    }
}

// Asked by the desktop's long work (a paint, timers catching up) while the editor loads and plays the script.
bool StopAsked(void*)
{
    return CStopSignals::IsAsked();
}

// Ends the process once a stop came and what was asked for is written (or failed to be: the failure is told), without
// the editor's, the instance's and the plug-in's teardown: with a large session's skin it takes seconds of a shared
// core, and the font system's set-up, which may still run, would be waited for by the process's own end.
[[noreturn]] void EndAfterStop(bool displayLost, const char* failure = nullptr)
{
    if (failure)
        std::fprintf(stderr, "plughost: %s\n", failure);
    else if (displayLost)
        std::fprintf(stderr, "plughost: %s\n", CDisplayLostError().what());
    std::fflush(nullptr);
    _exit(failure ? kExitFailure : displayLost ? kExitDisplayLost : kExitOK);
}

// What a stop during the teardown after a lost display writes before it ends the program.
const std::string& DisplayLostLine()
{
    static const std::string line = "plughost: " + std::string(CDisplayLostError().what()) + "\n";
    return line;
}

// How often the host's main thread idles the instance while the window shows: what the render set through MIDI
// reaches the host and the editor there, the render telling nothing. An idle costs some 20 us of a core, waking the
// main thread for it some 200 us more: every 100 ms the main thread stays under 0.5 % of a core beside the render.
constexpr int kHostIdleMs = 100;

// The host's idle of the instance.
void IdleInstance(void* instance)
{
    static_cast<CPlugInInstance*>(instance)->Idle();
}

// The automation's points as host values of the instance's controls; throws for an unknown control or a value
// outside its range.
std::vector<SAutomationPoint> AutomationPoints(const CPlugInInstance& instance, const SEditorAudioOptions& audio)
{
    std::vector<SAutomationPoint> points;
    for (const SAutomationSetting& setting : audio.automation) {
        const int32_t index = instance.FindControl(setting.name);
        if (index == 0)
            throw CPlugHostError("unknown control name in --automation " + setting.text);
        std::string note;
        const int32_t value = instance.HostValueFromNumber(index, setting.value, note);
        points.push_back(SAutomationPoint{setting.frame, index, value});
    }
    return points;
}

} // namespace

std::string EditorScriptHelp()
{
    return "events script: one action a line, words separated by spaces, '#' starts a comment;\n"
           "points are pixels from the editor's top-left corner:\n"
           "  move X Y                  move the pointer (a drag while a button is down)\n"
           "  down [left|right|middle]  press a button at the pointer\n"
           "  up [left|right|middle]    release it\n"
           "  click X Y [BUTTON]        move there, press and release\n"
           "  double X Y [BUTTON]       move there and click twice\n"
           "  drag X1 Y1 X2 Y2 [STEPS]  left button from (X1, Y1) to (X2, Y2) in STEPS moves (10)\n"
           "  wheel LINES               turn the wheel (positive: up)\n"
           "  modifiers [shift] [control] [option] [command]   keys held from now on (none: release)\n"
           "  key CODE [CHAR]           press and release a key: native key code, character typed\n"
           "  press KEY                 press and release a key by name, typing what it types:\n"
           "                            "
        + KeyNames()
        + "\n"
          "  text TEXT                 type the rest of the line\n"
          "  tab LABEL                 pick the tab of that label in the dialog (or the front window)\n"
          "  menu I [J ...]            the next pop-up menu picks item I (J in its sub-menu ...)\n"
          "  panel [PATH]              the next file panel answers PATH (none: cancel)\n"
          "  alert BUTTON              the next message boxes answer BUTTON (0 first)\n"
          "  wait MS                   let MS milliseconds of virtual time pass\n"
          "A dialog's modal run (such as \"Preset Settings...\") plays the actions that follow until it ends;\n"
          "when they run out, it ends as cancelled.\n"
          "--skin FILE shows FILE as the preset's skin through the pop-up menu's \"Set Preset Skin...\";\n"
          "message boxes print their title and text on stderr.\n"
          "--window (with DISPLAY set) shows the editor in an X11 window after the script, with its menus,\n"
          "dialogs, message boxes, file panels and tooltips in X11 windows of their own, with the real\n"
          "pointer and keys, until the editor's window is closed or plughost gets SIGINT, SIGTERM or SIGHUP;\n"
          "then the snapshot and the state are written. Without a display plughost fails before it loads the\n"
          "plug-in. When the X display goes away (the X server ends or the connection breaks, also while the\n"
          "editor loads) they are written too, and plughost ends with exit code 3.\n"
          "SIGINT, SIGTERM or SIGHUP before the window (from plughost's first moments on: while it starts, the\n"
          "plug-in loads, its state is read, the skin loads or the script plays) ends the session after the step\n"
          "it comes in: no window shows, and the snapshot and the state are written from what the editor holds\n"
          "then. One before the editor opened or while it opens (its skin loading) leaves no editor shown to\n"
          "take a snapshot of; up to then nothing was asked of it, and --state-in's state is written back as it\n"
          "came.\n"
          "While the editor is open, a thread named \"render\" plays a generated input (a soft chord, 44100 frames a\n"
          "second) through the plug-in at the pace of real time, as a host plays; --out OUT.wav keeps what it\n"
          "renders, else it is dropped (one that cannot be written fails the run once the snapshot and the state\n"
          "are written). --set NAME=VALUE sets a control before the editor opens, as render does.\n"
          "--midi-cc CH:NUM:VALUE@FRAME sends a MIDI control change to the plug-in's MIDI input with the block\n"
          "that holds FRAME (frames counted from the audio's start): the plug-in's own MIDI settings (Global\n"
          "Settings, MIDI Input) map it to a control, as a host's MIDI would. --automation NAME=VALUE@FRAME sets a\n"
          "control at FRAME from a thread of the host's, as its automation would. Under --window the host idles the\n"
          "plug-in every 100 ms (what MIDI set reaches the host and the editor there).\n"
          "Exit codes: 0 done, 1 failure, 2 usage mistake, 3 the X display went away under --window.\n";
}

std::vector<SEditorAction> ParseEditorScript(const std::string& text)
{
    std::vector<SEditorAction> actions;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        const size_t comment = line.find('#');
        if (comment != std::string::npos)
            line.erase(comment);
        std::istringstream words(line);
        SEditorAction action;
        action.line = number;
        if (!(words >> action.verb))
            continue;
        const SVerb* verb = FindVerb(action.verb);
        const std::string where = "events line " + std::to_string(number) + ": ";
        if (!verb)
            throw CPlugHostError(where + "unknown action " + action.verb);
        std::string word;
        while (action.numbers.size() < verb->maxNumbers && words >> word) {
            char* end = nullptr;
            const double value = std::strtod(word.c_str(), &end);
            if (*end != 0 || !std::isfinite(value) || std::fabs(value) > 1e6)
                throw CPlugHostError(where + action.verb + " needs numbers, got " + word);
            action.numbers.push_back(value);
        }
        if (action.numbers.size() < verb->minNumbers)
            throw CPlugHostError(where + action.verb + " needs " + std::to_string(verb->minNumbers) + " numbers");
        std::string rest;
        std::getline(words, rest);
        const size_t start = rest.find_first_not_of(" \t\r");
        rest = start == std::string::npos ? "" : rest.substr(start, rest.find_last_not_of(" \t\r") - start + 1);
        if (!verb->words && !rest.empty())
            throw CPlugHostError(where + "unexpected " + rest);
        action.text = rest;
        if (action.verb == "wait" && action.numbers[0] < 0)
            throw CPlugHostError(where + "wait needs a time of 0 or more");
        if (action.verb == "press" && !Platform::Desktop::FindNamedKey(rest.c_str()))
            throw CPlugHostError(where + "press needs a key name (" + KeyNames() + "), got " + rest);
        if (action.verb == "tab" && rest.empty())
            throw CPlugHostError(where + "tab needs a label");
        actions.push_back(action);
    }
    return actions;
}

void RunEditor(const std::map<std::string, std::string>& options, const SEditorAudioOptions& audio, bool showWindow)
{
    auto option = [&](const char* name) {
        auto found = options.find(name);
        return found == options.end() ? std::string() : found->second;
    };
    const std::string plugInPath = option("--plugin");
    // A stop asked for from here on ends the session after the step it comes in (reading the inputs, loading the
    // plug-in, its skin, an action of the script), as one in the window does: the window is not shown, and what
    // was asked for is written from what the editor holds then. It lasts while the files are written (a stop
    // then is noted and they are written whole); once they are, a stop ends the program at once.
    COutputFile::WatchEndingSignals();
    CStopSignals stop;
    // Every input is read and checked before the plug-in loads.
    std::vector<SEditorAction> script;
    if (!option("--events").empty()) {
        const std::vector<unsigned char> text = ReadRegularFile(option("--events"), "events file", kMaxUserFileBytes);
        script = ParseEditorScript(std::string(text.begin(), text.end()));
    }
    const bool restore = options.count("--state-in") != 0;
    std::vector<unsigned char> state;
    if (restore)
        state = ReadRegularFile(option("--state-in"), "state file", kMaxUserFileBytes);
    if (!option("--skin").empty())
        CheckRegularFile(option("--skin"), "skin file", kMaxUserFileBytes);
    // A missing display is found before the slow part; one gone by the time the window shows is a lost display.
    std::optional<CX11EditorWindow> window;
    if (showWindow)
        window.emplace();

    bool displayLost = false;
    CPlugInModule module;
    module.Open(plugInPath);
    const CPlugInDescription description(module);
    const STypeInfo* type = description.FindTypeForChannels(2);
    if (!type)
        type = description.FindTypeForChannels(1);
    if (!type)
        throw CPlugHostError("the plug-in has no type for one or two channels");
    ThrowIfHostCode(module.Call(kFicSelSetSampleRate, int32_t(44100)), "setting the sample rate");
    {
        CPlugInInstance instance(module, type->typeID);
        instance.SetStreamFormat(44100);
        // A stop while the plug-in is made or its session read ends the session there: no editor opens.
        if (restore && !CStopSignals::IsAsked())
            instance.RestoreState(state, option("--state-in"));
        for (const auto& setting : audio.settings) {
            const std::string note = instance.SetNamedControl(setting.first, setting.second);
            if (!note.empty())
                std::fprintf(stderr, "plughost: %s\n", note.c_str());
        }
        const std::vector<SAutomationPoint> automation = AutomationPoints(instance, audio);
        if (!audio.controlChanges.empty())
            CHostMIDI().RequireInputNode();
        const int32_t channels = type->inputs;
        instance.ConnectPorts();
        {
            std::optional<CEditorView> view;
            if (!CStopSignals::IsAsked())
                view.emplace(module, instance);
            // The host plays while the editor is open.
            std::optional<CEditorAudio> playing;
            if (view && view->IsShown())
                playing.emplace(instance, 44100, channels, audio.controlChanges, automation, option("--out"));
            // Nothing has been asked of the editor yet: a stop by now (the plug-in made, the session read or the
            // editor opened, each maybe cut short) leaves the session as it was given, which is written back as it
            // came.
            const bool sessionAsGiven = restore && CStopSignals::IsAsked();
            if (view && view->IsShown()) {
                // Once a stop is asked for, the skin's paints and the timers end early.
                const CStopCheckInstallation stopCheck(*g_server, StopAsked, nullptr);
                if (!option("--skin").empty() && !CStopSignals::IsAsked()) {
                    const int32_t presetSkinItem = 2; // after "Factory Presets" and a separator
                    g_server->pushPanelAnswer(option("--skin").c_str());
                    g_server->pushMenuAnswer(&presetSkinItem, 1);
                    MoveTo(1, 1);
                    g_server->mouseDown(1);
                    g_server->mouseUp(1);
                    g_server->advance(0);
                }
                SScriptPlayer player;
                player.actions = &script;
                {
                    // Windows run modally (the settings dialogs) play the script; menus, panels and alerts keep
                    // their answers.
                    const CModalPumpInstallation pump(*g_server, PlayInModalRun, &player,
                        (1u << Platform::Desktop::kWindowKindDocument) | (1u << Platform::Desktop::kWindowKindDialog));
                    while (!CStopSignals::IsAsked() && player.PlayNext()) {
                    }
                }
                if (player.failure)
                    std::rethrow_exception(player.failure);
            }
            // A display gone is a close: what was asked for is written, then the program says so. The editor idles
            // from here on, in the window once it shows there.
            const bool idles = view && view->IsShown();
            if (idles && !window)
                NoteTestStopPhase(kEditorIdlePhase, true);
            if (window && !CStopSignals::IsAsked())
                displayLost = !window->Run(*g_server, kWindowLeft, kWindowTop, IdleInstance, &instance, kHostIdleMs);
            if (idles)
                NoteTestStopPhase(kEditorIdlePhase, false);
            // The audio ends with the window; what the render set last reaches the host. Its file is put in place
            // after the others: one that cannot be written fails the run only once the state and the snapshot are.
            if (playing) {
                playing->Stop();
                instance.Idle();
            }

            // The state is taken as soon as nothing changes it any more, before any file is written: the files'
            // phase then only writes bytes.
            std::vector<unsigned char> stateBytes;
            if (!option("--state-out").empty()) {
                const uint32_t chunkID = instance.FindOwnChunkID();
                if (chunkID == 0)
                    throw CPlugHostError("the plug-in has no state chunk of its own");
                // The session given is handed on, not copied: a copy of a large one after a stop may cost as much
                // as reading it.
                stateBytes = sessionAsGiven ? std::move(state) : instance.GetChunk(chunkID);
            }
            // An editor a stop left unopened or without a size has no window to take a snapshot of.
            if (!option("--snapshot").empty() && view && view->IsShown()) {
                COutputFile snapshot(option("--snapshot"), "snapshot");
                if (!g_server->saveSnapshot(kWindowLeft + 1, kWindowTop + 1, snapshot.GetTemporaryPath().c_str()))
                    throw CPlugHostError("cannot write snapshot " + option("--snapshot"));
                snapshot.Commit();
            }
            if (!option("--state-out").empty()) {
                // Written whole whatever stop comes meanwhile.
                NoteTestStopPhase("state-write", true);
                COutputFile file(option("--state-out"), "state file");
                file.Write(stateBytes);
                file.Commit();
                NoteTestStopPhase("state-write", false);
            }
            if (playing) {
                try {
                    playing->Finish();
                } catch (const std::exception& failure) {
                    if (!CStopSignals::IsAsked())
                        throw;
                    const std::string told = failure.what();
                    playing.reset(); // and its partial file with it
                    EndAfterStop(displayLost, told.c_str());
                }
                playing.reset();
            }
            // Only the teardown is left: a stop from now on ends the program at once as one before does, the files
            // written, rather than by the output files' handling of the signal.
            stop.EndProgramOnStop(
                displayLost ? kExitDisplayLost : kExitOK, displayLost ? DisplayLostLine().c_str() : nullptr);
            if (CStopSignals::IsAsked())
                EndAfterStop(displayLost);
            NoteTestStopPhase("teardown", true);
        }
        ThrowIfHostCode(instance.Release(), "deleting the instance");
    }
    module.Close();
    NoteTestStopPhase("teardown", false);
    if (displayLost) {
        // The program tells the loss itself now.
        stop.EndProgramOnStop(kExitDisplayLost, nullptr);
        throw CDisplayLostError();
    }
}

} // namespace PlugHost
