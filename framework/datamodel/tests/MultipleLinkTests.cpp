/*
 * Checks links that combine several sources into one value and write it to their targets, for
 * float parameters, curves and strings, along with the functions that combine the floats. Those
 * functions run first on their own over a plain list, then inside a link, where enabling, a source
 * change or a new setting can start a write. Other tests follow the begin and end of edits, which
 * a link passes on beside the values. The linked objects are declared before the link that refers
 * to them, so the link is destroyed first.
 */
#include "framework/datamodel/CCaptureCurve.h"
#include "framework/datamodel/CCaptureParam.h"
#include "framework/datamodel/CCaptureString.h"
#include "framework/datamodel/CMultipleCaptureCurveLink.h"
#include "framework/datamodel/CMultipleCaptureParamLink.h"
#include "framework/datamodel/CMultipleCaptureStringLink.h"
#include "framework/datamodel/MuxFunctions.h"
#include "testsupport/datamodel/DataModelTestSupport.h"
#include "framework/foundation/core/TValue.h"
#include "framework/math/CConstantFunction.h"
#include "framework/math/TFunctionsOperation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

using namespace Morvik::DataModel::Objects;
using DataModelTest::CCountedEditsParam;
using DataModelTest::CCounter;
using DataModelTest::CLinearFunction;
namespace FL = Morvik::Math::FunctionsLibrary;

namespace {

// The limits go in before the value, so that the value is set against the range the test wants and
// not the one the parameter was built with.
void Configure(CCaptureParam& p, float min, float max, float value)
{
    p.GetParamInfo().SetMin(min);
    p.GetParamInfo().SetMax(max);
    p.SetValue(value);
}

// Iterates over a list of plain floats.
class CFloatList : public virtual FloatValues
{
public:
    // The cursor starts at the end, as after Reset(), so a function under test finds nothing
    // unless it calls First() itself.
    explicit CFloatList(const std::vector<float>& values) : m_index(0)
    {
        for (float v : values)
            m_values.emplace_back(new Morvik::Core::TValue<float>(v));
        m_index = m_values.size();
    }
    bool IsAtEnd() override { return m_index >= m_values.size(); }
    void Reset() override { m_index = m_values.size(); }
    void First() override { m_index = 0; }
    void Next() override { ++m_index; }
    // Valid only while IsAtEnd() is false, since the index isn't checked. The reference points at
    // a heap object owned by the list and stays good as long as the list lives.
    const Morvik::Core::TIConstValue<float>& Get() const override { return *m_values[m_index]; }

private:
    std::vector<std::unique_ptr<Morvik::Core::TValue<float>>> m_values;
    size_t m_index;
};

// Comparisons hold only if each neighbouring pair holds: 0.2 < 0.7 passes but 0.7 < 0.4 fails, so
// the answer is 0. One value alone has no pair to fail and gives 1. A NaN isn't skipped: over {1,
// NaN, 0} that would compare 1 with 0 and give 0, yet 1 is expected for "<", while ">" over {1,
// NaN} gives 0.
TEST(MuxFunctionTest, Table)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        const char* name;
        std::vector<float> values;
        float expected;
    };
    const Case cases[] = {
        {"max", {0.2f, 0.7f, 0.4f}, 0.7f},
        {"min", {0.2f, 0.7f, 0.4f}, 0.2f},
        {"-max", {0.2f, 0.7f, 0.4f}, -0.7f},
        {"mean", {0.2f, 0.7f, 0.4f}, (0.2f + 0.7f + 0.4f) / 3.0f},
        {"<", {0.2f, 0.7f, 0.4f}, 0.0f},
        {"<", {0.1f, 0.5f, 0.6f}, 1.0f},
        {"<=", {0.1f, 0.5f, 0.5f}, 1.0f},
        {"<", {0.1f, 0.5f, 0.5f}, 0.0f},
        {">", {3.0f, 2.0f, 1.0f}, 1.0f},
        {">=", {3.0f, 3.0f, 1.0f}, 1.0f},
        {"=", {2.0f, 2.0f}, 1.0f},
        {"=", {2.0f, 2.5f}, 0.0f},
        {"<", {1.0f, nan, 0.0f}, 1.0f},
        {">", {1.0f, nan}, 0.0f},
        {"<", {5.0f}, 1.0f},
        // No value: the defined empty answers, nothing read.
        {"max", {}, 0.0f},
        {"min", {}, 0.0f},
        {"mean", {}, 0.0f},
        {"-mean", {}, 0.0f},
        {"<", {}, 1.0f},
        {"=", {}, 1.0f},
    };
    for (const Case& c : cases) {
        MuxFunction mux = MuxFunctionFromName(c.name);
        // Has to stop the test on failure, because the pointer is called two lines further down.
        ASSERT_NE(nullptr, mux) << c.name;
        CFloatList values(c.values);
        EXPECT_FLOAT_EQ(c.expected, mux(values)) << c.name << " over " << c.values.size();
    }
    // An unknown name and a null name both give a null pointer, not some default function, so
    // callers can tell a bad name apart.
    EXPECT_EQ(nullptr, MuxFunctionFromName("median"));
    EXPECT_EQ(nullptr, MuxFunctionFromName(nullptr));
}

