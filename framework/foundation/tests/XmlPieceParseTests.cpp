// Reading a document in pieces, so that a stop ends the reading of a large one within a piece: the pieces read what
// one parse of the whole text reads, node for node.
#include "framework/foundation/core/CPieceStop.h"
#include "framework/foundation/core/CStopCheck.h"
#include "framework/foundation/core/CStopPhase.h"
#include "framework/foundation/serialization/CXmlDataObject.h"
#include "framework/foundation/serialization/XmlDocumentCheck.h"
#include "framework/foundation/serialization/XmlPieceParse.h"

#include "SerializationTestSupport.h"
#include "testsupport/core/CTempFolder.h"
#include "testsupport/core/SAskCount.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <random>
#include <string>
#include <vector>

using namespace Morvik::Serialization;
using Morvik::Core::CStopCheck;

namespace {

// What a document holds, printed compactly, or that the reader failed (which error it tells may differ: the whole
// parse looks for the end of a character reference past its node).
std::string Printed(const TiXmlDocument& document)
{
    if (document.Error())
        return "error";
    std::string printed;
    printed << document;
    return printed;
}

std::string ReadWhole(const std::string& text)
{
    TiXmlDocument document;
    document.Parse(text.c_str(), nullptr, TIXML_ENCODING_UNKNOWN);
    return Printed(document);
}

std::string ReadInPieces(const std::string& text, size_t pieceBytes)
{
    TiXmlDocument document;
    const EXmlPieces read = ParseXmlInPieces(document, text.data(), text.size(), pieceBytes, CStopCheck::ReadWhole());
    EXPECT_NE(EXmlPieces::kStopped, read);
    return Printed(document);
}

// Documents of the constructs the reader meets, each with texts, entities and characters its encoding reads its own
// way, nested so that pieces of every size cut them in different places.
std::vector<std::string> Documents()
{
    const std::string body = "<R a='1' b=\"&lt;&amp;&#x41;&#xE9;&#66;\">  lead  <s><![CDATA[raw <text>]]></s><e/>"
                             "<n>  12  \n 13 </n><!-- inner --><?pi data?><!unknown><t>caf\xC3\xA9 &quot;&apos;&#xE9;"
                             "</t><d x='&#x263A;'><d><d>deep</d> tail </d>\n\t</d>  trailing text  </R>";
    std::string wide = "<List>";
    for (int i = 0; i < 40; ++i)
        wide += "<item" + std::to_string(i) + " v='" + std::to_string(i) + "'>text &amp; " + std::to_string(i)
            + "<sub/></item" + std::to_string(i) + ">\n  ";
    wide += "</List>";
    return {
        body,
        "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<!-- note -->\n<!DOCTYPE x>\n" + body + "\n<!-- after -->\n",
        "<?xml version='1.0' encoding='ISO-8859-1'?>" + body,
        "<?xml version='1.0'?>" + body,
        "\xEF\xBB\xBF" + body,
        "<!-- before the declaration -->" + body + "<?xml version='1.0' encoding='UTF-8'?>" + body,
        "<?xml version=\"1.0\" encoding=\"utf-8\" ?>" + wide,
        wide + wide,
        "<R/>",
        "<R></R>",
        "<R>only text &amp; more</R>",
    };
}

// Every document, whole and mutated as far as the check still accepts it, reads the same in pieces of any size as
// in one parse, errors included.
TEST(XmlPieceParse, PiecesReadWhatTheWholeParseReads)
{
    std::vector<std::string> texts = Documents();
    for (const std::string& written : SerializationTest::WrittenRandomTrees(2))
        texts.push_back(written);
    std::mt19937 random(4711);
    static const char kSpecial[] = "<>&;/=\"'![]-?#x0 \n\t\x80\xC3\xA9";
    const size_t seeds = texts.size();
    for (int round = 0; round < 600; ++round) {
        std::string text = texts[random() % seeds];
        const size_t at = random() % text.size();
        switch (random() % 3) {
        case 0: text[at] = kSpecial[random() % (sizeof(kSpecial) - 1)]; break;
        case 1: text.erase(at, 1 + random() % 4); break;
        default: text.insert(at, text.substr(at, 1 + random() % 16)); break;
        }
        texts.push_back(text);
    }
    int compared = 0;
    for (const std::string& text : texts) {
        size_t length = 0;
        if (!CheckXmlDocument(text.data(), text.size(), false, length, CStopCheck::ReadWhole()))
            continue;
        const std::string checked = text.substr(0, length);
        const std::string whole = ReadWhole(checked);
        for (size_t pieceBytes : {size_t(1), size_t(2), size_t(7), size_t(30), size_t(100), kXmlPieceBytes}) {
            SCOPED_TRACE(checked + " in pieces of " + std::to_string(pieceBytes));
            ASSERT_EQ(whole, ReadInPieces(checked, pieceBytes));
        }
        ++compared;
    }
    EXPECT_GT(compared, 100);
}

// A check answering yes once it was asked some times.
struct SStopAfter
{
    int asks;
    static bool Asked(void* context) { return --static_cast<SStopAfter*>(context)->asks < 0; }
};

std::string LargeDocument(int items)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<Root><List>";
    for (int i = 0; i < items; ++i)
        text += "<item>" + std::to_string(i) + "</item>";
    return text + "</List><last>1</last></Root>\n";
}

