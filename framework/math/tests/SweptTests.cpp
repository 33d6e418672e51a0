/*
 * Exercises histories that keep timed samples in a ring: CSweptValues stores numbers,
 * CSweptCurvesFunction stores whole curves. Evaluation takes an offset from the newest time, so 0
 * is the newest sample, negative offsets look back, and times between two samples are interpolated
 * linearly. A history needs SetHistorySize before it accepts anything, and calling it again
 * empties the ring. Offsets at or beyond the oldest kept sample give the default. The stored-state
 * tests write a history to a memory stream, damage one entry and expect the reader to refuse it
 * and end up empty.
 */
#include "framework/math/CConstantFunction.h"
#include "framework/math/CSweptCurvesFunction.h"
#include "framework/math/CSweptValues.h"
#include "framework/math/TBinaryFunction.h"
#include "framework/math/TFunction.h"
#include "framework/math/tests/MathTestSupport.h"

#include <cstdint>
#include <memory>

using namespace Morvik;
using namespace Morvik::Math;
using MathTests::kNaN;

namespace {

// Requests round up to a power of two: 3 gives 4 and 257 gives 512, while 256 stays. A request of
// 0 gives 1 slot, and 1 gives 2. The last cases check that requests near the top of the 32-bit
// range end at the cap and do not wrap round to a small size.
TEST(SweptTimes, RingSizesArePowersOfTwoWithinBounds)
{
    const struct
    {
        uint32_t request;
        int size;
    } cases[] = {{0, 1}, {1, 2}, {2, 2}, {3, 4}, {5, 8}, {200, 256}, {256, 256}, {257, 512},
        {1u << 20, CSweptTimes::kMaxRingSize}, {0x80000000u, CSweptTimes::kMaxRingSize},
        {0xffffffffu, CSweptTimes::kMaxRingSize}};
    for (const auto& c : cases)
        EXPECT_EQ(c.size, CSweptTimes::RingSizeFor(c.request)) << c.request;
}

// Three points a tenth of a second apart: 1, 2 and 3.
class SweptValuesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The ring must exist before the first AddValue. A fatal failure in SetUp makes the test
        // framework skip the test body.
        values.SetHistorySize(200);
        values.SetDefaultValue(-7.0f);
        ASSERT_TRUE(values.AddValue(0.0f, 1.0f));
        ASSERT_TRUE(values.AddValue(0.1f, 2.0f));
        ASSERT_TRUE(values.AddValue(0.2f, 3.0f));
    }
    CSweptValues values;
};

TEST_F(SweptValuesTest, InterpolatesBetweenRecordedPoints)
{
    // Three points span two intervals in 0.2 seconds, which makes 10 points per second.
    EXPECT_NEAR(10.0f, values.GetTimes().GetPointsPerSecond(), 1e-4f);
    EXPECT_EQ(3.0f, values.Evaluate(0.0f));
    // Offsets later than the newest point hold its value; nothing is extrapolated.
    EXPECT_EQ(3.0f, values.Evaluate(5.0f));
    // Halfway between 2 at offset -0.1 and 3 at offset 0.
    EXPECT_NEAR(2.5f, values.Evaluate(-0.05f), 1e-5f);
    EXPECT_EQ(2.0f, values.Evaluate(-0.1f));
    // The oldest point lies exactly here, yet the default is given and not its recorded 1. Values
    // come out only for offsets later than the oldest point.
    EXPECT_EQ(-7.0f, values.Evaluate(-0.2f));
    EXPECT_EQ(-7.0f, values.Evaluate(-1.0f));
    // NaN and minus infinity count as outside the history, so they give the default too.
    EXPECT_EQ(-7.0f, values.Evaluate(kNaN));
    EXPECT_EQ(-7.0f, values.Evaluate(-MathTests::kInf));
}

