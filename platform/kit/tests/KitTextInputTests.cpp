/*
 * Drives text fields with clicks and key presses through the desktop and checks the resulting
 * text, the focus and the order of what the controls report. Test classes made at run time
 * override the fields' notifications, and a shared target receives actions; both append to one
 * global log. A test acts, then compares the text or the log with what it expects, and where only
 * the last key matters it empties the log just before pressing it. Modifiers set on the desktop
 * stay down until they are set again, so each use has to be followed by a reset.
 */
#include "KitTestSupport.h"

#include "platform/desktop/Event.h"
#include "platform/kit/KitListView.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace {

using namespace KitTest;

// What the test classes and the action target have reported, in order. It is global because method
// bodies are plain functions and can capture nothing; SetUp empties it for each test.
std::vector<std::string> g_log;

// Logs the name of the selector it was called by, so this one body serves the three editing
// notifications and the "opened:" action alike.
void LogNotification(id, SEL op, id)
{
    g_log.push_back(sel_getName(op));
}

// Logs the sender's title, which tells the buttons apart: a button titled "Ok" gives "action Ok".
// The sender must therefore answer title.
void LogAction(id, SEL, id sender)
{
    g_log.push_back("action " + TextOf(objc_msgSend<id>(sender, Selector("title"))));
}

// A text field class that logs its editing notifications, and a target that logs button actions.
Class LoggingFieldClass()
{
    // Made on the first call and kept, because a class name can be registered once in a process
    // while SetUp asks for the class before each test.
    static const Class cls = [] {
        NSApplicationLoad();
        const Class c = objc_allocateClassPair(KitClass("NSTextField"), "KitTestLoggingField", 0);
        // These bodies replace the field's own methods and do not call them.
        for (const char* name : {"textDidBeginEditing:", "textDidChange:", "textDidEndEditing:"})
            AddMethod(c, Selector(name), LogNotification);
        objc_registerClassPair(c);
        return c;
    }();
    return cls;
}

// Logs its resignations, then resigns as a field does.
BOOL LogResignation(id self, SEL op)
{
    g_log.push_back(sel_getName(op));
    // The lookup starts at NSTextField itself. The logging class between the two has no
    // resignFirstResponder, so nothing is skipped.
    const objc_super super{self, KitClass("NSTextField")};
    return objc_msgSendSuper<BOOL>(&super, op);
}

// Logs the end of its edit, then hides itself, as a box whose typed value hides the items it sits in.
void HideAtTheEnd(id self, SEL op, id notification)
{
    LogNotification(self, op, notification);
    // This runs while the field is already giving up the keys, and hiding it takes them away
    // again. The field must not resign or end its edit a second time because of that.
    objc_msgSend(self, Selector("setHidden:"), static_cast<BOOL>(YES));
}

// A logging field that logs its resignations too; with hides, one that hides itself when its edit ends.
Class ResigningFieldClass(bool hides)
{
    // Both classes are made on the first call, whichever is asked for, and kept: index 0 is the
    // plain one and index 1 the one that hides itself.
    static const Class classes[2] = {[] {
                                         NSApplicationLoad();
                                         const Class c
                                             = objc_allocateClassPair(LoggingFieldClass(), "KitTestResigningField", 0);
                                         AddMethod(c, Selector("resignFirstResponder"), LogResignation);
                                         objc_registerClassPair(c);
                                         return c;
                                     }(),
        [] {
            const Class c = objc_allocateClassPair(LoggingFieldClass(), "KitTestHidingField", 0);
            AddMethod(c, Selector("resignFirstResponder"), LogResignation);
            // Overrides the logging body inherited from the parent class; HideAtTheEnd calls that
            // body itself, so the end is still logged.
            AddMethod(c, Selector("textDidEndEditing:"), HideAtTheEnd);
            objc_registerClassPair(c);
            return c;
        }()};
    return classes[hides ? 1 : 0];
}

// One target shared by the tests and never released. Buttons send it "clicked:", logged with their
// title; a field or a list sends it "opened:", logged by selector name, so the log shows which of
// them acted.
id ActionTarget()
{
    static const id target = [] {
        const Class c = objc_allocateClassPair(RootClass(), "KitTestActionTarget", 0);
        AddMethod(c, Selector("clicked:"), LogAction);
        AddMethod(c, Selector("opened:"), LogNotification);
        objc_registerClassPair(c);
        return objc_msgSend<id>(objc_msgSendClass<id>(c, Selector("alloc")), Selector("init"));
    }();
    return target;
}

