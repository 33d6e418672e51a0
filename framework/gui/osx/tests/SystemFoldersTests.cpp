/*
 * Checks how a document target becomes an xdg-open call, how a detached launcher reports a start,
 * and how the preferences folder is handed back. The document tests swap in a recording launcher,
 * so OpenWithDefaultApplication runs no real program and its argument vector can be compared
 * whole. The launcher test starts real processes instead and talks to one through named pipes.
 */
#include "framework/gui/osx/CDetachedLauncher.h"
#include "framework/gui/osx/SystemFolders.h"

#include "platform/userfolders/UserFolders.h"
#include "testsupport/core/CTempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace Morvik::GUI;

namespace {

// Records the argument vectors it is asked to run and answers a set status.
class CRecordingLauncher : public IDocumentLauncher
{
public:
    int Run(const std::vector<std::string>& arguments) override
    {
        m_runs.push_back(arguments);
        return m_status;
    }
    std::vector<std::vector<std::string>> m_runs;
    // Zero makes the open succeed; the failure test sets 4 to get false.
    int m_status = 0;
};

// Installs a recording launcher for one test.
class OpenDocumentTest : public ::testing::Test
{
protected:
    void SetUp() override { m_previous = SetDocumentLauncher(&m_launcher); }
    // Puts the earlier launcher back while m_launcher still exists, so no pointer to a destroyed
    // member stays installed.
    void TearDown() override { SetDocumentLauncher(m_previous); }

    CRecordingLauncher m_launcher;
    IDocumentLauncher* m_previous = nullptr;
};

TEST_F(OpenDocumentTest, TargetGoesToXdgOpenAsOneArgument)
{
    struct Case
    {
        const char* target;
        const char* argument;
    };
    // Quotes go only as an enclosing pair, so a lone leading one stays. A leading dash then gets
    // "./" so it reads as a path, not an option: "--help" in quotes becomes --help, then ./--help.
    const Case cases[] = {
        {"/home/u/Manual Folder/manual.pdf", "/home/u/Manual Folder/manual.pdf"},
        {"\"/home/u/quoted file.pdf\"", "/home/u/quoted file.pdf"},
        {"http://example.com/skins?a=1&b=2", "http://example.com/skins?a=1&b=2"},
        {"/tmp/a\"b; rm -rf x", "/tmp/a\"b; rm -rf x"},
        {"\"only a leading quote", "\"only a leading quote"},
        {"-x data/manual.pdf", "./-x data/manual.pdf"},
        {"\"--help\"", "./--help"},
    };
    for (const Case& c : cases) {
        // All cases share one launcher, so old runs must go for index 0 to be this case's.
        m_launcher.m_runs.clear();
        EXPECT_TRUE(OpenWithDefaultApplication(c.target));
        ASSERT_EQ(m_launcher.m_runs.size(), 1u);
        EXPECT_EQ(m_launcher.m_runs[0], (std::vector<std::string>{"xdg-open", c.argument}));
    }
}

TEST_F(OpenDocumentTest, FailingOpenAnswersFalseAndNullTargetRunsNothing)
{
    m_launcher.m_status = 4;
    EXPECT_FALSE(OpenWithDefaultApplication("/missing.pdf"));
    EXPECT_FALSE(OpenWithDefaultApplication(nullptr));
    // The one run is the failed open; the null target never reached the launcher.
    EXPECT_EQ(m_launcher.m_runs.size(), 1u);
}

TEST(DetachedLauncher, AnswersWhetherTheProgramStartedWithoutWaitingForIt)
{
    CDetachedLauncher launcher;
    // false exits with 1, yet the answer is 0: it tells of the start, not the exit status.
    EXPECT_EQ(launcher.Run({"false"}), 0);
    EXPECT_EQ(launcher.Run({"no-such-program-for-morvik-tests"}), -1);
    EXPECT_EQ(launcher.Run({"/no/such/folder/program"}), -1);
    EXPECT_EQ(launcher.Run({}), -1);

    // A program that waits for the test answers only after Run returned; a launcher that waited would hang here.
    const CTempFolder folder("morvik-launcher");
    const std::string in = folder.Path("in"), out = folder.Path("out");
    ASSERT_EQ(mkfifo(in.c_str(), 0600), 0);
    ASSERT_EQ(mkfifo(out.c_str(), 0600), 0);
    // With sh -c, the operands after the script start at $0, so $0 is the in pipe and $1 the out
    // pipe.
    ASSERT_EQ(launcher.Run({"sh", "-c", "read line < \"$0\"; echo \"$line too\" > \"$1\"", in, out}), 0);
    // Opening blocks until the shell opens its reading end; the temporary closes at the end of the
    // statement, which flushes the line.
    std::ofstream(in) << "started\n";
    std::string answer;
    std::getline(std::ifstream(out) >> std::ws, answer);
    EXPECT_EQ(answer, "started too");
}

TEST(PreferencesFolder, KeepsTheFoundationsAnswerWithoutAFinalSlash)
{
    struct Case
    {
        const char* configured;
        const char* expected;
    };
    const Case cases[]
        = {{"/home/u/.config", "/home/u/.config"}, {"/home/u/.config/", "/home/u/.config"}, {"", nullptr}};
    for (const Case& c : cases) {
        Platform::SetPreferencesFolderOverride(c.configured);
        // A non-null start value shows that the null for an empty folder is written by the call.
        char* folder = reinterpret_cast<char*>(1);
        GetPreferencesFolder(&folder);
        if (c.expected) {
            ASSERT_NE(folder, nullptr);
            EXPECT_STREQ(folder, c.expected);
        } else {
            EXPECT_EQ(folder, nullptr);
        }
        // The caller owns the returned array; deleting null does nothing.
        delete[] folder;
    }
    Platform::ClearPreferencesFolderOverride();
}

} // namespace
