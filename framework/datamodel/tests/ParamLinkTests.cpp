/*
 * Checks links that carry one parameter's value and edits to another, the variant that glides
 * there over time, and the connection that works in both directions. Enabling a link normally
 * transfers the source's value at once, after which source changes drive it; modes such as
 * difference or trigger on modify alter that first step. Edits travel the same way and have to be
 * closed when a link lets go of its target. The last test runs several kinds of link through one
 * pause and resume sequence. Parameters outlive the links that use them here, because the links
 * are declared later.
 */
#include "framework/datamodel/CCaptureParam.h"
#include "framework/datamodel/CCaptureParamConnection.h"
#include "framework/datamodel/CCaptureParamLink.h"
#include "framework/datamodel/CCaptureParamTimeLink.h"
#include "framework/datamodel/CMultipleCaptureParamLink.h"
#include "testsupport/datamodel/DataModelTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using DataModelTest::CCostlyFunction;
using DataModelTest::CCountedEditsParam;
using DataModelTest::CCounter;
using DataModelTest::CFakeClock;
using DataModelTest::CLinearFunction;
using DataModelTest::CManualTimer;
using DataModelTest::SetRange;
using Morvik::DataModel::Objects::CCaptureParam;
using Morvik::DataModel::Objects::CCaptureParamConnection;
using Morvik::DataModel::Objects::CCaptureParamLink;
using Morvik::DataModel::Objects::CCaptureParamTimeLink;
using Morvik::DataModel::Objects::CMultipleCaptureParamLink;

namespace {

// The target starts at 0, away from the source's 2.5, so a transfer that should not have happened
// shows up. Both share the range 0..10, so plain values pass unchanged.
class ParamLinkTest : public ::testing::Test
{
protected:
    ParamLinkTest()
    {
        SetRange(source, 0.0f, 10.0f, 2.5f);
        SetRange(target, 0.0f, 10.0f, 0.0f);
    }
    CCaptureParam source;
    CCaptureParam target;
};

// Giving the constructor both ends transfers nothing; Enable(true) does. Enabling a second time is
// no change of state and must not raise the event again, so the count stays at 1.
TEST_F(ParamLinkTest, TransfersOnlyOnceEnabled)
{
    CCaptureParamLink link(&source, &target);
    EXPECT_FLOAT_EQ(0.0f, target.GetValue());
    CCounter enabled(link.EnabledChangedEvent());
    link.Enable(true);
    EXPECT_FLOAT_EQ(2.5f, target.GetValue());
    source.SetValue(4.0f);
    EXPECT_FLOAT_EQ(4.0f, target.GetValue());
    link.Enable(true);
    EXPECT_EQ(1, enabled.count);
}

// Normalised, 2.5 of 0..10 is 0.25, which lands at 125 in 100..200, or reversed as 0.75 at 175.
// Without normalising, reverse mirrors within the range: 10 - 3 = 7, and 100 + 110 - 103 = 107. In
// the last case 5 - 5 = 0 stands in for a division by an empty range and gives the target's
// minimum.
TEST_F(ParamLinkTest, MappingCases)
{
    struct Case
    {
        bool normalized;
        bool reverse;
        float srcMin, srcMax, srcValue;
        float dstMin, dstMax;
        float expected;
    };
    const Case cases[] = {
        {true, true, 0.0f, 10.0f, 2.5f, 100.0f, 200.0f, 175.0f},
        {true, false, 0.0f, 10.0f, 2.5f, 100.0f, 200.0f, 125.0f},
        {false, true, 0.0f, 10.0f, 3.0f, 0.0f, 10.0f, 7.0f},
        // Reversed within a range that does not start at 0, its minimum kept.
        {false, true, 100.0f, 110.0f, 103.0f, 100.0f, 110.0f, 107.0f},
        // A source whose minimum equals its maximum normalises to x - min.
        {true, false, 5.0f, 5.0f, 5.0f, 0.0f, 10.0f, 0.0f},
    };
    for (const Case& c : cases) {
        CCaptureParam s;
        CCaptureParam t;
        SetRange(s, c.srcMin, c.srcMax, c.srcValue);
        // One above the minimum differs from the expected result in each case, so a link that
        // never wrote can't pass, not even where the minimum itself is expected.
        SetRange(t, c.dstMin, c.dstMax, c.dstMin + 1.0f);
        CCaptureParamLink link(&s, &t);
        // The settings come before Enable(true), so the transfer made on enabling already uses
        // them.
        link.SetNormalized(c.normalized);
        link.SetReverse(c.reverse);
        link.Enable(true);
        EXPECT_FLOAT_EQ(c.expected, t.GetValue()) << c.normalized << c.reverse;
    }
}

// A link whose work per transfer can be read.
class CWorkedLink : public CCaptureParamLink
{
public:
    using CCaptureParamLink::CCaptureParamLink;
    using CCaptureParamLink::GetTransferWork;
};

// A transfer is a step, and a unit more for each whole kFormulaOperationsPerWork operations of its function
// and of reading its source (one operation for a plain parameter).
TEST_F(ParamLinkTest, ATransferCostsAStepAndItsFunctionsOperations)
{
    // The figures fit eight operations to a unit. Cost 6 plus 1 for the source is 7, no whole
    // unit, so only the step counts: 1. Cost 7 makes 8 and gives 2. Costs 799 and 800 make 800 and
    // 801, both 100 whole units and so 101, and 807 makes 808, giving 102.
    const struct
    {
        double functionCost;
        int64_t work;
    } cases[] = {{1.0, 1}, {6.0, 1}, {7.0, 2}, {799.0, 101}, {800.0, 101}, {807.0, 102}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.functionCost);
        CWorkedLink link(&source, &target);
        link.SetTransferFunction(new CCostlyFunction(c.functionCost), true);
        // The work can be read from a link that was never enabled; no transfer has to run first.
        EXPECT_EQ(c.work, link.GetTransferWork());
    }
}

