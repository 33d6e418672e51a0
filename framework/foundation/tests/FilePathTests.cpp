/*
 * Each test builds a CFilePath from a literal, applies one operation and compares the text that
 * results. Tables pair inputs with expected texts, and the input is streamed into the failure
 * message so that a failing row can be found. Operations that hand out a copy go through Take,
 * which reads the array and frees it. Detach and SetAttached are checked together, as they move
 * one buffer out of a path and back in.
 */
#include "framework/foundation/system/CFilePath.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using Morvik::System::CFilePath;

namespace {

// Takes an array-new text handed out by a path and returns it as a std::string.
std::string Take(char* text)
{
    // Taken over before the checks, so the array is freed with delete[] on return whatever they
    // find.
    std::unique_ptr<char[]> owned(text);
    // This expectation does not end the function, so the next line still has to cope with null. It
    // returns "<null>" there, which keeps a null from passing for an empty text.
    EXPECT_NE(text, nullptr);
    return text ? std::string(text) : std::string("<null>");
}

struct SPathCase
{
    const char* input;
    const char* expected;
};

TEST(FilePath, NormalizeCollapsesSeparatorsAndTurnsBackslashes)
{
    // Only separators change. A run becomes one and a trailing one stays, so "a///" gives "a/" and
    // not "a". The elements "." and ".." are kept as ordinary names.
    const SPathCase cases[] = {
        {"a//b", "a/b"},
        {"/a//b/", "/a/b/"},
        {"x\\y", "x/y"},
        {"abc", "abc"},
        {"", ""},
        {"//", "/"},
        {"\\\\srv\\a", "/srv/a"},
        {"a/./../b", "a/./../b"},
        {"a///", "a/"},
        {"/a/b/c.png", "/a/b/c.png"},
        {"a/b\\", "a/b/"},
    };
    for (const SPathCase& c : cases) {
        CFilePath path(c.input);
        path.Normalize();
        EXPECT_STREQ(path.GetString(), c.expected) << "input: " << c.input;
    }
}

TEST(FilePath, AppendElementAddsOneSeparator)
{
    // A separator is added only after a text that is not empty and does not already end in one. An
    // empty path therefore becomes "c" and not "/c", which would be absolute.
    const SPathCase cases[] = {{"/a", "/a/c"}, {"/a/", "/a/c"}, {"", "c"}};
    for (const SPathCase& c : cases) {
        CFilePath path(c.input);
        path.AppendElement("c");
        EXPECT_STREQ(path.GetString(), c.expected) << "input: " << c.input;
    }
    CFilePath path("/a");
    // An empty element still brings its separator, which turns "/a" into the folder form "/a/".
    path.AppendElement("");
    EXPECT_STREQ(path.GetString(), "/a/");
}

TEST(FilePath, NullAndEmptyPathsReadAsEmptyText)
{
    // A null input reads as an empty path. The copies are then allocated empty texts, not null, so
    // a caller can read and free them like the others.
    CFilePath nullPath(nullptr);
    EXPECT_STREQ(nullPath.GetString(), "");
    EXPECT_EQ(Take(nullPath.GetFileNameCopy()), "");
    EXPECT_EQ(Take(nullPath.GetFolderCopy()), "");
    EXPECT_EQ(Take(nullPath.GetBaseNameCopy()), "");
    // Detaching an empty path still hands out a text.
    EXPECT_EQ(Take(nullPath.Detach()), "");
}

TEST(FilePath, NameFolderAndBaseNameCopies)
{
    struct SCase
    {
        const char* path;
        const char* fileName;
        const char* folder;
        const char* baseName;
    };
    // The folder keeps its trailing separator, so folder and file name joined give the whole path
    // back. The base name ends at the last dot of the file name alone: "name.tar.gz" gives
    // "name.tar", ".hidden" gives an empty text, and the dot in "/x/a.b/name" is ignored.
    const SCase cases[] = {
        {"/x/y/name.ext", "name.ext", "/x/y/", "name"},
        {"/x/y/name", "name", "/x/y/", "name"},
        {"/x/a.b/name", "name", "/x/a.b/", "name"},
        {"name.tar.gz", "name.tar.gz", "", "name.tar"},
        {"/x/.hidden", ".hidden", "/x/", ""},
        {"/x/y/", "", "/x/y/", ""},
    };
    for (const SCase& c : cases) {
        const CFilePath path(c.path);
        EXPECT_EQ(Take(path.GetFileNameCopy()), c.fileName) << c.path;
        EXPECT_EQ(Take(path.GetFolderCopy()), c.folder) << c.path;
        EXPECT_EQ(Take(path.GetBaseNameCopy()), c.baseName) << c.path;
    }
}

TEST(FilePath, InsertBeforeExtensionUsesLastDotOfWholePath)
{
    // Unlike the base name, the insertion point is looked for in the whole text, so a folder's dot
    // counts when the file name has none.
    CFilePath path("/x/a.b/name");
    path.InsertBeforeExtension("-2");
    EXPECT_STREQ(path.GetString(), "/x/a-2.b/name");

    CFilePath image("/skins/knob.png");
    image.InsertBeforeExtension("_mask");
    EXPECT_STREQ(image.GetString(), "/skins/knob_mask.png");

    CFilePath noDot("/x/name");
    // With no dot there is no insertion point, and the text stays as it is.
    noDot.InsertBeforeExtension("-2");
    noDot.InsertBeforeExtension(nullptr);
    EXPECT_STREQ(noDot.GetString(), "/x/name");
}

TEST(FilePath, MakeRelativeToCutsOnlyTheBaseFolderItself)
{
    // The returned flag tells whether the base was removed. In the third row "/Users//A\b.xml"
    // first becomes "/Users/A/b.xml"; cutting "/Users/A/" then leaves "b.xml", with no leading
    // separator.
    const struct
    {
        const char* path;
        const char* base;
        bool cut;
        const char* result;
    } cases[] = {
        {"/Users/A/Skins/x.xml", "/Users/A", true, "Skins/x.xml"},
        {"/Other/x.xml", "/Users/A", false, "/Other/x.xml"},
        // A base with a trailing separator, and a path needing normalisation.
        {"/Users//A\\b.xml", "/Users/A/", true, "b.xml"},
        // Only whole folder names match: /Users/AB is not inside /Users/A.
        {"/Users/AB/x.xml", "/Users/A", false, "/Users/AB/x.xml"},
        // The folder itself is not a path inside it.
        {"/Users/A", "/Users/A", false, "/Users/A"},
        // A folder whose name differs only in case is another folder: the path stays whole, or it would be read
        // back inside the wrong one.
        {"/users/a/Skins/x.xml", "/Users/A", false, "/users/a/Skins/x.xml"},
        {"/p/Chorus DATA/Skins/mine.xml", "/p/Chorus data", false, "/p/Chorus DATA/Skins/mine.xml"},
    };
    for (const auto& c : cases) {
        CFilePath path(c.path);
        EXPECT_EQ(c.cut, path.MakeRelativeTo(c.base)) << c.path;
        EXPECT_STREQ(path.GetString(), c.result) << c.path;
    }
}

TEST(FilePath, MakeRelativeToEmptyBaseKeepsAbsolutePath)
{
    // The cast gives both list entries one type, which the deduced initializer list needs. Even
    // when nothing is cut, the path itself comes back normalised.
    for (const char* base : {static_cast<const char*>(nullptr), ""}) {
        CFilePath path("/a//b.xml");
        EXPECT_FALSE(path.MakeRelativeTo(base));
        EXPECT_STREQ(path.GetString(), "/a/b.xml");
    }
}

TEST(FilePath, MakeAbsolutePrefixesRelativePaths)
{
    CFilePath relative("b/c");
    EXPECT_TRUE(relative.MakeAbsolute("/a"));
    EXPECT_STREQ(relative.GetString(), "/a/b/c");

    // A leading separator marks a path as absolute already: the base is ignored and false says
    // that nothing changed.
    CFilePath absolute("/b");
    EXPECT_FALSE(absolute.MakeAbsolute("/a"));
    EXPECT_STREQ(absolute.GetString(), "/b");

    // The base is normalised, the appended part is not.
    CFilePath untidy("b//c");
    EXPECT_TRUE(untidy.MakeAbsolute("/a//d/"));
    EXPECT_STREQ(untidy.GetString(), "/a/d/b//c");
}

TEST(FilePath, RelativeThenAbsoluteGivesThePathBack)
{
    CFilePath path("/data folder/Skins/dark.xml");
    // Asserted, because the second step means something only if the first left the relative
    // "Skins/dark.xml".
    ASSERT_TRUE(path.MakeRelativeTo("/data folder"));
    ASSERT_TRUE(path.MakeAbsolute("/data folder"));
    EXPECT_STREQ(path.GetString(), "/data folder/Skins/dark.xml");
}

TEST(FilePath, DetachAndSetAttachedMoveOwnership)
{
    CFilePath path("/a/b");
    // The caller owns the array from here until SetAttached hands it back, so the test must not
    // free it itself.
    char* text = path.Detach();
    EXPECT_STREQ(text, "/a/b");
    EXPECT_STREQ(path.GetString(), "");
    path.SetAttached(text);
    EXPECT_STREQ(path.GetString(), "/a/b");
    path.SetAttached(nullptr);
    EXPECT_STREQ(path.GetString(), "");
}

} // namespace