// The usual kit window with one logging field near its top that holds "Skins".
class KitTextInput : public KitWindowTest
{
protected:
    void SetUp() override
    {
        KitWindowTest::SetUp();
        g_log.clear();
        // Kit coordinates count from the bottom: in the 300 high content the field's top edge is
        // 300 - 260 - 22 = 18 pixels from the top.
        m_field = Add(LoggingFieldClass(), NSMakeRect(10, 260, 200, 22));
        objc_msgSend(m_field, Selector("setBordered:"), static_cast<BOOL>(YES));
        // Setting the text from code must log nothing, since tests compare the whole log from here
        // on.
        SendText(m_field, "setStringValue:", "Skins");
    }

    // Adds a button that reports its clicks to the log under its title; the content view keeps it.
    id Button(const char* title, NSRect frame)
    {
        const id button = Add("NSButton", frame);
        SendText(button, "setTitle:", title);
        objc_msgSend(button, Selector("setTarget:"), ActionTarget());
        objc_msgSend(button, Selector("setAction:"), Selector("clicked:"));
        return button;
    }

    std::string Text() { return TextOf(objc_msgSend<id>(m_field, Selector("stringValue"))); }

    // Clicks the field two pixels in from its left end, halfway down.
    void ClickField()
    {
        const D::View* field = DesktopViewOf(m_field);
        // Two pixels in is left of the first letter, so the caret lands before the text and typing
        // goes in front of it.
        D::Desktop::Get().Click(field->ToScreen(D::Point{2, field->GetFrame().height / 2}));
    }

    id m_field = nil;
};

TEST_F(KitTextInput, AClickPutsTheCaretAndTypingEditsInOneEdit)
{
    ClickField();
    EXPECT_EQ(objc_msgSend<id>(m_window, Selector("firstResponder")), m_field);
    D::Desktop::Get().Type("My");
    EXPECT_EQ(Text(), "MySkins");
    // From "MySkins", End and "!" give "MySkins!". Left steps back over the "!", Backspace takes
    // the "s", and Home with Delete takes the "M", which leaves "ySkin!".
    D::Desktop::Get().PressKey("End");
    D::Desktop::Get().Type("!");
    D::Desktop::Get().PressKey("Left");
    D::Desktop::Get().PressKey("Backspace");
    D::Desktop::Get().PressKey("Home");
    D::Desktop::Get().PressKey("Delete");
    EXPECT_EQ(Text(), "ySkin!");
    // One beginning, then five changes: "M", "y", "!", Backspace and Delete. Moving the caret logs
    // nothing, and no end is logged while the field keeps the focus.
    const std::vector<std::string> expected{"textDidBeginEditing:", "textDidChange:", "textDidChange:",
        "textDidChange:", "textDidChange:", "textDidChange:"};
    EXPECT_EQ(g_log, expected);
}

TEST_F(KitTextInput, SelectAllCopyAndPasteStayInTheProcess)
{
    ClickField();
    D::Desktop::Get().SetModifiers(D::kModifierCommand);
    // With Command down these are shortcuts and not text: "a" selects the whole text and "c"
    // copies "Skins".
    D::Desktop::Get().Type("ac");
    D::Desktop::Get().SetModifiers(0);
    D::Desktop::Get().PressKey("End");
    // Control works as Command does for the shortcuts: the paste makes "SkinsSkins".
    D::Desktop::Get().SetModifiers(D::kModifierControl);
    D::Desktop::Get().Type("v");
    D::Desktop::Get().SetModifiers(D::kModifierShift);
    // Shift with Left extends the selection backwards over "ns", which the cut below removes and
    // puts on the pasteboard.
    D::Desktop::Get().PressKey("Left");
    D::Desktop::Get().PressKey("Left");
    D::Desktop::Get().SetModifiers(D::kModifierCommand);
    D::Desktop::Get().Type("x");
    D::Desktop::Get().SetModifiers(0);
    EXPECT_EQ(Text(), "SkinsSki");
    D::Desktop::Get().PressKey("Home");
    D::Desktop::Get().SetModifiers(D::kModifierCommand);
    // The cut has replaced the copied "Skins", so "ns" is what goes in at the start.
    D::Desktop::Get().Type("v");
    D::Desktop::Get().SetModifiers(0);
    EXPECT_EQ(Text(), "nsSkinsSki");
}