TEST_F(SweptValuesTest, RefusesTimesThatDoNotFollowTheNewest)
{
    // A new time must compare greater than the newest one, which an equal, an earlier and a NaN
    // time all fail to do. A refused point leaves both the count and the newest value as they
    // were.
    EXPECT_FALSE(values.AddValue(0.2f, 9.0f));
    EXPECT_FALSE(values.AddValue(0.1f, 9.0f));
    EXPECT_FALSE(values.AddValue(kNaN, 9.0f));
    EXPECT_EQ(3, values.GetTimes().GetPointsCount());
    EXPECT_EQ(3.0f, values.Evaluate(0.0f));
}

TEST_F(SweptValuesTest, CloneAndXmlRoundTripEvaluateAlike)
{
    std::unique_ptr<IFunction> clone(values.Clone());
    std::unique_ptr<IFunction> read(MathTests::XmlRoundTrip<IFunction>(values));
    ASSERT_NE(nullptr, read);
    const float xs[] = {0.0f, -0.05f, -0.1f, -0.15f, -0.2f, -3.0f};
    for (float x : xs) {
        EXPECT_EQ(values.Evaluate(x), clone->Evaluate(x)) << x;
        EXPECT_EQ(values.Evaluate(x), read->Evaluate(x)) << x;
    }
    // The clone has its own ring: after the source gains a fourth point the clone still answers 3
    // at offset 0.
    values.AddValue(0.3f, 4.0f);
    EXPECT_EQ(3.0f, clone->Evaluate(0.0f));
}

TEST(SweptValues, EmptyAndSinglePointHistories)
{
    CSweptValues values;
    values.SetDefaultValue(5.0f);
    EXPECT_FALSE(values.AddValue(0.0f, 1.0f)); // no ring yet
    EXPECT_EQ(5.0f, values.Evaluate(0.0f));
    values.SetHistorySize(4);
    // A sized but empty ring gives the default, just as a history without a ring does.
    EXPECT_EQ(5.0f, values.Evaluate(-1.0f));
    // With no earlier point to compare against, even a NaN time is accepted as the first.
    EXPECT_TRUE(values.AddValue(kNaN, 8.0f));
    EXPECT_EQ(8.0f, values.Evaluate(0.0f));
    EXPECT_EQ(8.0f, values.Evaluate(1.0f));
    // A lone point has no neighbour to interpolate with, so looking back from it gives the
    // default.
    EXPECT_EQ(5.0f, values.Evaluate(-0.5f));
    EXPECT_EQ(5.0f, values.Evaluate(kNaN));
    EXPECT_FALSE(values.AddValue(1.0f, 2.0f)); // nothing follows a NaN time
    // Setting the same size again still empties the ring, which is what lets time start afresh
    // after the NaN.
    values.SetHistorySize(4);
    EXPECT_TRUE(values.AddValue(1.0f, 2.0f));
}

TEST(SweptValues, AFullRingOverwritesItsOldestPoints)
{
    CSweptValues values;
    values.SetHistorySize(3); // 4 slots
    // Six points go into four slots, so times 2 to 5 with values 20 to 50 remain.
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(values.AddValue(static_cast<float>(i), static_cast<float>(10 * i)));
    EXPECT_EQ(4, values.GetTimes().GetPointsCount());
    EXPECT_EQ(50.0f, values.Evaluate(0.0f));
    // The newest time is 5, so this offset means time 2.5, halfway between 20 and 30.
    EXPECT_EQ(25.0f, values.Evaluate(-2.5f));
    EXPECT_EQ(30.0f, values.Evaluate(-2.0f));
    // Offset -3 is time 2, the oldest kept point, so the answer is the unset default of 0 and not
    // 20.
    EXPECT_EQ(0.0f, values.Evaluate(-3.0f)); // the oldest reachable time
    EXPECT_EQ(0.0f, values.Evaluate(-4.5f));
}

TEST(SweptValues, DurationIsKeptUnlessItComparesEqual)
{
    CSweptValues values;
    values.SetDuration(10.0f);
    EXPECT_EQ(10.0f, values.GetTimes().GetDuration());
    // A NaN duration is ignored and the 10 set before stays.
    values.SetDuration(kNaN);
    EXPECT_EQ(10.0f, values.GetTimes().GetDuration());
}

