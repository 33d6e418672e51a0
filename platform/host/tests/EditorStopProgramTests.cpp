// plughost editor asked to end, or losing its display, while the editor still loads: what was asked for is written
// and the program ends as it would from the window; a missing display is found before anything loads.
#include "PlugHostRunner.h"
#include "XvfbDisplay.h"
#include "platform/host/TestStartGate.h"
#include "platform/host/TestStopPhase.h"
#include "framework/foundation/core/Limits.h"
#include "testsupport/core/SanitizerRounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <poll.h>
#include <string>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace PlugHost {
namespace {

const char* const kZandorStereo = kZandorDeliverables[0];
// Longest wait for the plug-in to reach the skin's include.
constexpr int kReachMs = 30000;

class EditorStopProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!kZandorStereo)
            GTEST_SKIP() << "the deliverables are not part of this build";
        // The include comes first: once the plug-in opens it, the texts after it take seconds to build, so
        // whatever the test does then happens while the skin loads. Only the plug-in opens the include. Under a
        // sanitizer each text costs several times more: fewer take as long, and a loaded machine still ends the
        // session within the editor's wait. The texts lie in a corner: a right click at (150, 50) opens the
        // editor's menu. A second include ends the skin: a load that opens it read the skin to its end.
        std::ofstream(include) << "<TEXT value=\"first\"/>";
        std::ofstream(last) << "<TEXT value=\"last\"/>";
        std::ofstream(skin) << "<SKIN background_color=\"#204060\"><INCLUDE file=\"first.xml\"/><ROW width=\"200\" "
                               "height=\"100\"><LAYER_STACK><REPEAT count=\""
                            << SanitizerRounds::Rounds(49990, 20000)
                            << "\"><TEXT value=\"x\"/></REPEAT><INCLUDE file=\"last.xml\"/></LAYER_STACK></ROW></SKIN>";
    }
    // A watch for the file's opening.
    static int WatchOpening(const std::string& path)
    {
        const int watch = inotify_init1(IN_CLOEXEC);
        EXPECT_LE(0, inotify_add_watch(watch, path.c_str(), IN_OPEN));
        return watch;
    }
    // Whether the watched file was opened (waiting up to waitMs), ending the watch.
    static bool Opened(int watch, int waitMs)
    {
        pollfd opened = {watch, POLLIN, 0};
        const bool read = poll(&opened, 1, waitMs) == 1;
        close(watch);
        return read;
    }
    // Whether the watched file was opened count times (waiting up to kReachMs for each).
    static bool Openings(int watch, int count)
    {
        alignas(inotify_event) char events[4096];
        for (int seen = 0; seen < count;) {
            pollfd ready = {watch, POLLIN, 0};
            const ssize_t length = poll(&ready, 1, kReachMs) == 1 ? read(watch, events, sizeof events) : -1;
            if (length <= 0)
                return false;
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(events + at);
                seen += (event->mask & IN_OPEN) ? 1 : 0;
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return true;
    }
    // A named pipe for plughost to wait at, which the test holds open for writing (and for reading, so that its
    // own opening waits for nobody) until it closes the descriptor given: plughost reads it until then.
    int HoldGate(const std::string& gate)
    {
        if (access(gate.c_str(), F_OK) != 0) {
            EXPECT_EQ(0, mkfifo(gate.c_str(), 0600));
        }
        const int held = open(gate.c_str(), O_RDWR | O_CLOEXEC);
        EXPECT_LE(0, held);
        return held;
    }
    // Starts plughost editor on the slow skin (as skinOptions name it; with --window on the display when window),
    // held as it begins to read the skin's include; does what meanwhile does to it there (which may let it go on
    // itself), lets it go on, and gives the run; notes whether the skin was read to its end (its last include
    // opened).
    SProgramRun DuringTheSkinLoad(bool window, const std::function<void(pid_t)>& meanwhile)
    {
        std::remove(state.c_str());
        std::remove(snapshot.c_str());
        const int lastWatch = WatchOpening(last);
        const std::string gate = scratch.Path("include-gate");
        held = HoldGate(gate);
        const int watch = WatchOpening(gate);
        const std::vector<std::string> heldAtTheInclude
            = {std::string(kTestStopPhaseVariable) + "=hold:include", std::string(kTestPhaseGateVariable) + "=" + gate};
        std::vector<std::string> options = {"--plugin", kZandorStereo, "--state-out", state, "--snapshot", snapshot};
        options.insert(options.end(), skinOptions.begin(), skinOptions.end());
        SProgramRun run;
        if (window) {
            CWindowedEditor editor(display, scratch, options, heldAtTheInclude);
            EXPECT_TRUE(Opened(watch, kReachMs)) << "waited 30 s for the plug-in to begin the skin's include";
            meanwhile(editor.GetProcess());
            LetGo();
            run = editor.Wait();
        } else {
            std::vector<std::string> arguments{"editor"};
            arguments.insert(arguments.end(), options.begin(), options.end());
            const pid_t process = StartPlugHostProgram(scratch, arguments, heldAtTheInclude);
            EXPECT_TRUE(Opened(watch, kReachMs)) << "waited 30 s for the plug-in to begin the skin's include";
            meanwhile(process);
            LetGo();
            run = CollectPlugHostProgram(scratch, process);
        }
        readToTheEnd = Opened(lastWatch, 0);
        return run;
    }
    // Lets plughost go on from the include's gate.
    void LetGo()
    {
        if (held >= 0)
            close(held);
        held = -1;
    }
    // Runs plughost with these arguments (and variables), its start held right after it takes the stop signals (at
    // its test start gate) while the signal is sent, and gives the run.
    SProgramRun StoppedAtTheStart(
        const std::vector<std::string>& arguments, int signal, std::vector<std::string> environment = {})
    {
        const std::string gate = scratch.Path("gate");
        const int startHeld = HoldGate(gate);
        const int watch = WatchOpening(gate);
        environment.push_back(std::string(kTestStartGateVariable) + "=" + gate);
        const pid_t process = StartPlugHostProgram(scratch, arguments, environment);
        EXPECT_TRUE(Opened(watch, kReachMs)) << "plughost never reached its start gate";
        kill(process, signal);
        close(startHeld);
        return CollectPlugHostProgram(scratch, process);
    }
    // Runs plughost with these arguments, the signal sent as soon as the dynamic loader maps the C library for its
    // program (hundreds of library opens before any main, where the signal's default action ended it), and gives
    // the run and the time from the signal to the program's end.
    SProgramRun StoppedInTheLoader(
        const std::vector<std::string>& arguments, int signal, std::chrono::steady_clock::duration& toTheEnd)
    {
        const pid_t process = StartPlugHostProgram(scratch, arguments);
        const std::string maps = "/proc/" + std::to_string(process) + "/maps";
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kReachMs);
        bool mapped = false;
        while (!mapped && std::chrono::steady_clock::now() < deadline) {
            std::ifstream in(maps);
            mapped = std::string(std::istreambuf_iterator<char>(in), {}).find("/libc.so") != std::string::npos;
        }
        EXPECT_TRUE(mapped) << "waited 30 s for plughost's loader to map the C library";
        const auto sent = std::chrono::steady_clock::now();
        kill(process, signal);
        const SProgramRun run = CollectPlugHostProgram(scratch, process);
        toTheEnd = std::chrono::steady_clock::now() - sent;
        return run;
    }
    // A copy of the chorus with a data folder of its own, whose files a test may change; gives its path.
    std::string CopyOfThePlugIn() { return CopyZandorPlugIn(scratch, kZandorStereo); }
    // Expects the state written with the slow skin as the preset's skin.
    void ExpectSkinNamed(const SProgramRun& run)
    {
        const std::string written = ReadFileText(state);
        EXPECT_NE(std::string::npos, written.find("param0")) << run.err;
        EXPECT_NE(std::string::npos, written.find("<useDefault>0</useDefault><skinFile>" + skin + "</skinFile>"))
            << written;
    }
    // Expects the run ended well with the state written: the session as given (when there was one), else the
    // plug-in's own state.
    void ExpectEndedWithTheSession(const SProgramRun& run, const std::string* session)
    {
        EXPECT_EQ(0, run.exitCode) << run.err;
        EXPECT_EQ("", run.err);
        const std::string written = ReadFileText(state);
        if (session) {
            EXPECT_TRUE(written == *session) << written;
        } else {
            EXPECT_NE(std::string::npos, written.find("<param0>0<")) << written;
        }
    }
    // Expects the state and the snapshot written, the snapshot of the whole skin as a run without a stop shows it.
    void ExpectWritten(const SProgramRun& run)
    {
        EXPECT_NE(std::string::npos, ReadFileText(state).find("param0")) << run.err;
        if (undisturbed.empty()) {
            const SProgramRun whole = RunPlugHostProgram(scratch,
                {"editor", "--plugin", kZandorStereo, "--skin", skin, "--snapshot", scratch.Path("whole.png")});
            ASSERT_EQ(0, whole.exitCode) << whole.err;
            undisturbed = PngPixelsFromRow(scratch.Path("whole.png"), 0);
            ASSERT_FALSE(undisturbed.empty());
        }
        EXPECT_TRUE(undisturbed == PngPixelsFromRow(snapshot, 0)) << run.err;
    }

    CXvfbDisplay display;
    CScratchFolder scratch;
    const std::string skin = scratch.Path("slow.xml");
    const std::string include = scratch.Path("first.xml");
    const std::string last = scratch.Path("last.xml");
    const std::string state = scratch.Path("state.xml");
    const std::string snapshot = scratch.Path("snapshot.png");
    std::vector<std::string> skinOptions = {"--skin", skin}; // how the runs come to the slow skin
    std::string undisturbed; // the snapshot's pixels without a stop
    bool readToTheEnd = false; // whether the latest run opened the skin's last include
    int held = -1; // the include's gate while plughost waits at it
};

} // namespace