// Neither enabling nor a changed setting counts as a modification, so the target stays at 0
// through both switches of reverse. Reverse is off again before the source moves, otherwise 6
// would arrive as 10 - 6 = 4.
TEST_F(ParamLinkTest, TriggerOnModifyTransfersOnlyChanges)
{
    CCaptureParamLink link;
    link.SetTriggerOnModify(true);
    link.SetSource(&source);
    link.SetTarget(&target);
    link.Enable(true);
    link.SetReverse(true);
    link.SetReverse(false);
    EXPECT_FLOAT_EQ(0.0f, target.GetValue());
    source.SetValue(6.0f);
    EXPECT_FLOAT_EQ(6.0f, target.GetValue());
}

// Enabling only takes the source's 2.5 as the starting point and leaves the target at 5. The move
// to 3.5 then adds the change, 1, and not the value: 5 + 1 = 6.
TEST_F(ParamLinkTest, DifferenceModeAddsChanges)
{
    target.SetValue(5.0f);
    CCaptureParamLink link(&source, &target);
    link.SetDiffMode(true);
    link.Enable(true);
    EXPECT_FLOAT_EQ(5.0f, target.GetValue());
    source.SetValue(3.5f);
    EXPECT_FLOAT_EQ(6.0f, target.GetValue());
}

// An edit begun during a pause isn't forwarded then, but the source is still being edited on
// resuming, so the target joins late. Disabling ends the target's edit at once, without waiting
// for the source to finish its own.
TEST_F(ParamLinkTest, CaptureIsForwardedAndClosedOnDisable)
{
    CCaptureParamLink link(&source, &target);
    link.Enable(true);
    source.BeginCapture();
    EXPECT_TRUE(target.IsCapturing());
    source.EndCapture();
    EXPECT_FALSE(target.IsCapturing());

    link.Pause(true);
    source.BeginCapture();
    EXPECT_FALSE(target.IsCapturing());
    link.Pause(false); // resuming re-forwards the running gesture
    EXPECT_TRUE(target.IsCapturing());
    link.Enable(false);
    EXPECT_FALSE(target.IsCapturing());
}

// Changing the source of an enabled link switches it off and on again, hence two events, and the
// second switch transfers the new source's 9. The old source is let go, so its later change has no
// effect.
TEST_F(ParamLinkTest, RebindingSourceTogglesAndTransfers)
{
    CCaptureParam other;
    SetRange(other, 0.0f, 10.0f, 9.0f);
    CCaptureParamLink link(&source, &target);
    link.Enable(true);
    CCounter enabled(link.EnabledChangedEvent());
    link.SetSource(&other);
    EXPECT_EQ(2, enabled.count);
    EXPECT_FLOAT_EQ(9.0f, target.GetValue());
    source.SetValue(1.0f);
    EXPECT_FLOAT_EQ(9.0f, target.GetValue());
}