// Writes a stored state with one value changed by the test.
struct SStoredState
{
    CSweptValues source;
    Serialization::CMemDataObject stream;
    SStoredState()
    {
        // Two points in a ring of four slots: the cases below choose numbers that contradict this
        // shape.
        source.SetHistorySize(4);
        source.SetDefaultValue(3.0f);
        source.AddValue(0.0f, 1.0f);
        source.AddValue(1.0f, 2.0f);
        EXPECT_TRUE(source.Serialize(stream));
    }
};

// A list of floats holding only its count.
struct SCountOnly : Serialization::ISerialize
{
    // The name is the count's key, which differs between the two lists: valueCount for values and
    // timeCount for times. No elements follow, so the count promises data the stream doesn't have.
    SCountOnly(const char* n, int c) : name(n), count(c) { }
    const char* name;
    int count;
    bool Serialize(Serialization::IWriteDataStream& stream) const override { return stream.WriteInt(name, count); }
};

TEST(SweptValues, InconsistentStoredStatesAreRefusedWithAnEmptyHistory)
{
    struct SCase
    {
        const char* name;
        void (*damage)(Serialization::CMemDataObject&);
    };
    // The state has four slots, so mask 7 belongs to a ring of eight, index 9 lies past the last
    // slot and 5 points cannot fit. The huge and negative counts must be refused and not used to
    // size anything.
    const SCase cases[] = {
        {"mask", [](Serialization::CMemDataObject& s) { s.WriteInt("mask", 7); }},
        {"currentIndex", [](Serialization::CMemDataObject& s) { s.WriteInt("currentIndex", 9); }},
        {"negative currentIndex", [](Serialization::CMemDataObject& s) { s.WriteInt("currentIndex", -3); }},
        {"pointsCount", [](Serialization::CMemDataObject& s) { s.WriteInt("pointsCount", 5); }},
        {"negative pointsCount", [](Serialization::CMemDataObject& s) { s.WriteInt("pointsCount", -1); }},
        {"huge values",
            [](Serialization::CMemDataObject& s) {
                s.WriteObject("values", SCountOnly{"valueCount", 2000000000});
            }},
        {"negative times",
            [](Serialization::CMemDataObject& s) {
                s.WriteObject("times", SCountOnly{"timeCount", -4});
            }},
        {"missing times", [](Serialization::CMemDataObject& s) { s.Remove("times"); }},
    };
    for (const SCase& c : cases) {
        // A fresh state for each case, so that only one entry is damaged at a time.
        SStoredState state;
        c.damage(state.stream);
        CSweptValues values;
        // The target starts with a ring and a default of 6, to show that a refused read clears
        // both instead of leaving the old contents or half of the new ones.
        values.SetHistorySize(8);
        values.SetDefaultValue(6.0f);
        EXPECT_FALSE(values.DeSerialize(state.stream)) << c.name;
        EXPECT_EQ(0, values.GetTimes().GetRingSize()) << c.name;
        // The default is back to 0, not the 6 set above.
        EXPECT_EQ(0.0f, values.Evaluate(0.0f)) << c.name;
        EXPECT_EQ(0.0f, values.Evaluate(-0.5f)) << c.name;
        EXPECT_FALSE(values.AddValue(5.0f, 1.0f)) << c.name;
        // A refused read leaves the object usable: sizing it again is enough to record points.
        values.SetHistorySize(2);
        EXPECT_TRUE(values.AddValue(5.0f, 1.0f)) << c.name;
    }
    // The undamaged state must be readable, or the refusals above would prove nothing. Offset -0.5
    // lies halfway between 1 and 2.
    SStoredState good;
    CSweptValues values;
    EXPECT_TRUE(values.DeSerialize(good.stream));
    EXPECT_EQ(1.5f, values.Evaluate(-0.5f));
}

TEST(SweptValues, AOneSlotRingIsWrittenButRefusedOnReading)
{
    CSweptValues values;
    // A request of 0 makes a ring of one slot. Writing accepts it but reading does not, so such a
    // history cannot be restored from its stored form.
    values.SetHistorySize(0);
    Serialization::CMemDataObject stream;
    EXPECT_TRUE(values.Serialize(stream));
    CSweptValues read;
    EXPECT_FALSE(read.DeSerialize(stream));
}