// Three sources at 0.2, 0.7 and 0.4 feed two targets at 0, all within -1..1. No combining function
// is set, and the tests rely on the default being the maximum, here 0.7. The link is left disabled
// for each test to configure first.
class MultiParamLinkTest : public ::testing::Test
{
protected:
    MultiParamLinkTest()
    {
        const float values[] = {0.2f, 0.7f, 0.4f};
        for (int i = 0; i < 3; ++i) {
            Configure(sources[i], -1.0f, 1.0f, values[i]);
            link.AddSource(&sources[i]);
        }
        for (CCaptureParam& t : targets) {
            Configure(t, -1.0f, 1.0f, 0.0f);
            link.AddTarget(&t);
        }
    }
    CCaptureParam sources[3];
    CCaptureParam targets[2];
    CMultipleCaptureParamLink link;
};

// Once enabled, the link also writes when its function is replaced, without waiting for a source.
// The means are (0.3 + 0.7 + 0.4) / 3 = 0.4667 and, with the second source at 0.1, 0.8 / 3 =
// 0.2667; the tolerance covers the rounded literals.
TEST_F(MultiParamLinkTest, DisabledWritesNothingEnabledWritesAtOnce)
{
    sources[0].SetValue(0.3f);
    EXPECT_FLOAT_EQ(0.0f, targets[0].GetValue());
    CCounter enabled(link.EnabledChangedEvent());
    link.Enable(true);
    EXPECT_EQ(1, enabled.count);
    EXPECT_FLOAT_EQ(0.7f, targets[0].GetValue());
    EXPECT_FLOAT_EQ(0.7f, targets[1].GetValue());
    link.SetMuxFunction(&MuxNegatedMax);
    EXPECT_FLOAT_EQ(-0.7f, targets[0].GetValue());
    link.SetMuxFunction(&MuxMean);
    EXPECT_NEAR(0.4667f, targets[1].GetValue(), 1e-4);
    sources[1].SetValue(0.1f);
    EXPECT_NEAR(0.2667f, targets[1].GetValue(), 1e-4);
}

// Enabling would otherwise write the maximum of 0.7 at once; in this mode the targets keep 0 until
// a source moves, and then get the full combined value.
TEST_F(MultiParamLinkTest, TriggerOnModifyWaitsForAChange)
{
    link.SetTriggerOnModify(true);
    link.Enable(true);
    EXPECT_FLOAT_EQ(0.0f, targets[0].GetValue());
    sources[2].SetValue(0.9f);
    EXPECT_FLOAT_EQ(0.9f, targets[0].GetValue());
}

// The minimum of 0.3, 0.7 and 0.5 is 0.3, and the reversed result matches 1 - 0.3 = 0.7. Mirroring
// within -1..1 would give -0.3 instead. Turning reverse on rewrites the targets of an enabled link
// at once.
TEST_F(MultiParamLinkTest, ReverseWithoutNormalisation)
{
    link.SetMuxFunction(&MuxMin);
    sources[0].SetValue(0.3f);
    sources[2].SetValue(0.5f);
    link.Enable(true);
    CCounter reversed(link.GetReverseChangedEvents());
    link.SetReverse(true);
    EXPECT_EQ(1, reversed.count);
    EXPECT_FLOAT_EQ(0.7f, targets[0].GetValue());
}