// The stop is asked before each piece: a stop ends the reading there, keeping what was read before it; without one
// a document of many pieces is read whole.
TEST(XmlPieceParse, AStopEndsTheReadingBeforeTheNextPiece)
{
    const std::string text = LargeDocument(20000);
    ASSERT_GT(text.size(), 100 * 1024u);
    SStopAfter never{1 << 30};
    TiXmlDocument whole;
    EXPECT_EQ(EXmlPieces::kRead,
        ParseXmlInPieces(whole, text.data(), text.size(), 1024, CStopCheck(SStopAfter::Asked, &never)));
    EXPECT_EQ(ReadWhole(text), Printed(whole));
    const int pieces = (1 << 30) - never.asks;
    EXPECT_GE(pieces, int(text.size() / 1024));

    // The last pieces hold the root's last child and what follows the root.
    for (int asks : {0, 1, pieces / 2, pieces - 3}) {
        SCOPED_TRACE(asks);
        SStopAfter stop{asks};
        TiXmlDocument cut;
        EXPECT_EQ(EXmlPieces::kStopped,
            ParseXmlInPieces(cut, text.data(), text.size(), 1024, CStopCheck(SStopAfter::Asked, &stop)));
        EXPECT_EQ(-1, stop.asks) << "asked again after the stop";
        const TiXmlElement* list = TiXmlHandle(&cut).FirstChild("Root").FirstChild("List").ToElement();
        int read = 0;
        for (const TiXmlNode* item = list ? list->FirstChild() : nullptr; item; item = item->NextSibling())
            ++read;
        EXPECT_LT(read, 20000);
        EXPECT_EQ(nullptr, TiXmlHandle(&cut).FirstChild("Root").FirstChild("last").ToElement());
    }
}