// Doubles its argument.
class CDouble : public TFunction<&FunctionsLibrary::Identity>
{
public:
    float Evaluate(float x) const override { return 2.0f * x; }
    // A history keeps what Clone returns, so the copy has to double as well.
    IFunction* Clone() const override { return new CDouble(); }
};

// A constant function that counts the deletions of itself and its clones.
class CTrackedConstant : public CConstantFunction
{
public:
    // Clones share the counter through the pointer, so it must outlive the original and the
    // histories holding its copies.
    CTrackedConstant(float value, int* deletions) : CConstantFunction(value), m_deletions(deletions) { }
    ~CTrackedConstant() override { ++*m_deletions; }
    IFunction* Clone() const override { return new CTrackedConstant(m_value, m_deletions); }

private:
    int* m_deletions;
};

TEST(SweptCurvesFunction, InterpolatesRecordedCurvesInTime)
{
    CSweptCurvesFunction curves;
    // Without a ring or a default curve the function is 0 at any offset.
    EXPECT_EQ(0.0f, curves.Evaluate(0.0f, 3.0f));
    EXPECT_EQ(0.0f, curves.Evaluate(-1.0f, 3.0f));
    curves.SetHistorySize(100);
    curves.SetDefaultCurve(CConstantFunction(7.0f));
    CConstantFunction one(1.0f);
    ASSERT_TRUE(curves.AddCurve(0.0f, one));
    one.SetValue(5.0f); // the history keeps its own copy
    ASSERT_TRUE(curves.AddCurve(0.1f, CConstantFunction(3.0f)));
    // Equal times are refused for curves as they are for values.
    EXPECT_FALSE(curves.AddCurve(0.1f, one));
    const float xs[] = {-2.0f, 0.0f, 4.0f};
    for (float x : xs) {
        EXPECT_EQ(3.0f, curves.Evaluate(0.0f, x));
        // Halfway in time between the constants 1 and 3. The clone, and the result read back from
        // XML, must give the same blend.
        EXPECT_NEAR(2.0f, curves.Evaluate(-0.05f, x), 1e-5f);
        // The oldest curve sits exactly at this offset, so the default curve answers.
        EXPECT_EQ(7.0f, curves.Evaluate(-0.1f, x));
        EXPECT_EQ(7.0f, curves.Evaluate(-1.0f, x));
        EXPECT_EQ(7.0f, curves.Evaluate(kNaN, x));
    }

    CSweptCurvesFunction shapes;
    shapes.SetHistorySize(4);
    shapes.AddCurve(0.0f, TFunction<&FunctionsLibrary::Identity>::Instance());
    shapes.AddCurve(0.1f, CDouble());
    // At x = 4 the older curve gives 4 and the newer 8, so halfway between them in time gives 6.
    // Both curves are evaluated at x first and the results are then blended.
    EXPECT_NEAR(6.0f, shapes.Evaluate(-0.05f, 4.0f), 1e-5f);

    std::unique_ptr<IBinaryFunction> clone(curves.Clone());
    EXPECT_NEAR(2.0f, clone->Evaluate(-0.05f, 1.0f), 1e-5f);
    EXPECT_EQ(7.0f, clone->Evaluate(-1.0f, 1.0f));
    std::unique_ptr<IBinaryFunction> read(MathTests::XmlRoundTrip<IBinaryFunction>(curves));
    ASSERT_NE(nullptr, read);
    EXPECT_EQ(curves.Evaluate(-0.05f, 1.0f), read->Evaluate(-0.05f, 1.0f));
    EXPECT_EQ(7.0f, read->Evaluate(-1.0f, 1.0f));
}