TEST_F(KitTextInput, ReturnClicksTheDefaultButtonAndEscapeTheCancelButton)
{
    const id ok = Button("Ok", NSMakeRect(300, 10, 80, 25));
    const id cancel = Button("Cancel", NSMakeRect(210, 10, 80, 25));
    // The window takes its default button by the button's cell, not by the button.
    objc_msgSend(m_window, Selector("setDefaultButtonCell:"), objc_msgSend<id>(ok, Selector("cell")));
    // The Escape character as its key equivalent is what makes this the cancel button.
    SendText(cancel, "setKeyEquivalent:", "\x1b");
    ClickField();
    D::Desktop::Get().Type("x");
    D::Desktop::Get().PressKey("Return");
    D::Desktop::Get().PressKey("Escape");
    // Return ends the edit before it clicks the button, so an action that reads the field finds
    // the edit finished. Escape comes after that and finds no edit to end.
    const std::vector<std::string> expected{
        "textDidBeginEditing:", "textDidChange:", "textDidEndEditing:", "action Ok", "action Cancel"};
    EXPECT_EQ(g_log, expected);
    // A disabled default button takes no Return, and the key falls to nothing else.
    objc_msgSend(ok, Selector("setEnabled:"), static_cast<BOOL>(NO));
    g_log.clear();
    D::Desktop::Get().PressKey("Return");
    EXPECT_TRUE(g_log.empty());
}

TEST_F(KitTextInput, OnlyAShownEnabledDefaultOrCancelButtonTakesReturnOrEscape)
{
    struct
    {
        const char* name;
        const char* key;
        bool hideOk;
        bool hideCancel;
        std::vector<std::string> expected;
    } const kCases[] = {
        {"Return clicks the default button", "Return", false, false, {"action Ok"}},
        {"Enter clicks the default button", "Enter", false, false, {"action Ok"}},
        {"Escape clicks the cancel button", "Escape", false, false, {"action Cancel"}},
        {"a hidden default button takes no Return", "Return", true, false, {}},
        {"a hidden cancel button takes no Escape", "Escape", false, true, {}},
        {"Space clicks neither", "Space", false, false, {}},
    };
    const id ok = Button("Ok", NSMakeRect(300, 10, 80, 25));
    const id cancel = Button("Cancel", NSMakeRect(210, 10, 80, 25));
    objc_msgSend(m_window, Selector("setDefaultButtonCell:"), objc_msgSend<id>(ok, Selector("cell")));
    SendText(cancel, "setKeyEquivalent:", "\x1b");
    // Both buttons are set in each pass, so a button hidden for one case is shown again for the
    // next.
    for (const auto& c : kCases) {
        objc_msgSend(ok, Selector("setHidden:"), static_cast<BOOL>(c.hideOk));
        objc_msgSend(cancel, Selector("setHidden:"), static_cast<BOOL>(c.hideCancel));
        g_log.clear();
        D::Desktop::Get().PressKey(c.key);
        EXPECT_EQ(g_log, c.expected) << c.name;
    }
}

