/*
 * Sends random gestures to widgets built over parameters with random, often degenerate ranges, and
 * checks after each gesture that no parameter is still being edited. One seeded generator is
 * passed by reference through the parameters, the gestures and the noise inside them, so an extra
 * draw anywhere changes everything that follows it. Gesture opens an input and closes it again,
 * with Noise between the two ends. Most widgets share the first parameter, so the value one widget
 * leaves is where the next one starts.
 */
#include "../WidgetsTestSupport.h"
#include "WidgetGestures.h"

#include "framework/datamodel/CAction.h"
#include "framework/datamodel/guiwidgets/CGUIImageActionButton.h"
#include "framework/datamodel/guiwidgets/CGUIImageParamButton.h"
#include "framework/datamodel/guiwidgets/CGUIImageParamJoystick.h"
#include "framework/datamodel/guiwidgets/CGUIImageParamKnob.h"
#include "framework/datamodel/guiwidgets/CGUIImageParamLinearMeter.h"
#include "framework/datamodel/guiwidgets/CGUIImageParamMeter.h"
#include "framework/datamodel/guiwidgets/CGUIImageParamToggleSwitch.h"
#include "framework/datamodel/guiwidgets/CGUIInvisibleParamButton.h"
#include "framework/datamodel/guiwidgets/CGUIInvisibleParamToggleSwitch.h"
#include "framework/datamodel/guiwidgets/CGUIParamMouseCoordinates.h"
#include "framework/datamodel/guiwidgets/CGUIParamTextControl.h"
#include "framework/datamodel/guiwidgets/CGUIImageParamDropDownList.h"
#include "framework/datamodel/guiwidgets/CGUIInvisibleParamDropDownList.h"
#include "framework/datamodel/guiwidgets/CParamScratchPad.h"
#include "framework/datamodel/guiwidgets/CSkinLinearParamSlider.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <vector>

using Morvik::GUI::CLightWidget;
using namespace Morvik::DataModel::GUIWidgets;
using namespace WidgetsTest;

namespace {

float RandomBound(std::mt19937& random)
{
    const float specials[]
        = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 0.0f, 1.0f, -1.0f, 1e30f};
    // About one bound in three is a special value, which a uniform draw between -100 and 100 would
    // practically never produce.
    if (random() % 3 == 0)
        return specials[random() % (sizeof(specials) / sizeof(specials[0]))];
    return std::uniform_real_distribution<float>(-100.0f, 100.0f)(random);
}

// Three parameters of random types and ranges: NaN, infinite, empty and reversed ones included.
struct SParams
{
    explicit SParams(std::mt19937& random)
    {
        for (int i = 0; i < 3; ++i) {
            const float min = RandomBound(random);
            // One time in four the range is empty. Otherwise the two bounds are drawn
            // independently, so the maximum can fall below the minimum.
            const float max = random() % 4 == 0 ? min : RandomBound(random);
            // The last two arguments are drawn without regard to the range, so they may lie
            // outside it.
            params.emplace_back(
                new CTestParam(static_cast<int>(random() % 4), min, max, RandomBound(random), RandomBound(random)));
        }
    }
    bool Balanced() const
    {
        for (const auto& p : params)
            if (!p->Balanced())
                return false;
        return true;
    }
    CTestParam& operator[](int i) { return *params[static_cast<size_t>(i)]; }
    // Held by pointer, so that the references the widgets keep do not depend on where the vector
    // stores its elements.
    std::vector<std::unique_ptr<CTestParam>> params;
};

// One widget of each kind over the parameters.
std::vector<std::unique_ptr<CLightWidget>> MakeWidgets(SParams& p, Morvik::DataModel::Objects::CAction& action)
{
    // The widgets keep references to the parameters and the action, so the caller must let both
    // outlive the returned vector.
    std::vector<std::unique_ptr<CLightWidget>> widgets;
    widgets.emplace_back(new CGUIImageParamKnob(p[0]));
    widgets.emplace_back(new CGUIImageParamButton(p[0]));
    widgets.emplace_back(new CGUIImageParamToggleSwitch(p[0]));
    widgets.emplace_back(new CSkinLinearParamSlider(p[0]));
    widgets.emplace_back(new CGUIImageParamMeter(p[0]));
    widgets.emplace_back(new CGUIImageParamLinearMeter(p[0]));
    widgets.emplace_back(new CGUIInvisibleParamButton(p[0]));
    widgets.emplace_back(new CGUIInvisibleParamToggleSwitch(p[0]));
    widgets.emplace_back(new CGUIParamMouseCoordinates(p[0], p[1]));
    widgets.emplace_back(new CParamScratchPad(p[0], p[1], p[2]));
    widgets.emplace_back(new CGUIImageParamJoystick(p[0], p[1], p[2]));
    widgets.emplace_back(new CGUIImageActionButton(&action));
    widgets.emplace_back(new CGUIParamTextControl(p[1], true));
    widgets.emplace_back(new CGUIImageParamDropDownList(p[2]));
    widgets.emplace_back(new CGUIInvisibleParamDropDownList(p[0]));
    for (auto& widget : widgets)
        widget->SetSize(Morvik::Core::C2DSize(static_cast<int>(p[0].GetValue()) & 63, 40));
    return widgets;
}

