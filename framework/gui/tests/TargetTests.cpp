/*
 * Sends test events into mouse, keyboard and widget event targets and checks which of them reach a
 * native procedure. The recording procedure notes a word for each event it handles, so the
 * expected lists show both the selection and the order. Forwarders pass calls on to a target, or
 * do nothing when they have none.
 */
#include <gtest/gtest.h>

#include "framework/gui/CKeyboardTarget.h"
#include "framework/gui/CMouseTarget.h"
#include "framework/gui/CNativeKeyboardTarget.h"
#include "framework/gui/CNativeMouseTarget.h"
#include "framework/gui/CNativeWidgetEventsHandler.h"
#include "framework/gui/CWidgetEventsTarget.h"
#include "testsupport/gui/GuiTestSupport.h"

using namespace GuiTest;

TEST(Targets, ForwardersWithoutTargetSwallowEverythingAndRefuseKeys)
{
    CMouseTarget mouse;
    CKeyboardTarget keyboard;
    CTestMouseEvent m;
    CTestKeyEvent k;
    // Without a target these calls must simply return.
    mouse.OnLeftButtonDown(m);
    mouse.OnMouseLeave(m);
    keyboard.OnKeyDown(k);
    EXPECT_FALSE(keyboard.AcceptsKey(k));
}

TEST(Targets, NativeMouseTargetIgnoresRightClickEnterMoveAndLeave)
{
    CRecordingProc proc;
    CNativeMouseTarget target(&proc);
    CTestMouseEvent m;
    CTestWheelEvent wheel(1);
    target.OnRightClick(m);
    target.OnMouseEnter(m);
    target.OnMouseMove(m);
    target.OnMouseLeave(m);
    // Checked before the next calls, so that the final list can only come from the button, hover
    // and wheel events.
    EXPECT_TRUE(proc.handled.empty());
    target.OnLeftButtonDown(m);
    target.OnMouseHover(m);
    target.OnMouseWheel(wheel);
    EXPECT_EQ(proc.handled, (std::vector<std::string>{"mouse", "mouse", "wheel"}));
}

TEST(Targets, NativeKeyboardTargetHandsKeysBackAndAcceptsNone)
{
    CRecordingProc proc;
    CNativeKeyboardTarget target(&proc);
    CKeyboardTarget forward(&target);
    CTestKeyEvent k;
    // The answer is the native target's own, passed through the forwarder. Refusing a key does not
    // stop OnKeyDown from delivering it to the procedure.
    EXPECT_FALSE(forward.AcceptsKey(k));
    forward.OnKeyDown(k);
    forward.OnFocusLost(CTestEvent("focus"));
    EXPECT_EQ(proc.handled, (std::vector<std::string>{"key", "focus"}));
}

TEST(Targets, NativeEventsHandlerCreatesAndPassesOnlyWindowChanges)
{
    CRecordingProc proc;
    CNativeWidgetEventsHandler handler(&proc);
    CWidgetEventsTarget forward(&handler);
    struct CCreate : CTestEvent, IWindowCreateEvent
    {
    } create;
    EXPECT_TRUE(forward.OnCreate(create));
    forward.OnDestroy(CTestEvent("destroy"));
    forward.OnWindowChanged(CTestEvent("window"));
    handler.ProcessNativeEvent(CTestEvent("other"));
    // Creation and destruction leave no entry; ProcessNativeEvent hands its event over directly.
    EXPECT_EQ(proc.handled, (std::vector<std::string>{"window", "other"}));
}