// With one end missing, the link can still be enabled and configured; the state is kept and
// nothing is written. Disconnect() clears the end that was set as well.
TEST_F(ParamLinkTest, NullSourceCountsAsDisconnected)
{
    CCaptureParamLink link(nullptr, &target);
    link.Enable(true);
    link.SetReverse(true);
    link.SetNormalized(true);
    EXPECT_FLOAT_EQ(0.0f, target.GetValue());
    EXPECT_TRUE(link.IsEnabled());
    link.Disconnect();
    EXPECT_EQ(nullptr, link.GetTarget());
}

// Two links that drive each other through a growing function stop after one
// round instead of recursing until the range's bound.
TEST_F(ParamLinkTest, LinksDrivingEachOtherDoNotRecurse)
{
    // Each pass adds 1, so without a stop the pair would climb towards 100000. The wide range is
    // what lets a runaway show; the limit of 100 below leaves room for the few passes that
    // enabling and one change may cause.
    SetRange(source, 0.0f, 100000.0f, 0.0f);
    SetRange(target, 0.0f, 100000.0f, 0.0f);
    CCaptureParamLink forward(&source, &target);
    CCaptureParamLink backward(&target, &source);
    forward.SetTransferFunction(new CLinearFunction(1.0f, 1.0f), true);
    backward.SetTransferFunction(new CLinearFunction(1.0f, 1.0f), true);
    forward.Enable(true);
    backward.Enable(true);
    source.SetValue(10.0f);
    EXPECT_LT(source.GetValue(), 100.0f);
    EXPECT_LT(target.GetValue(), 100.0f);
}