// A comment longer than a piece carries no data: it is linked as the reader reads it, after the nodes before it and
// with the stop asked between them, never handed to the reader whole (which would hold the stop for all of it): a
// stop there keeps the nodes before it only.
TEST(XmlPieceParse, ALongCommentIsLinkedWithTheStopAskedBeforeIt)
{
    const std::string comment = "<!--" + std::string(64 * 1024, 'c') + " - -->";
    const struct
    {
        const char* where;
        std::string text;
        const char* before; // printed of the nodes before the comment ("" when none)
    } cases[] = {
        {"at the top level", "<?xml version='1.0'?>\n<!-- short -->\n" + comment + "\n<R><a/></R>\n", "short"},
        {"in an element", "<R><a/><b/>" + comment + "<c/></R>", "<b />"},
        {"first after a byte order mark", "\xEF\xBB\xBF" + comment + "<R><a/></R>", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        SStopAfter never{1 << 30};
        TiXmlDocument whole;
        EXPECT_EQ(EXmlPieces::kRead,
            ParseXmlInPieces(whole, c.text.data(), c.text.size(), 1024, CStopCheck(SStopAfter::Asked, &never)));
        EXPECT_EQ(ReadWhole(c.text), Printed(whole));
        // The search for large elements, the nodes before, the comment, the nodes after: a few asks, not one for
        // each piece of the comment.
        const int asks = (1 << 30) - never.asks;
        EXPECT_LE(2, asks);
        EXPECT_GE(8, asks);
        if (!*c.before)
            continue;
        // Some stop keeps the nodes before the comment and not the comment.
        bool between = false;
        for (int at = 0; at < asks && !between; ++at) {
            SStopAfter stop{at};
            TiXmlDocument cut;
            ParseXmlInPieces(cut, c.text.data(), c.text.size(), 1024, CStopCheck(SStopAfter::Asked, &stop));
            const std::string read = Printed(cut);
            between = read.find("cccc") == std::string::npos && read.find(c.before) != std::string::npos;
        }
        EXPECT_TRUE(between) << "no stop came between the nodes before the comment and the comment";
    }
}

// A file read with a stop check: cut by a stop, nothing of it is kept; read whole, it is the file's document.
TEST(XmlPieceParse, AStoppedLoadKeepsNothingOfTheFile)
{
    const CTempFolder folder("morvik-xml-pieces");
    const std::string path = folder.Path("large.xml");
    std::ofstream(path, std::ios::binary) << LargeDocument(20000);
    for (int asks : {0, 3, 8}) {
        SCOPED_TRACE(asks);
        SStopAfter stop{asks};
        CXmlDataObject object("Root", CXmlBaseDataObject::kElementLayout);
        EXPECT_FALSE(object.LoadFromFile(path.c_str(), CStopCheck(SStopAfter::Asked, &stop)));
        int value = 0;
        EXPECT_FALSE(object.ReadInt("last", value));
    }
    SStopAfter never{1 << 30};
    CXmlDataObject object("Root", CXmlBaseDataObject::kElementLayout);
    ASSERT_TRUE(object.LoadFromFile(path.c_str(), CStopCheck(SStopAfter::Asked, &never)));
    int value = 0;
    EXPECT_TRUE(object.ReadInt("last", value));
    EXPECT_EQ(1, value);
}

// A file is read in pieces of kXmlPieceBytes, the stop asked before each: a stop raised while it is read ends the
// reading at the next piece, with no more of the file read.
TEST(XmlPieceParse, AStopEndsTheFilesReadingBeforeTheNextPiece)
{
    const CTempFolder folder("morvik-xml-pieces");
    const std::string path = folder.Path("large.xml");
    const std::string text = LargeDocument(60000);
    std::ofstream(path, std::ios::binary) << text;
    const int pieces = int(text.size() / kXmlPieceBytes);
    ASSERT_GE(pieces, 8);
    SStopAfter never{1 << 30};
    std::string bytes;
    ASSERT_TRUE(CXmlDataObject::ReadFile(path.c_str(), bytes, CStopCheck(SStopAfter::Asked, &never)));
    EXPECT_EQ(text, bytes);
    EXPECT_GE((1 << 30) - never.asks, pieces);
    for (int asks : {0, 1, pieces / 2}) {
        SCOPED_TRACE(asks);
        SStopAfter stop{asks};
        EXPECT_FALSE(CXmlDataObject::ReadFile(path.c_str(), bytes, CStopCheck(SStopAfter::Asked, &stop)));
        EXPECT_EQ(-1, stop.asks) << "asked again after the stop";
        EXPECT_LE(bytes.size(), size_t(asks) * kXmlPieceBytes);
    }
}

} // namespace

// The check before the parse, and the search for large elements, read the whole text: they ask the stop between
// pieces of it, inside one long node too, and end at the first yes (the search then finds nothing).
TEST(XmlPieceParse, TheChecksBeforeTheParseEndAtTheirNextPiece)
{
    const std::string filler(4 << 20, 'x');
    const int pieces = int(filler.size() / kXmlCheckPieceBytes);
    const struct
    {
        const char* node;
        std::string text;
    } cases[] = {
        {"a comment", "<Root><!--" + filler + "--></Root>"},
        {"a text", "<Root>" + filler + "</Root>"},
        {"an attribute's value", "<Root a=\"" + filler + "\"/>"},
        {"a comment before the root", "<!--" + filler + "--><Root/>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.node);
        size_t length = 0;
        SAskCount never{INT_MAX};
        ASSERT_TRUE(
            CheckXmlDocument(c.text.data(), c.text.size(), false, length, CStopCheck(SAskCount::Asked, &never)));
        ASSERT_GE(never.asks, pieces - 1);
        SAskCount stop{never.asks / 2};
        EXPECT_FALSE(
            CheckXmlDocument(c.text.data(), c.text.size(), false, length, CStopCheck(SAskCount::Asked, &stop)));
        EXPECT_EQ(stop.stopAt + 1, stop.asks) << "asked on after the stop";

        SAskCount searched{INT_MAX};
        FindXmlElementsOfSize(c.text.data(), c.text.size(), 1024, CStopCheck(SAskCount::Asked, &searched));
        ASSERT_GE(searched.asks, pieces - 1);
        SAskCount searchStop{searched.asks / 2};
        EXPECT_TRUE(FindXmlElementsOfSize(c.text.data(), c.text.size(), 1024, CStopCheck(SAskCount::Asked, &searchStop))
                        .empty());
        EXPECT_EQ(searchStop.stopAt + 1, searchStop.asks) << "asked on after the stop";
    }
}

// A reading asks the stop once a piece: as many asks as whole pieces it passed, neither at every byte nor never, and
// none once the stop answered yes.
TEST(PieceStop, AsksOnceAPieceAndNotAfterYes)
{
    const size_t piece = 1000;
    const struct
    {
        size_t bytes;
        int stopAt;
        int asks;
    } cases[] = {{999, INT_MAX, 0}, {1000, INT_MAX, 0}, {1001, INT_MAX, 1}, {1999, INT_MAX, 1}, {10500, INT_MAX, 10},
        {10500, 3, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.bytes) + " bytes, yes after " + std::to_string(c.stopAt));
        SAskCount count{c.stopAt};
        Morvik::Core::CPieceStop stop(CStopCheck(SAskCount::Asked, &count), piece);
        size_t yesAt = 0;
        for (size_t at = 0; at < c.bytes; ++at)
            if (stop.IsAskedAt(at) && yesAt == 0)
                yesAt = at;
        EXPECT_EQ(c.asks, count.asks);
        EXPECT_EQ(c.stopAt != INT_MAX, stop.WasAsked());
        if (c.stopAt != INT_MAX) {
            EXPECT_EQ(size_t(c.stopAt + 1) * piece, yesAt) << "not the piece the yes came at";
        }
    }
}

