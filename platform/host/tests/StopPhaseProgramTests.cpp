// A stop raised as each reading and building phase of plughost editor begins (the program's test hook raises it
// there) ends that phase within one piece of its work, and the program ends well with the state written whole, its
// work from the stop to its end under a second even with its core shared and a large session.
#include "PlugHostRunner.h"
#include "XvfbDisplay.h"
#include "platform/host/TestStopPhase.h"
#include "framework/foundation/core/Limits.h"
#include "testsupport/core/SanitizerRounds.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <png.h>
#include <sstream>
#include <atomic>
#include <chrono>
#include <climits>
#include <poll.h>
#include <sched.h>
#include <string>
#include <thread>
#include <time.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace PlugHost {
namespace {

// Longest wait for a run to end while the font system's set-up is held.
constexpr int kStopPhaseEndMs = 30000;
// The bytes of a reading piece, as the readers take them.
constexpr size_t kStopPhasePieceBytes = 64 * 1024;
// The product's rule: a stop ends the program within this, whatever it comes in.
constexpr int64_t kStopRuleMs = 1000;
// Busy programs beside plughost on its core.
constexpr int kBusyNeighbours = 3;
// The large session: a collection at its item bound, of this many values an item.
constexpr int kCollectionItemBound = 1024;
constexpr int kValuesAnItem = 20;
constexpr int kLargeSessionValues = kCollectionItemBound * kValuesAnItem;
// The reads of a state's values between two stop asks, as the plug-in applies them.
constexpr int kValueReadsBetweenAsks = 1024;

// The monotonic clock (the one the program's test hook tells its stop in), in nanoseconds.
int64_t MonotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// One core of the test's own shared, for its life, by busy loops pinned to it; what starts through Start runs
// there beside them.
class CSharedCore
{
public:
    CSharedCore()
    {
        cpu_set_t allowed;
        CPU_ZERO(&allowed);
        sched_getaffinity(0, sizeof allowed, &allowed);
        for (int core = CPU_SETSIZE - 1; core >= 0 && m_core < 0; --core)
            if (CPU_ISSET(core, &allowed))
                m_core = core;
        for (int i = 0; i < kBusyNeighbours; ++i)
            m_loops.emplace_back([this] {
                PinCallingThread();
                ++m_spinning;
                while (!m_done.load(std::memory_order_relaxed)) {
                }
            });
        const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (m_spinning < kBusyNeighbours && std::chrono::steady_clock::now() < bound)
            std::this_thread::yield();
        EXPECT_EQ(kBusyNeighbours, m_spinning.load()) << "waited 30 s for the busy loops to spin on core " << m_core;
    }
    ~CSharedCore()
    {
        m_done = true;
        for (std::thread& loop : m_loops)
            loop.join();
    }
    CSharedCore(const CSharedCore&) = delete;
    CSharedCore& operator=(const CSharedCore&) = delete;

    // Starts plughost as StartPlugHostProgram does, on the shared core (a child keeps its starter's cores).
    pid_t Start(const CScratchFolder& scratch, const std::vector<std::string>& arguments,
        const std::vector<std::string>& environment) const
    {
        cpu_set_t before;
        CPU_ZERO(&before);
        sched_getaffinity(0, sizeof before, &before);
        PinCallingThread();
        const pid_t process = StartPlugHostProgram(scratch, arguments, environment);
        sched_setaffinity(0, sizeof before, &before);
        return process;
    }

private:
    void PinCallingThread() const
    {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(m_core, &one);
        EXPECT_EQ(0, sched_setaffinity(0, sizeof one, &one)) << "core " << m_core;
    }

