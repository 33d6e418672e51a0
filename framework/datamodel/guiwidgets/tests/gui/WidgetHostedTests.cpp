#include "../WidgetsTestSupport.h"

#include "framework/datamodel/guiwidgets/CGUIImageParamKnob.h"
#include "framework/datamodel/guiwidgets/CGUIImageParamToggleSwitch.h"
#include "framework/graphics/CSharedImage.h"
#include "framework/gui/tests/LightTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using Morvik::Core::C2DPoint;
using Morvik::Graphics::CSharedImage;
using Platform::Desktop::Desktop;
using namespace Morvik::DataModel::GUIWidgets;
using WidgetsTest::CTestParam;

namespace {

// A strip of two 40 x 40 frames, stacked.
CSharedImage* Strip()
{
    std::vector<uint32_t> words(40 * 80, 0xFF204060u);
    return new CSharedImage(NativeImageCreateFromBGRA(reinterpret_cast<const uint8_t*>(words.data()), 40, 80, 160, 32));
}

// A knob at (50, 50) in a window of the offscreen desktop, driven by the
// desktop's input injection.
struct HostedKnob : ::testing::Test
{
    HostedKnob() : strip(Strip())
    {
        knob = new CGUIImageParamKnob(param);
        knob->GetControl().SetPositionsCount(-1);
        knob->GetKnobGraphics().SetImage(PushableWidget::kNormal, *strip, nullptr);
        knob->GetKnobGraphics().SetImage(PushableWidget::kHover, *strip, nullptr);
        knob->GetKnobGraphics().SetImage(PushableWidget::kFocus, *strip, nullptr);
        knob->GetKnobGraphics().SetImage(PushableWidget::kPushed, *strip, nullptr);
        knob->GetKnobGraphics().UpdateSizeFromImage();
        knob->SetPosition(C2DPoint(50, 50));
        tree.root->AddChild(knob, true);
    }
    static Platform::Desktop::Point At(int x, int y) { return GuiTest::CHostedTree::Screen(x, y); }

    CTestParam param{2, 0.0f, 1.0f, 0.25f, 0.0f};
    std::unique_ptr<CSharedImage> strip;
    GuiTest::CHostedTree tree;
    CGUIImageParamKnob* knob;
};

} // namespace

TEST_F(HostedKnob, InjectedDragTurnsTheKnobInOneEdit)
{
    Desktop& desktop = Desktop::Get();
    desktop.MouseMove(At(60, 80));
    desktop.MouseDown(0);
    desktop.MouseMove(At(60, 65));
    desktop.MouseMove(At(60, 50));
    EXPECT_FLOAT_EQ(0.5f, param.GetValue());
    EXPECT_TRUE(param.IsCapturing());
    desktop.MouseUp(0);
    EXPECT_EQ(1, param.begins.count);
    EXPECT_TRUE(param.Balanced());
}

TEST_F(HostedKnob, InjectedKeysStepTheFocusedKnob)
{
    Desktop& desktop = Desktop::Get();
    knob->GetControl().SetPositionsCount(11);
    desktop.Click(At(60, 60));
    desktop.KeyDown(0, u'+');
    desktop.KeyUp(0, u'+');
    EXPECT_NEAR(0.1f, param.GetValue(), 1e-6);
    desktop.KeyDown(0, u'd');
    desktop.KeyUp(0, u'd');
    EXPECT_FLOAT_EQ(0.25f, param.GetValue());
    EXPECT_TRUE(param.Balanced());
}

TEST_F(HostedKnob, InjectedOptionClickResetsWithoutADrag)
{
    Desktop& desktop = Desktop::Get();
    param.SetValue(0.8f);
    desktop.SetModifiers(Platform::Desktop::kModifierOption);
    desktop.Click(At(60, 60));
    desktop.SetModifiers(0);
    EXPECT_FLOAT_EQ(0.25f, param.GetValue());
    EXPECT_FALSE(knob->GetMouseControl().IsDragging());
    EXPECT_TRUE(param.Balanced());
}