// Whatever happens to a link while its source is edited, each edit begun on a target gets exactly one end: at
// once when the link lets the target go, when the source's edit ends otherwise, and never one for an edit not
// begun. A time link holds the end until its target arrives, also when it stops following the source.
TEST(LinkEdits, EveryEditBegunOnATargetEndsOnce)
{
    // The common base of the plain and the time link, so that the same events can be run on both.
    typedef Morvik::DataModel::TBaseCaptureObjectLink<CCaptureParamLink::Source, CCaptureParamLink::Target> Link;
    // What an event may need for moving the link to another target or source.
    struct SEnds
    {
        CCountedEditsParam& target;
        CCountedEditsParam& other;
        CCaptureParam& otherSource;
    };
    struct SCount
    {
        int begun, ended;
    };
    const struct
    {
        const char* what;
        std::function<void(std::unique_ptr<Link>&, SEnds&)> midEdit;
        // Both arrays are indexed by the loop variable timed: 0 for the plain link, 1 for the time
        // link.
        SCount then[2]; // on the target right after the event: link, time link
        SCount atEnd[2]; // on the target once the source's edit ended and the ticks ran
        SCount other; // on the other target then
    } kCases[] = {
        {"nothing", [](std::unique_ptr<Link>&, SEnds&) {}, {{1, 0}, {1, 0}}, {{1, 1}, {1, 1}}, {0, 0}},
        {"disconnected", [](std::unique_ptr<Link>& link, SEnds&) { link->Disconnect(); }, {{1, 1}, {1, 1}},
            {{1, 1}, {1, 1}}, {0, 0}},
        {"target dropped", [](std::unique_ptr<Link>& link, SEnds&) { link->SetTarget(nullptr); }, {{1, 1}, {1, 1}},
            {{1, 1}, {1, 1}}, {0, 0}},
        {"target moved", [](std::unique_ptr<Link>& link, SEnds& ends) { link->SetTarget(&ends.other); },
            {{1, 1}, {1, 1}}, {{1, 1}, {1, 1}}, {1, 1}},
        {"same target again", [](std::unique_ptr<Link>& link, SEnds& ends) { link->SetTarget(&ends.target); },
            {{1, 0}, {1, 0}}, {{1, 1}, {1, 1}}, {0, 0}},
        {"source moved", [](std::unique_ptr<Link>& link, SEnds& ends) { link->SetSource(&ends.otherSource); },
            {{1, 1}, {1, 1}}, {{1, 1}, {1, 1}}, {0, 0}},
        {"disabled", [](std::unique_ptr<Link>& link, SEnds&) { link->Enable(false); }, {{1, 1}, {1, 0}},
            {{1, 1}, {1, 1}}, {0, 0}},
        {"destroyed", [](std::unique_ptr<Link>& link, SEnds&) { link.reset(); }, {{1, 1}, {1, 1}}, {{1, 1}, {1, 1}},
            {0, 0}},
        // Paused, the plain link keeps the edit until it resumes or goes; the time link's glide ends it.
        {"paused", [](std::unique_ptr<Link>& link, SEnds&) { link->Pause(true); }, {{1, 0}, {1, 0}}, {{1, 0}, {1, 1}},
            {0, 0}},
        {"paused, then disabled",
            [](std::unique_ptr<Link>& link, SEnds&) {
                // Compare with disabling alone, where the time link keeps its edit open until the
                // glide arrives. After a pause, disabling ends it at once on both kinds.
                link->Pause(true);
                link->Enable(false);
            },
            {{1, 1}, {1, 1}}, {{1, 1}, {1, 1}}, {0, 0}},
        {"paused, then disconnected",
            [](std::unique_ptr<Link>& link, SEnds&) {
                link->Pause(true);
                link->Disconnect();
            },
            {{1, 1}, {1, 1}}, {{1, 1}, {1, 1}}, {0, 0}},
        {"paused, then destroyed",
            [](std::unique_ptr<Link>& link, SEnds&) {
                link->Pause(true);
                link.reset();
            },
            {{1, 1}, {1, 1}}, {{1, 1}, {1, 1}}, {0, 0}},
        // Resuming restarts the link: the plain one ends and begins again, the time link keeps its edit.
        {"paused, then resumed",
            [](std::unique_ptr<Link>& link, SEnds&) {
                link->Pause(true);
                link->Pause(false);
            },
            {{2, 1}, {1, 0}}, {{2, 2}, {1, 1}}, {0, 0}},
    };
    // Repeats each case for both kinds of link with new objects, so that counts and held edits
    // can't leak from one case into the next.
    for (int timed = 0; timed < 2; ++timed) {
        for (const auto& c : kCases) {
            SCOPED_TRACE(std::string(timed ? "time link, " : "link, ") + c.what);
            // Clock and timer are declared before the link, so they still exist when it is
            // destroyed, even if that happens in the middle of a glide.
            CFakeClock clock;
            CManualTimer timer;
            CCaptureParam source, otherSource;
            CCountedEditsParam target, other;
            // The casts give the list a single element type; pointers to two different classes
            // would not deduce.
            for (CCaptureParam* param :
                {&source, &otherSource, static_cast<CCaptureParam*>(&target), static_cast<CCaptureParam*>(&other)})
                SetRange(*param, 0.0f, 10.0f, 0.0f);
            std::unique_ptr<Link> link;
            if (timed)
                link = std::make_unique<CCaptureParamTimeLink>(timer, &source, &target);
            else
                link = std::make_unique<CCaptureParamLink>(&source, &target);
            link->Enable(true);
            SEnds ends{target, other, otherSource};
            source.BeginCapture();
            source.SetValue(4.0f); // the time link is gliding when the edit ends
            // Stops here if the edit never reached the target, since the counts after the event
            // would then say nothing about the event.
            ASSERT_EQ(1, target.begun);
            c.midEdit(link, ends);
            EXPECT_EQ(c.then[timed].begun, target.begun);
            EXPECT_EQ(c.then[timed].ended, target.ended);
            // In several cases the link has already let go by now or no longer exists. This end
            // must then add nothing to the target's count.
            source.EndCapture();
            // Ten steps of 50 ms make 500 ms, enough for the glide to arrive and release the end
            // it held back. The clock moves before each tick, so that a tick finds time has
            // passed.
            for (int tick = 0; tick < 10; ++tick) {
                clock.AdvanceMs(50.0);
                timer.Tick();
            }
            EXPECT_EQ(c.atEnd[timed].begun, target.begun);
            EXPECT_EQ(c.atEnd[timed].ended, target.ended);
            EXPECT_EQ(c.other.begun, other.begun);
            EXPECT_EQ(c.other.ended, other.ended);
            // Whatever the link still held ends when it goes.
            link.reset();
            // The plain link that was left paused reaches this point with its edit open, 1 begun
            // and 0 ended, and only its destruction supplies the missing end.
            EXPECT_EQ(target.begun, target.ended);
            EXPECT_FALSE(target.IsCapturing());
        }
    }
}

