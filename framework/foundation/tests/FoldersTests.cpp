/*
 * The folder functions run against the real file system inside a temporary folder made for each
 * fixture test. The fixture points the platform's preferences folder at "prefs" below it and lifts
 * that override afterwards. Functions that answer through a char** hand over an array, which Own
 * takes charge of. Expected names that depend on the running program come from ImageBaseName.
 */
#include "framework/foundation/system/CCodeModule.h"
#include "framework/foundation/system/FileSystem.h"
#include "framework/foundation/system/PluginFolders.h"
#include "framework/foundation/system/PreferencesFolder.h"
#include "testsupport/core/CTempFolder.h"
#include "platform/userfolders/UserFolders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include <sys/stat.h>

namespace fs = std::filesystem;
using namespace Morvik::System;

namespace {

// A fresh temporary folder that also stands in for the user's preferences
// folder, so nothing lands in the real home.
class FoldersTest : public ::testing::Test
{
protected:
    // Only the path is set; "prefs" is not created here. The override is not tied to the fixture
    // object, so TearDown has to clear it or later tests would still see this test's path.
    void SetUp() override { Platform::SetPreferencesFolderOverride(Path("prefs")); }
    void TearDown() override { Platform::ClearPreferencesFolderOverride(); }
    std::string Path(const std::string& relative) const { return m_root.Path(relative); }

