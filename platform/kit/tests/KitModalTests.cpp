/*
 * Checks what a modal message box, file panel or window run does to its caller and to the screen.
 * The call that starts a run blocks, so a test first queues steps on a scripted pump and then
 * makes the call; the steps run inside it, while the window is up, and the answer is checked after
 * it returns. Anything a test wants to know about the open window has to be copied out by a step.
 * With no pump, or for a window kind the pump does not serve, the answer scripted on the desktop
 * comes back and no step runs.
 */
#include "KitTestSupport.h"

#include "platform/desktop/Event.h"

#include <vector>

namespace {

using namespace KitTest;

// The usual kit window plus a pump that serves modal runs, so a test needs to queue its steps
// before it starts one.
class KitModal : public KitWindowTest
{
protected:
    void SetUp() override
    {
        // The base resets the desktop, so the pump is handed over after it and not before.
        KitWindowTest::SetUp();
        D::Desktop::Get().SetModalPump(&m_pump);
    }

    // The caller owns the alert returned; passing it to Run gives that ownership up.
    static id NewAlert(const char* message, const char* informative)
    {
        const id alert
            = objc_msgSend<id>(objc_msgSendClass<id>(KitClass("NSAlert"), Selector("alloc")), Selector("init"));
        SendText(alert, "setMessageText:", message);
        SendText(alert, "setInformativeText:", informative);
        objc_msgSend(alert, Selector("setAlertStyle:"), 2);
        return alert;
    }

    // Blocks until the alert is answered, then releases it, so the alert must not be used
    // afterwards. The first button answers 1000 and the second 1001.
    static int Run(id alert)
    {
        const int answer = objc_msgSend<int>(alert, Selector("runModal"));
        objc_msgSend(alert, Selector("release"));
        return answer;
    }

