// The editor in the host's plug-in window: the host asks for the view's rectangle, hands a port whose
// window is a window of the offscreen desktop, and hears of the editor's size changes.
#include "effects/chorus/plugin/tests/PluginViewFixture.h"
#include "framework/audio/IAudioPluginDefaultSettings.h"
#include "framework/gui/osx/COSXNativeLayer.h"
#include "framework/gui/osx/OSXGUIUtilities.h"
#include "testsupport/native/NativeTestSupport.h"
#include "host/adapter/CMyRTASWindow.h"
#include "host/library/CPlugInView.h"
#include "host/library/HostFrameworkCalls.h"
#include "platform/carbonwindows/CarbonWindows.h"
#include "platform/desktop/ManualClock.h"
#include "platform/hostframeworks/StandInControls.h"
#include "platform/kit/Kit.h"

#include <cstring>
#include <dlfcn.h>

using namespace Morvik;
using MorvikExt::RTASPlugin::CRTASEffectProcess;
using MorvikExt::RTASPlugin::CRTASPluginViewHelper;
namespace D = Platform::Desktop;

// Drives the plug-in's view through the calls a host makes, GetViewRect and SetViewPort on the
// process group, and then checks the result from the helper, the editor and the simulated desktop.
// Asking for the rectangle is enough to create the editor's native view; a port bound to a host
// window then attaches it, and a null port destroys it again. The tests share the fixture's single
// instance, host window and port. They may end with the editor attached, because TearDown passes
// the null port before it unbinds and disposes of the port.
TEST_F(PluginViewTest, ViewRectBeforeAnyPortOpensTheEditorOffscreen)
{
    ASSERT_NE(nullptr, process->GetViewHelper());
    // Starts at -1 on every side, so a call that returns 0 without filling the rectangle fails the
    // checks for 0 below.
    Rect rect{-1, -1, -1, -1};
    ASSERT_EQ(0, group->GetViewRect(0, index, &rect));
    const Core::C2DSize size = process->GetCore().GetEditor()->GetSize();
    EXPECT_GT(size.cx, 0);
    EXPECT_EQ(0, rect.top);
    EXPECT_EQ(0, rect.left);
    // Rect holds edges, not a size: with top and left at 0, bottom equals the height and right the
    // width.
    EXPECT_EQ(size.cy, rect.bottom);
    EXPECT_EQ(size.cx, rect.right);
    EXPECT_NE(nullptr, process->GetCore().GetEditor()->GetNativeView());
    EXPECT_FALSE(Helper().IsAttached());
}

TEST_F(PluginViewTest, PortAttachesTheEditorWindowAsAChildOfTheHostWindow)
{
    Rect rect{};
    group->GetViewRect(0, index, &rect);
    ASSERT_EQ(0, group->SetViewPort(0, index, port));
    // These checks stop the test on failure, since the lines after them dereference the helper's
    // window and its native handle.
    ASSERT_TRUE(Helper().IsAttached());
    ASSERT_NE(nullptr, Helper().GetWindow());
    const Platform::ObjC::id own = Helper().GetWindow()->GetWindow();
    ASSERT_NE(nullptr, own);
    EXPECT_EQ(hostWindow.GetWindow(), GUI::GetNativeParentWindow(own));
    EXPECT_STREQ(MorvikExt::RTASPlugin::CMyRTASWindow::kTitle, Helper().GetWindow()->GetTitle());
    const Platform::ObjC::id editorView
        = static_cast<Platform::ObjC::id>(process->GetCore().GetEditor()->GetNativeView());
    EXPECT_EQ(own, GUI::GetNativeViewWindow(editorView));
    // The editor's window lies over the host window's content and is what the pointer finds there.
    const Platform::ObjC::id content = Platform::ObjC::objc_msgSend<Platform::ObjC::id>(
        hostWindow.GetWindow(), Platform::Kit::Selector("contentView"));
    // The content view's screen position is the reference, not the position the host window was
    // opened at, as a title bar or frame may lie between the two.
    const Core::C2DPoint origin = GUI::GetNativeViewScreenPosition(content);
    EXPECT_EQ(origin.x, Helper().GetWindow()->GetPosition().x);
    EXPECT_EQ(origin.y, Helper().GetWindow()->GetPosition().y);
    EXPECT_EQ(process->GetCore().GetEditor()->GetSize(), Helper().GetWindow()->GetSize());
    // Probes 5 units inside the corner, where host and editor windows overlap; getting the
    // editor's window back shows it is in front.
    EXPECT_EQ(Platform::Kit::DesktopWindowOf(own), D::Desktop::Get().WindowAt(D::Point{origin.x + 5, origin.y + 5}));
}