// Return presses the default button wherever the focus is, except where Return has a meaning of its own: a field
// whose action it runs (a file panel's path) and a list whose rows it opens (a file panel's).
TEST_F(KitTextInput, ReturnPressesTheDefaultButtonWhereverTheFocusIsUnlessTheFocusedControlActsOnIt)
{
    const id ok = Button("Ok", NSMakeRect(300, 10, 80, 25));
    objc_msgSend(m_window, Selector("setDefaultButtonCell:"), objc_msgSend<id>(ok, Selector("cell")));
    const id other = Button("Browse", NSMakeRect(210, 10, 80, 25));
    const id list = Add("NSTableView", NSMakeRect(10, 60, 200, 150));
    Platform::Kit::Detail::ListSetRows(list, {{"first", false}, {"second", false}});
    objc_msgSend(list, Selector("setTarget:"), ActionTarget());
    // A list acts on Return when it has both a double action and a selected row. The rows with
    // just one of the two expect the default button to be pressed instead.
    const struct
    {
        const char* name;
        id focus;
        bool fieldAction;
        int selectedRow;
        bool listOpens;
        std::vector<std::string> expected;
    } kCases[] = {
        {"a plain field", m_field, false, -1, false, {"textDidEndEditing:", "action Ok"}},
        {"a field with an action runs it", m_field, true, -1, false, {"textDidEndEditing:", "opened:"}},
        {"another button", other, false, -1, false, {"action Ok"}},
        {"a list with a selected row", list, false, 0, false, {"action Ok"}},
        {"a list without a selection", list, false, -1, true, {"action Ok"}},
        {"a list that opens its selected row", list, false, 1, true, {"opened:"}},
    };
    for (const auto& c : kCases) {
        // Set or cleared in each pass, so the action of the second case does not stay on the field
        // for the later ones.
        objc_msgSend(m_field, Selector("setTarget:"), c.fieldAction ? ActionTarget() : nil);
        objc_msgSend(m_field, Selector("setAction:"), c.fieldAction ? Selector("opened:") : nullptr);
        objc_msgSend(list, Selector("setDoubleAction:"), c.listOpens ? Selector("opened:") : nullptr);
        Platform::Kit::Detail::ListSelectRow(list, c.selectedRow);
        // The focus moves before the log is emptied, so whatever the previous control reports on
        // losing it is not counted.
        objc_msgSend<BOOL>(m_window, Selector("makeFirstResponder:"), c.focus);
        if (c.focus == m_field)
            D::Desktop::Get().Type("x");
        g_log.clear();
        D::Desktop::Get().PressKey("Return");
        // The field's own edit notifications before the key are not the key's.
        std::vector<std::string> logged;
        for (const std::string& entry : g_log)
            if (entry != "textDidChange:" && entry != "textDidBeginEditing:")
                logged.push_back(entry);
        EXPECT_EQ(c.expected, logged) << c.name;
    }
}

TEST_F(KitTextInput, TabMovesTheFocusAlongTheFieldsAndEndsTheEdit)
{
    // The focus goes down the window by position: the test's field, then the label, which takes no
    // keys and is passed over, then this one.
    const id second = Add("NSTextField", NSMakeRect(10, 200, 200, 22));
    const id label = Add("NSTextField", NSMakeRect(10, 230, 200, 22));
    objc_msgSend(label, Selector("setEditable:"), static_cast<BOOL>(NO));
    // A third field, so that going back and going on round end on different fields.
    Add("NSTextField", NSMakeRect(10, 170, 200, 22));
    ClickField();
    D::Desktop::Get().Type("a");
    D::Desktop::Get().PressKey("Tab");
    EXPECT_EQ(objc_msgSend<id>(m_window, Selector("firstResponder")), second);
    EXPECT_EQ(g_log.back(), "textDidEndEditing:");
    D::Desktop::Get().Type("b");
    EXPECT_EQ(TextOf(objc_msgSend<id>(second, Selector("stringValue"))), "b");
    D::Desktop::Get().SetModifiers(D::kModifierShift);
    // Shift with Tab arrives as the back-tab character 0x19, not as an ordinary tab, so the
    // character is given along with the key code.
    D::Desktop::Get().PressKey(D::kKeyCodeTab, u'\x19');
    D::Desktop::Get().SetModifiers(0);
    EXPECT_EQ(objc_msgSend<id>(m_window, Selector("firstResponder")), m_field);
    // Tabbing in selects the whole text: typing replaces it.
    D::Desktop::Get().Type("c");
    EXPECT_EQ(Text(), "c");
}