// A stop while the skin loads ends its reading there and the session with it, whichever the signal and with or
// without the window: what was asked for is written, the skin named as the preset's (a load cut short is no fault
// of the skin's: no error is told, no other skin is tried) and a snapshot of what was shown. A stop before the
// window means no window: a display that goes away after the stop is never used.
TEST_F(EditorStopProgram, AStopWhileTheSkinLoadsWritesWhatWasAskedAndEndsCleanly)
{
    // SIGINT takes the same way; a test run started in the background may have it ignored, and plughost keeps an
    // ignored signal ignored (as under nohup).
    const struct
    {
        const char* what;
        int signal;
        bool window;
        bool displayGoes;
        bool displayStops; // stopped (SIGSTOP) till the session ends, as a hung server
    } cases[] = {{"SIGTERM without a window", SIGTERM, false, false, false},
        {"SIGTERM with a window", SIGTERM, true, false, false}, {"SIGHUP with a window", SIGHUP, true, false, false},
        {"SIGTERM, then the display goes", SIGTERM, true, true, false},
        {"SIGTERM while the display does not answer", SIGTERM, true, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.window && !DisplayToolsPresent(display))
            continue;
        display.Restart();
        const SProgramRun run = DuringTheSkinLoad(c.window, [&](pid_t process) {
            if (c.displayStops)
                display.Pause();
            kill(process, c.signal);
            if (c.displayGoes)
                display.Kill();
        });
        display.Resume();
        EXPECT_EQ(0, run.exitCode) << run.err;
        EXPECT_EQ("", run.err);
        ExpectSkinNamed(run);
        EXPECT_FALSE(PngPixelsFromRow(snapshot, 0).empty());
        EXPECT_FALSE(readToTheEnd) << "the skin was read to its end";
    }
}