// A plain copy of a recorded curve, which a history keeps as it keeps any
// other curve: what a history of recorded curves must answer like.
class CPlainCopy : public TFunction<&FunctionsLibrary::Identity>
{
public:
    explicit CPlainCopy(const CSweptValues& values) : m_values(values) { }
    // Answers from its own copy of the whole ring, so later points added to the source cannot
    // change it.
    float Evaluate(float x) const override { return m_values.Evaluate(x); }
    IFunction* Clone() const override { return new CPlainCopy(m_values); }

private:
    CSweptValues m_values;
};

// A recorded curve changes by a point a sample while a copy of it holds its
// whole ring: its history logs each point once and answers as copies would.
TEST(SweptCurvesFunction, KeepsRecordedCurvesWithoutCopyingTheirRings)
{
    CSweptValues recorded;
    recorded.SetHistorySize(1024);
    recorded.SetDefaultValue(-3.0f);
    float now = 0.0f;
    // An assertion inside a lambda leaves only the lambda; the test itself carries on.
    auto record = [&](int i) {
        now += 0.001f;
        ASSERT_TRUE(recorded.AddValue(now, float(i % 17) - 0.5f * float(i % 5)));
    };
    // Fills the whole ring before the first sample, so that sample has 1024 points to log.
    for (int i = 0; i < 1024; ++i)
        record(i);
    CSweptCurvesFunction shapes;
    CSweptCurvesFunction copies;
    // Both histories get the same size and default curve and later the same times, so a difference
    // between them can come only from how the curve is kept.
    for (CSweptCurvesFunction* history : {&shapes, &copies}) {
        history->SetHistorySize(64);
        history->SetDefaultCurve(CConstantFunction(9.0f));
    }
    float time = 0.0f;
    auto sample = [&] {
        time += 0.01f;
        ASSERT_TRUE(shapes.AddCurve(time, recorded));
        ASSERT_TRUE(copies.AddCurve(time, CPlainCopy(recorded)));
    };
    const int samples = 300;
    for (int i = 0; i < samples; ++i) {
        // Sometimes no point between two samples, sometimes several.
        for (int k = 0; k < i % 3; ++k)
            record(1024 + i * 3 + k);
        sample();
    }
    // The loop above adds 0, 1 or 2 points before a sample, 300 over 300 samples, which makes 1324
    // with the first 1024.
    const int64_t added = int64_t(recorded.GetAppendedCount());
    // The whole ring once, then every point once.
    EXPECT_EQ(added, shapes.GetLog().GetCopiedPoints());
    // The 64 kept shapes need one full ring plus at most two new points per sample, so points that
    // no kept shape can reach must have been dropped from the log.
    EXPECT_LE(shapes.GetLog().GetHeldPoints(), 1024 + 64 * 2);

    std::unique_ptr<IBinaryFunction> clone(shapes.Clone());
    Serialization::CMemDataObject stream;
    ASSERT_TRUE(shapes.Serialize(stream));
    auto read = std::make_unique<CSweptCurvesFunction>();
    ASSERT_TRUE(read->DeSerialize(stream));
    // Samples are 0.01 apart and 64 are kept, so -0.63 reaches the oldest one and -0.64 lies past
    // it. The x offsets likewise fall on points, between them, beyond the recorded span, after the
    // newest point and on NaN.
    for (float t : {0.0f, -0.005f, -0.01f, -0.123f, -0.4f, -0.63f, -0.64f, -1.0f, kNaN}) {
        for (float x : {0.0f, -0.0005f, -0.001f, -0.0137f, -1.5f, -4.0f, -4.2f, 0.5f, kNaN}) {
            const float expected = copies.Evaluate(t, x);
            // Compared exactly: the shared log has to give the very floats that full copies give.
            EXPECT_EQ(expected, shapes.Evaluate(t, x)) << t << " " << x;
            EXPECT_EQ(expected, clone->Evaluate(t, x)) << t << " " << x;
            EXPECT_EQ(expected, read->Evaluate(t, x)) << t << " " << x;
        }
    }

    // Another curve, or the same one started again, is logged whole once.
    recorded.SetHistorySize(8);
    // Restarting emptied the recorded curve, so this sample logs its single point as a whole curve
    // and the next sample adds one more, which makes the two extra points counted below.
    record(1);
    sample();
    record(2);
    sample();
    EXPECT_EQ(added + 2, shapes.GetLog().GetCopiedPoints());
    // The newest sample sees both new points and the one before it only the first, so the older
    // shape must not pick up a point recorded after it.
    EXPECT_EQ(copies.Evaluate(0.0f, -0.0005f), shapes.Evaluate(0.0f, -0.0005f));
    EXPECT_EQ(copies.Evaluate(-0.01f, -0.0005f), shapes.Evaluate(-0.01f, -0.0005f));
}

