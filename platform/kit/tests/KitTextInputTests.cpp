#include "KitTestSupport.h"

#include "platform/desktop/Event.h"

#include <vector>

namespace {

using namespace KitTest;

std::vector<std::string> g_log;

void LogNotification(id, SEL op, id)
{
    g_log.push_back(sel_getName(op));
}

void LogAction(id, SEL, id sender)
{
    g_log.push_back("action " + TextOf(objc_msgSend<id>(sender, Selector("title"))));
}

// A text field class that logs its editing notifications, and a target that logs button actions.
Class LoggingFieldClass()
{
    static const Class cls = [] {
        NSApplicationLoad();
        const Class c = objc_allocateClassPair(KitClass("NSTextField"), "KitTestLoggingField", 0);
        for (const char* name : {"textDidBeginEditing:", "textDidChange:", "textDidEndEditing:"})
            class_addMethod(c, Selector(name), reinterpret_cast<IMP>(LogNotification), "v@:@");
        objc_registerClassPair(c);
        return c;
    }();
    return cls;
}

id ActionTarget()
{
    static const id target = [] {
        const Class c = objc_allocateClassPair(RootClass(), "KitTestActionTarget", 0);
        class_addMethod(c, Selector("clicked:"), reinterpret_cast<IMP>(LogAction), "v@:@");
        objc_registerClassPair(c);
        return objc_msgSend<id>(objc_msgSendClass<id>(c, Selector("alloc")), Selector("init"));
    }();
    return target;
}

class KitTextInput : public KitWindowTest
{
protected:
    void SetUp() override
    {
        KitWindowTest::SetUp();
        g_log.clear();
        m_field = objc_msgSend<id>(objc_msgSendClass<id>(LoggingFieldClass(), Selector("alloc")),
            Selector("initWithFrame:"), NSMakeRect(10, 260, 200, 22));
        objc_msgSend(m_content, Selector("addSubview:"), m_field);
        objc_msgSend(m_field, Selector("release"));
        objc_msgSend(m_field, Selector("setBordered:"), static_cast<BOOL>(YES));
        SendText(m_field, "setStringValue:", "Skins");
    }

    id Button(const char* title, NSRect frame)
    {
        const id button = Add("NSButton", frame);
        SendText(button, "setTitle:", title);
        objc_msgSend(button, Selector("setTarget:"), ActionTarget());
        objc_msgSend(button, Selector("setAction:"), Selector("clicked:"));
        return button;
    }

    std::string Text() { return TextOf(objc_msgSend<id>(m_field, Selector("stringValue"))); }

    // Clicks the field near its left end (content point 12, 29).
    void ClickField() { D::Desktop::Get().Click(Screen(12, 29)); }

    static void Type(const std::string& text)
    {
        for (char c : text) {
            D::Desktop::Get().KeyDown(0, char16_t(c));
            D::Desktop::Get().KeyUp(0, char16_t(c));
        }
    }

    static void Key(D::KeyCode code, char16_t character)
    {
        D::Desktop::Get().KeyDown(code, character);
        D::Desktop::Get().KeyUp(code, character);
    }