// The second range is narrower, 0..5 against 0..10, so a value that fits the first may exceed the
// second. The connection's constructor takes the second parameter before the first, which is easy
// to swap as both have the same type.
class ConnectionTest : public ::testing::Test
{
protected:
    ConnectionTest()
    {
        SetRange(first, 0.0f, 10.0f, 3.0f);
        SetRange(second, 0.0f, 5.0f, 0.0f);
    }
    CCaptureParam first;
    CCaptureParam second;
};

// On enabling, the first parameter leads: its 3 replaces the second's 0. After that either side
// can drive the other.
TEST_F(ConnectionTest, KeepsBothInStep)
{
    CCaptureParamConnection connection(&second, &first);
    connection.Enable(true);
    EXPECT_FLOAT_EQ(3.0f, second.GetValue());
    second.SetValue(4.0f);
    EXPECT_FLOAT_EQ(4.0f, first.GetValue());
    first.SetValue(1.0f);
    EXPECT_FLOAT_EQ(1.0f, second.GetValue());
}

// The second can't go past 5, so 8 arrives there as 5, and the constrained connection then writes
// that 5 back to the first to keep the two equal.
TEST_F(ConnectionTest, ConstrainedPushesTheBoundBack)
{
    CCaptureParamConnection connection(&second, &first);
    connection.SetConstrained(true);
    connection.Enable(true);
    first.SetValue(8.0f);
    EXPECT_FLOAT_EQ(5.0f, second.GetValue());
    EXPECT_FLOAT_EQ(5.0f, first.GetValue());
}

// Without the constraint the limited value isn't sent back, so the two are allowed to differ, 8
// against 5.
TEST_F(ConnectionTest, UnconstrainedLeavesTheFirstBeyond)
{
    CCaptureParamConnection connection(&second, &first);
    connection.Enable(true);
    first.SetValue(8.0f);
    EXPECT_FLOAT_EQ(5.0f, second.GetValue());
    EXPECT_FLOAT_EQ(8.0f, first.GetValue());
}

// Edits are mirrored in both directions. Disabling ends the one passed to the first parameter
// while the second is still being edited.
TEST_F(ConnectionTest, MirrorsGesturesAndResumesWithTwoEvents)
{
    CCaptureParamConnection connection(&second, &first);
    connection.Enable(true);
    first.BeginCapture();
    EXPECT_TRUE(second.IsCapturing());
    first.EndCapture();
    EXPECT_FALSE(second.IsCapturing());
    second.BeginCapture();
    EXPECT_TRUE(first.IsCapturing());
    connection.Enable(false);
    EXPECT_FALSE(first.IsCapturing());
    second.EndCapture();

    connection.Enable(true);
    // Created after the connection was enabled again, so it counts only the pause and the resume,
    // which raise two events together. Resuming takes over the 2 set in between, with the first
    // parameter leading as on enabling.
    CCounter enabled(connection.EnabledChangedEvent());
    connection.Pause(true);
    first.SetValue(2.0f);
    EXPECT_FLOAT_EQ(3.0f, second.GetValue());
    connection.Pause(false);
    EXPECT_EQ(2, enabled.count);
    EXPECT_FLOAT_EQ(2.0f, second.GetValue());
}

// Enabling leaves 3 and 1 as they are. The first then rises by 1, so the second goes to 2; the
// second falls by 0.5, so the first goes from 4 to 3.5. The offset between them is kept until the
// mode is switched off, which copies the first's value at once.
TEST_F(ConnectionTest, DifferenceModeAddsChangesBothWays)
{
    second.SetValue(1.0f);
    CCaptureParamConnection connection(&second, &first);
    connection.SetDiffMode(true);
    connection.Enable(true);
    EXPECT_FLOAT_EQ(1.0f, second.GetValue());
    first.SetValue(4.0f);
    EXPECT_FLOAT_EQ(2.0f, second.GetValue());
    second.SetValue(1.5f);
    EXPECT_FLOAT_EQ(3.5f, first.GetValue());
    connection.SetDiffMode(false); // back to plain: the second follows the first
    EXPECT_FLOAT_EQ(3.5f, second.GetValue());
}