TEST_F(MultiParamLinkTest, TriggerWindow)
{
    link.SetTriggerMin(0.2f);
    link.SetTriggerMax(0.8f);
    link.UseTriggerMin(true);
    link.UseTriggerMax(true);
    targets[0].SetValue(0.5f); // inside: left as it is on enabling
    targets[1].SetValue(-0.5f); // outside: written
    link.Enable(true);
    EXPECT_FLOAT_EQ(0.5f, targets[0].GetValue());
    EXPECT_FLOAT_EQ(0.7f, targets[1].GetValue());
    sources[1].SetValue(0.9f); // outside the window: nothing
    EXPECT_FLOAT_EQ(0.7f, targets[1].GetValue());
    sources[1].SetValue(0.6f);
    EXPECT_FLOAT_EQ(0.6f, targets[0].GetValue());
    EXPECT_FLOAT_EQ(0.6f, targets[1].GetValue());
}

// Each source is scaled by its own range before the maximum is taken: 5 of 0..10 is 0.5 and beats
// 0.25. In the target's range that is -1 + 0.5 * 2 = 0. The target starts at 0.5 so that the write
// shows.
TEST(MultiParamLinkNormalizedTest, NormalisedMaxDenormalisesIntoTheTarget)
{
    CCaptureParam a, b, t;
    Configure(a, 0.0f, 10.0f, 5.0f);
    Configure(b, 0.0f, 1.0f, 0.25f);
    Configure(t, -1.0f, 1.0f, 0.5f);
    CMultipleCaptureParamLink link;
    link.SetNormalized(true);
    link.AddSource(&a);
    link.AddSource(&b);
    link.AddTarget(&t);
    link.Enable(true);
    EXPECT_FLOAT_EQ(0.0f, t.GetValue());
}

// The maximum over no values is 0, but the link must not pass that answer on, so the target keeps
// 0.5. Null sources and targets are accepted and don't count as entries.
TEST(MultiParamLinkEmptyTest, NoSourceWritesNothing)
{
    CCaptureParam t;
    Configure(t, -1.0f, 1.0f, 0.5f);
    CMultipleCaptureParamLink link;
    link.AddSource(nullptr);
    link.AddTarget(nullptr);
    link.AddTarget(&t);
    link.Enable(true);
    EXPECT_FLOAT_EQ(0.5f, t.GetValue());
}

// The first source is written when the link is enabled or when another source changes. Its own
// change to 0.9 still goes out to the other targets. After the switch to the minimum, 0.1 from the
// second source is the smallest value and comes back to the first.
TEST_F(MultiParamLinkTest, SourceThatIsAlsoTarget)
{
    link.AddTarget(&sources[0]);
    link.Enable(true);
    EXPECT_FLOAT_EQ(0.7f, sources[0].GetValue());
    sources[0].SetValue(0.9f); // its own change: not written back
    EXPECT_FLOAT_EQ(0.9f, sources[0].GetValue());
    EXPECT_FLOAT_EQ(0.9f, targets[0].GetValue());
    link.SetMuxFunction(&MuxMin);
    sources[1].SetValue(0.1f);
    EXPECT_FLOAT_EQ(0.1f, sources[0].GetValue());
}

// The second source's begin joins the edit already running on the target and adds no new one. The
// first release closes it although the second source is still held, and the later release must not
// send another end.
TEST_F(MultiParamLinkTest, GestureBeginsOnceAndEndsWithTheFirstRelease)
{
    link.Enable(true);
    CCounter begun(targets[0].GetBeginCaptureEvent());
    CCounter ended(targets[0].GetEndCaptureEvent());
    sources[0].BeginCapture();
    sources[1].BeginCapture();
    EXPECT_EQ(1, begun.count);
    sources[0].EndCapture();
    EXPECT_EQ(1, ended.count);
    EXPECT_FALSE(targets[0].IsCapturing());
    sources[1].EndCapture();
    EXPECT_EQ(1, ended.count);
}

