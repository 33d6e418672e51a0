#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "framework/datamodel/guiwidgets/CGraduationWalk.h"

using Morvik::DataModel::GUIWidgets::CGraduationWalk;

// A walk reaches a position far from its origin in one go, at the very position and after the very number
// of steps that adding the step one at a time in single precision gives, through powers of two where the
// sums round by ties and across zero; a step lost in the rounding stops it where it stands.
TEST(GraphGraduationWalk, ReachesWhereAStepByStepWalkDoes)
{
    const struct
    {
        const char* what;
        float origin;
        float step;
        float until; // the first position at or past it, in the step's direction
    } cases[] = {
        {"ten thousand below zero by a 199th", -9999.0f, 1.0f / 199.0f, 0.0f},
        {"down from ten thousand by a 199th", 10000.0f, -1.0f / 199.0f, 1.0f},
        {"past zero by tenths", -29999.7f, 0.1f, 0.55f},
        {"sums that tie, toward zero", -8388607.0f, 0.75f, -2097152.0f},
        {"sums that tie, from an odd position the power of two below left", 4194303.0f, 0.75f, 8388000.0f},
        {"a step across zero", -3.3f, 0.7f, 2.0f},
        {"tiny steps near zero", -0.001f, 1.0e-7f, 0.0005f},
        {"a large step", -1.0e30f, 3.0e23f, -1.0e29f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto reached = [&c](float p) { return c.step > 0 ? p >= c.until : p <= c.until; };
        float p = c.origin;
        int64_t expected = 0;
        while (!reached(p)) {
            p += c.step;
            ++expected;
        }
        CGraduationWalk walk(c.origin, c.step);
        int64_t steps = -1;
        EXPECT_TRUE(walk.StepUntil(reached, &steps));
        EXPECT_EQ(expected, steps);
        EXPECT_EQ(p, walk.GetPosition());
        // One more step goes on from there as a plain one does.
        walk.Step();
        EXPECT_EQ(p + c.step, walk.GetPosition());
    }
    // A billion and a two-hundredth is a billion: the walk stops there, never reaching zero.
    CGraduationWalk stuck(-1.0e9f, 0.005f);
    int64_t steps = -1;
    EXPECT_FALSE(stuck.StepUntil([](float p) { return p >= 0.0f; }, &steps));
    EXPECT_EQ(-1.0e9f, stuck.GetPosition());
    EXPECT_EQ(1, steps);
}