int Coordinate(std::mt19937& random)
{
    // Gives -40 to 119, so that points fall before, inside and beyond a widget 40 pixels high.
    return static_cast<int>(random() % 160) - 40;
}

uint32_t Modifiers(std::mt19937& random)
{
    // One call in three draws from 0 to 3: no modifier, kOption, kShift or both. A modifier is
    // thus down in about a quarter of the calls.
    return random() % 3 == 0 ? static_cast<uint32_t>(random() % 4) : 0u;
}

// Events that may come in the middle of a gesture.
void Noise(std::mt19937& random, CGestures& input, CLightWidget& widget)
{
    switch (random() % 7) {
    case 0: input.Drag(Coordinate(random), Coordinate(random), Modifiers(random)); break;
    case 1: input.Leave(); break;
    case 2: input.Enter(Coordinate(random), Coordinate(random)); break;
    case 3: input.Hover(Coordinate(random), Coordinate(random)); break;
    // Disables the widget one time in three. It may stay disabled into the following gestures,
    // until another noise event enables it.
    case 4: widget.SetEnabled(random() % 3 != 0); break;
    // Turns of -3 to 3, with 0 among them: a wheel event that moves nothing.
    case 5: input.Wheel(static_cast<int>(random() % 7) - 3, Modifiers(random)); break;
    // A second drag case, with kShift held for certain, as Modifiers rarely gives it.
    default: input.Drag(Coordinate(random), Coordinate(random), kShift); break;
    }
}

// One complete gesture with noise in between.
void Gesture(std::mt19937& random, CGestures& input, CLightWidget& widget)
{
    // Zero to five events, so some gestures run without interruption.
    const int noise = static_cast<int>(random() % 6);
    const int x = Coordinate(random);
    const int y = Coordinate(random);
    const int kind = static_cast<int>(random() % 6);
    switch (kind) {
    case 0:
        input.Press(x, y, Modifiers(random));
        for (int i = 0; i < noise; ++i)
            Noise(random, input, widget);
        // The release lands at a point of its own, often outside the widget, and with modifiers
        // that may differ from those of the press.
        input.Release(Coordinate(random), Coordinate(random), Modifiers(random));
        break;
    case 1:
        input.RightPress(x, y);
        // Drags in the noise report the left button even while the right one is held, so the
        // widgets also meet contradictory input.
        for (int i = 0; i < noise; ++i)
            Noise(random, input, widget);
        input.RightRelease(x, y);
        break;
    case 2:
    case 3: {
        const int keys[] = {Keys::kReturn, Keys::kUp, Keys::kDown, Keys::kLeft, Keys::kRight, Keys::kPageUp,
            Keys::kPageDown, Keys::kShift, Keys::kSpace};
        const char characters[] = {'+', '-', 'd', 'D', 'e', 'x'};
        const bool character = random() % 2 == 0;
        // The 9 and the 6 below are the lengths of the two arrays and must change with them. A
        // plain key carries -1 as its character.
        const int key = character ? Keys::kCharacter : keys[random() % 9];
        const int c = character ? characters[random() % 6] : -1;
        const uint32_t modifiers = Modifiers(random);
        // Sent without asking AcceptsKey, so widgets also receive keys they would refuse.
        input.KeyDown(key, c, modifiers);
        for (int i = 0; i < noise; ++i)
            Noise(random, input, widget);
        // The focus moves to another widget (a click on it), which gets the key up.
        if (kind == 3)
            input.FocusLost();
        else
            input.KeyUp(key, c, modifiers);
        break;
    }
    case 4: input.DoubleClick(x, y, Modifiers(random)); break;
    default: Noise(random, input, widget); break;
    }
}

} // namespace

// Every widget under random gestures over random parameter ranges: no crash,
// and after every gesture no parameter is left in an edit.
TEST(WidgetFuzz, RandomGesturesLeaveNoEditOpen)
{
    // The fixed seed makes a run of the same build repeat its draws, so the round and step printed
    // on a failure can be reached again.
    std::mt19937 random(424242);
    for (int round = 0; round < 60; ++round) {
        // Declared before the widgets and so destroyed after them, also when an assertion returns
        // early.
        SParams params(random);
        Morvik::DataModel::Objects::CAction action;
        std::vector<std::unique_ptr<CLightWidget>> widgets = MakeWidgets(params, action);
        for (auto& widget : widgets) {
            CGestures input(*widget);
            for (int step = 0; step < 30; ++step) {
                Gesture(random, input, *widget);
                // All three parameters are checked, since a pad or joystick edits several at once.
                // Stopping at the first failure keeps the printed step the one that left the edit
                // open.
                ASSERT_TRUE(params.Balanced()) << "round " << round << ", step " << step;
            }
            widget->SetEnabled(true);
        }
        // Destroying the widgets must not leave an edit open either, so they go before the last
        // check, while the parameters still exist.
        widgets.clear();
        ASSERT_TRUE(params.Balanced()) << "round " << round;
    }
}
