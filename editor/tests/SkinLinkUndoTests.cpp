// Undo and Redo in an editor whose skin links two of the plug-in's parameters: each step comes back
// exactly as it was recorded, whatever the link would make of the values being restored.
#include "editor/tests/EditorOnDesktopFixture.h"
#include "editor/tests/FactorySkinPlaces.h"

#include "platform/desktop/Desktop.h"
#include "platform/desktop/RunLoop.h"

#include <gtest/gtest.h>
#include <string>

using namespace Morvik;
namespace D = Platform::Desktop;

namespace {

using EditorTests::kDryKnob;
using EditorTests::kRedoButton;
using EditorTests::kUndoButton;
using EditorTests::kWetKnob;

// Longer than the period of the skin model's proxies of the parameters.
const uint64_t kTimerPeriodMs = 100;
// The captures of Dry and Wet ("Bypass" comes first).
const int kDry = 2;
const int kWet = 3;

struct SLinkCase
{
    const char* name;
    // The link's attributes besides its ends.
    const char* attributes;
    // What the link makes of Dry for Wet (both in %).
    float (*wetFollowing)(float dry);
};

const SLinkCase kLinkCases[] = {
    {"plain", "", [](float dry) { return dry; }},
    {"reverse on modify", "reverse=\"true\" trigger_condition=\"modify\"", [](float dry) { return 100.0f - dry; }},
};

struct SValues
{
    float dry;
    float wet;
};

class SkinLinkUndo : public ::testing::TestWithParam<SLinkCase>, public EditorTests::SEditorOnDesktop
{
protected:
    // The factory skin with a MODEL section linking Dry to Wet, beside the factory skin's pictures.
    static std::string WriteLinkedSkin(const SLinkCase& c)
    {
        return EditorTests::FactorySkinWithModel(
            std::string("<MODEL><PARAM_LINK from=\"dsp.input2\" to=\"dsp.input3\" ") + c.attributes + "/></MODEL>",
            "linked.xml");
    }
    SValues Values() { return SValues{captures.GetAt(kDry).GetValue(), captures.GetAt(kWet).GetValue()}; }
    void Settle()
    {
        D::Desktop::Get().MouseMove(D::Point{5, 5});
        D::RunLoop::Current()->RunPending();
        D::RunLoop::Current()->AdvanceAndRun(kTimerPeriodMs);
    }
    // Drags a knob by dy pixels (up when negative), as a user's pointer does.
    void Drag(D::Point knob, int dy)
    {
        D::Desktop& desktop = D::Desktop::Get();
        desktop.MouseMove(OnScreen(knob));
        desktop.MouseDown(0);
        for (int step = 1; step <= 10; ++step)
            desktop.MouseMove(OnScreen(D::Point{knob.x, knob.y + dy * step / 10}));
        desktop.MouseUp(0);
        Settle();
    }
    void Click(D::Point p)
    {
        D::Desktop::Get().Click(OnScreen(p));
        Settle();
    }
};

void ExpectValues(const SValues& expected, const SValues& actual, const char* when)
{
    EXPECT_EQ(expected.dry, actual.dry) << when;
    EXPECT_EQ(expected.wet, actual.wet) << when;
}

} // namespace

TEST_P(SkinLinkUndo, UndoAndRedoGiveBackTheRecordedValuesOfBothEnds)
{
    const SLinkCase& c = GetParam();
    const std::string skin = WriteLinkedSkin(c);
    ASSERT_FALSE(skin.empty());
    core.GetGUIConnections().GetDefaultSettings()->SetSkinFile(skin.c_str());
    ASSERT_TRUE(editor->Open(Content(), Morvik::Core::CStopCheck::ReadWhole()));
    editor->Show(true);
    ASSERT_EQ(skin, editor->GetSkinPath());
    Settle();
    core.GetHistory().TakeSnapshot();

    // Wet down on its own, away from what the link would make of Dry; then Dry down, which Wet follows
    // through the link.
    Drag(kWetKnob, 30);
    const SValues wetMoved = Values();
    ASSERT_NE(c.wetFollowing(wetMoved.dry), wetMoved.wet);
    Drag(kDryKnob, 20);
    const SValues dryMoved = Values();
    ASSERT_NE(wetMoved.dry, dryMoved.dry);
    ASSERT_FLOAT_EQ(c.wetFollowing(dryMoved.dry), dryMoved.wet) << "the link acts on an edit";
    ASSERT_NE(wetMoved.wet, dryMoved.wet);

    Click(kUndoButton);
    ExpectValues(wetMoved, Values(), "undone");
    Click(kRedoButton);
    ExpectValues(dryMoved, Values(), "redone");
    Click(kUndoButton);
    ExpectValues(wetMoved, Values(), "undone again");
    // The link still acts on the next edit.
    Drag(kDryKnob, 10);
    EXPECT_FLOAT_EQ(c.wetFollowing(Values().dry), Values().wet);
}

INSTANTIATE_TEST_SUITE_P(Editor, SkinLinkUndo, ::testing::ValuesIn(kLinkCases),
    [](const ::testing::TestParamInfo<SLinkCase>& info) { return EditorTests::CaseName(info.param.name); });