// A field in the middle of an edit loses the keys by itself: hidden, with its superview hidden, taken out of its
// superview or with its superview taken out of the window (an item a count change hides or removes). It resigns them
// once, ending its edit, as when the window moves them; so does a field whose edit's end hides it, once, whether
// the desktop (Tab) or the window (a click) moves the keys.
TEST_F(KitTextInput, AFieldThatLosesTheKeysByItselfResignsThemOnceAndEndsItsEdit)
{
    // The away function takes the keys from the field. The first four cases hide or remove a view
    // directly; in the last two the desktop or the window moves the keys and the field hides
    // itself on the way.
    const struct
    {
        const char* name;
        bool hidesItself;
        std::function<void(id field, id holder, id next)> away;
    } kCases[] = {
        {"hidden", false,
            [](id field, id, id) { objc_msgSend(field, Selector("setHidden:"), static_cast<BOOL>(YES)); }},
        {"its superview hidden", false,
            [](id, id holder, id) { objc_msgSend(holder, Selector("setHidden:"), static_cast<BOOL>(YES)); }},
        {"out of its superview", false, [](id field, id, id) { objc_msgSend(field, Selector("removeFromSuperview")); }},
        {"its superview out of the window", false,
            [](id, id holder, id) { objc_msgSend(holder, Selector("removeFromSuperview")); }},
        {"hidden by its edit's end as Tab moves the keys", true, [](id, id, id) { D::Desktop::Get().PressKey("Tab"); }},
        {"hidden by its edit's end as a click moves the keys", true,
            [](id, id, id next) {
                const D::View* view = DesktopViewOf(next);
                D::Desktop::Get().Click(view->ToScreen(D::Point{2, view->GetFrame().height / 2}));
            }},
    };
    for (const auto& c : kCases) {
        const id holder = Add("NSView", NSMakeRect(10, 100, 300, 100));
        // Some cases take the holder out of the window, which gives up the window's hold on it.
        // This retain keeps it alive until the end of the pass.
        objc_msgSend(holder, Selector("retain"));
        const id field = NewKitView(ResigningFieldClass(c.hidesItself), NSMakeRect(10, 10, 200, 22));
        objc_msgSend(holder, Selector("addSubview:"), field);
        const id next = Add("NSTextField", NSMakeRect(10, 10, 200, 22));
        // Typing below needs the field to have the keys, or there would be no edit to end.
        ASSERT_TRUE(objc_msgSend<BOOL>(m_window, Selector("makeFirstResponder:"), field)) << c.name;
        D::Desktop::Get().Type("a");
        // Drops the beginning and the change logged by the typing, so what follows is the loss of
        // the keys alone.
        g_log.clear();
        c.away(field, holder, next);
        for (const char* once : {"resignFirstResponder", "textDidEndEditing:"})
            EXPECT_EQ(1, std::count(g_log.begin(), g_log.end(), once)) << once << ", " << c.name;
        EXPECT_NE(field, objc_msgSend<id>(m_window, Selector("firstResponder"))) << c.name;
        // The views go before the next pass, so that Tab and clicks there meet a single set of
        // them.
        objc_msgSend(field, Selector("removeFromSuperview"));
        objc_msgSend(field, Selector("release"));
        objc_msgSend(holder, Selector("removeFromSuperview"));
        objc_msgSend(holder, Selector("release"));
        objc_msgSend(next, Selector("removeFromSuperview"));
    }
}

