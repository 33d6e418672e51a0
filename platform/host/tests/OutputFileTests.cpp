// Outputs written beside their final path: a run ended by a signal leaves none
// of its unfinished files behind and still ends by that signal.
#include "PlugHostRunner.h"
#include "platform/host/COutputFile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <dirent.h>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace PlugHost {
namespace {

std::vector<std::string> Names(const std::string& folder)
{
    std::vector<std::string> names;
    DIR* listing = opendir(folder.c_str());
    while (dirent* entry = listing ? readdir(listing) : nullptr) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    if (listing)
        closedir(listing);
    return names;
}

// In a child process: a committed output and two unfinished ones, then the signal
// (ignored first when asked); the child's wait status.
int EndChildWithSignal(const CScratchFolder& scratch, int signal, bool ignored)
{
    const pid_t child = fork();
    if (child == 0) {
        if (ignored)
            std::signal(signal, SIG_IGN);
        COutputFile done(scratch.Path("done.wav"), "sound file");
        done.Commit();
        COutputFile sound(scratch.Path("out.wav"), "sound file");
        COutputFile state(scratch.Path("out.state"), "state file");
        std::ofstream(sound.GetTemporaryPath()) << "half a file";
        std::raise(signal);
        _exit(7);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

TEST(OutputFileTest, WrittenBytesTakeTheFinalPathOnlyOnCommit)
{
    CScratchFolder scratch;
    const std::vector<unsigned char> bytes = {'<', 0, 255, '>'};
    {
        COutputFile dropped(scratch.Path("dropped.state"), "state file");
        dropped.Write(bytes);
    }
    EXPECT_TRUE(Names(scratch.Path("")).empty());
    COutputFile kept(scratch.Path("kept.state"), "state file");
    kept.Write(bytes);
    EXPECT_EQ("", ReadFileText(scratch.Path("kept.state")));
    kept.Commit();
    EXPECT_EQ(std::string("<\0\xFF>", 4), ReadFileText(scratch.Path("kept.state")));
}

TEST(OutputFileTest, EndingSignalRemovesTheUnfinishedOutputs)
{
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        CScratchFolder scratch;
        const int status = EndChildWithSignal(scratch, signal, false);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        EXPECT_EQ(std::vector<std::string>{"done.wav"}, Names(scratch.Path("")));
    }
}

TEST(OutputFileTest, IgnoredSignalStaysIgnored)
{
    CScratchFolder scratch;
    const int status = EndChildWithSignal(scratch, SIGHUP, true);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 7) << status;
    // The sound's temporary file stays; the state's has no name to leave.
    EXPECT_EQ(2u, Names(scratch.Path("")).size()) << "the child ended without removing anything";
}

// A run killed outright (no handler runs) while an output is made, written or about to be committed leaves the old
// file whole and nothing beside it that could be taken for a state.
TEST(OutputFileTest, AKilledRunLeavesTheOldFileWholeAndNoPartialFile)
{
    const struct
    {
        const char* when;
        bool written;
    } cases[] = {{"made", false}, {"written", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        CScratchFolder scratch;
        std::ofstream(scratch.Path("state.xml")) << "old state";
        const pid_t child = fork();
        if (child == 0) {
            COutputFile state(scratch.Path("state.xml"), "state file");
            if (c.written)
                state.Write(std::vector<unsigned char>(1 << 20, 'x'));
            std::raise(SIGKILL);
            _exit(7);
        }
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
        EXPECT_EQ(std::vector<std::string>{"state.xml"}, Names(scratch.Path("")));
        EXPECT_EQ("old state", ReadFileText(scratch.Path("state.xml")));
    }
}

// A commit over an existing file and one where none is both put the whole bytes there and leave nothing beside. An
// output written twice (a longer write first) holds only the second, in a file without a name as in one beside.
TEST(OutputFileTest, ACommitReplacesOrMakesTheFileAndLeavesNothingBeside)
{
    const struct
    {
        const char* what;
        bool existing;
        bool writtenTwice;
        bool named; // written through the temporary file beside it
    } cases[] = {{"over an old file", true, false, false}, {"a new file", false, false, false},
        {"written twice", false, true, false}, {"written twice over an old file", true, true, false},
        {"written twice beside", false, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CScratchFolder scratch;
        if (c.existing)
            std::ofstream(scratch.Path("state.xml")) << "old state";
        COutputFile state(scratch.Path("state.xml"), "state file");
        if (c.named)
            state.GetTemporaryPath();
        if (c.writtenTwice)
            state.Write(std::vector<unsigned char>(4096, 'x'));
        state.Write({'n', 'e', 'w'});
        state.Commit();
        EXPECT_EQ(std::vector<std::string>{"state.xml"}, Names(scratch.Path("")));
        EXPECT_EQ("new", ReadFileText(scratch.Path("state.xml")));
    }
}

} // namespace
} // namespace PlugHost