// Going back uses the same mapping the other way: 1 of 0..5 is 0.2, reversed 0.8, which is 8 of
// 0..10.
TEST_F(ConnectionTest, NormalisedAndReversed)
{
    CCaptureParamConnection connection(&second, &first);
    connection.SetNormalized(true);
    CCounter reversed(connection.GetReverseChangedEvents());
    connection.SetReverse(true);
    EXPECT_EQ(1, reversed.count);
    connection.Enable(true);
    EXPECT_FLOAT_EQ(3.5f, second.GetValue()); // 0.3 of 0..10 reversed: 0.7 of 0..5
    second.SetValue(1.0f);
    EXPECT_FLOAT_EQ(8.0f, first.GetValue());
}

// Enabling with one parameter missing changes the state and raises its event but writes nothing.
// Because the connection is already enabled, supplying the second parameter later transfers the 3
// straight away.
TEST_F(ConnectionTest, MissingParameterOnlyFlips)
{
    CCaptureParamConnection connection(nullptr, &first);
    CCounter enabled(connection.EnabledChangedEvent());
    connection.Enable(true);
    EXPECT_EQ(1, enabled.count);
    connection.SetSecond(&second);
    EXPECT_FLOAT_EQ(3.0f, second.GetValue());
    connection.Disconnect();
    first.SetValue(1.0f);
    EXPECT_FLOAT_EQ(3.0f, second.GetValue());
}

// Resumed as restored, a link takes the values its ends were given while it was paused as they stand
// (a state being restored) and follows the source's next change as ever.
TEST(ResumeAsRestored, PassesNothingOnAndFollowsTheNextChange)
{
    typedef std::unique_ptr<Morvik::DataModel::IDisconnectAndPause> Link;
    const struct
    {
        const char* name;
        // Builds the link and enables it while its concrete type is still known; the test itself
        // then needs only pausing and resuming. The parameters are passed by reference and must
        // outlive the result.
        std::function<Link(CCaptureParam&, CCaptureParam&)> make;
        // The target once the source moved from 5 to 6 with the target restored to 8.
        float followed;
    } kCases[] = {
        {"link",
            [](CCaptureParam& source, CCaptureParam& target) {
                auto link = std::make_unique<CCaptureParamLink>(&source, &target);
                link->Enable(true);
                return Link(std::move(link));
            },
            6.0f},
        {"link on modify",
            [](CCaptureParam& source, CCaptureParam& target) {
                auto link = std::make_unique<CCaptureParamLink>(&source, &target);
                link->SetTriggerOnModify(true);
                link->Enable(true);
                return Link(std::move(link));
            },
            6.0f},
        {"link in diff mode",
            [](CCaptureParam& source, CCaptureParam& target) {
                auto link = std::make_unique<CCaptureParamLink>(&source, &target);
                // The change is counted from the 5 set during the pause: 8 + (6 - 5) = 9. Counting
                // from the 2 seen before the pause would add 4 instead.
                link->SetDiffMode(true);
                link->Enable(true);
                return Link(std::move(link));
            },
            9.0f},
        {"multiple link",
            [](CCaptureParam& source, CCaptureParam& target) {
                auto link = std::make_unique<CMultipleCaptureParamLink>();
                link->AddSource(&source);
                link->AddTarget(&target);
                link->Enable(true);
                return Link(std::move(link));
            },
            6.0f},
        {"connection",
            [](CCaptureParam& source, CCaptureParam& target) {
                // The source takes the role of the first parameter, the one that leads on
                // enabling, and the target is the second.
                auto connection = std::make_unique<CCaptureParamConnection>(&target, &source);
                connection->Enable(true);
                return Link(std::move(connection));
            },
            6.0f},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        CCaptureParam source;
        CCaptureParam target;
        // Both start at 2, so enabling moves neither, whichever kind of link is built.
        SetRange(source, 0.0f, 10.0f, 2.0f);
        SetRange(target, 0.0f, 10.0f, 2.0f);
        Link link = c.make(source, target);
        link->Pause(true);
        source.SetValue(5.0f);
        target.SetValue(8.0f);
        // An ordinary Pause(false) would bring the ends back in step and overwrite the restored 8
        // with 5. Here both must stay as they were set, and the source is checked too, because a
        // connection could also write in that direction.
        link->ResumeAsRestored();
        EXPECT_FLOAT_EQ(5.0f, source.GetValue());
        EXPECT_FLOAT_EQ(8.0f, target.GetValue());
        source.SetValue(6.0f);
        EXPECT_FLOAT_EQ(c.followed, target.GetValue());
    }
}

} // namespace
