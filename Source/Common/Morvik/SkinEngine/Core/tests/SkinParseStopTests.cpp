// The host asking its session to end (the stop check given to the parse) while a skin is read: the parse ends at its
// next step and fails, what was read stays, and no error of the skin is told.
#include "SkinParserTestSupport.h"
#include "testsupport/core/SAskCount.h"
#include "Source/Common/Morvik/SkinEngine/Core/CParseBudget.h"
#include "Source/Common/Morvik/SkinEngine/Core/CSkinMarkupReader.h"
#include "Source/Common/Morvik/SkinEngine/Core/CSkinReaderInput.h"
#include "Source/Common/Morvik/SkinEngine/Core/CXercesLibrary.h"
#include "framework/foundation/core/CStopCheck.h"
#include "platform/desktop/RunLoop.h"

#include <xercesc/util/BinInputStream.hpp>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

using SkinParserTest::SkinParserFixture;
using Strings = std::vector<std::string>;
using Morvik::Core::CStopCheck;
using Platform::Desktop::RunLoop;

namespace {

class SkinParseStop : public SkinParserFixture
{
protected:
    // The stop check: answers yes once the parse reached a B.
    static bool ReachedB(void* context)
    {
        const Strings& events = static_cast<const SkinParserTest::CRecordingHandlers*>(context)->events;
        return std::find(events.begin(), events.end(), "<B>") != events.end();
    }
    // A check answering *context.
    static bool Flag(void* context) { return *static_cast<bool*>(context); }
    void StopAtB() { parser.GetBudget().SetStopCheck(CStopCheck(ReachedB, &handlers)); }
};

} // namespace

