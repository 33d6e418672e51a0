/*
 * Tests the resource maps, the handles they give out and the resource file format together. The
 * fixture records the current map before a test, tracks the maps opened through its helpers, and
 * closes them afterwards, because the Resource Manager's state is shared by the whole process.
 * Resources are added either directly or through the file builder, and then read back through the
 * public lookups. Tests release the handles they obtain, since closing a map doesn't free them.
 */
#include "platform/carbon/Memory.h"
#include "platform/carbon/ResourceFile.h"
#include "platform/carbon/ResourceManager.h"
#include "testsupport/core/CTempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

const ResType kText = FourCharCode("TEXT");
const ResType kStrings = FourCharCode("STR#");

std::string Content(Handle h)
{
    // Uses the handle's size rather than a terminator, so zero bytes in the data would be compared
    // too. A null handle gives an empty string.
    return h ? std::string(*h, size_t(GetHandleSize(h))) : std::string();
}

std::string Pascal(const unsigned char* text)
{
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

// Closes every map a test opened and restores the current one.
class ResourceMaps : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Newest first. A map the test has already closed only sets an error here, which does no
        // harm.
        for (auto it = m_opened.rbegin(); it != m_opened.rend(); ++it)
            CloseResFile(*it);
        // Closing the current map selects another one, so the earlier choice has to be restored
        // last.
        UseResFile(m_before);
    }
    ResFileRefNum Open()
    {
        const ResFileRefNum ref = OpenEmptyResourceMap();
        m_opened.push_back(ref);
        return ref;
    }
    ResFileRefNum OpenFile(const std::string& path)
    {
        const ResFileRefNum ref = OpenResourceFile(path.c_str());
        // A failed open returns -1, which must not be recorded for closing.
        if (ref > 0)
            m_opened.push_back(ref);
        return ref;
    }
    void Add(ResType type, ResID id, const std::string& data)
    {
        ASSERT_EQ(noErr, AddResourceData(type, id, data.data(), int32_t(data.size())));
    }

    CTempFolder m_folder{"carbon-resources"};

private:
    // Initialised when the fixture is constructed, before the test body can open a map.
    ResFileRefNum m_before = CurResFile();
    std::vector<ResFileRefNum> m_opened;
};

TEST_F(ResourceMaps, OneDeepLooksInTheCurrentMapOnlyAndDeepAlsoInTheMapsOpenedBefore)
{
    const ResFileRefNum outer = Open();
    Add(kText, 128, "outer");
    Add(kText, 129, "shadowed");
    const ResFileRefNum inner = Open();
    Add(kText, 129, "inner");
    EXPECT_EQ(inner, CurResFile());

    // 128 exists only in the outer map, so the one-deep search fails and the deep search below
    // finds it.
    EXPECT_EQ(nullptr, Get1Resource(kText, 128));
    EXPECT_EQ(resNotFound, ResError());
    Handle deep = GetResource(kText, 128);
    EXPECT_EQ(noErr, ResError());
    EXPECT_EQ("outer", Content(deep));
    // Both maps hold 129; the current one is searched first and wins.
    Handle near = GetResource(kText, 129);
    EXPECT_EQ("inner", Content(near));

    // From the outer map, the inner one (opened later) is out of reach.
    UseResFile(outer);
    EXPECT_EQ(nullptr, GetResource(kText, 130));
    // The same id now gives the outer map's data, which shows that the map opened later is
    // skipped.
    Handle own = GetResource(kText, 129);
    EXPECT_EQ("shadowed", Content(own));
    for (Handle h : {deep, near, own})
        ReleaseResource(h);
}

TEST_F(ResourceMaps, UnknownMapsAndMissingCurrentMapsFailWithResFNotFound)
{
    const ResFileRefNum ref = Open();
    UseResFile(ResFileRefNum(ref + 100));
    EXPECT_EQ(resFNotFound, ResError());
    // A failed switch must leave the current map unchanged.
    EXPECT_EQ(ref, CurResFile());

    CloseResFile(ResFileRefNum(ref + 100));
    EXPECT_EQ(resFNotFound, ResError());

    // Selecting no map is allowed, but adding then fails because there is nowhere to put the
    // resource.
    UseResFile(0);
    EXPECT_EQ(noErr, ResError());
    const char byte = 'x';
    EXPECT_EQ(resFNotFound, AddResourceData(kText, 1, &byte, 1));
    UseResFile(ref);
    // Here a map is current again, so the failures come from the arguments: null data with a size
    // of 4, then a negative size.
    EXPECT_EQ(resFNotFound, AddResourceData(kText, 1, nullptr, 4));
    EXPECT_EQ(resFNotFound, AddResourceData(kText, 1, &byte, -1));
}

