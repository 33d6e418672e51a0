/*
 * Opens a window for each test, creates native controls in its content and drives them by desktop
 * clicks and keys or by messages to their views. What comes back through handlers, event listeners
 * and the bound text source is appended to string logs, and comparing a whole log checks the order
 * and the number of calls at once. The small subclasses exist to do that logging or to reach
 * protected events. Most setters need a created view, so the tests call Create first, except where
 * they check what a call before it does. Listeners are removed before they go out of scope.
 */
#include "testsupport/native/NativeTestSupport.h"

#include "framework/datamodel/CCaptureString.h"
#include "framework/gui/osx/CButton.h"
#include "framework/gui/osx/CCheckBoxBase.h"
#include "framework/gui/osx/CDropDownListWidgetBase.h"
#include "framework/gui/osx/CScrollablePane.h"
#include "framework/gui/osx/CTabWidget.h"
#include "framework/gui/osx/CTextEditBoxBase.h"
#include "framework/foundation/core/Limits.h"
#include "platform/desktop/View.h"
#include "platform/kit/KitTextEditing.h"

#include <gtest/gtest.h>

#include <memory>

using namespace NativeTest;
using namespace Morvik::GUI::Widgets;
using namespace Platform::ObjC;
using Platform::Kit::Selector;
namespace D = Platform::Desktop;

namespace {

// Logs the runs of an event.
class CLogCommand : public Core::ICommand
{
public:
    // Keeps a reference to the log but a copy of the text, so the log has to outlive the command.
    CLogCommand(std::vector<std::string>& log, const char* text) : m_log(log), m_text(text) { }
    void Execute() override { m_log.push_back(m_text); }

private:
    std::vector<std::string>& m_log;
    std::string m_text;
};

// A check box whose handler logs the state it sees.
class CTestCheckBox : public CCheckBoxBase, public IButtonEventsHandler
{
public:
    explicit CTestCheckBox(std::vector<std::string>& log) : m_log(log) { }
    IButtonEventsHandler& GetEventsHandler() override { return *this; }
    // The text depends on the state at the time of the call, which shows whether the box has
    // already changed when its handler runs.
    void OnClick() override { m_log.push_back(IsChecked() ? "handler checked" : "handler clear"); }
    Core::IEventProvider& GetClickEvent() { return m_clickEvent; }

private:
    std::vector<std::string>& m_log;
};

// A drop-down list whose handler logs its calls.
class CTestDropDown : public CDropDownListWidgetBase, public IDropDownListEventsHandler
{
public:
    std::vector<std::string> m_log;
    IDropDownListEventsHandler& GetEventsHandler() override { return *this; }
    void OnSelectionBegin() override { m_log.push_back("begin"); }
    void OnSelectionChanged(int position) override { m_log.push_back("changed " + std::to_string(position)); }
    void OnSelectionEnd(int position) override { m_log.push_back("end " + std::to_string(position)); }
};

// A text source that logs captures and values.
class CLoggedString : public DataModel::Objects::CCaptureString
{
public:
    std::vector<std::string> m_log;
    void SetValue(const char* text) override
    {
        // Logged before the base class acts, so the log keeps the order in which the calls arrive.
        // Null gets a text of its own because a std::string can't be built from a null pointer.
        m_log.push_back(std::string("set ") + (text ? text : "<null>"));
        CCaptureString::SetValue(text);
    }
    void BeginCapture() override
    {
        m_log.push_back("begin");
        CCaptureString::BeginCapture();
    }
    void EndCapture() override
    {
        m_log.push_back("end");
        CCaptureString::EndCapture();
    }
};

// A text box that exposes its return event.
class CTestTextBox : public CTextEditBoxBase
{
public:
    using CTextEditBoxBase::CTextEditBoxBase;
    Core::IEventProvider& GetReturnEvent() { return m_returnEvent; }
};

// The tests call this on widgets that have been created, since the messages they send need a
// native view behind the handle.
id View(IWidget& widget)
{
    return static_cast<id>(widget.GetNativeHandle());
}

class ControlsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The content's top left corner lies at (100, 100) on the desktop, 22 below the window's
        // top at 78. A control left at its default position is therefore hit by a click at (110,
        // 110).
        ASSERT_TRUE(CDesktopFixture::Open(m_window, Core::C2DPoint(100, 78), Core::C2DSize(400, 322)));
        m_window.BringToFront();
        m_content = m_window.GetContentWidget();
    }
    // Runs after the test's own widgets have gone, as they are locals of the test body.
    void TearDown() override { m_window.DestroyNativeWindow(); }

    CDesktopFixture m_fixture;
    CTestWindow m_window;
    IWidget* m_content = nullptr;
    std::vector<std::string> m_log;
};

