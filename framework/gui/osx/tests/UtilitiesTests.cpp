/*
 * Checks the helpers that translate between framework values and AppKit objects: cursors, colours,
 * message boxes, view and window sizes, and answers for nil or unrelated objects. The desktop
 * fixture stands in for the real screen and records what the helpers do, so results are read back
 * either from the native object or from the desktop's records. Objects a test creates itself are
 * released at its end.
 */
#include "testsupport/native/NativeTestSupport.h"

#include "framework/gui/GUIUtilities.h"
#include "framework/gui/osx/OSXGUIUtilities.h"
#include "framework/gui/osx/ObjCRuntimeBridge.h"

#include <gtest/gtest.h>

using namespace NativeTest;
using namespace Platform::ObjC;
using Platform::Kit::KitClass;
using Platform::Kit::Selector;
namespace D = Platform::Desktop;

namespace {

class UtilitiesTest : public ::testing::Test
{
protected:
    CDesktopFixture m_fixture;
};

TEST_F(UtilitiesTest, CursorKindsFollowTheTable)
{
    struct Case
    {
        int kind;
        const char* method;
    };
    // Kinds 5 and 6 share one cursor, and 3, 14 and -1 fall back to the arrow, as does 0.
    const Case cases[] = {{0, "arrowCursor"}, {1, "pointingHandCursor"}, {2, "crosshairCursor"}, {3, "arrowCursor"},
        {4, "resizeUpCursor"}, {5, "resizeLeftRightCursor"}, {6, "resizeLeftRightCursor"}, {7, "resizeUpDownCursor"},
        {10, "operationNotAllowedCursor"}, {12, "IBeamCursor"}, {13, "openHandCursor"}, {14, "arrowCursor"},
        {-1, "arrowCursor"}};
    // The comparison is by object identity, so a helper that built an equal but new cursor would
    // fail.
    for (const Case& c : cases)
        EXPECT_EQ(GetNativeSystemCursor(c.kind), objc_msgSendClass<id>(KitClass("NSCursor"), Selector(c.method)))
            << c.kind;
    const id hand = CreateNativeSystemCursor(1);
    SetNativeCursor(hand);
    EXPECT_EQ(GetCurrentNativeCursor(), hand);
    objc_msgSend(hand, Selector("release"));
}

TEST_F(UtilitiesTest, SystemColoursAreTextBlackOnWhiteAndOtherKindsBlack)
{
    EXPECT_EQ(GetNativeSystemColor(0), Graphics::CColor(0, 0, 0));
    EXPECT_EQ(GetNativeSystemColor(1), Graphics::CColor(255, 255, 255));
    EXPECT_EQ(GetNativeSystemColor(2), Graphics::CColor(255, 255, 255));
    EXPECT_EQ(GetNativeSystemColor(3), Graphics::CColor(0, 0, 0));
    // Three different channel values show up a swapped channel as well as a rounding loss on the
    // way through NSColor and back.
    const Graphics::CColor colour(200, 100, 7);
    const id native = CreateNSColorFromRGB(&colour);
    EXPECT_EQ(NSColorToRGB(native), colour);
    objc_msgSend(native, Selector("release"));
}

TEST_F(UtilitiesTest, MessageBoxesShowTitleAboveTextWithTheirStyle)
{
    // The text comes before the title in the call, yet the title becomes the alert's message and
    // the text its informative part. Styles are NSAlert's: 0 warning, 1 informational, 2 critical.
    ShowNativeErrorMessageBox(nil, "Could not save preset file.", "Save Preset Error");
    ShowNativeWarningMessageBox(nil, nullptr, "Careful");
    GUI::ShowInformationMessageBox(nullptr, "text", "title");
    const std::vector<D::AlertRecord>& alerts = D::Desktop::Get().GetAlerts();
    // Stops here on a wrong count, since the lines below index the records.
    ASSERT_EQ(alerts.size(), 3u);
    EXPECT_EQ(alerts[0].style, 2);
    EXPECT_EQ(alerts[0].message, "Save Preset Error");
    EXPECT_EQ(alerts[0].informative, "Could not save preset file.");
    EXPECT_EQ(alerts[1].style, 0);
    EXPECT_EQ(alerts[1].informative, "");
    EXPECT_EQ(alerts[2].style, 1);
}

TEST_F(UtilitiesTest, ResizingAContentViewResizesItsWindowKeepingTheTop)
{
    CTestWindow window;
    ASSERT_TRUE(CDesktopFixture::Open(window, Core::C2DPoint(50, 60), Core::C2DSize(200, 122)));
    IWidget* content = window.GetContentWidget();
    // The title bar takes 22, so a 150 high content needs a 172 high window. AppKit measures a
    // window's frame from the bottom left, so growing by 50 with the top held means lowering the
    // frame's origin by 50.
    SetNativeViewSize(static_cast<id>(content->GetNativeHandle()), Core::C2DSize(300, 150));
    EXPECT_EQ(window.GetSize(), Core::C2DSize(300, 172));
    EXPECT_EQ(window.GetPosition(), Core::C2DPoint(50, 60));
    EXPECT_EQ(GetNativeViewSize(static_cast<id>(content->GetNativeHandle())), Core::C2DSize(300, 150));
    window.DestroyNativeWindow();
}

TEST_F(UtilitiesTest, NilAndForeignObjectsGiveNeutralAnswers)
{
    // A plain view in no window, which no framework widget stands behind: window questions about
    // it get false or a zero size, and the widget lookup gets null.
    const id view = objc_msgSend<id>(objc_msgSendClass<id>(KitClass("NSView"), Selector("alloc")),
        Selector("initWithFrame:"), NSRect{{0, 0}, {10, 10}});
    SetNativeViewEnabled(view, false);
    EXPECT_FALSE(IsNativeWindowKey(view));
    EXPECT_EQ(GetNativeWindowSize(view), Core::C2DSize());
    EXPECT_EQ(GetNativeViewSize(nil), Core::C2DSize());
    EXPECT_EQ(GetNativeViewPosition(nil), Core::C2DPoint());
    EXPECT_EQ(GetWidgetBase(view), nullptr);
    EXPECT_EQ(GetWindowBase(nil), nullptr);
    objc_msgSend(view, Selector("release"));
}

} // namespace
