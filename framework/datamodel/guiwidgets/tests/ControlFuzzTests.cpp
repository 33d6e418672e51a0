/*
 * Drives a parameter control and a text control on the same parameter through 400 rounds of 40
 * random calls, over ranges that may be NaN, infinite, empty or reversed. After each call the
 * control's position must lie in [0, 1]. The control may move between two parameters while an edit
 * is open, so a round ends by destroying it and then checking that both parameters saw as many
 * ends as begins.
 */
#include "WidgetsTestSupport.h"

#include "framework/datamodel/controls/CParamControl.h"
#include "framework/datamodel/controls/CParamTextControl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>

using Morvik::DataModel::Controls::CParamControl;
using Morvik::DataModel::Controls::CParamTextControl;
using WidgetsTest::CTestParam;

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// About one draw in three takes a special value, the others fall between -1000 and 1000, so edge
// cases mix with ordinary ranges.
float RandomBound(std::mt19937& random)
{
    const float specials[] = {kNaN, kInf, -kInf, 0.0f, 1.0f, -1.0f, 1e30f, -1e30f, 1e-30f};
    if (random() % 3 == 0)
        return specials[random() % (sizeof(specials) / sizeof(specials[0]))];
    return std::uniform_real_distribution<float>(-1000.0f, 1000.0f)(random);
}

} // namespace

// Random ranges (NaN, infinite, empty, min > max) and random operations:
// nothing crashes, positions stay in [0, 1] and every edit is closed.
TEST(ControlFuzz, RandomRangesAndOperationsKeepEditsBalanced)
{
    // The fixed seed lets a failing "round:step" be reached again on the same build.
    std::mt19937 random(20261212);
    for (int round = 0; round < 400; ++round) {
        const int type = static_cast<int>(random() % 5);
        const float min = RandomBound(random);
        // A quarter of the rounds reuse min as max, since two separate draws would seldom give an
        // empty range.
        const float max = random() % 4 == 0 ? min : RandomBound(random);
        CTestParam param(type, min, max, RandomBound(random), RandomBound(random));
        CTestParam other(static_cast<int>(random() % 4), RandomBound(random), RandomBound(random), 0.0f, 0.0f);
        std::unique_ptr<CParamControl> control(new CParamControl(param));
        CParamTextControl text(param);
        for (int step = 0; step < 40; ++step) {
            switch (random() % 14) {
            case 0: control->BeginCapture(); break;
            case 1: control->EndCapture(); break;
            case 2: control->SetNormalizedValue(RandomBound(random)); break;
            case 3: control->ResetToDefault(); break;
            case 4: control->SetFineMode(random() % 2 == 0); break;
            case 5: control->SetFineRatio(static_cast<int>(random() % 2000) - 1000); break;
            case 6: control->SetPositionsCount(static_cast<int>(random() % 200) - 100); break;
            case 7: control->SetZoom(RandomBound(random)); break;
            case 8: control->SetOffset(RandomBound(random)); break;
            case 9: control->SetLogScale(random() % 2 == 0); break;
            case 10: control->SetResponseCurve(static_cast<int>(random() % 20) - 3); break;
            case 11: control->Enable(random() % 4 != 0); break;
            case 12: text.SetValue(random() % 2 ? "3.75xyz" : "-1e400"); break;
            default: control->Connect(random() % 2 ? &other : &param); break;
            }
            const float position = control->GetNormalizedValue();
            // A NaN position fails here too, because both comparisons are then false.
            ASSERT_TRUE(position >= 0.0f && position <= 1.0f) << round << ":" << step;
        }
        // The last step may leave an edit open. Destroying the control has to end it before the
        // balance is read.
        control.reset();
        ASSERT_TRUE(param.Balanced()) << round;
        ASSERT_TRUE(other.Balanced()) << round;
    }
}
