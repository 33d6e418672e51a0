// Replacing a file's content through a temporary file and one rename.
#include "testsupport/core/CFileSizeLimit.h"
#include "testsupport/core/CTempFolder.h"
#include "framework/foundation/system/FileSystem.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <cerrno>
#include <climits>
#include <csignal>
#include <functional>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using Morvik::System::ReplaceFile;

namespace {

std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::set<std::string> Names(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// A writer of text.
std::function<bool(std::FILE&)> Writing(const std::string& text)
{
    return [text](std::FILE& file) { return std::fputs(text.c_str(), &file) >= 0; };
}

class ReplaceFileTest : public ::testing::Test
{
protected:
    void SetUp() override { std::ofstream(file) << "old content\n"; }
    // A child process that writes path and is killed half way, leaving its temporary.
    static void KillWriterHalfWay(const std::string& path, pid_t& child)
    {
        child = fork();
        ASSERT_LE(0, child);
        if (child == 0) {
            ReplaceFile(path.c_str(), [](std::FILE& out) {
                std::fputs("half", &out);
                std::fflush(&out);
                raise(SIGKILL);
                return true;
            });
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(child, waitpid(child, &status, 0));
        ASSERT_TRUE(WIFSIGNALED(status));
    }
    CTempFolder folder{"replacefile"};
    const std::string file = folder.Path("global.pref");
};

} // namespace

TEST_F(ReplaceFileTest, ReadersSeeTheWholeOldFileUntilTheWholeNewOneTakesItsPlace)
{
    // Every moment of the write, as another process reading the file would see it.
    std::string seenWhileWriting;
    std::set<std::string> namesWhileWriting;
    ASSERT_TRUE(ReplaceFile(file.c_str(), [&](std::FILE& out) {
        std::fputs("new ", &out);
        std::fflush(&out);
        seenWhileWriting = ReadWholeFile(file);
        namesWhileWriting = Names(folder.Path());
        std::fputs("content\n", &out);
        return true;
    }));
    EXPECT_EQ("old content\n", seenWhileWriting);
    // The temporary lies beside the file, under a name of its own.
    EXPECT_EQ(2u, namesWhileWriting.size());
    EXPECT_EQ(1u, namesWhileWriting.count("global.pref"));
    EXPECT_EQ("new content\n", ReadWholeFile(file));
    EXPECT_EQ(std::set<std::string>{"global.pref"}, Names(folder.Path()));
}

TEST_F(ReplaceFileTest, FailuresLeaveTheFileAsItWasAndNoTemporary)
{
    // The writer gives up half way.
    EXPECT_FALSE(ReplaceFile(file.c_str(), [](std::FILE& out) {
        std::fputs("half", &out);
        return false;
    }));
    EXPECT_EQ("old content\n", ReadWholeFile(file));
    EXPECT_EQ(std::set<std::string>{"global.pref"}, Names(folder.Path()));

    // A file-size limit stops the write.
    {
        const CFileSizeLimit limit(4);
        ASSERT_TRUE(limit.IsHeld());
        EXPECT_FALSE(ReplaceFile(file.c_str(), Writing(std::string(100000, 'x'))));
    }
    EXPECT_EQ("old content\n", ReadWholeFile(file));
    EXPECT_EQ(std::set<std::string>{"global.pref"}, Names(folder.Path()));

    EXPECT_FALSE(ReplaceFile(folder.Path("no/such/folder/global.pref").c_str(), Writing("x")));
    EXPECT_FALSE(ReplaceFile(nullptr, Writing("x")));
    EXPECT_FALSE(ReplaceFile("", Writing("x")));
}

// A failure leaves in errno why, for the caller to tell: the first step that failed, whatever the clean-up did after.
TEST_F(ReplaceFileTest, AFailureTellsWhyInErrno)
{
    const std::string sub = folder.Path("sub");
    ASSERT_EQ(0, mkdir(sub.c_str(), 0700));
    const struct
    {
        std::string path;
        std::function<bool(std::FILE&)> write;
        int error;
    } cases[] = {
        {folder.Path("no/such/folder/global.pref"), Writing("x"), ENOENT},
        {sub, Writing("x"), EISDIR},
        {folder.Path(std::string(NAME_MAX + 1, 'n')), Writing("x"), ENAMETOOLONG},
        // A writer that gives up without a system error of its own.
        {file, [](std::FILE&) { return false; }, EIO},
        {"", Writing("x"), EINVAL},
    };
    for (const auto& c : cases) {
        errno = 0;
        EXPECT_FALSE(ReplaceFile(c.path.c_str(), c.write)) << c.path;
        EXPECT_EQ(c.error, errno) << c.path;
    }
    const CFileSizeLimit limit(4);
    ASSERT_TRUE(limit.IsHeld());
    errno = 0;
    EXPECT_FALSE(ReplaceFile(file.c_str(), Writing(std::string(100000, 'x'))));
    EXPECT_EQ(EFBIG, errno);
}

TEST_F(ReplaceFileTest, OnlyRegularFilesAreReplaced)
{
    // A named pipe would block a plain open for ever; a folder or a pipe is refused and stays.
    const std::string pipe = folder.Path("pipe.pref");
    ASSERT_EQ(0, mkfifo(pipe.c_str(), 0600));
    EXPECT_FALSE(ReplaceFile(pipe.c_str(), Writing("x")));
    struct stat status;
    ASSERT_EQ(0, stat(pipe.c_str(), &status));
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    const std::string sub = folder.Path("sub");
    ASSERT_EQ(0, mkdir(sub.c_str(), 0700));
    EXPECT_FALSE(ReplaceFile(sub.c_str(), Writing("x")));
    EXPECT_EQ((std::set<std::string>{"global.pref", "pipe.pref", "sub"}), Names(folder.Path()));

    // A new file is made.
    const std::string fresh = folder.Path("fresh.pref");
    EXPECT_TRUE(ReplaceFile(fresh.c_str(), Writing("fresh")));
    EXPECT_EQ("fresh", ReadWholeFile(fresh));
}

TEST_F(ReplaceFileTest, ALinkKeepsItsPlaceAndItsTargetTakesTheContentAndKeepsItsMode)
{
    ASSERT_EQ(0, chmod(file.c_str(), 0640));
    const std::string link = folder.Path("link.pref");
    ASSERT_EQ(0, symlink(file.c_str(), link.c_str()));
    ASSERT_TRUE(ReplaceFile(link.c_str(), Writing("through the link")));
    struct stat status;
    ASSERT_EQ(0, lstat(link.c_str(), &status));
    EXPECT_TRUE(S_ISLNK(status.st_mode));
    EXPECT_EQ("through the link", ReadWholeFile(file));
    ASSERT_EQ(0, stat(file.c_str(), &status));
    EXPECT_EQ(0640u, status.st_mode & 07777);
    EXPECT_EQ((std::set<std::string>{"global.pref", "link.pref"}), Names(folder.Path()));
}

// A name as long as the file system takes: the temporary beside it still fits the limit, and begins with as much of
// the name as fits, cut before a character.
TEST_F(ReplaceFileTest, AFileWithTheLongestNameIsReplaced)
{
    const struct
    {
        const char* what;
        std::string name;
    } cases[] = {
        {"plain letters", std::string(NAME_MAX - 7, 'n') + ".preset"},
        {"two-byte letters",
            "a" +
                [] {
                    std::string text;
                    while (text.size() + 2 <= NAME_MAX - 8)
                        text += "\xC3\xA9";
                    return text;
                }()
                + ".preset"},
        {"a usual name", "Warm Lead.preset"},
    };
    for (const auto& c : cases) {
        const std::string path = folder.Path(c.name.c_str());
        std::set<std::string> namesWhileWriting;
        ASSERT_TRUE(ReplaceFile(path.c_str(), [&](std::FILE& out) {
            namesWhileWriting = Names(folder.Path());
            return std::fputs("whole\n", &out) >= 0;
        })) << c.what;
        EXPECT_EQ("whole\n", ReadWholeFile(path)) << c.what;
        namesWhileWriting.erase("global.pref");
        namesWhileWriting.erase(c.name);
        ASSERT_EQ(1u, namesWhileWriting.size()) << c.what;
        const std::string temporary = *namesWhileWriting.begin();
        EXPECT_LE(temporary.size(), size_t(NAME_MAX)) << c.what;
        const size_t stem = temporary.find('.', temporary.size() > 60 ? temporary.size() - 48 : 1);
        ASSERT_NE(std::string::npos, stem) << c.what;
        const std::string kept = temporary.substr(1, stem - 1);
        EXPECT_EQ(0u, c.name.compare(0, kept.size(), kept)) << c.what;
        EXPECT_NE(0x80, static_cast<unsigned char>(c.name[kept.size()]) & 0xC0) << c.what;
        std::filesystem::remove(path);
    }
    // One byte more is more than the file system takes.
    EXPECT_FALSE(ReplaceFile(folder.Path(std::string(NAME_MAX + 1, 'n').c_str()).c_str(), Writing("x")));
    EXPECT_EQ(std::set<std::string>{"global.pref"}, Names(folder.Path()));
}

// A writer killed in the middle leaves its temporary; the next write of the same file removes it,
// and leaves the temporaries of live writers and of other files alone.
TEST_F(ReplaceFileTest, TheNextWriteRemovesTheTemporaryOfAKilledWriter)
{
    pid_t child = 0;
    ASSERT_NO_FATAL_FAILURE(KillWriterHalfWay(file, child));
    std::set<std::string> left = Names(folder.Path());
    ASSERT_EQ(2u, left.size());
    char live[64];
    std::snprintf(live, sizeof(live), ".global.pref.%lx-0-0.tmp", static_cast<unsigned long>(getpid()));
    char other[64];
    std::snprintf(other, sizeof(other), ".other.pref.%lx-0-0.tmp", static_cast<unsigned long>(child));
    for (const char* name : {live, other})
        std::ofstream(folder.Path(name)) << "x";

    ASSERT_TRUE(ReplaceFile(file.c_str(), Writing("whole\n")));
    EXPECT_EQ("whole\n", ReadWholeFile(file));
    EXPECT_EQ((std::set<std::string>{"global.pref", live, other}), Names(folder.Path()));
}

TEST_F(ReplaceFileTest, TheTemporaryOfAKilledWriterOfTheLongestNameIsRemovedToo)
{
    const std::string path = folder.Path(std::string(NAME_MAX, 'n').c_str());
    pid_t child = 0;
    ASSERT_NO_FATAL_FAILURE(KillWriterHalfWay(path, child));
    ASSERT_EQ(2u, Names(folder.Path()).size());
    ASSERT_TRUE(ReplaceFile(path.c_str(), Writing("whole\n")));
    EXPECT_EQ("whole\n", ReadWholeFile(path));
    EXPECT_EQ((std::set<std::string>{"global.pref", std::string(NAME_MAX, 'n')}), Names(folder.Path()));
}

// Moving a file aside takes the first free name and never replaces a file there; a link moves itself, its target
// stays; nothing to move leaves everything as it was.
TEST_F(ReplaceFileTest, MovingAsideTakesTheFirstFreeNameAndReplacesNothing)
{
    using Morvik::System::MoveToFreeName;
    const std::string kept = folder.Path("global.pref.kept");
    std::ofstream(kept) << "first kept\n";
    std::ofstream(kept + ".2") << "second kept\n";
    std::string taken;
    ASSERT_TRUE(MoveToFreeName(file.c_str(), kept, &taken));
    EXPECT_EQ(kept + ".3", taken);
    EXPECT_EQ("old content\n", ReadWholeFile(kept + ".3"));
    EXPECT_EQ("first kept\n", ReadWholeFile(kept));
    EXPECT_EQ("second kept\n", ReadWholeFile(kept + ".2"));
    EXPECT_FALSE(std::filesystem::exists(file));

    EXPECT_FALSE(MoveToFreeName(file.c_str(), kept, &taken));
    EXPECT_EQ(kept + ".3", taken);
    EXPECT_FALSE(std::filesystem::exists(kept + ".4"));

    const std::string target = folder.Path("target");
    std::ofstream(target) << "target\n";
    ASSERT_EQ(0, symlink(target.c_str(), file.c_str()));
    ASSERT_TRUE(MoveToFreeName(file.c_str(), kept, &taken));
    EXPECT_EQ(kept + ".4", taken);
    EXPECT_TRUE(std::filesystem::is_symlink(taken));
    EXPECT_EQ("target\n", ReadWholeFile(target));
}