// A click without a view does nothing harmful, and a title set before Create is not remembered:
// the new view's title is empty until SetTitle is called again. With the view there, Click() and a
// desktop click each fire the event once, hence two entries.
TEST_F(ControlsTest, PushButtonClickFiresTheClickEventAndTitlesNeedAView)
{
    CButton button;
    button.Click();
    button.SetTitle("Ok");
    ASSERT_TRUE(button.Create(*m_content));
    EXPECT_STREQ(
        objc_msgSend<const char*>(objc_msgSend<id>(View(button), Selector("title")), Selector("UTF8String")), "");
    button.SetTitle("Ok");
    EXPECT_STREQ(
        objc_msgSend<const char*>(objc_msgSend<id>(View(button), Selector("title")), Selector("UTF8String")), "Ok");
    CLogCommand clicked(m_log, "clicked");
    button.GetClickEventProvider().AddListener(&clicked);
    button.Click();
    D::Desktop::Get().Click(D::Point{110, 110});
    EXPECT_EQ(m_log, (std::vector<std::string>{"clicked", "clicked"}));
    button.GetClickEventProvider().RemoveListener(&clicked);
}

TEST_F(ControlsTest, DefaultButtonIsSetAndClearedOnlyWhenItIsTheDefault)
{
    CButton ok;
    CButton cancel;
    ASSERT_TRUE(ok.Create(*m_content));
    ASSERT_TRUE(cancel.Create(*m_content));
    const id window = View(m_window.GetContentWidget() ? *m_window.GetContentWidget() : ok);
    (void)window;
    ok.SetDefault(true);
    const id native = static_cast<id>(m_window.GetNativeHandle());
    const id okCell = objc_msgSend<id>(View(ok), Selector("cell"));
    EXPECT_EQ(objc_msgSend<id>(native, Selector("defaultButtonCell")), okCell);
    // Clearing the default on a button that doesn't hold it has to leave the other button's cell
    // in place; clearing it on the holder, as below, leaves the window with none.
    cancel.SetDefault(false);
    EXPECT_EQ(objc_msgSend<id>(native, Selector("defaultButtonCell")), okCell);
    ok.SetDefault(false);
    EXPECT_EQ(objc_msgSend<id>(native, Selector("defaultButtonCell")), nil);
}

// SetChecked changes the state silently, so the log is still empty after it. The desktop click
// then turns the checked box clear, and the handler already sees the new state before the event's
// listener runs.
TEST_F(ControlsTest, CheckBoxClickRunsTheHandlerThenTheEventOnce)
{
    CTestCheckBox box(m_log);
    EXPECT_FALSE(box.IsChecked());
    ASSERT_TRUE(box.Create(*m_content));
    CLogCommand clicked(m_log, "clicked");
    box.GetClickEvent().AddListener(&clicked);
    box.SetChecked(true);
    EXPECT_TRUE(box.IsChecked());
    EXPECT_TRUE(m_log.empty());
    D::Desktop::Get().Click(D::Point{105, 105});
    EXPECT_EQ(m_log, (std::vector<std::string>{"handler clear", "clicked"}));
    // A state of -1 is neither on (1) nor off (0), and IsChecked must not take it for checked just
    // because it isn't zero.
    objc_msgSend(View(box), Selector("setState:"), -1);
    EXPECT_FALSE(box.IsChecked());
    // Going to the push button style and back has to restore both the type and the bezel, not just
    // one of them.
    box.SetPushButtonStyle(true);
    box.SetPushButtonStyle(false);
    EXPECT_EQ(objc_msgSend<int>(View(box), Selector("buttonType")), 3);
    EXPECT_EQ(objc_msgSend<int>(View(box), Selector("bezelStyle")), 1);
    box.GetClickEvent().RemoveListener(&clicked);
}

// An item added before Create returns 0 but is lost, so the first item added to the view is again
// number 0. A selection made by the program logs nothing; one made from the menu gives begin,
// changed and end, with the position chosen.
TEST_F(ControlsTest, DropDownChoicesReachTheHandlerInOrder)
{
    CTestDropDown list;
    EXPECT_EQ(list.AddItem("lost"), 0);
    ASSERT_TRUE(list.Create(*m_content));
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(list.AddItem("Skin"), 0);
    EXPECT_EQ(list.AddItem("MIDI Input"), 1);
    EXPECT_EQ(list.AddItem("MIDI Output"), 2);
    EXPECT_EQ(list.GetItemCount(), 3);
    list.SetSelection(1);
    EXPECT_TRUE(list.m_log.empty());
    // The answer has to be queued before the click, because the click opens the menu and the log
    // is complete when it returns.
    Platform::Kit::PushMenuAnswer({2});
    D::Desktop::Get().Click(D::Point{110, 110});
    EXPECT_EQ(list.m_log, (std::vector<std::string>{"begin", "changed 2", "end 2"}));
    EXPECT_EQ(objc_msgSend<int>(View(list), Selector("indexOfSelectedItem")), 2);
}

