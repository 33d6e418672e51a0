// The host asking its session to end (the desktop's stop check) while a skin is read: the parse ends at its next
// step and fails, what was read stays, and no error of the skin is told.
#include "SkinParserTestSupport.h"
#include "platform/desktop/RunLoop.h"

#include <algorithm>
#include <string>

using SkinParserTest::SkinParserFixture;
using Strings = std::vector<std::string>;
using Platform::Desktop::RunLoop;

namespace {

class SkinParseStop : public SkinParserFixture
{
protected:
    // Stoppable, as a skin window's parser.
    SkinParseStop() { parser.GetBudget().SetStoppable(true); }
    ~SkinParseStop() override { RunLoop::SetStopCheck(nullptr, nullptr); }
    // The stop check: answers yes once the parse reached a B.
    static bool ReachedB(void* context)
    {
        const Strings& events = static_cast<const SkinParserTest::CRecordingHandlers*>(context)->events;
        return std::find(events.begin(), events.end(), "<B>") != events.end();
    }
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
        RunLoop::SetStopCheck(ReachedB, &handlers);
        EXPECT_FALSE(ParseSkin(c.body));
        EXPECT_TRUE(parser.WasStopped());
        EXPECT_EQ(0, log.GetMessageCount());
        EXPECT_EQ(Body(), c.read);
    }
}

// Without a stop the same skin is read whole, and the next parse is not taken as stopped.
TEST_F(SkinParseStop, WithoutAStopTheSkinIsReadWhole)
{
    RunLoop::SetStopCheck(ReachedB, &handlers);
    EXPECT_FALSE(ParseSkin("<B/><A/>"));
    RunLoop::SetStopCheck([](void*) { return false; }, nullptr);
    handlers.events.clear();
    EXPECT_TRUE(ParseSkin("<A/><REPEAT count=\"3\"><B/></REPEAT><C/>"));
    EXPECT_FALSE(parser.WasStopped());
    EXPECT_EQ(0, log.GetMessageCount());
    EXPECT_EQ(Body(), (Strings{"<A>", "</A>", "<B>", "</B>", "<B>", "</B>", "<B>", "</B>", "<C>", "</C>"}));
}

// A parser not made stoppable (a plug-in's model, a collection's item, a state's restore) reads the skin whole
// through a stop: the values it holds are the session's.
TEST_F(SkinParseStop, AParseNotStoppableReadsOnThroughAStop)
{
    parser.GetBudget().SetStoppable(false);
    RunLoop::SetStopCheck([](void*) { return true; }, nullptr);
    EXPECT_TRUE(ParseSkin("<A/><REPEAT count=\"2\"><B/></REPEAT><C/>"));
    EXPECT_FALSE(parser.WasStopped());
    EXPECT_EQ(Body(), (Strings{"<A>", "</A>", "<B>", "</B>", "<B>", "</B>", "<C>", "</C>"}));
}

// A stop ends the reading of a file at its next piece, as a byte bound would but without a message: a large file
// (a long comment) is not read to its end. A new parse starts unstopped.
TEST_F(SkinParseStop, AStopEndsTheReadingOfAFileAtItsNextPiece)
{
    Morvik::SkinEngine::CParseBudget budget(&log);
    budget.SetStoppable(true);
    EXPECT_TRUE(budget.AdmitFileBytes("skin.xml", 1000, 1000));
    RunLoop::SetStopCheck([](void*) { return true; }, nullptr);
    EXPECT_FALSE(budget.AdmitFileBytes("skin.xml", 2000, 1000));
    EXPECT_TRUE(budget.IsStopped());
    EXPECT_TRUE(budget.IsExhausted());
    EXPECT_EQ(0, log.GetMessageCount());
    RunLoop::SetStopCheck(nullptr, nullptr);
    budget.Reset();
    EXPECT_FALSE(budget.IsStopped());
    EXPECT_TRUE(budget.AdmitFileBytes("skin.xml", 1000, 1000));
}