    int m_core = -1;
    std::atomic<bool> m_done{false};
    std::atomic<int> m_spinning{0};
    std::vector<std::thread> m_loops;
};

class StopPhaseProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!kZandorDeliverables[0])
            GTEST_SKIP() << "the deliverables are not part of this build";
        plugIn = CopyZandorPlugIn(scratch, kZandorDeliverables[0]);
        preferences = scratch.Path("config/Zandor/") + std::filesystem::path(plugIn).stem().string() + "/global.pref";
    }

    // A comment of 32 reading pieces.
    static std::string LongComment() { return "<!-- " + std::string(32 * kStopPhasePieceBytes, 'x') + " -->"; }
    // The text with what inserted before the first at.
    static std::string InsertedBefore(const std::string& text, const std::string& at, const std::string& what)
    {
        const size_t where = text.find(at);
        EXPECT_NE(std::string::npos, where) << at;
        return text.substr(0, where) + what + text.substr(where);
    }
    // The file of the plug-in's data folder with a long comment before its root.
    void LengthenDataFile(const std::string& file, const std::string& root)
    {
        const std::string path = ZandorDataFolder(plugIn) + "/" + file;
        const std::string longer = InsertedBefore(ReadFileText(path), root, LongComment());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << longer;
    }
    // Global preferences naming the skin (none when empty), with more after their root's start.
    void WritePreferences(const std::string& skin, const std::string& more = "")
    {
        std::filesystem::create_directories(std::filesystem::path(preferences).parent_path());
        std::ofstream(preferences) << "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<GlobalSettings>" << more
                                   << "<version>2</version>"
                                   << (skin.empty() ? "" : "<skinFile>" + skin + "</skinFile>")
                                   << "</GlobalSettings>\n";
    }
    // A skin of this body that the editor opens with (the global preferences name it); its path.
    std::string OpenWithSkin(const std::string& body)
    {
        const std::string skin = scratch.Path("skin.xml");
        std::ofstream(skin) << "<SKIN>" << body << "</SKIN>";
        WritePreferences(skin);
        return skin;
    }
    // A 1024 × 1024 picture stored without compression (4 MiB: many pieces and rows); its path.
    std::string WriteLargePicture()
    {
        const std::string path = scratch.Path("large.png");
        FILE* file = std::fopen(path.c_str(), "wb");
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        png_init_io(png, file);
        png_set_compression_level(png, 0);
        const int side = 1024;
        png_set_IHDR(png, info, side, side, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
            PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        std::vector<png_byte> row(side * 4);
        for (int y = 0; y < side; ++y) {
            for (size_t x = 0; x < row.size(); ++x)
                row[x] = png_byte(x * 7 + size_t(y));
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return path;
    }
    // A session of the plug-in's own state with a long comment in it, its chunk header's size told again.
    std::string WriteLongSession()
    {
        const std::string session = scratch.Path("session.xml");
        const SProgramRun saved = RunPlugHostProgram(scratch, {"editor", "--plugin", plugIn, "--state-out", session});
        EXPECT_EQ(0, saved.exitCode) << saved.err;
        // Not the plug-in's own state: one it takes is seen taken.
        const std::string text = Sized(
            InsertedBefore(ReplacedOnce(ReadFileText(session), "<param0>0<", "<param0>5<"), "<Preset", LongComment()));
        std::ofstream(session, std::ios::binary | std::ios::trunc) << text;
        return text;
    }
    // A state's text with its chunk header telling its size again.
    static std::string Sized(std::string text)
    {
        const int32_t size = int32_t(text.size());
        std::memcpy(&text[0], &size, sizeof size);
        return text;
    }

    // Holds the font system's set-up for a run given these variables: its configuration reads the gate, a named
    // pipe whose writing end the test holds until it closes the descriptor given (-1 when none could be made).
    int HoldFontSetUp(std::vector<std::string>& variables)
    {
        const std::string gate = scratch.Path("gate.conf");
        const std::string fonts = scratch.Path("fonts.conf");
        std::remove(gate.c_str());
        if (mkfifo(gate.c_str(), 0600) != 0)
            return -1;
        std::ofstream(fonts) << "<?xml version=\"1.0\"?>\n<fontconfig><include ignore_missing=\"yes\">" << gate
                             << "</include><include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>"
                                "</fontconfig>\n";
        variables.push_back("FONTCONFIG_FILE=" + fonts);
        return open(gate.c_str(), O_RDWR | O_CLOEXEC);
    }
    // The skin of the large session: a collection at its item bound, each item of kValuesAnItem persistent values,
    // a text, and more after them; its path.
    std::string WriteLargeSessionSkin(const std::string& more)
    {
        const std::string skin = scratch.Path("bank.xml");
        std::ofstream(skin) << "<SKIN><MODEL><COLLECTION id=\"bank\" count=\"" << kCollectionItemBound
                            << "\"><REPEAT count=\"" << kValuesAnItem
                            << "\"><PARAM id=\"$item_id$.p$index$\" max=\"1\" persistent=\"true\"/></REPEAT>"
                               "</COLLECTION></MODEL><TEXT value=\"text\"/>"
                            << more << "</SKIN>";
        return skin;
    }
    // The large session, as a run of its skin saves it: kCollectionItemBound × kValuesAnItem values of the skin's
    // own besides the plug-in's; its text.
    std::string WriteLargeSession()
    {
        const std::string session = scratch.Path("large-session.xml");
        const SProgramRun saved = RunPlugHostProgram(
            scratch, {"editor", "--plugin", plugIn, "--skin", WriteLargeSessionSkin(""), "--state-out", session});
        EXPECT_EQ(0, saved.exitCode) << saved.err;
        const std::string text = ReadFileText(session);
        const std::string last = "bank[" + std::to_string(kCollectionItemBound - 1) + "].p"
            + std::to_string(kValuesAnItem - 1) + "</name>";
        EXPECT_NE(std::string::npos, text.find(last)) << "the session holds every value of the collection";
        return text;
    }

    // The skin of items built once loaded: a persistent bank counting from count to kCollectionItemBound items of
    // kValuesAnItem persistent values (of this default), its count's box in the top left corner; its path.
    std::string WriteCountedBankSkin(int count, const char* defaultValue)
    {
        const std::string skin = scratch.Path("counted-bank.xml");
        std::ofstream(skin, std::ios::trunc)
            << "<SKIN><MODEL><COLLECTION id=\"bank\" count=\"" << count << "\" min_count=\"0\" max_count=\""
            << kCollectionItemBound << "\" persistent=\"true\"><REPEAT count=\"" << kValuesAnItem
            << "\"><PARAM id=\"$item_id$.p$index$\" max=\"1\" default=\"" << defaultValue
            << "\" persistent=\"true\"/></REPEAT></COLLECTION></MODEL>"
               "<PARAM_TEXT_CONTROL param_id=\"bank.count\" width=\"90\" height=\"20\"/><TEXT value=\"text\"/>"
               "</SKIN>";
        return skin;
    }
    // Sessions of the counted bank, each value other than the skin's default: restored as a run saves it at the
    // bound, and typed the same at one item (the values of the items it does not hold are kept as they came).
    void WriteCountedBankSessions(const std::string& restored, const std::string& typed)
    {
        const SProgramRun saved = RunPlugHostProgram(scratch,
            {"editor", "--plugin", plugIn, "--skin", WriteCountedBankSkin(kCollectionItemBound, "0.75"), "--state-out",
                restored});
        EXPECT_EQ(0, saved.exitCode) << saved.err;
        const std::string bound = "<name>bank.count</name><value>" + std::to_string(kCollectionItemBound) + "<";
        const std::string text = ReadFileText(restored);
        const size_t count = text.find(bound);
        ASSERT_NE(std::string::npos, count) << "the session holds the bank's count";
        std::ofstream(typed, std::ios::binary | std::ios::trunc)
            << Sized(text.substr(0, count) + "<name>bank.count</name><value>1<" + text.substr(count + bound.size()));
    }
    // The named values of a state's text (the skin's), by name.
    static std::map<std::string, std::string> NamedValues(const std::string& text)
    {
        std::map<std::string, std::string> named;
        const std::string name = "<name>", value = "</name><value>";
        for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
            const size_t end = text.find(value, at);
            if (end == std::string::npos)
                break;
            const size_t from = end + value.size();
            named[text.substr(at + name.size(), end - at - name.size())]
                = text.substr(from, text.find('<', from) - from);
        }
        return named;
    }
    // Expects every named value of handed in written, as much, but the one named changed (which the run set).
    static void ExpectValuesKept(const std::string& handed, const std::string& written, const std::string& changed)
    {
        const std::map<std::string, std::string> before = NamedValues(handed), after = NamedValues(written);
        int lost = 0;
        for (const auto& entry : before) {
            if (entry.first == changed)
                continue;
            const auto kept = after.find(entry.first);
            // A number may be written with other digits.
            if (kept == after.end()
                || (kept->second != entry.second
                    && std::strtod(kept->second.c_str(), nullptr) != std::strtod(entry.second.c_str(), nullptr))) {
                if (++lost <= 3)
                    ADD_FAILURE() << entry.first << " was " << entry.second << ", written "
                                  << (kept == after.end() ? std::string("nothing") : kept->second);
            }
        }
        EXPECT_EQ(0, lost) << "of " << before.size() << " values handed over, lost or changed";
    }

    // What a run watching a phase gave: the run, the stop asks the phase made on its thread (-1 when the phase
    // never ended), and from the stop to the program's end (-1 when no stop was raised) the milliseconds that passed
    // and those of processor time its threads used together: the program's own work, which other programs on the
    // machine do not lengthen.
    struct SPhaseRun
    {
        SProgramRun run;
        int asks = -1;
        int64_t stopToEndMs = -1;
        int64_t stopToEndWorkMs = -1;
    };
    // Runs plughost editor with these more arguments and variables, its hook watching the phase (the stop raised
    // as it begins when stop, else only counted), on the shared core when one is given; a run that does not end
    // within kStopPhaseEndMs lets go of heldGate (a descriptor, -1 for none) and fails.
    SPhaseRun RunWatching(const std::string& phase, bool stop, const std::vector<std::string>& more,
        const std::vector<std::string>& variables, int heldGate = -1, const CSharedCore* shared = nullptr)
    {
        const std::string report = scratch.Path("phase-report.txt");
        std::remove(report.c_str());
        std::remove(state.c_str());
        std::vector<std::string> arguments = {"editor", "--plugin", plugIn, "--state-out", state};
        arguments.insert(arguments.end(), more.begin(), more.end());
        std::vector<std::string> environment = variables;
        environment.push_back(std::string(kTestStopPhaseVariable) + "=" + (stop ? "" : "count:") + phase);
        environment.push_back(std::string(kTestPhaseReportVariable) + "=" + report);
        const pid_t process = shared ? shared->Start(scratch, arguments, environment)
                                     : StartPlugHostProgram(scratch, arguments, environment);
        const int ended = int(syscall(SYS_pidfd_open, process, 0));
        pollfd end = {ended, POLLIN, 0};
        const bool endedInTime = ended >= 0 && poll(&end, 1, kStopPhaseEndMs) == 1;
        const int64_t endNs = MonotonicNs();
        EXPECT_TRUE(endedInTime) << "plughost did not end within " << kStopPhaseEndMs << " ms of starting";
        if (ended >= 0)
            close(ended);
        if (heldGate >= 0)
            close(heldGate);
        SPhaseRun result;
        result.run = CollectPlugHostProgram(scratch, process);
        std::istringstream lines(ReadFileText(report));
        std::string word;
        int64_t number = 0;
        while (lines >> word >> number) {
            if (word == "asks")
                result.asks = int(number);
            else if (word == "stop")
                result.stopToEndMs = (endNs - number) / 1000000;
            else if (word == "cpu" && result.run.cpuNs >= 0)
                result.stopToEndWorkMs = (result.run.cpuNs - number) / 1000000;
        }
        return result;
    }
    // Expects the state written whole: its chunk header tells its size, and its document ends.
    void ExpectWholeState(const SProgramRun& run)
    {
        const std::string written = ReadFileText(state);
        ASSERT_GE(written.size(), size_t(56)) << run.err;
        int32_t size = 0;
        std::memcpy(&size, written.data(), sizeof size);
        EXPECT_EQ(written.size(), size_t(size));
        EXPECT_NE(std::string::npos, written.find("</Preset>")) << written;
    }

    CScratchFolder scratch;
    std::string plugIn;
    std::string preferences;
    const std::string state = scratch.Path("state.xml");
};

} // namespace