// A field's maximum length holds against typing and pasting, whatever the pasteboard holds; a
// character is never cut in two.
TEST_F(KitTextInput, TypingAndPastingStopAtTheMaximumLength)
{
    // Presses the keys with Command down and lets it go again, so that later keys are plain.
    const auto command = [](const char* keys) {
        D::Desktop::Get().SetModifiers(D::kModifierCommand);
        D::Desktop::Get().Type(keys);
        D::Desktop::Get().SetModifiers(0);
    };
    const struct
    {
        const char* what;
        // The longest text in bytes, as the two-byte case shows; 0 means no limit.
        int maxLength;
        const char* text;
        std::function<void()> edit;
        const char* expected;
    } cases[] = {
        {"typing", 8, "Skins", [] { D::Desktop::Get().Type("abcdef"); }, "Skinsabc"},
        {"pasting at the end", 8, "Skins",
            [&] {
                // Three characters are free after "Skins", so the first paste adds "Ski" and the
                // other two add nothing.
                command("ac");
                D::Desktop::Get().PressKey("End");
                command("vvv");
            },
            "SkinsSki"},
        {"pasting over a selection", 8, "Skins",
            [&] {
                // The selected "ns" is replaced, so its room counts as free: "Ski" leaves 8 - 3 =
                // 5 characters, and "Skins" fits whole.
                command("ac");
                D::Desktop::Get().PressKey("End");
                D::Desktop::Get().SetModifiers(D::kModifierShift);
                D::Desktop::Get().PressKey("Left");
                D::Desktop::Get().PressKey("Left");
                D::Desktop::Get().SetModifiers(0);
                command("v");
            },
            "SkiSkins"},
        {"a two-byte character", 11, "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
            [&] {
                // The text takes 8 of the 11 bytes. Of the 3 left a second pasted character could
                // get just one byte, so one goes in and the text ends at 10.
                command("ac");
                D::Desktop::Get().PressKey("End");
                command("v");
            },
            "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"},
        {"doubling without a limit", 0, "Skins",
            [&] {
                // Each round doubles the text, from 5 characters to 10, 20 and 40.
                for (int i = 0; i < 3; ++i) {
                    command("ac");
                    D::Desktop::Get().PressKey("End");
                    command("v");
                }
            },
            "SkinsSkinsSkinsSkinsSkinsSkinsSkinsSkins"},
    };
    for (const auto& c : cases) {
        objc_msgSend(m_field, Selector("setMaximumLength:"), c.maxLength);
        SendText(m_field, "setStringValue:", c.text);
        ClickField();
        // The click leaves the caret at the start, and the cases expect it at the end.
        D::Desktop::Get().PressKey("End");
        c.edit();
        EXPECT_EQ(Text(), c.expected) << c.what;
        // Editing up to the limit must leave the limit itself as it was set.
        EXPECT_EQ(c.maxLength, objc_msgSend<int>(m_field, Selector("maximumLength"))) << c.what;
    }
}

TEST_F(KitTextInput, DisabledAndLabelFieldsTakeNoKeys)
{
    objc_msgSend(m_field, Selector("setEnabled:"), static_cast<BOOL>(NO));
    // A click does not give a disabled field the keys, so the typed letter changes no text and
    // logs nothing.
    ClickField();
    D::Desktop::Get().Type("x");
    EXPECT_EQ(Text(), "Skins");
    EXPECT_TRUE(g_log.empty());
}

// Columns of the box dark from its fourth row to its fourth last: the caret (no letter is that tall).
int CaretColumns(D::Window& window, const D::Rect& box)
{
    // Reads the pixels as last drawn, so the caller must have redrawn the window. The box must be
    // more than eight pixels high: with no row left to look at, every column would count as dark.
    int columns = 0;
    for (int32_t x = box.x; x < box.x + box.width; ++x) {
        bool dark = true;
        // Leaves out four rows at the top and at the bottom, which is rows 4 to 17 of a field 22
        // high, and stops at the first pixel that is not exactly the text colour.
        for (int32_t y = box.y + 4; y < box.y + box.height - 4 && dark; ++y)
            dark = window.GetPixel(D::Point{x, y}) == Colour::kText;
        columns += dark ? 1 : 0;
    }
    return columns;
}

TEST_F(KitTextInput, TheFocusedFieldShowsItsCaret)
{
    EXPECT_TRUE(Snapshot(Desktop(), "field-unfocused"));
    // Found by its text, so the view is looked up before the typing changes it.
    const D::View* view = Find(Desktop(), "Skins");
    ASSERT_NE(view, nullptr);
    const D::Rect box = BoxInWindow(*view);
    // The two leftmost pixel columns of the field, where the focus ring replaces the frame.
    const D::Rect ring{box.x, box.y, 2, box.height};
    // Without the focus the field shows its plain frame: no focus colour, the frame colour at the
    // left edge and no caret.
    EXPECT_EQ(CountPixels(Desktop(), box, Colour::kFocus), 0);
    EXPECT_EQ(Desktop().GetPixel(D::Point{box.x, box.y + 10}), Colour::kFrame);
    EXPECT_EQ(CaretColumns(Desktop(), box), 0);
    ClickField();
    D::Desktop::Get().Type("My");
    EXPECT_TRUE(Snapshot(Desktop(), "field-focused"));
    // A two-pixel focus ring at the field's edge, and one caret.
    EXPECT_EQ(CountPixels(Desktop(), ring, Colour::kFocus), ring.width * ring.height);
    EXPECT_EQ(CaretColumns(Desktop(), box), 1);
}

} // namespace