    // Constructed with the fixture, hence before SetUp, which already needs Path.
    CTempFolder m_root{"morvik-folders"};
};

// Takes an array-new text (may be null).
std::unique_ptr<char[]> Own(char* text)
{
    return std::unique_ptr<char[]>(text);
}

std::string ImageBaseName()
{
    // The test program's name is not fixed, so the expected name is taken from the module itself.
    // Without a dot rfind gives npos, and substr then keeps the whole name.
    const CCodeModule module = CCodeModule::FromAddress(nullptr);
    std::string name = module.GetFileName();
    return name.substr(0, name.rfind('.'));
}

TEST_F(FoldersTest, CreateFolderAndFileExists)
{
    const std::string folder = Path("a");
    EXPECT_FALSE(FileExists(folder.c_str()));
    EXPECT_TRUE(CreateFolder(folder.c_str()));
    EXPECT_TRUE(FileExists(folder.c_str()));
    // An existing folder counts as success.
    EXPECT_TRUE(CreateFolder(folder.c_str()));
    // Parents are not created.
    EXPECT_FALSE(CreateFolder(Path("missing/child").c_str()));
    // The refused call must not leave the missing parent behind.
    EXPECT_FALSE(FileExists(Path("missing").c_str()));
    EXPECT_FALSE(CreateFolder(nullptr));
    EXPECT_FALSE(FileExists(nullptr));

    struct stat info;
    ASSERT_EQ(stat(folder.c_str(), &info), 0);
    // The mask strips the file type bits from the mode. What is left, 0700, gives access to the
    // owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(FoldersTest, ListFolderNamesWhatAFolderHoldsUpToItsLimit)
{
    ASSERT_TRUE(CreateFolder(Path("pictures").c_str()));
    // With the subfolder added below, the folder holds 2001 names. The limits tried later are one
    // that just fits, count + 1, and one that is a name short, count.
    const int count = 2000;
    for (int i = 0; i < count; ++i)
        std::fclose(std::fopen(Path("pictures/p" + std::to_string(i) + ".png").c_str(), "w"));
    ASSERT_TRUE(CreateFolder(Path("pictures/sub").c_str()));
    std::vector<std::string> names;
    ASSERT_TRUE(ListFolder(Path("pictures").c_str(), 4096, names));
    // The test relies on no listing order, and binary_search needs a sorted range.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names.size(), size_t(count + 1));
    EXPECT_TRUE(std::binary_search(names.begin(), names.end(), "p0.png"));
    EXPECT_TRUE(std::binary_search(names.begin(), names.end(), "p1999.png"));
    EXPECT_TRUE(std::binary_search(names.begin(), names.end(), "sub"));
    EXPECT_FALSE(std::binary_search(names.begin(), names.end(), "."));
    EXPECT_FALSE(std::binary_search(names.begin(), names.end(), ".."));
    EXPECT_TRUE(ListFolder(Path("pictures").c_str(), count + 1, names));
    // One name more than the limit refuses the whole listing.
    EXPECT_FALSE(ListFolder(Path("pictures").c_str(), count, names));
    // After a refusal the vector may hold part of the listing, though no more than the limit, so
    // its contents are no answer.
    EXPECT_LE(names.size(), size_t(count));
    EXPECT_FALSE(ListFolder(Path("missing").c_str(), 4096, names));
    // A plain file cannot be listed, just as a missing folder cannot.
    EXPECT_FALSE(ListFolder(Path("pictures/p0.png").c_str(), 4096, names));
    EXPECT_FALSE(ListFolder(nullptr, 4096, names));
}

TEST_F(FoldersTest, BuildFolderPathCreatesEveryLevel)
{
    char* out = nullptr;
    // "root" does not exist yet, so three levels have to be made, where CreateFolder makes only
    // one.
    BuildFolderPath(Path("root").c_str(), "Zandor", "Chorus", &out);
    // Owned before the ASSERT, which leaves the test at once when it fails and would otherwise
    // leak the array.
    auto owned = Own(out);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(std::string(out), Path("root") + "/Zandor/Chorus");
    EXPECT_TRUE(fs::is_directory(out));
}

TEST_F(FoldersTest, GetPreferencesFolderAnswersThePlatformFolder)
{
    char* out = nullptr;
    GetPreferencesFolder(&out);
    auto owned = Own(out);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(std::string(out), Path("prefs"));

    Platform::SetPreferencesFolderOverride("");
    // The value 1 is a marker that is never dereferenced. It shows that the function writes null
    // itself instead of leaving the caller's variable untouched.
    char* none = reinterpret_cast<char*>(1);
    GetPreferencesFolder(&none);
    EXPECT_EQ(none, nullptr);
}

TEST_F(FoldersTest, UserPreferencesFolderIsCreatedUnderThePreferencesFolder)
{
    char* out = nullptr;
    GetUserPreferencesFolder("Zandor", &out);
    auto owned = Own(out);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(std::string(out), Path("prefs") + "/Zandor/" + ImageBaseName());
    EXPECT_TRUE(fs::is_directory(out));

    // Asking again finds the same folder.
    char* again = nullptr;
    GetUserPreferencesFolder("Zandor", &again);
    auto ownedAgain = Own(again);
    ASSERT_NE(again, nullptr);
    EXPECT_STREQ(again, out);
}

TEST_F(FoldersTest, NoPreferencesFolderGivesNoPathAndCreatesNothing)
{
    Platform::SetPreferencesFolderOverride("");
    // With no preferences folder, a path built carelessly would be the relative "Zandor/...".
    // Working from the temporary folder makes such a folder appear where the last check looks for
    // it. The working directory belongs to the whole process, so it is put back before the checks.
    const fs::path before = fs::current_path();
    fs::current_path(m_root.Path());
    char* out = reinterpret_cast<char*>(1);
    GetUserPreferencesFolder("Zandor", &out);
    fs::current_path(before);
    EXPECT_EQ(out, nullptr);
    EXPECT_FALSE(fs::exists(Path("Zandor")));
}

TEST(PluginDataFolder, LiesBesideTheImageNamedAfterIt)
{
    const CCodeModule module = CCodeModule::FromAddress(nullptr);
    const std::string image = module.GetPath();
    char* out = nullptr;
    GetPluginDataFolder(&out);
    auto owned = Own(out);
    ASSERT_NE(out, nullptr);
    // The +1 keeps the slash: an image "/p/host" gives "/p/" and "host data".
    EXPECT_EQ(std::string(out), image.substr(0, image.rfind('/') + 1) + ImageBaseName() + " data");
}

} // namespace