// Typing "cd" after "ab" with change-on-type set writes "abc" and "abcd" as the keys arrive, and
// "abcd" once more when editing ends. Without it the final write is the only one. Either way one
// begin and one end enclose the writes, so the source sees a single capture.
TEST_F(ControlsTest, TextBoxWritesTypingBackInsideOneCapture)
{
    for (bool changeOnType : {true, false}) {
        CLoggedString source;
        source.SetValue("ab");
        // Drops the entry made by the preparing SetValue, leaving what the box itself causes.
        source.m_log.clear();
        CTestTextBox box(source);
        box.SetChangeOnType(changeOnType);
        ASSERT_TRUE(box.Create(*m_content));
        EXPECT_STREQ(
            objc_msgSend<const char*>(objc_msgSend<id>(View(box), Selector("stringValue")), Selector("UTF8String")),
            "ab");
        Platform::Kit::TypeText(View(box), "cd");
        Platform::Kit::EndEditing(View(box));
        const std::vector<std::string> expected = changeOnType
            ? std::vector<std::string>{"begin", "set abc", "set abcd", "set abcd", "end"}
            : std::vector<std::string>{"begin", "set abcd", "end"};
        EXPECT_EQ(source.m_log, expected);
    }
}

TEST_F(ControlsTest, TextBoxTakesKeysTypedOnTheDesktop)
{
    CLoggedString source;
    source.SetValue("ab");
    source.m_log.clear();
    CTestTextBox box(source);
    ASSERT_TRUE(box.Create(*m_content));
    // A click near the right end of the 75-wide box puts the caret after the text; Backspace, a key and Return.
    D::Desktop::Get().Click(D::Point{100 + 70, 100 + 10});
    // Backspace turns "ab" into "a", the key gives "ax", and Return writes "ax" again before it
    // ends the capture. The writes for single keys also show that change-on-type is on unless it
    // is switched off.
    for (const std::pair<int32_t, char16_t>& key : {std::make_pair(int32_t(D::kKeyCodeDelete), u'\x7f'),
             std::make_pair(0, u'x'), std::make_pair(int32_t(D::kKeyCodeReturn), u'\r')}) {
        D::Desktop::Get().KeyDown(key.first, key.second);
        D::Desktop::Get().KeyUp(key.first, key.second);
    }
    const std::vector<std::string> expected{"begin", "set a", "set ax", "set ax", "end"};
    EXPECT_EQ(source.m_log, expected);
}