// The skin the editor loads as it opens, the session's preset skin or the global one, ends its reading at a stop as
// a chosen one does: the state is written as the plug-in holds it, the session's as it was read (its skin named as
// one that is away), and the global preferences stay as they were. (The editor is left unshown, without a
// snapshot.)
TEST_F(EditorStopProgram, AStopWhileTheEditorOpensWithItsSkinWritesTheSessionAndEndsCleanly)
{
    const std::string session = scratch.Path("session.xml");
    const std::string preferences
        = scratch.Path("config/Zandor/") + std::filesystem::path(kZandorStereo).stem().string() + "/global.pref";
    const std::string global = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<GlobalSettings><version>2</version>"
                               "<skinFile>"
        + skin + "</skinFile></GlobalSettings>\n";
    const struct
    {
        const char* what;
        std::vector<std::string> sessionSkin; // how the session's run names its skin
        bool global; // the global preferences name the slow skin
    } cases[] = {{"the session's preset skin", {"--skin", skin}, false}, {"the global skin", {}, true}};
    skinOptions = {"--state-in", session};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(scratch.Path("config"));
        std::vector<std::string> arguments = {"editor", "--plugin", kZandorStereo, "--state-out", session};
        arguments.insert(arguments.end(), c.sessionSkin.begin(), c.sessionSkin.end());
        const SProgramRun saved = RunPlugHostProgram(scratch, arguments);
        ASSERT_EQ(0, saved.exitCode) << saved.err;
        // The session's gain is not the plug-in's default.
        const std::string sessionText = ReplacedOnce(ReadFileText(session), "<param0>0<", "<param0>5<");
        std::ofstream(session, std::ios::binary) << sessionText;
        if (c.global)
            std::ofstream(preferences) << global;
        const SProgramRun run = DuringTheSkinLoad(false, [](pid_t process) { kill(process, SIGTERM); });
        EXPECT_EQ(0, run.exitCode) << run.err;
        EXPECT_EQ("", run.err);
        EXPECT_FALSE(readToTheEnd) << "the skin was read to its end";
        EXPECT_TRUE(ReadFileText(state) == sessionText) << ReadFileText(state);
        if (c.global) {
            EXPECT_EQ(global, ReadFileText(preferences));
        }
    }
}