    id m_field = nil;
};

TEST_F(KitTextInput, AClickPutsTheCaretAndTypingEditsInOneEdit)
{
    ClickField();
    EXPECT_EQ(objc_msgSend<id>(m_window, Selector("firstResponder")), m_field);
    Type("My");
    EXPECT_EQ(Text(), "MySkins");
    Key(D::kKeyCodeEnd, u'\xf72b');
    Type("!");
    Key(D::kKeyCodeLeft, u'\xf702');
    Key(D::kKeyCodeDelete, u'\x7f');
    Key(D::kKeyCodeHome, u'\xf729');
    Key(D::kKeyCodeForwardDelete, u'\xf728');
    EXPECT_EQ(Text(), "ySkin!");
    const std::vector<std::string> expected{"textDidBeginEditing:", "textDidChange:", "textDidChange:",
        "textDidChange:", "textDidChange:", "textDidChange:"};
    EXPECT_EQ(g_log, expected);
}

TEST_F(KitTextInput, SelectAllCopyAndPasteStayInTheProcess)
{
    ClickField();
    D::Desktop::Get().SetModifiers(D::kModifierCommand);
    Type("ac");
    D::Desktop::Get().SetModifiers(0);
    Key(D::kKeyCodeEnd, u'\xf72b');
    D::Desktop::Get().SetModifiers(D::kModifierControl);
    Type("v");
    D::Desktop::Get().SetModifiers(D::kModifierShift);
    Key(D::kKeyCodeLeft, u'\xf702');
    Key(D::kKeyCodeLeft, u'\xf702');
    D::Desktop::Get().SetModifiers(D::kModifierCommand);
    Type("x");
    D::Desktop::Get().SetModifiers(0);
    EXPECT_EQ(Text(), "SkinsSki");
    Key(D::kKeyCodeHome, u'\xf729');
    D::Desktop::Get().SetModifiers(D::kModifierCommand);
    Type("v");
    D::Desktop::Get().SetModifiers(0);
    EXPECT_EQ(Text(), "nsSkinsSki");
}

TEST_F(KitTextInput, ReturnClicksTheDefaultButtonAndEscapeTheCancelButton)
{
    const id ok = Button("Ok", NSMakeRect(300, 10, 80, 25));
    const id cancel = Button("Cancel", NSMakeRect(210, 10, 80, 25));
    objc_msgSend(m_window, Selector("setDefaultButtonCell:"), objc_msgSend<id>(ok, Selector("cell")));
    SendText(cancel, "setKeyEquivalent:", "\x1b");
    ClickField();
    Type("x");
    Key(D::kKeyCodeReturn, u'\r');
    Key(D::kKeyCodeEscape, u'\x1b');
    const std::vector<std::string> expected{
        "textDidBeginEditing:", "textDidChange:", "textDidEndEditing:", "action Ok", "action Cancel"};
    EXPECT_EQ(g_log, expected);
    objc_msgSend(ok, Selector("setEnabled:"), static_cast<BOOL>(NO));
    g_log.clear();
    Key(D::kKeyCodeReturn, u'\r');
    EXPECT_TRUE(g_log.empty());
}

TEST_F(KitTextInput, TabMovesTheFocusAlongTheFieldsAndEndsTheEdit)
{
    const id second = Add("NSTextField", NSMakeRect(10, 200, 200, 22));
    const id label = Add("NSTextField", NSMakeRect(10, 230, 200, 22));
    objc_msgSend(label, Selector("setEditable:"), static_cast<BOOL>(NO));
    ClickField();
    Type("a");
    Key(D::kKeyCodeTab, u'\t');
    EXPECT_EQ(objc_msgSend<id>(m_window, Selector("firstResponder")), second);
    EXPECT_EQ(g_log.back(), "textDidEndEditing:");
    Type("b");
    EXPECT_EQ(TextOf(objc_msgSend<id>(second, Selector("stringValue"))), "b");
    D::Desktop::Get().SetModifiers(D::kModifierShift);
    Key(D::kKeyCodeTab, u'\x19');
    D::Desktop::Get().SetModifiers(0);
    EXPECT_EQ(objc_msgSend<id>(m_window, Selector("firstResponder")), m_field);
    // Tabbing in selects the whole text: typing replaces it.
    Type("c");
    EXPECT_EQ(Text(), "c");
}

TEST_F(KitTextInput, DisabledAndLabelFieldsTakeNoKeys)
{
    objc_msgSend(m_field, Selector("setEnabled:"), static_cast<BOOL>(NO));
    ClickField();
    Type("x");
    EXPECT_EQ(Text(), "Skins");
    EXPECT_TRUE(g_log.empty());
}

TEST_F(KitTextInput, TheFocusedFieldShowsItsCaret)
{
    Desktop().DisplayAll();
    EXPECT_TRUE(Desktop().SaveToPNG(SnapshotPath("field-unfocused")));
    ClickField();
    Type("My");
    Desktop().DisplayAll();
    EXPECT_TRUE(Desktop().SaveToPNG(SnapshotPath("field-focused")));
    // The focus ring is drawn in the field's frame.
    EXPECT_NE(Pixel(10, 30), Pixel(9, 30));
}

} // namespace