TEST_F(ResourceMaps, ClosingTheCurrentMapMakesTheLastOpenMapCurrent)
{
    const ResFileRefNum first = Open();
    const ResFileRefNum second = Open();
    UseResFile(first);
    // second isn't current at this point, so closing it must not change the current map.
    CloseResFile(second);
    EXPECT_EQ(noErr, ResError());
    EXPECT_EQ(first, CurResFile());
    const ResFileRefNum third = Open();
    // Opening made third current. Closing it falls back to first, the only map of this test still
    // open.
    CloseResFile(third);
    EXPECT_EQ(first, CurResFile());
}

TEST_F(ResourceMaps, NamedAndIndexedLookupsAndResourceInfo)
{
    Open();
    // The first byte is the Pascal length, 5; the array's closing zero isn't part of the name.
    const unsigned char name[] = "\x05Knobs";
    ASSERT_EQ(noErr, AddNamedResourceData(kText, 300, name, "k", 1));
    // Added after 300 but with a lower id, so it must come first in the indexed lookups. The
    // picture below must not count as text.
    Add(kText, 200, "two hundred");
    Add(FourCharCode("PICT"), 100, "picture");
    EXPECT_EQ(2, Count1Resources(kText));

    // Indexed in id order, from 1.
    Handle firstText = Get1IndResource(kText, 1);
    EXPECT_EQ("two hundred", Content(firstText));
    EXPECT_EQ(nullptr, Get1IndResource(kText, 0));
    // Only two text resources exist, so index 3 is past the end, just as 0 is before the start.
    EXPECT_EQ(nullptr, Get1IndResource(kText, 3));
    EXPECT_EQ(resNotFound, ResError());

    Handle named = Get1NamedResource(kText, name);
    ASSERT_NE(nullptr, named);
    ResID id = 0;
    ResType type = 0;
    Str255 info = {};
    GetResInfo(named, &id, &type, info);
    EXPECT_EQ(noErr, ResError());
    EXPECT_EQ(300, id);
    EXPECT_EQ(kText, type);
    EXPECT_EQ("Knobs", Pascal(info));
    EXPECT_EQ(nullptr, Get1NamedResource(kText, reinterpret_cast<const unsigned char*>("\x05Other")));
    EXPECT_EQ(nullptr, Get1NamedResource(kText, reinterpret_cast<const unsigned char*>("")));

    // A detached copy is the caller's plain handle: no longer a resource.
    DetachResource(named);
    // Also passes null for two outputs, which GetResInfo must tolerate.
    GetResInfo(named, &id, nullptr, nullptr);
    EXPECT_EQ(resNotFound, ResError());
    // After detaching, the memory belongs to the test, which frees it as a plain handle.
    DisposeHandle(named);
    ReleaseResource(firstText);
}

TEST_F(ResourceMaps, IndexedStringsStayInsideTheirResource)
{
    Open();
    CResourceFileBuilder builder;
    // The third string is longer than a Pascal string can be, so the builder cuts it to 255
    // characters.
    builder.AddStringList(128, {"Gain", "Depth", std::string(300, 'x')});
    std::vector<SResourceEntry> entries;
    // Parsing the image is how the test gets at the raw bytes of the list the builder made.
    ASSERT_TRUE(ParseResourceFile(builder.Image(), entries));
    ASSERT_EQ(1u, entries.size());
    ASSERT_EQ(noErr, AddResourceData(kStrings, 128, entries[0].data.data(), int32_t(entries[0].data.size())));
    // A list that claims three strings but holds one and a cut second.
    const char cut[] = {3, 0, 2, 'o', 'k', 9, 'a', 'b'};
    // The first string ends at offset 5. The second claims 9 characters there, but only 2 follow,
    // so asking for entry 2 or 3 must give an empty string.
    ASSERT_EQ(noErr, AddResourceData(kStrings, 129, cut, sizeof cut));

    struct Case
    {
        ResID list;
        int16_t index;
        std::string expected;
    };
    // Covers each valid index, indexes past the end, zero and negative ones, the cut list, and
    // list 130, which doesn't exist.
    const Case cases[] = {{128, 1, "Gain"}, {128, 2, "Depth"}, {128, 3, std::string(255, 'x')}, {128, 4, ""},
        {128, 0, ""}, {128, -1, ""}, {129, 1, "ok"}, {129, 2, ""}, {129, 3, ""}, {130, 1, ""}};
    for (const Case& c : cases) {
        Str255 text;
        // 0x55 as a length byte means 85 characters, so a buffer that GetIndString left untouched
        // would not pass for an empty string.
        std::memset(text, 0x55, sizeof text);
        GetIndString(text, c.list, c.index);
        EXPECT_EQ(c.expected, Pascal(text)) << c.list << "/" << c.index;
    }
}

TEST_F(ResourceMaps, ReadingIndexedStringsLeavesNoResourceBehind)
{
    Open();
    const char list[] = {1, 0, 2, 'o', 'k'};
    ASSERT_EQ(noErr, AddResourceData(kStrings, 128, list, sizeof list));
    Str255 text;
    GetIndString(text, 128, 1);
    ASSERT_EQ("ok", Pascal(text));
    // The next plain handle may reuse the freed one's address: it is no resource.
    Handle plain = NewHandle(8);
    ResID id = 0;
    // If GetIndString left its handle in the table, a plain handle at the same address would be
    // reported as a string list.
    GetResInfo(plain, &id, nullptr, nullptr);
    EXPECT_EQ(resNotFound, ResError());
    DisposeHandle(plain);
}

