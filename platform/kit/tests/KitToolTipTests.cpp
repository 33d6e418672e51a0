/*
 * Checks when a tooltip window comes and goes for a rectangle registered on a view, by moving the
 * desktop's pointer and advancing the run loop by set numbers of milliseconds. The fixture adds
 * one view to the test window and registers a tooltip over its whole area, with an Objective-C
 * object built at run time answering the text. Each test then alternates pointer events and waits,
 * asking after them whether a tooltip window is shown.
 */
#include "KitTestSupport.h"

#include "platform/desktop/RunLoop.h"

namespace {

using namespace KitTest;

id ToolTipText(id, SEL, id, int, NSPoint, void*)
{
    return ConstantString("Rate of the chorus LFO");
}

id Owner()
{
    // A class name can be registered only once per process, so the class and its single instance
    // are made on first use and shared by the tests.
    static const id owner = [] {
        const Class c = objc_allocateClassPair(RootClass(), "KitTestToolTipOwner", 0);
        AddMethod(c, Selector("view:stringForToolTip:point:userData:"), ToolTipText);
        objc_registerClassPair(c);
        return objc_msgSend<id>(objc_msgSendClass<id>(c, Selector("alloc")), Selector("init"));
    }();
    return owner;
}

class KitToolTip : public KitWindowTest
{
protected:
    void SetUp() override
    {
        KitWindowTest::SetUp();
        m_view = Add("NSView", NSMakeRect(50, 150, 100, 50));
        m_tag = objc_msgSend<int>(m_view, Selector("addToolTipRect:owner:userData:"), NSMakeRect(0, 0, 100, 50),
            Owner(), static_cast<void*>(nullptr));
    }

    static void Wait(uint64_t ms) { D::RunLoop::Current()->AdvanceAndRun(ms); }

    id m_view = nil;
    int m_tag = 0;
};

TEST_F(KitToolTip, ItShowsAfterTheDelayBesideThePointerAndGoesWhenThePointerMovesOn)
{
    // The view's top-left corner is content (50, 100), screen (150, 200).
    D::Desktop::Get().MouseMove(D::Point{160, 210});
    Wait(900);
    EXPECT_EQ(Shown(D::kWindowKindTooltip), nullptr);
    D::Desktop::Get().MouseMove(D::Point{170, 215});
    // 1800 ms have now passed since the first move, but the second move restarted the delay: the
    // tip is due 1000 ms after that one.
    Wait(900);
    EXPECT_EQ(Shown(D::kWindowKindTooltip), nullptr);
    Wait(100);
    D::Window* tip = Shown(D::kWindowKindTooltip);
    ASSERT_NE(tip, nullptr);
    EXPECT_GT(tip->GetFrame().x, 170);
    EXPECT_GT(tip->GetFrame().y, 215);
    EXPECT_TRUE(Snapshot(*tip, "tooltip"));
    // A pale yellow box with dark text in it (blue below half).
    const D::Size size = tip->GetBackingSize();
    EXPECT_GT(
        CountPixels(*tip, D::Rect{0, 0, size.width, size.height}, Colour::kTooltip), size.width * size.height / 2);
    int dark = 0;
    for (uint32_t pixel : tip->GetBacking())
        dark += (pixel & 0xFF) < 0x80 ? 1 : 0;
    EXPECT_GT(dark, 20);
    // Tooltips never take the pointer: the window under the tip is the one found there.
    EXPECT_EQ(
        D::Desktop::Get().WindowAt(D::Point{tip->GetFrame().x + 2, tip->GetFrame().y + 2}), DesktopWindowOf(m_window));
    // One pixel each way from (170, 215) is tolerated. The next move, 20 by 15 pixels away, hides
    // the tip although the pointer is still over the view.
    D::Desktop::Get().MouseMove(D::Point{171, 216});
    EXPECT_NE(Shown(D::kWindowKindTooltip), nullptr);
    D::Desktop::Get().MouseMove(D::Point{190, 230});
    EXPECT_EQ(Shown(D::kWindowKindTooltip), nullptr);
    D::Desktop::Get().MouseMove(D::Point{20, 20});
    Wait(2000);
    EXPECT_EQ(Shown(D::kWindowKindTooltip), nullptr);
}

TEST_F(KitToolTip, APressHidesItAndARemovedRectangleShowsNothing)
{
    D::Desktop::Get().MouseMove(D::Point{160, 210});
    Wait(1000);
    ASSERT_NE(Shown(D::kWindowKindTooltip), nullptr);
    D::Desktop::Get().MouseDown(0);
    EXPECT_EQ(Shown(D::kWindowKindTooltip), nullptr);
    D::Desktop::Get().MouseUp(0);
    objc_msgSend(m_view, Selector("removeToolTip:"), m_tag);
    // This point is still over the view, so a full delay without a tip shows that the registration
    // is gone.
    D::Desktop::Get().MouseMove(D::Point{170, 210});
    Wait(1000);
    EXPECT_EQ(Shown(D::kWindowKindTooltip), nullptr);
}

} // namespace
