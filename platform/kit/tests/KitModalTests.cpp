#include "KitTestSupport.h"

#include "platform/desktop/Event.h"

namespace {

using namespace KitTest;

class KitModal : public KitWindowTest
{
protected:
    void SetUp() override
    {
        KitWindowTest::SetUp();
        D::Desktop::Get().SetModalPump(&m_pump);
    }

    static id NewAlert(const char* message, const char* informative)
    {
        const id alert
            = objc_msgSend<id>(objc_msgSendClass<id>(KitClass("NSAlert"), Selector("alloc")), Selector("init"));
        SendText(alert, "setMessageText:", message);
        SendText(alert, "setInformativeText:", informative);
        objc_msgSend(alert, Selector("setAlertStyle:"), 2);
        return alert;
    }

    static int Run(id alert)
    {
        const int answer = objc_msgSend<int>(alert, Selector("runModal"));
        objc_msgSend(alert, Selector("release"));
        return answer;
    }

    // Clicks a point of the shown window of the kind, counted from its content's bottom-right corner.
    static void ClickFromBottomRight(D::WindowKind kind, int32_t dx, int32_t dy)
    {
        const D::Rect content = Shown(kind)->GetContentRect();
        D::Desktop::Get().Click(D::Point{content.x + content.width - dx, content.y + content.height - dy});
    }

    CScriptedPump m_pump;
};

TEST_F(KitModal, AMessageBoxIsAWindowWhoseButtonAnswersIt)
{
    std::string title;
    m_pump.Then([&] {
        D::Window* box = Shown(D::kWindowKindAlert);
        ASSERT_NE(box, nullptr);
        title = box->GetTitle();
        EXPECT_TRUE(box->IsKey());
        EXPECT_TRUE(Snapshot(*box, "message-box"));
        // "OK" is the only button, 80 wide, 20 from the bottom-right corner.
        ClickFromBottomRight(D::kWindowKindAlert, 60, 32);
    });
    EXPECT_EQ(Run(NewAlert("Save Preset Error", "Could not save preset file.")), 1000);
    EXPECT_EQ(title, "Save Preset Error");
    EXPECT_EQ(Shown(D::kWindowKindAlert), nullptr);
    // The alert is still recorded for unattended runs.
    ASSERT_EQ(D::Desktop::Get().GetAlerts().size(), 1u);
    EXPECT_EQ(D::Desktop::Get().GetAlerts()[0].message, "Save Preset Error");
}

TEST_F(KitModal, ReturnTakesTheFirstButtonAndEscapeTheCancelButton)
{
    const char* const kTitles[] = {"Replace", "Cancel"};
    const std::pair<int32_t, int> kCases[] = {{D::kKeyCodeReturn, 1000}, {D::kKeyCodeEscape, 1001}};
    for (const auto& c : kCases) {
        m_pump.Key(c.first, c.first == D::kKeyCodeReturn ? u'\r' : u'\x1b');
        const id alert = NewAlert("\"a.preset\" already exists. Do you want to replace it?", "");
        for (const char* title : kTitles)
            SendText(alert, "addButtonWithTitle:", title);
        EXPECT_EQ(Run(alert), c.second);
    }
}

TEST_F(KitModal, WithoutAPumpTheScriptedAnswerComesBackAtOnce)
{
    D::Desktop::Get().SetModalPump(nullptr);
    D::Desktop::Get().SetAlertAnswer(1);
    EXPECT_EQ(Run(NewAlert("Error", "Could not load skin.")), 1001);
    EXPECT_EQ(m_pump.m_runs, 0);
}

TEST_F(KitModal, KindsThePumpDoesNotServeAnswerFromTheirScripts)
{
    m_pump.m_kinds = 1u << D::kWindowKindDocument;
    D::Desktop::Get().SetAlertAnswer(1);
    EXPECT_EQ(Run(NewAlert("Error", "Could not load skin.")), 1001);
    const id panel
        = objc_msgSend<id>(objc_msgSendClass<id>(KitClass("NSOpenPanel"), Selector("alloc")), Selector("init"));
    EXPECT_EQ(objc_msgSend<int>(panel, Selector("runModalForDirectory:file:types:"), ConstantString("/"),
                  ConstantString(""), static_cast<id>(nil)),
        0);
    objc_msgSend(panel, Selector("release"));
    EXPECT_EQ(m_pump.m_runs, 0);
    EXPECT_EQ(Shown(D::kWindowKindAlert), nullptr);
    EXPECT_EQ(Shown(D::kWindowKindPanel), nullptr);
}

TEST_F(KitModal, AModalRunWaitsInThePumpTillItIsStopped)
{
    const id app = objc_msgSendClass<id>(KitClass("NSApplication"), Selector("sharedApplication"));
    int turns = 0;
    m_pump.Then([&] { ++turns; }).Then([&] { ++turns; }).Then([&] {
        objc_msgSend(app, Selector("stopModalWithCode:"), 7);
    });
    EXPECT_EQ(objc_msgSend<int>(app, Selector("runModalForWindow:"), m_window), 7);
    EXPECT_EQ(turns, 2);
    // A pump that ends the run without a stop (its window was closed) gives the abort answer.
    EXPECT_EQ(objc_msgSend<int>(app, Selector("runModalForWindow:"), m_window), kModalResponseAbort);
}

} // namespace