// Elements, REPEAT iterations and INCLUDE files: none after the stop is read (nor the rest of the file), and the
// parse fails without a message, also when the stop came in its last step.
TEST_F(SkinParseStop, AStopEndsTheParseAtItsNextStepWithoutAnError)
{
    folder.Write("part.xml", "<C/>");
    const struct
    {
        const char* where;
        std::string body;
        Strings read;
    } cases[] = {
        {"elements", "<A/><B/><C/><A/>", {"<A>", "</A>", "<B>", "</B>"}},
        {"a repeat", "<A/><REPEAT count=\"1000\"><B/></REPEAT><C/>", {"<A>", "</A>", "<B>", "</B>"}},
        {"a repeat at the end", "<A/><REPEAT count=\"1000\"><B/></REPEAT>", {"<A>", "</A>", "<B>", "</B>"}},
        {"nested", "<A><B/><C/></A><INCLUDE file=\"part.xml\"/>", {"<A>", "<B>", "</B>"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        handlers.events.clear();
        log.Clear();
        StopAtB();
        EXPECT_FALSE(ParseSkin(c.body));
        EXPECT_TRUE(parser.WasStopped());
        EXPECT_EQ(0, log.GetMessageCount());
        EXPECT_EQ(Body(), c.read);
    }
}

// Without a stop the same skin is read whole, and the next parse is not taken as stopped.
TEST_F(SkinParseStop, WithoutAStopTheSkinIsReadWhole)
{
    StopAtB();
    EXPECT_FALSE(ParseSkin("<B/><A/>"));
    bool never = false;
    parser.GetBudget().SetStopCheck(CStopCheck(Flag, &never));
    handlers.events.clear();
    EXPECT_TRUE(ParseSkin("<A/><REPEAT count=\"3\"><B/></REPEAT><C/>"));
    EXPECT_FALSE(parser.WasStopped());
    EXPECT_EQ(0, log.GetMessageCount());
    EXPECT_EQ(Body(), (Strings{"<A>", "</A>", "<B>", "</B>", "<B>", "</B>", "<B>", "</B>", "<C>", "</C>"}));
}

// A parser given no stop check (a collection's item once loaded, a state's restore) reads the skin whole through a
// stop, the desktop's own check answering yes too: the values it holds are the session's.
TEST_F(SkinParseStop, AParseNotStoppableReadsOnThroughAStop)
{
    RunLoop::Current()->SetStopCheck([](void*) { return true; }, nullptr);
    EXPECT_TRUE(ParseSkin("<A/><REPEAT count=\"2\"><B/></REPEAT><C/>"));
    RunLoop::Current()->SetStopCheck(nullptr, nullptr);
    EXPECT_FALSE(parser.WasStopped());
    EXPECT_EQ(Body(), (Strings{"<A>", "</A>", "<B>", "</B>", "<B>", "</B>", "<C>", "</C>"}));
}

// A stop ends the reading of a file at its next piece, as a byte bound would but without a message: a large file
// (a long comment) is not read to its end. A new parse starts unstopped.
TEST_F(SkinParseStop, AStopEndsTheReadingOfAFileAtItsNextPiece)
{
    Morvik::SkinEngine::CParseBudget budget(&log);
    bool stop = false;
    budget.SetStopCheck(CStopCheck(Flag, &stop));
    EXPECT_TRUE(budget.AdmitFileBytes("skin.xml", 1000, 1000));
    stop = true;
    EXPECT_FALSE(budget.AdmitFileBytes("skin.xml", 2000, 1000));
    EXPECT_TRUE(budget.IsStopped());
    EXPECT_TRUE(budget.IsExhausted());
    EXPECT_EQ(0, log.GetMessageCount());
    stop = false;
    budget.Reset();
    EXPECT_FALSE(budget.IsStopped());
    EXPECT_TRUE(budget.AdmitFileBytes("skin.xml", 1000, 1000));
}

// One long node the reader reads in one go (a comment, a text, a CDATA section, a processing instruction, a comment
// in the document type) is handed to it in pieces, the stop asked between them as between the file's pieces: a
// stop while the reader is inside the node ends the file at its next piece, quietly, nothing after the node read.
TEST_F(SkinParseStop, AStopEndsALongNodeAtTheReadersNextPiece)
{
    const std::string filler(4 << 20, 'x');
    const int pieces = int(filler.size() / Morvik::SkinEngine::CSkinReaderInput::kPieceBytes);
    const struct
    {
        const char* node;
        std::string text;
    } cases[] = {
        {"a comment", "<SKIN><A/><!--" + filler + "--><B/></SKIN>"},
        {"a text", "<SKIN><A>" + filler + "</A><B/></SKIN>"},
        {"a CDATA section", "<SKIN><A><![CDATA[" + filler + "]]></A><B/></SKIN>"},
        {"a processing instruction", "<SKIN><A/><?pi " + filler + "?><B/></SKIN>"},
        {"a comment in the document type", "<!DOCTYPE SKIN [<!--" + filler + "-->]><SKIN><A/><B/></SKIN>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.node);
        const std::string path = folder.Write("skin.xml", c.text);
        SAskCount never{INT_MAX};
        parser.GetBudget().SetStopCheck(CStopCheck(SAskCount::Asked, &never));
        handlers.events.clear();
        ASSERT_TRUE(parser.Parse(path.c_str()));
        // The file's pieces, then the reader's.
        ASSERT_GE(never.asks, 2 * pieces);

        // Inside the reader's reading of the node.
        SAskCount stop{never.asks - pieces / 2};
        parser.GetBudget().SetStopCheck(CStopCheck(SAskCount::Asked, &stop));
        handlers.events.clear();
        log.Clear();
        EXPECT_FALSE(parser.Parse(path.c_str()));
        EXPECT_TRUE(parser.WasStopped());
        EXPECT_EQ(stop.stopAt + 1, stop.asks) << "asked on after the stop";
        EXPECT_EQ(0, log.GetMessageCount());
        const Strings read = Body();
        EXPECT_EQ(read.end(), std::find(read.begin(), read.end(), "<B>"));
    }
}

// The scan of the uses of a document type's entities reads the whole file as the document type ends: it asks the
// stop between pieces of it as the pre-scan does, and a stop among them ends the file quietly, before the reader read
// anything of the body.
TEST_F(SkinParseStop, TheEntityUseScanEndsAtItsNextPiece)
{
    const std::string filler(4 << 20, 'x');
    const int pieces = int(filler.size() / Morvik::SkinEngine::CSkinMarkupReader::kPieceBytes);
    const std::string body = "<SKIN><A/><!--" + filler + "--><B/></SKIN>";
    const std::string path = folder.Write("skin.xml", "<!DOCTYPE SKIN [<!ENTITY e \"v\">]>" + body);
    const auto asksOfAWholeRead = [&](const std::string& text) {
        folder.Write("skin.xml", text);
        SAskCount never{INT_MAX};
        parser.GetBudget().SetStopCheck(CStopCheck(SAskCount::Asked, &never));
        handlers.events.clear();
        EXPECT_TRUE(parser.Parse(path.c_str()));
        return never.asks;
    };
    // Without an entity there is no scan.
    const int withoutScan = asksOfAWholeRead("<!DOCTYPE SKIN []>" + body);
    const int scanAsks = asksOfAWholeRead("<!DOCTYPE SKIN [<!ENTITY e \"v\">]>" + body) - withoutScan;
    EXPECT_LE(pieces - 1, scanAsks) << "the scan asks the stop between its pieces";
    EXPECT_GE(pieces + 2, scanAsks) << "the scan asks the stop once a piece";

    // The file's pieces, the pre-scan's and the reader's first come before the scan.
    SAskCount stop{2 * pieces + pieces / 2};
    parser.GetBudget().SetStopCheck(CStopCheck(SAskCount::Asked, &stop));
    handlers.events.clear();
    log.Clear();
    EXPECT_FALSE(parser.Parse(path.c_str()));
    EXPECT_TRUE(parser.WasStopped());
    EXPECT_EQ(stop.stopAt + 1, stop.asks) << "asked on after the stop";
    EXPECT_EQ(0, log.GetMessageCount());
    EXPECT_TRUE(Body().empty()) << "the reader read on past the document type";
}

// The attribute pre-scan reads the file's bytes before the reader does: it asks the stop between pieces of them
// too, inside one long node or tag, and ends at the first yes.
TEST_F(SkinParseStop, ThePreScanEndsAtItsNextPiece)
{
    using Morvik::SkinEngine::CParseBudget;
    const std::string filler(4 << 20, 'x');
    const int pieces = int(filler.size() / Morvik::SkinEngine::CSkinMarkupReader::kPieceBytes);
    std::string manyAttributes = "<SKIN><A";
    for (int i = 0; manyAttributes.size() < filler.size(); ++i)
        manyAttributes += " a" + std::to_string(i) + "=\"v\"";
    const struct
    {
        const char* node;
        std::string text;
    } cases[] = {
        {"a comment", "<SKIN><!--" + filler + "--></SKIN>"},
        {"an attribute's value", "<SKIN><A a=\"" + filler + "\"/></SKIN>"},
        {"a tag's attributes", manyAttributes + "/></SKIN>"},
        {"a name", "<SKIN><A" + filler + "/></SKIN>"},
        {"a quote in the document type", "<!DOCTYPE SKIN [<!ENTITY e \"" + filler + "\">]><SKIN/>"},
        {"a processing instruction", "<SKIN><?pi " + filler + "?></SKIN>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.node);
        std::string text = c.text;
        SAskCount never{INT_MAX};
        EXPECT_TRUE(CParseBudget::KeepAttributes(text, CStopCheck(SAskCount::Asked, &never)));
        ASSERT_GE(never.asks, pieces - 1);
        text = c.text;
        SAskCount stop{never.asks / 2};
        EXPECT_FALSE(CParseBudget::KeepAttributes(text, CStopCheck(SAskCount::Asked, &stop)));
        EXPECT_EQ(stop.stopAt + 1, stop.asks) << "asked on after the stop";
    }

    // In a parse the pre-scan's pieces come between the file's and the reader's: a stop among them ends the file
    // quietly, before the reader read anything.
    const std::string path = folder.Write("skin.xml", "<SKIN><A/><!--" + filler + "--><B/></SKIN>");
    SAskCount never{INT_MAX};
    parser.GetBudget().SetStopCheck(CStopCheck(SAskCount::Asked, &never));
    handlers.events.clear();
    ASSERT_TRUE(parser.Parse(path.c_str()));
    ASSERT_GE(never.asks, 3 * pieces);
    SAskCount stop{never.asks / 2};
    parser.GetBudget().SetStopCheck(CStopCheck(SAskCount::Asked, &stop));
    handlers.events.clear();
    log.Clear();
    EXPECT_FALSE(parser.Parse(path.c_str()));
    EXPECT_TRUE(parser.WasStopped());
    EXPECT_EQ(stop.stopAt + 1, stop.asks) << "asked on after the stop";
    EXPECT_EQ(0, log.GetMessageCount());
    EXPECT_EQ(Body(), Strings{});
}

// The pre-scan asks the stop once a piece of the text it passed, inside one long node too: neither at every byte nor
// only between nodes.
TEST(SkinPreScanStop, AsksOnceAPiece)
{
    using Morvik::SkinEngine::CParseBudget;
    const std::string filler(4 << 20, 'x');
    const int pieces = int(filler.size() / Morvik::SkinEngine::CSkinMarkupReader::kPieceBytes);
    for (const std::string& text : {"<SKIN><!--" + filler + "--></SKIN>", "<SKIN><A a=\"" + filler + "\"/></SKIN>"}) {
        SCOPED_TRACE(text.substr(0, 12));
        std::string scanned = text;
        SAskCount never{INT_MAX};
        EXPECT_TRUE(CParseBudget::KeepAttributes(scanned, CStopCheck(SAskCount::Asked, &never)));
        EXPECT_GE(never.asks, pieces - 1);
        EXPECT_LE(never.asks, pieces + 1);
    }
}

// The reader asks for a file's first piece while it is being made, where nothing may be thrown: the stop is asked
// before each piece but the first, and not past the end.
TEST_F(SkinParseStop, TheReaderInputAsksBeforeEachPieceButTheFirst)
{
    using Morvik::SkinEngine::CSkinReaderInput;
    ASSERT_TRUE(Morvik::SkinEngine::CXercesLibrary::Acquire());
    const size_t piece = CSkinReaderInput::kPieceBytes;
    for (const size_t bytes : {size_t(10), piece, 3 * piece + 1}) {
        SCOPED_TRACE(bytes);
        const std::string text(bytes, 'x');
        int asks = 0;
        const CSkinReaderInput input(
            text, "skin.xml", [](void* count) { ++*static_cast<int*>(count); }, &asks);
        const std::unique_ptr<xercesc::BinInputStream> stream(input.makeStream());
        std::vector<XMLByte> buffer(2 * piece);
        std::vector<int> asksBeforePiece;
        size_t read = 0;
        for (size_t count; (count = stream->readBytes(buffer.data(), buffer.size())) > 0; read += count)
            asksBeforePiece.push_back(asks);
        EXPECT_EQ(read, bytes);
        std::vector<int> expected;
        for (size_t i = 0; i * piece < bytes; ++i)
            expected.push_back(int(i));
        EXPECT_EQ(asksBeforePiece, expected);
        EXPECT_EQ(asks, int(expected.size()) - 1);
    }
}