// Whatever happens to a multiple link while a source is edited, each edit it began on a target gets exactly
// one end: when a source's edit ends (disabled or paused too), or at once when the link lets its targets go. A
// target added while a source's edit runs joins it.
TEST(MultiParamLinkEdits, EveryEditBegunOnATargetEndsOnce)
{
    typedef std::unique_ptr<CMultipleCaptureParamLink> Link;
    struct SObjects
    {
        CCaptureParam a, b;
        CCountedEditsParam targets[2];
    };
    struct SCount
    {
        int begun, ended;
    };
    const struct
    {
        const char* what;
        // Takes the owning pointer by reference so that a case can destroy the link as well as
        // call it; it may be null afterwards.
        std::function<void(Link&, SObjects&)> midEdit;
        SCount then; // on each target right after the event
        SCount atEnd; // once the source's edit ended
    } kCases[] = {
        {"nothing", [](Link&, SObjects&) {}, {1, 0}, {1, 1}},
        {"disconnected", [](Link& link, SObjects&) { link->Disconnect(); }, {1, 1}, {1, 1}},
        {"destroyed", [](Link& link, SObjects&) { link.reset(); }, {1, 1}, {1, 1}},
        {"disabled", [](Link& link, SObjects&) { link->Enable(false); }, {1, 0}, {1, 1}},
        {"paused", [](Link& link, SObjects&) { link->Pause(true); }, {1, 0}, {1, 1}},
        {"paused, then resumed",
            [](Link& link, SObjects&) {
                link->Pause(true);
                link->Pause(false);
            },
            {1, 0}, {1, 1}},
        {"disabled, then destroyed",
            [](Link& link, SObjects&) {
                link->Enable(false);
                link.reset();
            },
            {1, 1}, {1, 1}},
        // How the skin model drops one of the link's objects: the targets left join the running edit again.
        {"rebuilt",
            [](Link& link, SObjects& objects) {
                // Disconnecting ends the first edit, giving {1, 1}. The link stays enabled, so
                // adding the targets again while the first source is still being edited begins a
                // second one, giving {2, 1}.
                link->Disconnect();
                link->AddSource(&objects.a);
                link->AddSource(&objects.b);
                for (CCountedEditsParam& target : objects.targets)
                    link->AddTarget(&target);
            },
            {2, 1}, {2, 2}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        SObjects objects;
        auto link = std::make_unique<CMultipleCaptureParamLink>();
        link->AddSource(&objects.a);
        link->AddSource(&objects.b);
        for (CCountedEditsParam& target : objects.targets)
            link->AddTarget(&target);
        link->Enable(true);
        objects.a.BeginCapture();
        c.midEdit(link, objects);
        for (const CCountedEditsParam& target : objects.targets) {
            EXPECT_EQ(c.then.begun, target.begun);
            EXPECT_EQ(c.then.ended, target.ended);
        }
        objects.a.EndCapture();
        for (const CCountedEditsParam& target : objects.targets) {
            EXPECT_EQ(c.atEnd.begun, target.begun);
            EXPECT_EQ(c.atEnd.ended, target.ended);
        }
        // An edit of the other source reaches the targets only through a link still enabled and connected.
        objects.b.BeginCapture();
        objects.b.EndCapture();
        link.reset();
        // Compares the two counts with each other because the second source's edit adds a pair
        // only in some cases: a connected, enabled link reaches 2 and 2, a disconnected one stays
        // at 1 and 1.
        for (const CCountedEditsParam& target : objects.targets) {
            EXPECT_EQ(target.begun, target.ended);
            EXPECT_FALSE(target.IsCapturing());
        }
    }
}

// Changes made during a pause aren't lost: resuming recombines the current sources. After
// Disconnect() the same source no longer counts, or the target would drop to 0.4.
TEST_F(MultiParamLinkTest, PausedIgnoresAndResumingResynchronises)
{
    link.Enable(true);
    link.Pause(true);
    sources[1].SetValue(0.95f);
    EXPECT_FLOAT_EQ(0.7f, targets[0].GetValue());
    link.Pause(false);
    EXPECT_FLOAT_EQ(0.95f, targets[0].GetValue());
    link.Disconnect();
    sources[1].SetValue(0.1f);
    EXPECT_FLOAT_EQ(0.95f, targets[0].GetValue());
}

// Two multiple links that feed each other stop.
TEST(MultiParamLinkLoopTest, LinksFeedingEachOtherStop)
{
    // Negating twice returns the starting value: 5 becomes -5 in b, which becomes 5 in a again.
    // The round trip therefore agrees with the value that started it.
    CCaptureParam a, b;
    Configure(a, -100.0f, 100.0f, 0.0f);
    Configure(b, -100.0f, 100.0f, 0.0f);
    CMultipleCaptureParamLink forward, backward;
    forward.SetMuxFunction(&MuxNegatedMax);
    backward.SetMuxFunction(&MuxNegatedMax);
    forward.AddSource(&a);
    forward.AddTarget(&b);
    backward.AddSource(&b);
    backward.AddTarget(&a);
    forward.Enable(true);
    backward.Enable(true);
    a.SetValue(5.0f);
    EXPECT_FLOAT_EQ(-5.0f, b.GetValue());
    EXPECT_FLOAT_EQ(5.0f, a.GetValue());
}

// A fresh curve is the identity, so the default sum at 3 is 3 + 1 = 4. Source order matters for
// the difference, 3 - 1 = 2, and with the second curve at a constant 2 it is 3 - 2 = 1.
TEST(MultiCurveLinkTest, CombinesCurvesPointByPoint)
{
    CCaptureCurve identity, one, target;
    one.SetValue(Morvik::Math::CConstantFunction(1.0f));
    CMultipleCaptureCurveLink link;
    link.AddTarget(&target);
    link.Enable(true);
    // Unlike the float link, an enabled curve link without sources does write: an untouched target
    // would give 3 here.
    EXPECT_FLOAT_EQ(0.0f, target.GetValue().Evaluate(3.0f));
    link.AddSource(&identity);
    link.AddSource(&one);
    EXPECT_FLOAT_EQ(4.0f, target.GetValue().Evaluate(3.0f));
    Morvik::Math::TFunctionsOperation<&FL::Difference> difference;
    link.SetOperation(difference);
    EXPECT_FLOAT_EQ(2.0f, target.GetValue().Evaluate(3.0f));
    one.SetValue(CLinearFunction(0.0f, 2.0f));
    EXPECT_FLOAT_EQ(1.0f, target.GetValue().Evaluate(3.0f));
}

// The source that is also a target keeps what it is given, 1, where a write back would make it 1 +
// 2 = 3. When the other source becomes a constant 3, the sum uses that kept curve: 1 + 3 = 4.
TEST(MultiCurveLinkTest, SourceThatIsAlsoTargetIsWrittenOnlyByOthers)
{
    CCaptureCurve a, b;
    CMultipleCaptureCurveLink link;
    link.AddSource(&a);
    link.AddSource(&b);
    link.AddTarget(&a);
    link.Enable(true);
    EXPECT_FLOAT_EQ(4.0f, a.GetValue().Evaluate(2.0f)); // x + x
    a.SetValue(CLinearFunction(0.0f, 1.0f));
    EXPECT_FLOAT_EQ(1.0f, a.GetValue().Evaluate(2.0f));
    b.SetValue(CLinearFunction(0.0f, 3.0f));
    EXPECT_FLOAT_EQ(4.0f, a.GetValue().Evaluate(2.0f));
}

// Adding a source, a target or a separator rewrites the targets of an enabled link, and the parts
// follow the order in which sources were added.
TEST(MultiStringLinkTest, JoinsWithTheSeparator)
{
    CCaptureString a, b, c, target;
    a.SetValue("a");
    b.SetValue("b");
    c.SetValue("c");
    CMultipleCaptureStringLink link;
    link.AddTarget(&target);
    link.Enable(true);
    EXPECT_STREQ("", target.GetValue());
    link.AddSource(&a);
    link.AddSource(&b);
    link.AddSource(&c);
    EXPECT_STREQ("abc", target.GetValue());
    link.SetSeparator(", ");
    EXPECT_STREQ("a, b, c", target.GetValue());
    // A source that is also a target is written, also by its own change.
    link.AddTarget(&b);
    // The joined text lands in one of its own sources, yet it isn't joined again; a second round
    // would give "a, a, b, c, c".
    EXPECT_STREQ("a, b, c", b.GetValue());
    b.SetValue("x");
    EXPECT_STREQ("a, x, c", b.GetValue());
    EXPECT_STREQ("a, x, c", target.GetValue());
}

} // namespace