TEST_F(PluginViewTest, NullPortClosesTheEditorAndALaterPortOpensItAgain)
{
    ASSERT_EQ(0, group->SetViewPort(0, index, port));
    ASSERT_EQ(0, group->SetViewPort(0, index, nullptr));
    EXPECT_FALSE(Helper().IsAttached());
    EXPECT_EQ(nullptr, Helper().GetHostWindow());
    EXPECT_EQ(nullptr, process->GetCore().GetEditor()->GetNativeView());
    // The helper keeps its window object after closing and gives up only the native window behind
    // it, so GetWindow() can still be dereferenced here.
    EXPECT_FALSE(Helper().GetWindow()->HasNativeWindow());
    ASSERT_EQ(0, group->SetViewPort(0, index, port));
    EXPECT_TRUE(Helper().IsAttached());
    EXPECT_NE(nullptr, process->GetCore().GetEditor()->GetNativeView());
}

TEST_F(PluginViewTest, PortWithoutAHostWindowChangesNothing)
{
    // Never passed to HIBindCarbonWindow, so no window can be found from it. The call still
    // returns 0, and the editor stays detached.
    CGrafPtr lonely = QDNewPort(Rect{0, 0, 10, 10});
    ASSERT_EQ(0, group->SetViewPort(0, index, lonely));
    EXPECT_FALSE(Helper().IsAttached());
    QDDisposePort(lonely);
}

TEST_F(PluginViewTest, EditorSizeChangeResizesTheHostViewAndSendsOneRequest)
{
    ASSERT_EQ(0, group->SetViewPort(0, index, port));
    // The engine's count is cumulative and may already include requests from opening the editor,
    // so the test compares against this baseline.
    const int before = ResizeRequests();
    Audio::Plugin::IPluginGUI* editor = process->GetCore().GetEditor();
    const Core::C2DSize size = editor->GetSize();
    editor->SetBounds(0, 0, size.cx + 20, size.cy + 10);
    // Lets work queued on the run loop finish before the results are read.
    D::RunLoop::Current()->RunPending();
    const Core::C2DSize grown(size.cx + 20, size.cy + 10);
    ASSERT_EQ(grown, editor->GetSize());
    EXPECT_EQ(grown, Helper().GetLastSize());
    EXPECT_EQ(before + 1, ResizeRequests());
    Rect frame{};
    process->GetView()->GetFrameRect(&frame);
    // An editor of 600 by 400, for example, grows to 620 by 410, so the host view's frame must end
    // at bottom 410 and right 620.
    EXPECT_EQ(grown.cy, frame.bottom);
    EXPECT_EQ(grown.cx, frame.right);
    EXPECT_EQ(grown, Helper().GetWindow()->GetSize());
    // The same size again is not passed on.
    Helper().OnEditorSizeChanged();
    EXPECT_EQ(before + 1, ResizeRequests());
}

TEST_F(PluginViewTest, AttachingAndDetachingManyTimesLeavesOneWorkingEditor)
{
    // Each attachment loads the skin again: 200 rounds keep the sanitizer run short.
    for (int i = 0; i < 200; ++i) {
        Rect rect{};
        // Creates the editor before the port arrives, so each round covers creation, attachment
        // and closing.
        group->GetViewRect(0, index, &rect);
        ASSERT_EQ(0, group->SetViewPort(0, index, port));
        ASSERT_EQ(0, group->SetViewPort(0, index, nullptr));
    }
    // The loop ends detached, so this attachment leaves one editor open for the checks. If each
    // round left a window behind, the final count would be 202 instead of 2.
    ASSERT_EQ(0, group->SetViewPort(0, index, port));
    EXPECT_TRUE(Helper().IsAttached());
    EXPECT_TRUE(D::Desktop::Get().GetAlerts().empty());
    // Only the host window and the editor's window are on the desktop.
    EXPECT_EQ(2u, D::Desktop::Get().GetWindows().size());
}