// A log that would pass its limit forgets the oldest shapes first: the history
// is shorter, its newest shapes as recorded.
TEST(SweptCurvesFunction, KeepsItsLogWithinItsLimitByForgettingTheOldestShapes)
{
    CSweptValues recorded;
    recorded.SetHistorySize(256);
    CSweptCurvesFunction shapes;
    shapes.SetHistorySize(64);
    // Room for one full ring and two further points for each of 64 samples, 384 in all.
    const int64_t limit = 256 + 64 * 2;
    shapes.SetLogLimit(limit);
    float now = 0.0f;
    for (int i = 0; i < 400; ++i) {
        // Four points a sample where two were planned for.
        for (int k = 0; k < 4; ++k) {
            now += 0.001f;
            ASSERT_TRUE(recorded.AddValue(now, float((i * 4 + k) % 7)));
        }
        ASSERT_TRUE(shapes.AddCurve(float(i), recorded));
        // Checked after each append, so the limit holds throughout and not just at the end.
        ASSERT_LE(shapes.GetLog().GetHeldPoints(), limit);
    }
    // With a full ring of 256 and four new points for each later shape, 384 points hold about 33
    // shapes. Fewer than the 64 slots must be in use, but more than 16, so that forgetting does
    // not throw away far too much.
    EXPECT_LT(shapes.GetTimes().GetPointsCount(), 64);
    EXPECT_GT(shapes.GetTimes().GetPointsCount(), 16);
    // The newest shape must match the live curve over its reach, since only the oldest shapes may
    // be given up.
    for (float x : {0.0f, -0.0015f, -0.1f, -0.25f})
        EXPECT_EQ(recorded.Evaluate(x), shapes.Evaluate(0.0f, x)) << x;
    Serialization::CMemDataObject stream;
    EXPECT_TRUE(shapes.Serialize(stream));
    CSweptCurvesFunction read;
    EXPECT_TRUE(read.DeSerialize(stream));
    // Curves are one second apart, so -3.5 blends two older shapes; a shortened history must
    // survive storing as well.
    EXPECT_EQ(shapes.Evaluate(-3.5f, -0.1f), read.Evaluate(-3.5f, -0.1f));
}

TEST(SweptCurvesFunction, ReleasesRecordedCurves)
{
    // Declared outside the block so that it still exists when the history and the curve are
    // destroyed.
    int deletions = 0;
    {
        CSweptCurvesFunction curves;
        curves.SetHistorySize(2);
        CTrackedConstant curve(1.0f, &deletions);
        for (int i = 0; i < 3; ++i)
            curves.AddCurve(static_cast<float>(i), curve);
        EXPECT_EQ(1, deletions); // the third append released the first copy
        // Setting the size again releases the two copies still held, even though the size is
        // unchanged.
        curves.SetHistorySize(2);
        EXPECT_EQ(3, deletions);
        // Time 0 is accepted after time 2 because the ring was emptied.
        curves.AddCurve(0.0f, curve);
    }
    EXPECT_EQ(5, deletions); // the last copy and the test's own curve
}