// A text pasted into a box of no limit of its own keeps the most bytes a text field takes (cut before a
// character), and a path of that length goes in whole.
TEST_F(ControlsTest, TextBoxTakesAPasteOfTheMostBytesAndCutsALongerOne)
{
    // The third case is one byte over the bound: most - 1 letters and a character of two bytes. A
    // cut at exactly the bound would keep half of that character, so the box must stop one byte
    // earlier. The second case is five bytes over and is cut back to the path.
    const size_t most = size_t(Morvik::Limits::kTextFieldBytes);
    const std::string path = "/" + std::string(most - 1, 'p');
    const struct
    {
        const char* what;
        std::string pasted;
        std::string kept;
    } cases[] = {
        {"a path of the most bytes", path, path},
        {"a longer text", path + "/more", path},
        {"a character across the bound", std::string(most - 1, 'x') + "\xc3\xa9", std::string(most - 1, 'x')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Morvik::DataModel::Objects::CCaptureString source;
        CTestTextBox box(source);
        ASSERT_TRUE(box.Create(*m_content));
        D::Desktop::Get().Click(D::Point{100 + 10, 100 + 10});
        // The pasteboard is filled first, then Command and "v" paste it. The modifier is cleared
        // before Return, which ends the editing and so writes the text to the source.
        Platform::Kit::Detail::CTextEditing::Pasteboard() = c.pasted;
        D::Desktop::Get().SetModifiers(D::kModifierCommand);
        D::Desktop::Get().PressKey(9, u'v');
        D::Desktop::Get().SetModifiers(0);
        D::Desktop::Get().PressKey(D::kKeyCodeReturn, u'\r');
        EXPECT_EQ(c.kept, source.GetValue());
    }
}

TEST_F(ControlsTest, TextBoxShowsSourceChangesAndFiresReturnOnRelease)
{
    CLoggedString source;
    {
        CTestTextBox box(source);
        ASSERT_TRUE(box.Create(*m_content));
        EXPECT_STREQ(
            objc_msgSend<const char*>(objc_msgSend<id>(View(box), Selector("stringValue")), Selector("UTF8String")),
            "");
        source.SetValue("Warm");
        EXPECT_STREQ(
            objc_msgSend<const char*>(objc_msgSend<id>(View(box), Selector("stringValue")), Selector("UTF8String")),
            "Warm");
        CLogCommand returned(m_log, "return");
        box.GetReturnEvent().AddListener(&returned);
        // Gives the box the keyboard without a click. Pressing Return must then log nothing; its
        // release fires the event once, and the release of another key adds nothing.
        objc_msgSend<BOOL>(static_cast<id>(m_window.GetNativeHandle()), Selector("makeFirstResponder:"), View(box));
        D::Desktop::Get().KeyDown(D::kKeyCodeReturn, u'\r');
        EXPECT_TRUE(m_log.empty());
        D::Desktop::Get().KeyUp(D::kKeyCodeReturn, u'\r');
        D::Desktop::Get().KeyUp(0, u'a');
        EXPECT_EQ(m_log, std::vector<std::string>{"return"});
        box.GetReturnEvent().RemoveListener(&returned);
    }
    // The box is gone here while its source lives on. The call checks that the box has stopped
    // listening, as a notification would otherwise reach a destroyed object.
    source.SetValue("after");
}

// The first tab added to the view becomes the selected one without a call to select it. Removing
// the tabs takes their items out of the view, and doing so again on an empty view is allowed.
TEST_F(ControlsTest, FirstTabIsSelectedAndPagesLeaveWithTheTabs)
{
    CTabWidget tabs;
    CTestWidget early;
    CTestWidget page1;
    CTestWidget page2;
    ASSERT_TRUE(early.Create(*m_content));
    ASSERT_TRUE(page1.Create(*m_content));
    ASSERT_TRUE(page2.Create(*m_content));
    // Without a tab view the page's view is taken out all the same (and goes with the item).
    tabs.AddTab(&early, "Skin", 0, 0);
    EXPECT_FALSE(early.HasNativeView());
    ASSERT_TRUE(tabs.Create(*m_content));
    tabs.AddTab(&page1, "Skin", 0, 0);
    tabs.AddTab(&page2, "MIDI Input", 0, 0);
    const id first = objc_msgSend<id>(View(tabs), Selector("tabViewItemAtIndex:"), 0);
    EXPECT_EQ(objc_msgSend<id>(View(tabs), Selector("selectedTabViewItem")), first);
    // The selected page shows inside the tab view (in its content area).
    EXPECT_TRUE(Platform::Kit::DesktopViewOf(View(page1))->IsDescendantOf(Platform::Kit::DesktopViewOf(View(tabs))));
    tabs.RemoveAllTabs();
    EXPECT_EQ(objc_msgSend<int>(View(tabs), Selector("numberOfTabViewItems")), 0);
    tabs.RemoveAllTabs();
}

// The line scroll set before Create is kept and applied to the new view, unlike a button's title.
// The scroller hides while there is nothing to scroll.
TEST_F(ControlsTest, ScrollPaneShowsItsContentInAFlippedClipView)
{
    CScrollablePane pane;
    pane.SetVerticalLineScroll(12);
    ASSERT_TRUE(pane.Create(*m_content));
    const id scroll = View(pane);
    EXPECT_EQ(objc_msgSend<float>(scroll, Selector("verticalLineScroll")), 12.0f);
    EXPECT_TRUE(objc_msgSend<BOOL>(scroll, Selector("autohidesScrollers")));
    EXPECT_FALSE(objc_msgSend<BOOL>(scroll, Selector("hasVerticalScroller")));
    EXPECT_TRUE(objc_msgSend<BOOL>(objc_msgSend<id>(scroll, Selector("contentView")), Selector("isFlipped")));
    std::vector<std::string> log;
    struct CDeleted : CTestWidget
    {
        std::vector<std::string>& m_log;
        explicit CDeleted(std::vector<std::string>& log) : m_log(log) { }
        ~CDeleted() override { m_log.push_back("deleted"); }
    };
    CDeleted* owned = new CDeleted(log);
    ASSERT_TRUE(owned->Create(*m_content));
    // True hands the widget to the pane, which deletes it when other content replaces it: hence
    // the one "deleted" below and no delete here. The second widget is passed with false and stays
    // the test's own, so the pane lets go of it by SetContent(nullptr) before it is destroyed.
    pane.SetContent(owned, true);
    EXPECT_EQ(objc_msgSend<id>(scroll, Selector("documentView")), View(*owned));
    CTestWidget other;
    ASSERT_TRUE(other.Create(*m_content));
    pane.SetContent(&other, false);
    EXPECT_EQ(log, std::vector<std::string>{"deleted"});
    pane.SetContent(nullptr, false);
    EXPECT_EQ(objc_msgSend<id>(scroll, Selector("documentView")), nil);
}

} // namespace