// The check before the parse reads the text twice, its markup and then its UTF-8 sequences: each pass asks the stop
// once a piece, and a stop during the second ends it there.
TEST(XmlPieceParse, TheChecksUtf8PassAsksOnceAPiece)
{
    const std::string text = "<Root>" + std::string(4 << 20, 'x') + "caf\xC3\xA9</Root>";
    const int pieces = int(text.size() / kXmlCheckPieceBytes);
    SAskCount markup{INT_MAX};
    ASSERT_TRUE(FindXmlElementsOfSize(text.data(), text.size(), text.size() + 1, CStopCheck(SAskCount::Asked, &markup))
                    .empty());
    EXPECT_GE(markup.asks, pieces - 1);
    EXPECT_LE(markup.asks, pieces + 1);
    size_t length = 0;
    SAskCount never{INT_MAX};
    ASSERT_TRUE(CheckXmlDocument(text.data(), text.size(), false, length, CStopCheck(SAskCount::Asked, &never)));
    EXPECT_GE(never.asks - markup.asks, pieces - 1) << "the UTF-8 pass";
    EXPECT_LE(never.asks - markup.asks, pieces + 1) << "the UTF-8 pass";

    SAskCount stop{markup.asks + pieces / 2};
    EXPECT_FALSE(CheckXmlDocument(text.data(), text.size(), false, length, CStopCheck(SAskCount::Asked, &stop)));
    EXPECT_EQ(stop.stopAt + 1, stop.asks) << "asked on after the stop";
}

namespace {

// What a stop check's watcher was told, in order: "+name" as a phase began, "-name" as it ended.
struct SPhaseLog
{
    std::vector<std::string> told;
    static bool Never(void*) { return false; }
    static void Tell(void* context, Morvik::Core::EStopPhase phase, bool begins)
    {
        static_cast<SPhaseLog*>(context)->told.push_back(
            (begins ? "+" : "-") + std::string(Morvik::Core::kStopPhaseNames[int(phase)]));
    }
};

} // namespace

// A phase is told to the stop check's watcher as it begins and as its scope ends, phases within phases in order; a
// check without a watcher, or the one that never asks, tells nobody.
TEST(StopPhase, APhaseIsToldAsItBeginsAndEnds)
{
    using Morvik::Core::CStopPhase;
    using Morvik::Core::EStopPhase;
    SPhaseLog log;
    const CStopCheck watched(&SPhaseLog::Never, &log, &SPhaseLog::Tell);
    {
        const CStopPhase skin(watched, EStopPhase::kSkin);
        {
            const CStopPhase include(watched, EStopPhase::kInclude);
            const CStopPhase picture(watched, EStopPhase::kPicture);
        }
        const CStopPhase build(watched, EStopPhase::kCollectionBuild);
    }
    const CStopCheck copy = watched;
    {
        const CStopPhase write(copy, EStopPhase::kStateWrite);
        const CStopPhase unwatched(CStopCheck(&SPhaseLog::Never, &log), EStopPhase::kSession);
        const CStopPhase whole(CStopCheck::ReadWhole(), EStopPhase::kPreset);
    }
    EXPECT_EQ(log.told,
        (std::vector<std::string>{"+skin", "+include", "+picture", "-picture", "-include", "+collection-build",
            "-collection-build", "-skin", "+state-write", "-state-write"}));
}