TEST(SweptCurvesFunction, WritesEmptySlotsAsNull)
{
    CSweptCurvesFunction curves;
    curves.SetHistorySize(2);
    curves.AddCurve(0.0f, CConstantFunction(1.0f));
    Serialization::CMemDataObject stream;
    ASSERT_TRUE(curves.Serialize(stream));
    // Reads the stored slots directly, to check their form and not just that the history can read
    // itself back.
    struct SSlots : Serialization::IDeSerialize
    {
        bool DeSerialize(const Serialization::IReadDataStream& s) override
        {
            struct SSlot : Serialization::IDeSerialize
            {
                bool isNull = false;
                bool hasType = false;
                bool DeSerialize(const Serialization::IReadDataStream& slot) override
                {
                    // The string arrives through the pointer and belongs to the caller, who frees
                    // it with delete[]. Starting from null keeps that delete harmless when the
                    // entry is missing.
                    char* type = nullptr;
                    hasType = slot.ReadString("type", type);
                    delete[] type;
                    return slot.ReadBool("isNull", isNull);
                }
            } first, second;
            EXPECT_TRUE(s.ReadObject("value0", first));
            EXPECT_TRUE(s.ReadObject("value1", second));
            EXPECT_FALSE(first.isNull);
            EXPECT_TRUE(first.hasType);
            // One curve in two slots leaves the second empty, and it is stored as null without a
            // type.
            EXPECT_TRUE(second.isNull);
            EXPECT_FALSE(second.hasType);
            return true;
        }
    } slots;
    EXPECT_TRUE(stream.ReadObject("values", slots));
    CSweptCurvesFunction read;
    EXPECT_TRUE(read.DeSerialize(stream));
    EXPECT_EQ(1.0f, read.Evaluate(0.0f, 0.0f));
}

TEST(SweptCurvesFunction, BadStoredStatesAreRefusedWithTheConstantDefault)
{
    struct SCase
    {
        const char* name;
        void (*damage)(Serialization::CMemDataObject&);
    };
    // The source has two slots and one curve, so a pointsCount of 2 claims the empty slot as a
    // recorded curve, and mask 3 belongs to a ring of four.
    const SCase cases[] = {
        {"null default curve",
            [](Serialization::CMemDataObject& s) {
                s.WriteObject("defaultValue", Serialization::CTypeSerializer(nullptr));
            }},
        {"missing default curve", [](Serialization::CMemDataObject& s) { s.Remove("defaultValue"); }},
        {"null recorded curve", [](Serialization::CMemDataObject& s) { s.WriteInt("pointsCount", 2); }},
        {"mask", [](Serialization::CMemDataObject& s) { s.WriteInt("mask", 3); }},
        {"huge values",
            [](Serialization::CMemDataObject& s) {
                s.WriteObject("values", SCountOnly{"valueCount", 2000000000});
            }},
        {"unknown curve type",
            [](Serialization::CMemDataObject& s) {
                // Sum can be written like any typed object, but it is a binary function and cannot
                // serve as a curve of one argument.
                s.WriteObject("defaultValue",
                    Serialization::CTypeSerializer(&TBinaryFunction<&FunctionsLibrary::Sum>::Instance()));
            }},
    };
    for (const SCase& c : cases) {
        CSweptCurvesFunction source;
        source.SetHistorySize(2);
        source.SetDefaultCurve(CConstantFunction(4.0f));
        source.AddCurve(0.0f, CConstantFunction(1.0f));
        Serialization::CMemDataObject stream;
        ASSERT_TRUE(source.Serialize(stream));
        c.damage(stream);
        CSweptCurvesFunction curves;
        // The target already holds a curve of value 9, so the zeros expected below show that a
        // refused read drops the old contents too.
        curves.SetHistorySize(2);
        curves.AddCurve(0.0f, CConstantFunction(9.0f));
        EXPECT_FALSE(curves.DeSerialize(stream)) << c.name;
        EXPECT_EQ(0, curves.GetTimes().GetRingSize()) << c.name;
        EXPECT_EQ(0.0f, curves.Evaluate(0.0f, 1.0f)) << c.name;
        EXPECT_EQ(0.0f, curves.Evaluate(-1.0f, 1.0f)) << c.name;
        // No ring is left after the refusal, so nothing can be added until the size is set again.
        EXPECT_FALSE(curves.AddCurve(1.0f, CConstantFunction(9.0f))) << c.name;
    }
}

} // namespace