// A stop in plughost's first moments (its start held here, right after it takes the signals, until the test lets it
// go; or sent while its loader opens libraries, before any main) is noted as one while the plug-in loads is, whichever
// the signal: the session ends before anything is asked of the editor (the skin is never read) and is written back
// as it was given, or without one the state as the plug-in holds it, within a second of the stop; the program does
// not end by the signal's default action with nothing written.
TEST_F(EditorStopProgram, AStopAtTheVeryStartWritesTheSessionAsGiven)
{
    const std::string session = scratch.Path("session.xml");
    const SProgramRun saved
        = RunPlugHostProgram(scratch, {"editor", "--plugin", kZandorStereo, "--state-out", session});
    ASSERT_EQ(0, saved.exitCode) << saved.err;
    const std::string sessionText = ReplacedOnce(ReadFileText(session), "<param0>0<", "<param0>5<");
    std::ofstream(session, std::ios::binary) << sessionText;
    struct sigaction interrupt = {};
    sigaction(SIGINT, nullptr, &interrupt);
    const struct
    {
        const char* what;
        int signal;
        bool restore;
        bool inTheLoader; // sent while the loader opens the libraries, not at the start gate
    } cases[] = {{"SIGTERM, a session", SIGTERM, true, false}, {"SIGHUP, a session", SIGHUP, true, false},
        {"SIGINT, a session", SIGINT, true, false}, {"SIGTERM, no session", SIGTERM, false, false},
        {"SIGTERM in the loader, a session", SIGTERM, true, true},
        {"SIGHUP in the loader, a session", SIGHUP, true, true},
        {"SIGINT in the loader, a session", SIGINT, true, true},
        {"SIGTERM in the loader, no session", SIGTERM, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A test run started in the background may have SIGINT ignored, and plughost keeps it ignored.
        if (c.signal == SIGINT && interrupt.sa_handler == SIG_IGN)
            continue;
        std::remove(state.c_str());
        std::vector<std::string> arguments
            = {"editor", "--plugin", kZandorStereo, "--skin", skin, "--state-out", state};
        if (c.restore) {
            arguments.push_back("--state-in");
            arguments.push_back(session);
        }
        const int includeWatch = WatchOpening(include);
        auto toTheEnd = std::chrono::steady_clock::duration::zero();
        const SProgramRun run = c.inTheLoader ? StoppedInTheLoader(arguments, c.signal, toTheEnd)
                                              : StoppedAtTheStart(arguments, c.signal);
        ExpectEndedWithTheSession(run, c.restore ? &sessionText : nullptr);
        // A sanitizer's run costs several times more, its loader's share too.
        EXPECT_LT(toTheEnd, std::chrono::seconds(SanitizerRounds::kSanitizedBuild ? 4 : 1))
            << "from the stop to the program's end";
        EXPECT_FALSE(Opened(includeWatch, 0)) << "the skin was read: the stop was not noted";
    }
}

// A command that notes no stop lets one held back since its start end the program as it did before, at once:
// nothing of the command is done (here, no demo signal written).
TEST_F(EditorStopProgram, AStopAtTheVeryStartOfAnotherCommandEndsIt)
{
    const std::string signal = scratch.Path("demo.wav");
    const SProgramRun run = StoppedAtTheStart({"demo-signal", "--out", signal, "--channels", "1"}, SIGTERM);
    EXPECT_EQ(-1, run.exitCode) << run.err;
    EXPECT_EQ("", run.err);
    EXPECT_FALSE(std::filesystem::exists(signal));
}

// A stop while the plug-in is made, reading its global preferences (a large file) or its own model (a large one, which
// reads a part first and another last), ends that reading there and the session with it: the session is written
// back as it was given (without one, the state as the plug-in holds it), the preferences stay as they were, and
// the model is not read to its end.
TEST_F(EditorStopProgram, AStopWhileThePlugInIsCreatedWritesTheSessionAsGiven)
{
    // A copy of the plug-in whose model reads a part, takes a while (a long comment, seconds of the reader's), then
    // reads another part and holds a value a session keeps.
    const std::string plugIn = CopyOfThePlugIn();
    const std::string model = ZandorDataFolder(plugIn) + "/Model/model.model";
    const std::string first = ZandorDataFolder(plugIn) + "/Model/first.part";
    const std::string second = ZandorDataFolder(plugIn) + "/Model/second.part";
    std::ofstream(first) << "<PARAM id=\"first\"/>";
    std::ofstream(second) << "<PARAM id=\"second\"/>";
    const std::string root = "<MODEL id=\"chorus\">";
    std::string text = ReadFileText(model);
    ASSERT_NE(std::string::npos, text.find(root));
    text.insert(text.find(root) + root.size(),
        "<INCLUDE file=\"first.part\"/><!--" + std::string(size_t(SanitizerRounds::Rounds(15, 4)) << 20, 'x')
            + "--><INCLUDE file=\"second.part\"/><PARAM id=\"kept\" max=\"1\" persistent=\"true\"/>");
    std::ofstream(model) << text;
    const std::string session = scratch.Path("session.xml");
    const SProgramRun saved = RunPlugHostProgram(scratch, {"editor", "--plugin", plugIn, "--state-out", session});
    ASSERT_EQ(0, saved.exitCode) << saved.err;
    const std::string kept = "<name>kept</name><value>";
    const std::string sessionText
        = ReplacedOnce(ReplacedOnce(ReadFileText(session), "<param0>0<", "<param0>5<"), kept + "0<", kept + "1<");
    std::ofstream(session, std::ios::binary) << sessionText;
    // Valid preferences naming the slow skin, with room for the reader's pieces many times over, within the most a
    // plug-in's creation reads (a larger file is refused by its size, unread).
    const size_t readable
        = size_t(Morvik::Limits::kLoadNanoseconds / Morvik::Limits::kSettingsFileByteNanoseconds) - 1024;
    const std::string preferences
        = scratch.Path("config/Zandor/") + std::filesystem::path(plugIn).stem().string() + "/global.pref";
    std::string global = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<GlobalSettings><version>2</version><skinFile>"
        + skin + "</skinFile>";
    while (global.size() < std::min(readable, size_t(SanitizerRounds::Rounds(8, 2)) * 1024 * 1024))
        global += "<k>1</k>";
    global += "</GlobalSettings>\n";

    const struct
    {
        const char* what;
        bool largePreferences;
        bool restore;
        std::string reached; // the file whose opening the stop waits for
    } cases[] = {
        {"a large global.pref, a session", true, true, preferences},
        {"a large global.pref, no session", true, false, preferences},
        {"a large model file, a session", false, true, first},
        {"a large model file, no session", false, false, first},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(scratch.Path("config"));
        std::remove(state.c_str());
        if (c.largePreferences) {
            std::filesystem::create_directories(std::filesystem::path(preferences).parent_path());
            std::ofstream(preferences) << global;
        }
        std::vector<std::string> arguments = {"editor", "--plugin", plugIn, "--state-out", state};
        if (c.restore) {
            arguments.push_back("--state-in");
            arguments.push_back(session);
        }
        const int secondWatch = WatchOpening(second);
        const int reachedWatch = WatchOpening(c.reached);
        const pid_t process = StartPlugHostProgram(scratch, arguments);
        EXPECT_TRUE(Opened(reachedWatch, kReachMs)) << "waited 30 s for the plug-in to open " << c.reached;
        kill(process, SIGTERM);
        const SProgramRun run = CollectPlugHostProgram(scratch, process);
        ExpectEndedWithTheSession(run, c.restore ? &sessionText : nullptr);
        if (c.largePreferences) {
            EXPECT_TRUE(ReadFileText(preferences) == global);
        } else {
            EXPECT_FALSE(std::filesystem::exists(preferences));
        }
        const bool modelReadWhole = Opened(secondWatch, 0);
        if (!c.largePreferences) {
            EXPECT_FALSE(modelReadWhole) << "the model was read to its end";
        }
    }
}

// A skin's or model's file renamed to a named pipe while the reader is inside its declarations (a long comment there
// keeps it there a while) is read on from what was opened, at each door such a file comes through: nothing opens the
// pipe (the entity check once opened the name again, which waited on the pipe forever, deaf to any stop), and the
// session ends with what was asked for written.
TEST_F(EditorStopProgram, AFileBecomingAPipeWhileItsDeclarationsAreReadIsNeverWaitedOn)
{
    const auto declarations = [](const std::string& root) {
        return "<?xml version=\"1.0\"?>\n<!DOCTYPE " + root + " [<!-- " + std::string(4 << 20, 'x')
            + " -->\n<!ENTITY who \"Zandor\">]>\n";
    };
    const std::string plugIn = CopyOfThePlugIn();
    const std::string model = ZandorDataFolder(plugIn) + "/Model/model.model";
    const std::string modelText = ReadFileText(model);
    ASSERT_NE(std::string::npos, modelText.find("<MODEL"));
    const struct
    {
        const char* door;
        std::string file;
        std::string text;
        // The openings of the file before the reader's (plughost checks the skin it is given).
        int before;
        std::string plugIn;
    } doors[] = {
        {"the skin", skin, declarations("SKIN") + "<SKIN><TEXT value=\"&who;\"/></SKIN>", 1, kZandorStereo},
        {"an include", scratch.Path("part.xml"), declarations("SKIN") + "<TEXT value=\"&who;\"/>", 0, kZandorStereo},
        {"the plug-in's model", model,
            declarations("MODEL") + "<MODEL name=\"&who;\"" + modelText.substr(modelText.find("<MODEL") + 6), 0,
            plugIn},
    };
    for (const auto& d : doors) {
        SCOPED_TRACE(d.door);
        std::ofstream(skin) << "<SKIN><INCLUDE file=\"part.xml\"/></SKIN>";
        std::ofstream(scratch.Path("part.xml")) << "<TEXT value=\"part\"/>";
        std::ofstream(d.file) << d.text;
        std::remove(state.c_str());
        const int watch = inotify_init1(IN_CLOEXEC);
        ASSERT_LE(0, inotify_add_watch(watch, d.file.c_str(), IN_OPEN));
        const pid_t process
            = StartPlugHostProgram(scratch, {"editor", "--plugin", d.plugIn, "--skin", skin, "--state-out", state});
        EXPECT_TRUE(Openings(watch, d.before + 1)) << "waited 30 s for each opening of " << d.file;
        close(watch);
        const std::string pipe = scratch.Path("pipe");
        ASSERT_EQ(0, mkfifo(pipe.c_str(), 0600));
        ASSERT_EQ(0, std::rename(pipe.c_str(), d.file.c_str()));
        // A writer serves whoever opens the pipe to read it till the run ends (its closing lets the reader read
        // on, so a plughost that opens the pipe, even again and again, ends and fails here rather than hangs); an
        // opening before the test's own is plughost's.
        std::atomic<bool> ended{false};
        std::atomic<int> openedByPlugHost{0};
        std::thread writer([&] {
            for (;;) {
                const int descriptor = open(d.file.c_str(), O_WRONLY | O_CLOEXEC);
                close(descriptor);
                if (ended)
                    return;
                ++openedByPlugHost;
            }
        });
        const SProgramRun run = CollectPlugHostProgram(scratch, process);
        ended = true;
        const int reader = open(d.file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        writer.join();
        close(reader);
        EXPECT_EQ(0, openedByPlugHost);
        EXPECT_EQ(0, run.exitCode) << run.err;
        EXPECT_NE(std::string::npos, ReadFileText(state).find("param0")) << run.err;
        std::remove(d.file.c_str());
    }
}

// The plug-in is made, and renders, without setting the font system up (seconds on a loaded machine, which no stop
// can cut short): the editor's opening sets it up, for the skin's texts.
TEST_F(EditorStopProgram, ThePlugInIsMadeWithoutSettingTheFontSystemUp)
{
    // The font system's set-up reads this file first; it holds the system's own.
    const std::string fonts = scratch.Path("fonts.conf");
    std::ofstream(fonts) << "<?xml version=\"1.0\"?>\n<fontconfig><include ignore_missing=\"yes\">"
                            "/etc/fonts/fonts.conf</include></fontconfig>\n";
    const std::vector<std::string> environment = {"FONTCONFIG_FILE=" + fonts};
    const std::string in = scratch.Path("in.wav");
    WriteTestWav(in, 44100, 2, std::vector<float>(2 * 512, 0.25f));
    int watch = WatchOpening(fonts);
    SProgramRun run = CollectPlugHostProgram(scratch,
        StartPlugHostProgram(scratch,
            {"render", "--plugin", kZandorStereo, "--in", in, "--out", scratch.Path("out.wav"), "--state-out", state},
            environment));
    EXPECT_EQ(0, run.exitCode) << run.err;
    EXPECT_FALSE(Opened(watch, 0)) << "the font system was set up";

    const std::string text = scratch.Path("text.xml");
    std::ofstream(text) << "<SKIN><TEXT value=\"text\"/></SKIN>";
    watch = WatchOpening(fonts);
    run = CollectPlugHostProgram(scratch,
        StartPlugHostProgram(
            scratch, {"editor", "--plugin", kZandorStereo, "--skin", text, "--state-out", state}, environment));
    EXPECT_EQ(0, run.exitCode) << run.err;
    EXPECT_TRUE(Opened(watch, 0)) << "the skin's text did not set the font system up";
}

// A stop once the skin has loaded and the window shows ends the session as before: the whole skin read and named.
// (The window's paint may be cut by the stop, so its snapshot is only expected written.)
TEST_F(EditorStopProgram, AStopAfterTheSkinLoadedKeepsTheWholeSkin)
{
    if (!DisplayToolsPresent(display))
        return;
    const SProgramRun run = DuringTheSkinLoad(true, [this](pid_t process) {
        LetGo();
        EXPECT_EQ(0, display.Xdotool("search --sync --name 'plughost editor'"));
        kill(process, SIGTERM);
    });
    EXPECT_EQ(0, run.exitCode) << run.err;
    EXPECT_EQ("", run.err);
    EXPECT_TRUE(readToTheEnd);
    ExpectSkinNamed(run);
    EXPECT_FALSE(PngPixelsFromRow(snapshot, 0).empty());
}

// Stops one after another from the skin's load until the program has ended: whichever step each comes in, the
// writing of the files included, the state is written whole and no temporary file is left.
TEST_F(EditorStopProgram, StopsUntilTheEndLeaveTheStateWhole)
{
    const SProgramRun run = DuringTheSkinLoad(false, [this](pid_t process) {
        // Until the program has ended; it is collected after.
        kill(process, SIGTERM);
        LetGo();
        siginfo_t ended = {};
        while (waitid(P_PID, id_t(process), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 && ended.si_pid == 0)
            kill(process, SIGTERM);
    });
    EXPECT_EQ(0, run.exitCode) << run.err;
    EXPECT_NE(std::string::npos, ReadFileText(state).find("</Preset>")) << run.err;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(state).parent_path()))
        EXPECT_EQ(std::string::npos, entry.path().filename().string().find(".partial-")) << entry.path();
}

// Once what was asked for is written only the teardown is left (the editor's, the instance's and the plug-in's):
// a session a stop ended skips it, and a stop while it runs ends the program at once as one before it does, well,
// rather than by the signal. The test hook sees the teardown begin and end.
TEST_F(EditorStopProgram, OnceTheFilesAreWrittenAStopSkipsOrEndsTheTeardown)
{
    const std::string report = scratch.Path("teardown-report.txt");
    const struct
    {
        const char* what;
        const char* watch; // how the hook watches the teardown
        bool stopAtTheStart;
        bool teardownBegins;
        bool teardownEnds;
    } cases[] = {{"no stop", "count:teardown", false, true, true},
        {"a stop at the start", "count:teardown", true, false, false},
        {"a stop as the teardown begins", "teardown", false, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::remove(state.c_str());
        std::remove(report.c_str());
        const std::vector<std::string> arguments = {"editor", "--plugin", kZandorStereo, "--state-out", state};
        const std::vector<std::string> environment = {
            std::string(kTestStopPhaseVariable) + "=" + c.watch, std::string(kTestPhaseReportVariable) + "=" + report};
        const SProgramRun run = c.stopAtTheStart
            ? StoppedAtTheStart(arguments, SIGTERM, environment)
            : CollectPlugHostProgram(scratch, StartPlugHostProgram(scratch, arguments, environment));
        EXPECT_EQ(0, run.exitCode) << run.err;
        EXPECT_EQ("", run.err);
        EXPECT_NE(std::string::npos, ReadFileText(state).find("</Preset>")) << "the state was not written whole";
        const std::string told = ReadFileText(report);
        if (std::string(c.watch) == "teardown") {
            EXPECT_EQ(c.teardownBegins, told.find("stop ") != std::string::npos) << told;
        }
        EXPECT_EQ(c.teardownEnds, told.find("asks ") != std::string::npos) << told;
    }
}

// A stop while an action of the script runs (one that loads the slow skin) ends the script after that action: the
// next one, which would load a second skin, never runs, and the state is written.
TEST_F(EditorStopProgram, AStopWhileTheScriptPlaysEndsItAfterTheActionItCameIn)
{
    const std::string second = scratch.Path("second.xml");
    const std::string secondInclude = scratch.Path("second-part.xml");
    std::ofstream(secondInclude) << "<TEXT value=\"second\"/>";
    std::ofstream(second) << "<SKIN><INCLUDE file=\"second-part.xml\"/></SKIN>";
    // Each skin through the pop-up menu's "Set Preset Skin...".
    const std::string events = scratch.Path("events.txt");
    std::ofstream(events) << "panel " << skin << "\nmenu 2\nclick 1 1 right\npanel " << second
                          << "\nmenu 2\nclick 150 50 right\n";
    const int first = WatchOpening(include);
    const int later = WatchOpening(secondInclude);
    const pid_t process = StartPlugHostProgram(
        scratch, {"editor", "--plugin", kZandorStereo, "--events", events, "--state-out", state});
    EXPECT_TRUE(Opened(first, kReachMs)) << "waited 30 s for the plug-in to open the skin's include";
    kill(process, SIGTERM);
    const SProgramRun run = CollectPlugHostProgram(scratch, process);
    EXPECT_EQ(0, run.exitCode) << run.err;
    EXPECT_NE(std::string::npos, ReadFileText(state).find("param0")) << run.err;
    EXPECT_FALSE(Opened(later, 0)) << "the second skin loaded";
}

// The X server ending while the skin loads is a display lost in the window: what was asked for is written, and the
// program says so with its own exit code.
TEST_F(EditorStopProgram, TheDisplayGoingWhileTheSkinLoadsIsALostDisplay)
{
    if (!DisplayToolsPresent(display))
        return;
    const SProgramRun run = DuringTheSkinLoad(true, [this](pid_t) { display.Kill(); });
    EXPECT_EQ(3, run.exitCode) << run.err;
    EXPECT_NE(std::string::npos, run.err.find("plughost: the X display went away")) << run.err;
    ExpectWritten(run);
}

// Without a display --window fails at once, before the plug-in loads: here the plug-in is no plug-in at all, and
// what is said is the display's fault.
TEST_F(EditorStopProgram, AMissingDisplayFailsBeforeThePlugInLoads)
{
    const std::string notAPlugIn = scratch.Path("not-a-plug-in.so");
    std::ofstream(notAPlugIn) << "text";
    for (const char* display : {"DISPLAY=", "DISPLAY=:not-a-number"}) {
        SCOPED_TRACE(display);
        std::remove(state.c_str());
        const SProgramRun run = CollectPlugHostProgram(scratch,
            StartPlugHostProgram(
                scratch, {"editor", "--plugin", notAPlugIn, "--state-out", state, "--window"}, {display}));
        EXPECT_EQ(1, run.exitCode) << run.err;
        EXPECT_EQ("plughost: cannot open the X display (is DISPLAY set?)\n", run.err);
        EXPECT_EQ("", ReadFileText(state));
    }
}

} // namespace PlugHost
