// The bytes a parse reads: each file is bounded, whichever way it is reached (the skin itself, INCLUDE,
// INCLUDE_ONCE), and so are all of one parse's files together; a file past either bound is refused before
// any of it is read.
#include "SkinParserTestSupport.h"
#include "testsupport/core/OrdinarySkin.h"

#include <filesystem>
#include <string>

using namespace Morvik::SkinEngine;
using SkinParserTest::SkinParserFixture;
using Strings = std::vector<std::string>;

namespace {

class SkinFileBytes : public SkinParserFixture
{
protected:
    // A file of size bytes that holds nothing (the file system keeps no blocks for it): one the reader
    // would refuse at its first byte, so only a refusal before reading leaves no reader's error.
    std::string Hollow(const std::string& name, long long size)
    {
        const std::string path = folder.Write(name, "");
        std::filesystem::resize_file(path, static_cast<std::uintmax_t>(size));
        return path;
    }
    // An element A of exactly size bytes, its content blank lines.
    std::string BlankA(const std::string& name, long long size)
    {
        const std::string open = "<A>";
        const std::string close = "</A>";
        std::string text(static_cast<size_t>(size) - open.size() - close.size(), ' ');
        for (size_t i = 79; i < text.size(); i += 80)
            text[i] = '\n';
        return folder.Write(name, open + text + close);
    }
    // The errors of the parse.
    Strings Errors() const { return Messages(0); }
};

} // namespace

// A skin of ordinary content near the bound, padded to the bound with a comment, loads whole; a byte more and the file is
// refused unread, whichever way the parse reaches it.
TEST_F(SkinFileBytes, AFileOfTheBoundIsReadAndALargerOneIsRefusedUnreadAtEveryDoor)
{
    for (const std::string& name : OrdinarySkin::ElementNames())
        handlers.Register(parser, {name});
    int strips = 0;
    std::string skin = OrdinarySkin::Make(CParseBudget::kMaxFileBytes - 64 * 1024, &strips);
    const std::string open = "<!-- ";
    const std::string close = " -->\n";
    const long long padding
        = CParseBudget::kMaxFileBytes - static_cast<long long>(skin.size() + open.size() + close.size());
    ASSERT_GT(padding, 0);
    std::string notes(static_cast<size_t>(padding), 'x');
    for (size_t i = 99; i < notes.size(); i += 100)
        notes[i] = '\n';
    skin.insert(skin.rfind("</SKIN>"), open + notes + close);
    ASSERT_EQ(static_cast<long long>(skin.size()), CParseBudget::kMaxFileBytes);
    EXPECT_TRUE(parser.Parse(folder.Write("large.xml", skin).c_str()));
    EXPECT_EQ(Errors(), Strings{});
    EXPECT_EQ(handlers.events.size(), 2u * (1 + OrdinarySkin::kElementsPerStrip * static_cast<size_t>(strips)));

    const std::string past = Hollow("past.xml", CParseBudget::kMaxFileBytes + 1);
    const std::string refusal
        = past + ": more than " + std::to_string(CParseBudget::kMaxFileBytes) + " bytes; the file is not read.";
    const struct
    {
        const char* door;
        std::string skin;
    } doors[] = {
        {"the skin itself", past},
        {"INCLUDE", folder.Write("include.xml", "<SKIN><INCLUDE file='past.xml'/><B/></SKIN>")},
        {"INCLUDE_ONCE", folder.Write("once.xml", "<SKIN><INCLUDE_ONCE file='past.xml'/><B/></SKIN>")},
    };
    for (const auto& d : doors) {
        SCOPED_TRACE(d.door);
        log.Clear();
        handlers.events.clear();
        EXPECT_FALSE(parser.Parse(d.skin.c_str()));
        EXPECT_EQ(Errors(), Strings{refusal});
        // The elements beside a refused include are read.
        if (d.skin != past) {
            EXPECT_EQ(Body(), (Strings{"<B>", "</B>"}));
        }
    }
}

// Files included in a loop are read until they would pass the bound of one parse's files together: the
// rest of the skin is not read then. The next parse counts afresh.
TEST_F(SkinFileBytes, IncludesInALoopStopWhereThePartsFilesWouldPassTheirBoundTogether)
{
    const long long part = CParseBudget::kMaxBytes / 8;
    const std::string included = BlankA("part.xml", part);
    EXPECT_FALSE(ParseSkin("<REPEAT count='1000'><INCLUDE file='part.xml'/></REPEAT><B/>"));
    // The skin's own bytes and seven parts fit; the eighth would pass the bound.
    Strings expected;
    for (int i = 0; i < 7; ++i) {
        expected.push_back("<A>");
        expected.push_back("</A>");
    }
    EXPECT_EQ(Body(), expected);
    EXPECT_EQ(Errors(),
        Strings{included + ": the skin's files would pass " + std::to_string(CParseBudget::kMaxBytes)
            + " bytes read together; the file is not read, nor anything "
              "after it."});

    log.Clear();
    handlers.events.clear();
    EXPECT_TRUE(ParseSkin("<INCLUDE file='part.xml'/><INCLUDE file='part.xml'/><B/>"));
    EXPECT_EQ(Body(), (Strings{"<A>", "</A>", "<A>", "</A>", "<B>", "</B>"}));
    EXPECT_EQ(Errors(), Strings{});
}