// Each phase is made long (many pieces, rows or items), and a run that only counts shows it asks the stop through
// its work; then a stop raised as it begins ends it at its first ask (a reader may ask once more, after its work,
// to tell a stop from a failure: no piece comes between). The font system's set-up is held (its
// configuration reads a named pipe the test keeps open) until the run has ended: the load does not wait on it.
// The state is written whole in every row: the session as it was handed over when there was one (nothing was asked
// of the editor yet) or, with the editor idle, as the editor holds it, the same; and as an unstopped run writes it
// when the stop comes as it is written.
TEST_F(StopPhaseProgram, AStopAsAPhaseBeginsEndsItWithinOnePiece)
{
    const std::string comment = LongComment();
    std::string session;
    int fontGate = -1;
    const struct
    {
        const char* phase;
        std::function<std::vector<std::string>()> prepare; // writes the inputs; the more arguments
        int leastAsks; // of a run that only counts (0: none is made)
        int mostAsks = INT_MAX;
    } cases[] = {
        {"skin",
            [&] {
                OpenWithSkin(comment + "<TEXT value=\"after\"/>");
                return std::vector<std::string>{};
            },
            32},
        {"include",
            [&] {
                std::ofstream(scratch.Path("part.xml")) << comment << "<TEXT value=\"after\"/>";
                OpenWithSkin("<INCLUDE file=\"part.xml\"/>");
                return std::vector<std::string>{};
            },
            32},
        {"preset",
            [&] {
                LengthenDataFile("Presets/factory.presets", "<Presets");
                return std::vector<std::string>{};
            },
            32},
        {"session",
            [&] {
                session = WriteLongSession();
                return std::vector<std::string>{"--state-in", scratch.Path("session.xml")};
            },
            32},
        {"settings-file",
            [&] {
                WritePreferences("", comment);
                return std::vector<std::string>{};
            },
            32},
        {"model-file",
            [&] {
                LengthenDataFile("Model/model.model", "<MODEL");
                return std::vector<std::string>{};
            },
            32},
        {"picture",
            [&] {
                WriteLargePicture();
                OpenWithSkin("<IMAGE image=\"large.png\"/>");
                return std::vector<std::string>{};
            },
            64},
        {"font-set-up",
            [&] {
                OpenWithSkin("<TEXT value=\"text\"/>");
                return std::vector<std::string>{};
            },
            0},
        {"collection-build",
            [&] {
                OpenWithSkin("<MODEL><COLLECTION id=\"a\" count=\"1024\"><PARAM id=\"$item_id$.p\"/></COLLECTION>"
                             "</MODEL><TEXT value=\"after\"/>");
                return std::vector<std::string>{};
            },
            1024},
        {"state-write", [] { return std::vector<std::string>{}; }, 0},
        // The large session's values: three reads each, an ask every kValueReadsBetweenAsks reads.
        {"values",
            [&] {
                session = WriteLargeSession();
                return std::vector<std::string>{"--state-in", scratch.Path("large-session.xml")};
            },
            kLargeSessionValues * 3 / kValueReadsBetweenAsks, kLargeSessionValues * 3 / kValueReadsBetweenAsks + 4},
        // The editor open with the large session and idle: its state is taken from it, as it was handed over.
        {"editor-idle",
            [&] {
                session = WriteLargeSession();
                return std::vector<std::string>{"--state-in", scratch.Path("large-session.xml")};
            },
            0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phase);
        std::filesystem::remove_all(scratch.Path("config"));
        session.clear();
        const std::vector<std::string> more = c.prepare();
        std::vector<std::string> variables;
        std::string counted;
        if (c.leastAsks > 0 || std::string(c.phase) == "state-write") {
            const SPhaseRun count = RunWatching(c.phase, false, more, variables);
            EXPECT_EQ(0, count.run.exitCode) << count.run.err;
            EXPECT_LE(c.leastAsks, count.asks) << "the phase asks the stop through its work";
            EXPECT_GE(c.mostAsks, count.asks) << "the phase asks the stop more often than its pieces";
            counted = ReadFileText(state);
        }
        if (std::string(c.phase) == "font-set-up") {
            fontGate = HoldFontSetUp(variables);
            ASSERT_LE(0, fontGate);
        }
        // Only an editor that opened whole is shown, and has a snapshot to take.
        const std::string snapshot = scratch.Path("snapshot.png");
        std::remove(snapshot.c_str());
        std::vector<std::string> snapshotToo = more;
        snapshotToo.insert(snapshotToo.end(), {"--snapshot", snapshot});
        const SPhaseRun stopped = RunWatching(c.phase, true, snapshotToo, variables, fontGate);
        fontGate = -1;
        const bool editorOpened = std::string(c.phase) == "state-write" || std::string(c.phase) == "editor-idle";
        EXPECT_EQ(editorOpened, std::filesystem::exists(snapshot)) << "a snapshot after a stop in the phase";
        EXPECT_EQ(0, stopped.run.exitCode) << stopped.run.err;
        EXPECT_EQ("", stopped.run.err);
        EXPECT_LE(0, stopped.asks) << "the phase did not end";
        EXPECT_GE(2, stopped.asks) << "the phase went on after the stop";
        if (std::string(c.phase) == "font-set-up") {
            // The set-up held, only the wait's asking its stop ends it.
            EXPECT_LE(1, stopped.asks) << "the wait for the font set-up did not ask its stop";
        }
        ExpectWholeState(stopped.run);
        if (!session.empty()) {
            EXPECT_TRUE(ReadFileText(state) == session) << "the session was not written as it was given";
        }
        if (!counted.empty() && std::string(c.phase) == "state-write") {
            EXPECT_TRUE(ReadFileText(state) == counted) << "the stop changed the state written";
        }
    }
}

