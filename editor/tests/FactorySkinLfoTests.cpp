// The factory skin's oscillator curve on the offscreen desktop: it follows the rate and the shape.
#include "editor/tests/EditorOnDesktopFixture.h"

#include "platform/desktop/Desktop.h"
#include "platform/desktop/RunLoop.h"

#include <gtest/gtest.h>

namespace D = Platform::Desktop;

namespace {

class FactorySkinLfo : public ::testing::Test, public EditorTests::SEditorOnDesktop
{
protected:
    // The pixels of the curve box, redrawn after the plug-in's values have been re-read.
    std::vector<uint32_t> CurvePixels() { return Pixels(kBox); }
    void Set(int index, float value) { captures.GetAt(index).SetValue(value); }

    // The plug-in's inputs: the bypass switch first, then the chorus's own.
    static constexpr int kRate = 6;
    static constexpr int kShape = 8;

    // Where the skin lays the curve out, right of the shape switch.
    static constexpr D::Rect kBox{300, 202, 244, 52};
};

TEST_F(FactorySkinLfo, RateAndShapeChangeTheDrawnCurve)
{
    ASSERT_TRUE(editor->Open(Content(), Morvik::Core::CStopCheck::ReadWhole()));
    editor->Show(true);
    D::RunLoop::Current()->RunPending();
    Desktop()->DisplayAll();
    Set(kShape, 0.0f);
    Set(kRate, 1.0f);
    const std::vector<uint32_t> slowSine = CurvePixels();
    Set(kRate, 4.0f);
    const std::vector<uint32_t> fastSine = CurvePixels();
    EXPECT_NE(slowSine, fastSine);
    Set(kShape, 1.0f);
    const std::vector<uint32_t> fastTriangle = CurvePixels();
    EXPECT_NE(fastSine, fastTriangle);
    // Back to where it started, the same picture.
    Set(kShape, 0.0f);
    Set(kRate, 1.0f);
    EXPECT_EQ(slowSine, CurvePixels());
}

} // namespace