    // The desktop holds a plain pointer to this pump. The base's TearDown clears that pointer, and
    // the member is destroyed after it.
    CScriptedPump m_pump;
};

TEST_F(KitModal, AMessageBoxIsAWindowWhoseButtonAnswersIt)
{
    std::string title;
    // This step runs inside runModal. A failed ASSERT in it leaves the step alone, not the test,
    // so the checks below the run are still made.
    m_pump.Then([&] {
        D::Window* box = Shown(D::kWindowKindAlert);
        ASSERT_NE(box, nullptr);
        // Copied because the box is gone once the run has returned.
        title = box->GetTitle();
        EXPECT_TRUE(box->IsKey());
        EXPECT_TRUE(Snapshot(*box, "message-box"));
        // "OK", the only button, is the default one.
        const D::View* ok = Find(*box, "OK");
        ASSERT_NE(ok, nullptr);
        EXPECT_GT(CountFacePixels(*box, *ok, Colour::kDefaultFace), 0);
        D::Desktop::Get().Click(CentreOnScreen(*ok));
    });
    // With no button added, the alert brings its own "OK", which counts as the first button: 1000.
    EXPECT_EQ(Run(NewAlert("Save Preset Error", "Could not save preset file.")), 1000);
    EXPECT_EQ(title, "Save Preset Error");
    // The answered box must be off the screen by the time the caller goes on.
    EXPECT_EQ(Shown(D::kWindowKindAlert), nullptr);
    // The alert is still recorded for unattended runs.
    ASSERT_EQ(D::Desktop::Get().GetAlerts().size(), 1u);
    EXPECT_EQ(D::Desktop::Get().GetAlerts()[0].message, "Save Preset Error");
}

TEST_F(KitModal, ReturnTakesTheFirstButtonAndEscapeTheCancelButtonOrTheOnlyOne)
{
    // One alert: the buttons added in order, the key pressed and the answer expected. Empty titles
    // leave the alert with its own single button.
    struct SCase
    {
        std::vector<const char*> titles;
        const char* key;
        int answer;
    };
    // Escape looks for the cancel button first: with "Replace" and "Cancel" it gives the second
    // button's 1001. A lone button takes both keys, so the last three rows give 1000.
    const SCase kCases[] = {{{"Replace", "Cancel"}, "Return", 1000}, {{"Replace", "Cancel"}, "Escape", 1001},
        {{}, "Return", 1000}, {{}, "Escape", 1000}, {{"OK"}, "Escape", 1000}};
    for (const SCase& c : kCases) {
        // The key ends the run: the step after it is left (then run here, out of the run).
        CScriptedPump pump;
        pump.Key(c.key).Then([] {});
        D::Desktop::Get().SetModalPump(&pump);
        const id alert = NewAlert("\"a.preset\" already exists. Do you want to replace it?", "");
        for (const char* title : c.titles)
            SendText(alert, "addButtonWithTitle:", title);
        EXPECT_EQ(Run(alert), c.answer) << c.key << " " << c.titles.size();
        // A step still waiting proves that the key by itself ended the run; had the run gone on,
        // the empty step would have been used up.
        EXPECT_FALSE(pump.Finished()) << c.key << " " << c.titles.size();
        pump.Pump([] { return false; });
    }
}

TEST_F(KitModal, WithoutAPumpTheScriptedAnswerComesBackAtOnce)
{
    D::Desktop::Get().SetModalPump(nullptr);
    // The scripted answer is a button's index from zero, so 1 comes back as 1000 + 1.
    D::Desktop::Get().SetAlertAnswer(1);
    EXPECT_EQ(Run(NewAlert("Error", "Could not load skin.")), 1001);
    EXPECT_EQ(m_pump.m_runs, 0);
}

TEST_F(KitModal, KindsThePumpDoesNotServeAnswerFromTheirScripts)
{
    // One bit for each window kind the pump serves. With the document bit alone, alerts and panels
    // fall back to their scripts although a pump is set.
    m_pump.m_kinds = 1u << D::kWindowKindDocument;
    D::Desktop::Get().SetAlertAnswer(1);
    EXPECT_EQ(Run(NewAlert("Error", "Could not load skin.")), 1001);
    const id panel
        = objc_msgSend<id>(objc_msgSendClass<id>(KitClass("NSOpenPanel"), Selector("alloc")), Selector("init"));
    // No file is scripted for the panel, and it answers 0, as a cancelled panel does.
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
    // The first two steps end without a stop, so the run must come back to the pump for the next
    // one; the third stops it with 7, after two counted turns.
    m_pump.Then([&] { ++turns; }).Then([&] { ++turns; }).Then([&] {
        objc_msgSend(app, Selector("stopModalWithCode:"), 7);
    });
    EXPECT_EQ(objc_msgSend<int>(app, Selector("runModalForWindow:"), m_window), 7);
    EXPECT_EQ(turns, 2);
    // A pump that ends the run without a stop (its window was closed) gives the abort answer.
    EXPECT_EQ(objc_msgSend<int>(app, Selector("runModalForWindow:"), m_window), kModalResponseAbort);
}

TEST_F(KitModal, AStopEndsTheInnermostRunOnly)
{
    // A dialog's run inside the window's: the stop in it ends the dialog's run, the window's goes on till its own.
    const id app = objc_msgSendClass<id>(KitClass("NSApplication"), Selector("sharedApplication"));
    const id dialog = objc_msgSend<id>(objc_msgSendClass<id>(KitClass("NSPanel"), Selector("alloc")),
        Selector("initWithContentRect:styleMask:backing:defer:"), NSMakeRect(0, 0, 200, 100), 1u, 2u,
        static_cast<BOOL>(YES));
    int inner = 0;
    // The first step starts the dialog's run and is still inside it when the pump takes the second
    // step, whose stop ends that inner run. The first step then returns to the window's run, where
    // the third step stops it with 7.
    m_pump.Then([&] { inner = objc_msgSend<int>(app, Selector("runModalForWindow:"), dialog); })
        .Then([&] { objc_msgSend(app, Selector("stopModal")); })
        .Then([&] { objc_msgSend(app, Selector("stopModalWithCode:"), 7); });
    EXPECT_EQ(objc_msgSend<int>(app, Selector("runModalForWindow:"), m_window), 7);
    EXPECT_EQ(inner, kModalResponseStop);
    objc_msgSend(dialog, Selector("close"));
}

TEST_F(KitModal, MessageBoxesPanelsAndDialogsOpenCentredOverTheirWindowAndOnTheScreen)
{
    // Where the window they belong to lies on the 800 x 600 screen (its frame's top-left corner): with room to
    // centre over it, then near the bottom-right and the top-left corners, where centring would leave the screen.
    struct SPlace
    {
        D::Point corner;
        bool room;
    };
    // The window's content is 400 wide, so at x 560 its centre is near 760, and a 300 wide dialog
    // centred there would end near 910, past the 800 wide screen. At x -150 the centre is near 50
    // and the dialog would begin near -100.
    const SPlace kPlaces[] = {{{250, 150}, true}, {{560, 420}, false}, {{-150, -100}, false}};
    for (const SPlace& place : kPlaces) {
        D::Window& owner = Desktop();
        // Moves the window and keeps its size.
        owner.SetFrame(D::Rect{place.corner.x, place.corner.y, owner.GetFrame().width, owner.GetFrame().height});
        std::vector<D::Rect> frames;
        // A message box and an open panel belong to the key window.
        m_pump.Then([&] { frames.push_back(Shown(D::kWindowKindAlert)->GetFrame()); }).Key("Return");
        Run(NewAlert("Error", "Could not load skin."));
        m_pump.Then([&] { frames.push_back(Shown(D::kWindowKindPanel)->GetFrame()); }).Key("Escape");
        const id panel
            = objc_msgSend<id>(objc_msgSendClass<id>(KitClass("NSOpenPanel"), Selector("alloc")), Selector("init"));
        objc_msgSend<int>(panel, Selector("runModalForDirectory:file:types:"), ConstantString("/"), ConstantString(""),
            static_cast<id>(nil));
        objc_msgSend(panel, Selector("release"));
        // A dialog centred belongs to its parent, whichever window is key.
        const auto newWindow = [](NSRect content) {
            return objc_msgSend<id>(objc_msgSendClass<id>(KitClass("NSPanel"), Selector("alloc")),
                Selector("initWithContentRect:styleMask:backing:defer:"), content, 1u, 2u, static_cast<BOOL>(YES));
        };
        // This window takes the key state from the parent, so a dialog centred over the key window
        // instead of its parent would fail the checks below.
        const id other = newWindow(NSMakeRect(0, 0, 10, 10));
        objc_msgSend(other, Selector("makeKeyAndOrderFront:"), static_cast<id>(nil));
        const id dialog = newWindow(NSMakeRect(0, 0, 300, 200));
        // The parent has to be set before center, which places the dialog over it.
        objc_msgSend(dialog, Selector("setParentWindow:"), m_window);
        objc_msgSend(dialog, Selector("center"));
        frames.push_back(DesktopWindowOf(dialog)->GetFrame());
        // Closed before the next place.
        for (const id window : {dialog, other})
            objc_msgSend(window, Selector("close"));
        // The next place's message box and panel open over the key window, so the fixture's window
        // must be key again.
        objc_msgSend(m_window, Selector("makeKeyAndOrderFront:"), static_cast<id>(nil));

        const D::Rect o = owner.GetFrame();
        ASSERT_EQ(frames.size(), 3u);
        for (const D::Rect& f : frames) {
            const std::string where = std::to_string(place.corner.x) + "," + std::to_string(place.corner.y);
            EXPECT_TRUE(f.x >= 0 && f.y >= 0 && f.x + f.width <= 800 && f.y + f.height <= 600) << where;
            if (place.room) {
                // Frames lie on whole pixels, so an odd difference in size puts the centres half a
                // pixel apart; hence the tolerance of 1.
                EXPECT_NEAR(f.x + f.width / 2.0, o.x + o.width / 2.0, 1) << where;
                EXPECT_NEAR(f.y + f.height / 2.0, o.y + o.height / 2.0, 1) << where;
            } else {
                // A window that had to be moved back touches an edge of the screen; one placed
                // freely somewhere inside would not.
                EXPECT_TRUE(f.x == 0 || f.y == 0 || f.x + f.width == 800 || f.y + f.height == 600) << where;
            }
        }
    }
}

// A message box opened from a dialog belongs to the dialog, the key window, not to the document in front of
// the others; a window larger than the screen keeps its top-left corner on the screen.
TEST_F(KitModal, ABoxFromADialogCentresOverItAndAnOversizedWindowKeepsItsCornerOnTheScreen)
{
    D::Window& document = Desktop();
    document.SetFrame(D::Rect{20, 40, document.GetFrame().width, document.GetFrame().height});
    const auto newPanel = [](NSRect content) {
        return objc_msgSend<id>(objc_msgSendClass<id>(KitClass("NSPanel"), Selector("alloc")),
            Selector("initWithContentRect:styleMask:backing:defer:"), content, 1u, 2u, static_cast<BOOL>(YES));
    };
    const id dialog = newPanel(NSMakeRect(0, 0, 200, 120));
    objc_msgSend(dialog, Selector("makeKeyAndOrderFront:"), static_cast<id>(nil));
    D::Window* dialogWindow = DesktopWindowOf(dialog);
    ASSERT_NE(dialogWindow, nullptr);
    ASSERT_TRUE(dialogWindow->IsKey());
    dialogWindow->SetKind(D::kWindowKindDialog);
    // The dialog's centre is now near x 580 and the document's near x 220, so a box centred over
    // the wrong one cannot pass.
    dialogWindow->SetFrame(D::Rect{480, 300, dialogWindow->GetFrame().width, dialogWindow->GetFrame().height});
    D::Rect box{};
    m_pump.Then([&] { box = Shown(D::kWindowKindAlert)->GetFrame(); }).Key("Return");
    Run(NewAlert("Error", "Could not save preset file."));
    const D::Rect d = dialogWindow->GetFrame();
    EXPECT_NEAR(box.x + box.width / 2.0, d.x + d.width / 2.0, 1);
    EXPECT_NEAR(box.y + box.height / 2.0, d.y + d.height / 2.0, 1);

    const id huge = newPanel(NSMakeRect(0, 0, 1200, 900));
    objc_msgSend(huge, Selector("setParentWindow:"), m_window);
    objc_msgSend(huge, Selector("center"));
    const D::Rect h = DesktopWindowOf(huge)->GetFrame();
    const D::Rect visible = D::Desktop::Get().GetVisibleArea();
    // Makes sure the window was not shrunk to fit, which would leave the corner checks below with
    // nothing to prove.
    EXPECT_GT(h.width, visible.width);
    // Centred over the document the window would begin far left of the screen. No position shows
    // both of its sides, so the top-left corner is the one that is kept visible.
    EXPECT_EQ(visible.x, h.x);
    EXPECT_EQ(visible.y, h.y);
    for (const id window : {huge, dialog})
        objc_msgSend(window, Selector("close"));
    objc_msgSend(m_window, Selector("makeKeyAndOrderFront:"), static_cast<id>(nil));
}

} // namespace