TEST_F(ResourceMaps, AResourceFileRoundTripsThroughTheBuilder)
{
    CResourceFileBuilder builder;
    builder.AddOpaque(kText, 128, "first");
    // The same type and id again: the file must hold one text resource with the later content.
    builder.AddOpaque(kText, 128, "replaced");
    builder.AddVersion(1, "3.63", "3.63, Zandor");
    builder.AddControl(500, Rect{10, 20, 30, 40}, 5, 0, 10, 16, "Depth" /* title */);
    const std::string path = m_folder.Path("plugin.rsrc");
    ASSERT_TRUE(builder.Write(path));

    const ResFileRefNum ref = OpenFile(path);
    ASSERT_GT(ref, 0);
    EXPECT_EQ(ref, CurResFile());
    Handle text = Get1Resource(kText, 128);
    EXPECT_EQ("replaced", Content(text));
    EXPECT_EQ(1, Count1Resources(FourCharCode("vers")));
    Handle control = Get1Resource(FourCharCode("CNTL"), 500);
    ASSERT_NE(nullptr, control);
    Rect rect;
    std::memcpy(&rect, *control, sizeof rect);
    // The last field of the rectangle is checked, so the whole of it must have survived at the
    // start of the control data.
    EXPECT_EQ(40, rect.right);
    ReleaseResource(text);
    ReleaseResource(control);

    // Reading the file adds its resources to the current map.
    Open();
    EXPECT_EQ(noErr, ReadResourceFile(path.c_str()));
    EXPECT_EQ(1, Count1Resources(kText));
    // The folder doesn't exist, so the file can't be created and Write must report it.
    EXPECT_FALSE(builder.Write(m_folder.Path("no/such/folder/x.rsrc")));
}

// Every damaged image is refused whole: a bad header, a truncated entry, trailing bytes.
TEST_F(ResourceMaps, DamagedResourceFilesAreRefusedWithAnError)
{
    CResourceFileBuilder builder;
    builder.AddOpaque(kText, 128, "content");
    const std::vector<char> good = builder.Image();
    std::vector<SResourceEntry> entries;
    ASSERT_TRUE(ParseResourceFile(good, entries));

    struct Case
    {
        const char* what;
        std::vector<char> image;
    };
    std::vector<char> badMagic = good;
    badMagic[0] = 'X';
    std::vector<char> trailing = good;
    trailing.push_back(0);
    std::vector<char> hugeSize = good;
    const uint32_t huge = 0xFFFFFFF0u;
    // The offset skips the magic (8), the count (4), the type (4) and the id (2), reaching the
    // size field at byte 18.
    std::memcpy(hugeSize.data() + 8 + 4 + 4 + 2, &huge, sizeof huge);
    std::vector<char> moreEntries = good;
    const uint32_t two = 2;
    // The count follows the magic at byte 8. The single entry still parses, and the image then
    // ends where the second should start.
    std::memcpy(moreEntries.data() + 8, &two, sizeof two);
    const Case cases[] = {{"empty", {}}, {"a bad magic", badMagic},
        {"only the magic", {good.begin(), good.begin() + 8}}, {"a cut entry", {good.begin(), good.end() - 1}},
        {"trailing bytes", trailing}, {"a huge size", hugeSize}, {"a count beyond the entries", moreEntries}};
    Open();
    for (const Case& c : cases) {
        EXPECT_FALSE(ParseResourceFile(c.image, entries)) << c.what;
        const std::string path = m_folder.Path("damaged.rsrc");
        // The temporary stream is destroyed at the end of this statement, which closes the file
        // before it is read below.
        std::ofstream(path, std::ios::binary | std::ios::trunc).write(c.image.data(), std::streamsize(c.image.size()));
        EXPECT_EQ(eofErr, ReadResourceFile(path.c_str())) << c.what;
        // Nothing may be added, even when an entry before the damage was intact.
        EXPECT_EQ(0, Count1Resources(kText)) << c.what;
        // A failed open must not leave a new map current, or the next round would count in the
        // wrong map.
        EXPECT_EQ(-1, OpenFile(path)) << c.what;
        EXPECT_NE(noErr, ResError()) << c.what;
    }
    // A file that can't be opened gives a different error from one that is damaged.
    EXPECT_EQ(resFNotFound, ReadResourceFile(m_folder.Path("missing.rsrc").c_str()));
    EXPECT_EQ(resFNotFound, ReadResourceFile(nullptr));
    EXPECT_EQ(-1, OpenFile(m_folder.Path("missing.rsrc")));
    EXPECT_EQ(resFNotFound, ResError());
}

} // namespace
