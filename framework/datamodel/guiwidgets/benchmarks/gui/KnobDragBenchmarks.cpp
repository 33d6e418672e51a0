#include "framework/datamodel/CCaptureParam.h"
#include "framework/datamodel/guiwidgets/CGUIImageParamKnob.h"
#include "framework/graphics/CSharedImage.h"
#include "testsupport/gui/LightTestSupport.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using Morvik::Core::C2DPoint;
using Morvik::DataModel::GUIWidgets::CGUIImageParamKnob;
using Morvik::DataModel::GUIWidgets::PushableWidget::kHover;
using Morvik::DataModel::GUIWidgets::PushableWidget::kNormal;
using Morvik::DataModel::GUIWidgets::PushableWidget::kPushed;
using Platform::Desktop::Desktop;

namespace {

// A knob of 64 frames of 48 x 48 in a desktop window: 100 drag moves, each
// followed by the repaint of the window's dirty region.
void BM_KnobDrag100MovesWithRedraw(benchmark::State& state)
{
    Morvik::DataModel::Objects::CCaptureParam param;
    param.GetParamInfo().SetMax(1.0f);
    std::vector<uint32_t> words(48 * 48 * 64, 0xFF305070u);
    Morvik::Graphics::CSharedImage strip(
        NativeImageCreateFromBGRA(reinterpret_cast<const uint8_t*>(words.data()), 48, 48 * 64, 48 * 4, 32));
    GuiTest::CHostedTree tree;
    CGUIImageParamKnob* knob = new CGUIImageParamKnob(param);
    knob->GetKnobGraphics().SetImagesCount(64);
    for (int index : {kNormal, kHover, kPushed})
        knob->GetKnobGraphics().SetImage(index, strip, nullptr);
    knob->GetKnobGraphics().UpdateSizeFromImage();
    knob->SetPixelRange(100);
    knob->SetPosition(C2DPoint(100, 100));
    tree.root->AddChild(knob, true);
    tree.window.Display();
    Desktop& desktop = Desktop::Get();
    for (auto _ : state) {
        // Far enough from the last press that this one is not a double click.
        Platform::Desktop::ManualClock::Advance(1000);
        param.SetValue(0.0f);
        desktop.MouseMove(GuiTest::CHostedTree::Screen(120, 140));
        desktop.MouseDown(0);
        for (int i = 1; i <= 100; ++i) {
            desktop.MouseMove(GuiTest::CHostedTree::Screen(120, 140 - i));
            tree.window.Display();
        }
        desktop.MouseUp(0);
        tree.window.Display();
    }
    state.SetItemsProcessed(state.iterations() * 100);
    // The drag covered the whole range: a drag that missed the knob would show here.
    state.counters["final_value"] = param.GetValue();
}
BENCHMARK(BM_KnobDrag100MovesWithRedraw);

} // namespace