// Every phase with plughost's core shared by busy programs and a large session handed over (a collection at its
// item bound, 20 values an item, with its skin): a stop raised as the phase begins ends the program within a second,
// with the state written whole and as it came (each phase's own input as large as a person's may be: a 16 MiB
// include, a settings file of the most bytes a creation reads, a preset of as many values as the session, a 4 MiB
// picture, a long model file; after the load, the editor idle, its state taken from it, offscreen and in a window of
// a virtual X server). So does a stop while the items of a persistent bank are built once loaded, its skin's file
// counting one: at the open, as a session of the bank at its bound is restored (written back as it came), or after
// it, as a count typed into its box raises a session's one to the bound (every value handed over written back, those
// of the items not built too). What is measured is the program's own work from the stop to its end, the processor
// time of its threads together: other programs on the machine lengthen the time that passes, not that.
TEST_F(StopPhaseProgram, EveryStopEndsTheProgramWithinASecondOnASharedCore)
{
    // The rule is the plain build's. A sanitizer's build on a quarter of a core takes longer than the run's wait
    // to reach the later phases, and the table above already runs every phase's stop under it.
    if (SanitizerRounds::kSanitizedBuild)
        GTEST_SKIP() << "a stop's time on a shared core is measured in the plain build";
    const std::string session = scratch.Path("large-session.xml");
    const std::string sessionText = WriteLargeSession();
    const std::string factory = ZandorDataFolder(plugIn) + "/Presets/factory.presets";
    const std::string factoryText = ReadFileText(factory);
    const std::string model = ZandorDataFolder(plugIn) + "/Model/model.model";
    const std::string modelText = ReadFileText(model);
    const std::string restored = scratch.Path("restored-bank.xml");
    const std::string typed = scratch.Path("typed-bank.xml");
    WriteCountedBankSessions(restored, typed);
    const std::string events = scratch.Path("type-the-bound.txt");
    std::ofstream(events) << "double 45 10\ntext " << kCollectionItemBound << "\npress Return\n";
    // Where a row's items come from: the large session's skin builds them as it loads, or they are built once
    // loaded from the counted bank's session (its watch is then the phase's second beginning: the load builds one).
    enum class EItems
    {
        kLoaded,
        kRestored,
        kTyped
    };
    const struct
    {
        const char* phase;
        std::function<std::string()> prepare; // writes the phase's inputs; what the skin holds more
        EItems items = EItems::kLoaded;
        const char* row = nullptr; // the row's name when not the phase's
        bool window = false; // shown in a window of a virtual X server
    } cases[] = {
        {"session", [] { return std::string(); }},
        {"skin", [] { return std::string(); }},
        {"include",
            [&] {
                std::ofstream(scratch.Path("part.xml"))
                    << "<!-- " << std::string(16 << 20, 'x') << " --><TEXT value=\"after\"/>";
                return std::string("<INCLUDE file=\"part.xml\"/>");
            }},
        {"preset",
            [&] {
                // The session's values as one more factory preset.
                const size_t begin = sessionText.find("<Preset>");
                const size_t end = sessionText.find("</Preset>");
                EXPECT_TRUE(begin != std::string::npos && end != std::string::npos);
                const std::string preset
                    = "<PresetLarge>" + sessionText.substr(begin + 8, end - begin - 8) + "</PresetLarge>";
                std::ofstream(factory, std::ios::binary | std::ios::trunc)
                    << InsertedBefore(factoryText, "</Presets>", preset);
                return std::string();
            }},
        {"settings-file",
            [&] {
                // The most a plug-in's creation reads: a larger file is refused by its size, unread.
                std::string filler;
                while (filler.size() + 1024
                    < size_t(Morvik::Limits::kLoadNanoseconds / Morvik::Limits::kSettingsFileByteNanoseconds))
                    filler += "<k>1</k>";
                WritePreferences("", filler);
                return std::string();
            }},
        {"model-file",
            [&] {
                LengthenDataFile("Model/model.model", "<MODEL");
                return std::string();
            }},
        {"picture",
            [&] {
                WriteLargePicture();
                return std::string("<IMAGE image=\"large.png\"/>");
            }},
        {"font-set-up", [] { return std::string(); }},
        {"collection-build", [] { return std::string(); }},
        {"collection-build", [] { return std::string(); }, EItems::kRestored, "collection-build-restored"},
        {"collection-build", [] { return std::string(); }, EItems::kTyped, "collection-build-typed"},
        {"state-write", [] { return std::string(); }},
        {"values", [] { return std::string(); }},
        // After the load, the editor idle with the large session: its state is taken from it. In a window it idles
        // once the window shows.
        {"editor-idle", [] { return std::string(); }},
        {"editor-idle", [] { return std::string(); }, EItems::kLoaded, "editor-idle-window", true},
        // The files written, the editor, the instance and the plug-in torn down.
        {"teardown", [] { return std::string(); }},
    };
    for (const auto& c : cases) {
        const std::string row = c.row ? c.row : c.phase;
        SCOPED_TRACE(row);
        std::filesystem::remove_all(scratch.Path("config"));
        std::ofstream(factory, std::ios::binary | std::ios::trunc) << factoryText;
        std::ofstream(model, std::ios::binary | std::ios::trunc) << modelText;
        WriteLargeSessionSkin(c.prepare());
        std::string watched = c.phase;
        std::vector<std::string> more = {"--state-in", session};
        std::string handed = sessionText;
        if (c.items != EItems::kLoaded) {
            WriteCountedBankSkin(1, "0.25");
            watched += "@2";
            more = {"--state-in", c.items == EItems::kRestored ? restored : typed};
            if (c.items == EItems::kTyped)
                more.insert(more.end(), {"--events", events});
            handed = ReadFileText(more[1]);
        }
        std::vector<std::string> variables;
        std::optional<CXvfbDisplay> display;
        if (c.window) {
            display.emplace();
            if (!DisplayToolsPresent(*display))
                continue;
            more.push_back("--window");
            variables.push_back("DISPLAY=" + display->GetName());
        }
        int fontGate = -1;
        if (std::string(c.phase) == "font-set-up") {
            fontGate = HoldFontSetUp(variables);
            ASSERT_LE(0, fontGate);
        }
        const CSharedCore shared;
        const SPhaseRun stopped = RunWatching(watched, true, more, variables, fontGate, &shared);
        EXPECT_EQ(0, stopped.run.exitCode) << stopped.run.err;
        EXPECT_EQ("", stopped.run.err);
        ASSERT_LE(0, stopped.stopToEndMs) << "the phase never began";
        ASSERT_LE(0, stopped.stopToEndWorkMs) << "the program's processor time at the stop or its end was not told";
        RecordProperty(row + "-stop-to-end-ms", int(stopped.stopToEndMs));
        RecordProperty(row + "-stop-to-end-work-ms", int(stopped.stopToEndWorkMs));
        ExpectWholeState(stopped.run);
        if (c.items == EItems::kTyped) {
            // The count was typed: the rest is written as it came.
            ExpectValuesKept(handed, ReadFileText(state), "bank.count");
        } else {
            // Nothing changed the session the editor holds: its state is written as it came.
            EXPECT_TRUE(ReadFileText(state) == handed) << "the state written is not the session handed over";
        }
        // Its work after the stop, which a core of its own ends within the rule; the time that passed meanwhile is
        // the machine's as much as the program's.
        EXPECT_GE(kStopRuleMs, stopped.stopToEndWorkMs)
            << "the program worked " << stopped.stopToEndWorkMs << " ms of processor time from the stop to its end ("
            << stopped.stopToEndMs << " ms passed)";
    }
}

} // namespace PlugHost
