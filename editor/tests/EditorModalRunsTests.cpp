// The editor's menu, about box and settings dialog with a person at the screen: the modal runs wait in a
// pump that presses keys and clicks as a person would.
#include "EditorTestSupport.h"
#include "editor/tests/EditorOnDesktopFixture.h"
#include "editor/tests/FactorySkinPlaces.h"

#include "Source/Common/Morvik/SkinEngine/Model/CSkinModel.h"
#include "Source/Common/Morvik/SkinEngine/Model/ModelObjectFinders.h"
#include "Source/Common/Morvik/SkinEngine/Window/CGUISkinWindow.h"
#include "framework/foundation/core/Limits.h"
#include "framework/foundation/serialization/CXmlDataObject.h"

#include "platform/desktop/Desktop.h"
#include "platform/desktop/Event.h"
#include "platform/desktop/RunLoop.h"
#include "testsupport/desktop/CScriptedPump.h"
#include "testsupport/desktop/DesktopTestSupport.h"
#include "testsupport/kit/KitFind.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace Morvik;
namespace D = Platform::Desktop;

namespace {

class EditorModalRuns : public ::testing::Test, public EditorTests::SEditorOnDesktop
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(editor->Open(Content(), Morvik::Core::CStopCheck::ReadWhole()));
        editor->Show(true);
        D::Desktop::Get().SetModalPump(&pump);
    }
    void TearDown() override { D::Desktop::Get().SetModalPump(nullptr); }

    CScriptedPump pump;
};

} // namespace

TEST_F(EditorModalRuns, TheMenuWaitsForAChoiceAndAboutShowsItsBoxTillOk)
{
    size_t menus = 0;
    std::vector<std::string> boxes;
    // "About" is the last item: a click near the bottom edge of the menu (opened at the pointer with nothing lit,
    // so no sub-menu is open).
    pump.Then([&] {
        D::Rect root{};
        for (D::Window* w : ShownWindows(D::kWindowKindMenu)) {
            ++menus;
            if (!w->GetParentWindow())
                root = w->GetContentRect();
        }
        D::Desktop::Get().Click(D::Point{root.x + 20, root.y + root.height - 12});
    });
    pump.Then([&] {
        for (D::Window* w : ShownWindows(D::kWindowKindAlert))
            boxes.push_back(w->GetTitle());
    });
    pump.Key("Return");
    D::Desktop::Get().MouseMove(D::Point{300, 200});
    editor->OpenMenu();
    // The item's action waits for the events in hand.
    D::RunLoop::Current()->RunPending();
    EXPECT_EQ(1u, menus);
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(0u, boxes[0].find("About "));
    EXPECT_TRUE(pump.Finished());
    EXPECT_TRUE(ShownWindows(D::kWindowKindMenu).empty());
    EXPECT_TRUE(ShownWindows(D::kWindowKindAlert).empty());
}

TEST_F(EditorModalRuns, TheSettingsDialogStaysOpenTillEscape)
{
    std::vector<std::string> open;
    pump.Then([&] {
        for (D::Window* w : D::Desktop::Get().GetWindows())
            if (w->IsVisible() && w->GetTitle() == "Global Settings")
                open.push_back(w->GetTitle());
    });
    pump.Key("Escape");
    editor->ShowGlobalSettings();
    EXPECT_EQ(std::vector<std::string>{"Global Settings"}, open);
    EXPECT_TRUE(pump.Finished());
}

namespace {

// The factory skin with other texts in its SKIN element, beside the factory pictures.
std::string SkinWithTexts(const std::string& name, const std::string& author, const std::string& comment)
{
    std::ifstream in(EditorTests::FactorySkinFile());
    std::string skin((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string factory
        = "name=\"Zandor Factory\" author=\"Zandor\" comment=\"The skin that comes with the plug-in.\"";
    const size_t at = skin.find(factory);
    if (at == std::string::npos)
        return std::string();
    skin.replace(at, factory.size(), "name=\"" + name + "\" author=\"" + author + "\" comment=\"" + comment + "\"");
    const std::string path = std::filesystem::path(EditorTests::FactorySkinFile()).parent_path() / "texts.xml";
    std::ofstream(path) << skin;
    return path;
}

using EditorTests::Repeat;

class AboutBoxOfASkin : public ::testing::Test, public EditorTests::SEditorOnDesktop
{
protected:
    void TearDown() override { D::Desktop::Get().SetModalPump(nullptr); }
};

} // namespace

TEST_F(AboutBoxOfASkin, HostileSkinTextsGiveABoundedBoxOnTheScreen)
{
    // Line breaks come through an attribute as character references.
    const struct
    {
        const char* what;
        std::string name;
        std::string author;
        std::string comment;
        const char* commentLine; // the comment as shown, up to the next line; null: no comment line
        bool cut; // an ellipsis shows a cut
    } cases[] = {
        {"12,000 line breaks and a 60 KB author", "Hostile", Repeat("x", 60000), Repeat("&#10;", 12000), nullptr, true},
        {"60 KB of words in every text", Repeat("word ", 12000), Repeat("word ", 12000), Repeat("word ", 12000),
            "Skin comment: word word", true},
        {"short lines in every text", Repeat("n&#10;", 6000), Repeat("a&#10;", 6000), Repeat("c&#10;", 6000),
            "Skin comment: c\nc\nc", true},
        {"a comment of line breaks only", "Blank", "Zandor", Repeat("&#10;", 12000), nullptr, false},
        {"blank lines around and between two lines", "Blank", "Zandor",
            Repeat("&#10;", 50) + "First" + Repeat("&#10; &#10;", 30) + "Second" + Repeat("&#10;", 50),
            "Skin comment: First\n\nSecond\nSkin", false},
    };
    const D::Size screen = D::Desktop::Get().GetScreenSize();
    for (const auto& c : cases) {
        const std::string skin = SkinWithTexts(c.name, c.author, c.comment);
        ASSERT_FALSE(skin.empty());
        core.GetGUIConnections().GetDefaultSettings()->SetSkinFile(skin.c_str());
        ASSERT_TRUE(editor->Open(Content(), Morvik::Core::CStopCheck::ReadWhole())) << c.what;
        editor->Show(true);
        CScriptedPump pump;
        D::Desktop::Get().SetModalPump(&pump);
        std::vector<D::Rect> boxes;
        pump.Then([&] {
            for (D::Window* w : ShownWindows(D::kWindowKindAlert))
                boxes.push_back(w->GetFrame());
        });
        pump.Key("Return");
        const size_t alerts = D::Desktop::Get().GetAlerts().size();
        // The title band's "About" button, a click apart from the last one.
        D::RunLoop::Current()->AdvanceAndRun(D::Desktop::kDoubleClickMs + 100);
        D::Desktop::Get().Click(OnScreen(EditorTests::kAboutButton));
        D::RunLoop::Current()->RunPending();
        D::Desktop::Get().SetModalPump(nullptr);
        editor->Close();
        ASSERT_EQ(alerts + 1, D::Desktop::Get().GetAlerts().size()) << c.what;
        const std::string& text = D::Desktop::Get().GetAlerts().back().informative;
        EXPECT_NE(std::string::npos, text.find("Skinning engine version")) << c.what;
        EXPECT_LT(text.size(), 1500u) << c.what;
        EXPECT_LT(std::count(text.begin(), text.end(), '\n'), 40) << c.what;
        // No word wider than the box (its lines break between words only); the cut shows.
        size_t word = 0;
        for (char ch : text) {
            word = ch == ' ' || ch == '\n' ? 0 : word + 1;
            EXPECT_LE(word, 70u) << c.what;
            if (word > 70)
                break;
        }
        EXPECT_EQ(c.cut, text.find("\xE2\x80\xA6") != std::string::npos) << c.what;
        if (c.commentLine)
            EXPECT_NE(std::string::npos, text.find(c.commentLine)) << c.what << "\n" << text;
        else
            EXPECT_EQ(std::string::npos, text.find("Skin comment")) << c.what << "\n" << text;
        ASSERT_EQ(1u, boxes.size()) << c.what;
        EXPECT_LE(boxes[0].width, 640) << c.what;
        EXPECT_LE(boxes[0].height, screen.height) << c.what;
        EXPECT_GE(boxes[0].y, 0) << c.what;
    }
}

TEST_F(EditorModalRuns, TheAboutBoxShowsEachLineOfItsTextWhole)
{
    // Runs of rows with ink between the box's margins, above its button.
    int drawnLines = -1;
    pump.Then([&] {
        D::Window* box = Shown(D::kWindowKindAlert);
        if (!box)
            return;
        box->DisplayAll();
        const D::Size size = box->GetBackingSize();
        const uint32_t paper = box->GetPixel(D::Point{4, 4});
        bool inked = false;
        drawnLines = 0;
        for (int32_t y = 0; y < size.height - 61; ++y) {
            bool ink = false;
            for (int32_t x = 20; x < size.width - 20 && !ink; ++x)
                ink = box->GetPixel(D::Point{x, y}) != paper;
            drawnLines += ink && !inked ? 1 : 0;
            inked = ink;
        }
    });
    pump.Key("Return");
    D::Desktop::Get().Click(OnScreen(EditorTests::kAboutButton));
    D::RunLoop::Current()->RunPending();
    ASSERT_FALSE(D::Desktop::Get().GetAlerts().empty());
    const D::AlertRecord& about = D::Desktop::Get().GetAlerts().back();
    int lines = 1;
    const std::string text = about.message + "\n" + about.informative;
    for (size_t at = 0; at < text.size(); ++at)
        lines += text[at] == '\n' && at + 1 < text.size() && text[at + 1] != '\n' ? 1 : 0;
    EXPECT_EQ(lines, drawnLines) << text;
}

namespace {

// What the host does while the editor waits in a modal run.
enum class EHostStep
{
    // Reads a state naming another skin, on a thread of its own.
    eStateRead,
    // Lets go of the editor (the instance goes), on the editor's thread.
    eDetach,
    // Closes the editor's window, on the editor's thread.
    eClose
};

const char* NameOf(EHostStep step)
{
    return step == EHostStep::eStateRead ? "state read" : step == EHostStep::eDetach ? "detach" : "close";
}

// How a modal kind is opened and ended around the host's step.
struct SModalKind
{
    const char* what;
    // The skin shown at first: the kitchen sink's (with its own pad.x) or the factory one.
    bool sink;
    // The skin's button clicked to start it, or (modeless) the control double-clicked to open its fine edit.
    D::Point button;
    bool modeless;
    // What the person does in the pump before and after the host's step, as a step of the pump each.
    std::vector<std::function<void()>> before, after;
};

class EditorModalRunsAndTheHost : public EditorModalRuns
{
protected:
    // A copy of a skin beside the factory skin's pictures, under that name.
    static std::string CopyOf(const std::string& skin, const char* name)
    {
        const std::string copy = std::filesystem::path(EditorTests::FactorySkinFile()).parent_path() / name;
        std::filesystem::copy_file(skin, copy, std::filesystem::copy_options::overwrite_existing);
        return copy;
    }
    // The parameter of the shown skin's model; null without one.
    SkinEngine::ParamObject* SkinParam(const char* id)
    {
        SkinEngine::ISkinUI* ui = skinWindow->GetSkinWindow().GetSkinUI();
        return ui ? SkinEngine::LookupModelObject<SkinEngine::ParamObject>(ui->GetModel().GetObjects(), id, false)
                  : nullptr;
    }
    // Its value; NaN without one.
    float SkinValue(const char* id)
    {
        SkinEngine::ParamObject* param = SkinParam(id);
        return param ? param->GetValue() : NAN;
    }
    // Attaches the editor again with skin as the global skin, and opens and shows it: it shows that skin.
    void ReopenShowingGlobal(const std::string& skin)
    {
        core.ConnectGUI(&captures, nullptr, nullptr, Morvik::Core::CStopCheck::ReadWhole());
        core.GetGUIConnections().GetDefaultSettings()->SetSkinFile(skin.c_str());
        Serialization::CXmlDataObject global("GUI", Serialization::CXmlBaseDataObject::kElementLayout);
        global.WriteBool("useDefault", true);
        ASSERT_TRUE(editor->DeSerialize(global));
        ASSERT_TRUE(editor->Open(Content(), Morvik::Core::CStopCheck::ReadWhole()));
        editor->Show(true);
    }
    // The plug-in's state as it is, naming the skin as its preset's.
    void WriteStateNaming(const std::string& skin)
    {
        std::string named = SavedState();
        const std::string global = "<useDefault>1</useDefault>";
        const size_t at = named.find(global);
        ASSERT_NE(std::string::npos, at) << named;
        named.replace(at, global.size(), "<useDefault>0</useDefault><skinFile>" + skin + "</skinFile>");
        ASSERT_TRUE(
            state.LoadFromString(named.c_str(), static_cast<int>(named.size()), Morvik::Core::CStopCheck::ReadWhole()));
    }
    // The host's step, done from inside the modal run; its thread's call is served by the run loop meanwhile.
    void HostStep(EHostStep step)
    {
        if (step == EHostStep::eDetach) {
            core.DisconnectGUI();
            return;
        }
        if (step == EHostStep::eClose) {
            editor->Close();
            return;
        }
        std::atomic<bool> done(false);
        bool read = false;
        std::thread host([&] {
            read = core.DeSerialize(state);
            done = true;
        });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done && std::chrono::steady_clock::now() < deadline)
            D::RunLoop::Current()->WaitAndRun(1);
        if (!done) {
            ADD_FAILURE() << "the host's state read did not return within 10 s";
            host.detach();
            return;
        }
        host.join();
        EXPECT_TRUE(read);
    }
    // A click on the open menu's item of that title, or on its first item ("").
    static void ChooseMenuItem(const std::string& title)
    {
        D::Window* menu = Shown(D::kWindowKindMenu);
        ASSERT_NE(nullptr, menu) << title;
        const D::Rect content = menu->GetContentRect();
        const D::Rect row = title.empty() ? D::Rect{content.x, content.y + 4, content.width, 16}
                                          : KitTest::FindMenuItem(*menu, title);
        ASSERT_GT(row.width, 0) << title;
        D::RunLoop::Current()->AdvanceAndRun(D::Desktop::kDoubleClickMs + 100);
        D::Desktop::Get().Click(KitTest::CentreOf(row));
    }
    static std::function<void()> Choose(const std::string& title)
    {
        return [title] { ChooseMenuItem(title); };
    }
    static std::function<void()> Press(const char* key)
    {
        return [key] { D::Desktop::Get().PressKey(key); };
    }
    // Selects the whole text of the field with the keys (Command-A) and types over it.
    static std::function<void()> TypeOver(const std::string& text)
    {
        return [text] {
            D::Desktop::Get().SetModifiers(D::kModifierCommand);
            D::Desktop::Get().PressKey(0, u'a');
            D::Desktop::Get().SetModifiers(0);
            D::Desktop::Get().Type(text);
        };
    }
    // Turns the driven clock in small steps till done answers yes; false (a failure saying what) when it does not
    // within a second of the clock.
    static bool WaitFor(const std::function<bool()>& done, const char* what)
    {
        for (int turn = 0; turn < 100 && !done(); ++turn)
            D::RunLoop::Current()->AdvanceAndRun(10);
        if (done())
            return true;
        ADD_FAILURE() << "waited a second of the driven clock for " << what;
        return false;
    }
    // The desktop's windows shown besides the host's.
    std::vector<std::string> OtherShownWindows()
    {
        std::vector<std::string> shown;
        for (D::Window* w : D::Desktop::Get().GetWindows())
            if (w->IsVisible() && w != Desktop())
                shown.push_back(w->GetTitle());
        return shown;
    }
    // Whether an edit gesture of a plug-in parameter is still open.
    bool AGestureIsOpen()
    {
        for (int i = 0; i < captures.GetCount(); ++i)
            if (captures.GetAt(i).IsCapturing())
                return true;
        return false;
    }

    Serialization::CXmlDataObject state{"Preset", Serialization::CXmlBaseDataObject::kElementLayout};
};

} // namespace

// A host that reads a state naming another skin, lets go of the editor or closes it while the editor waits for the
// person: in its menu, its settings dialog, the About box, an open panel and an error box after it (each started by
// a skin's button), a skin's menu of a parameter's values, a control's fine edit. The run ends as the person
// chooses, nothing of the skin that went is touched (a choice in a widget that went reaches nothing), no gesture is
// left open, and the skin the state names shows with the state's values (saved as read meanwhile) once the run is
// over; the skin shown in a run keeps its values till then.
TEST_F(EditorModalRunsAndTheHost, EveryModalRunSurvivesAStateReadADetachOrACloseInIt)
{
    const std::string factory = EditorTests::FactorySkinFile();
    const std::string otherFactory = CopyOf(factory, "other.xml");
    const std::string sink = CopyOf(KITCHEN_SINK_SKIN_FILE, "sink.xml");
    const std::string otherSink = CopyOf(KITCHEN_SINK_SKIN_FILE, "other-sink.xml");
    const std::string notAPreset = std::filesystem::path(factory).parent_path() / "not-a-preset.preset";
    std::ofstream(notAPreset) << "not a preset";
    // The kitchen-sink skin's menu button of a parameter, in its second row's first cell, and its first cell's knob.
    const D::Point paramMenuButton{50, 150};
    const D::Point sinkKnob{50, 50};
    const SModalKind kinds[] = {
        {"the editor's menu", false, EditorTests::kMenuButton, false, {}, {Choose("About")}},
        {"the settings dialog", false, EditorTests::kMenuButton, false, {Choose("Global Settings...")},
            {Press("Return")}},
        {"the About box", false, EditorTests::kAboutButton, false, {}, {Press("Return")}},
        {"the open panel", false, EditorTests::kMenuButton, false, {Choose("Load Preset...")}, {Press("Escape")}},
        {"an error box", false, EditorTests::kMenuButton, false,
            {Choose("Load Preset..."), TypeOver(notAPreset), Press("Return")}, {Press("Return")}},
        {"a parameter's menu", true, paramMenuButton, false, {}, {Choose("")}},
        {"a fine edit", true, sinkKnob, true, {}, {}},
    };
    for (const SModalKind& kind : kinds) {
        for (const EHostStep step : {EHostStep::eStateRead, EHostStep::eDetach, EHostStep::eClose}) {
            SCOPED_TRACE(std::string(NameOf(step)) + " in " + kind.what);
            const std::string& skin = kind.sink ? sink : factory;
            const std::string& named = kind.sink ? otherSink : otherFactory;
            // Attached again, the case's skin as the global one, which the editor shows.
            ASSERT_NO_FATAL_FAILURE(ReopenShowingGlobal(skin));
            // The kitchen sink's pad stands at 0.72 in the state, at 0 in the skin shown.
            if (kind.sink) {
                ASSERT_NE(nullptr, SkinParam("pad.x"));
                SkinParam("pad.x")->SetValue(0.72f);
            }
            WriteStateNaming(named);
            if (kind.sink)
                SkinParam("pad.x")->SetValue(0.0f);
            std::string savedInTheRun;
            float shownInTheRun = NAN;
            auto hostStep = [&] {
                HostStep(step);
                savedInTheRun = SavedState();
                shownInTheRun = SkinValue("pad.x");
            };
            D::RunLoop::Current()->AdvanceAndRun(D::Desktop::kDoubleClickMs + 100);
            if (kind.modeless) {
                // Opened by a double click, the fine edit waits for its value without a modal run.
                D::Desktop::Get().Click(OnScreen(kind.button));
                D::Desktop::Get().Click(OnScreen(kind.button));
                ASSERT_FALSE(OtherShownWindows().empty());
                hostStep();
                D::Desktop::Get().Type("12");
                D::Desktop::Get().PressKey("Return");
            } else {
                for (const auto& before : kind.before)
                    pump.Then(before);
                pump.Then(hostStep);
                for (const auto& after : kind.after)
                    pump.Then(after);
                D::Desktop::Get().Click(OnScreen(kind.button));
            }
            // The actions that wait in a run start after the click's event; a state read's skin after the run.
            const bool read = step == EHostStep::eStateRead;
            WaitFor(
                [&] {
                    return pump.Finished()
                        && (!read
                            || (skinWindow->GetSkinWindow().GetSkinFile() == named
                                && skinWindow->GetSkinWindow().IsLoaded()));
                },
                "the run's end and the skin the state names");
            EXPECT_EQ(std::vector<std::string>(), OtherShownWindows());
            EXPECT_FALSE(AGestureIsOpen());
            if (read) {
                EXPECT_EQ(named, editor->GetSkinPath());
                if (kind.sink) {
                    // The skin shown in a run keeps its values; the state saved meanwhile is the one read.
                    EXPECT_EQ(kind.modeless ? 0.72f : 0.0f, shownInTheRun);
                    EXPECT_NE(std::string::npos, savedInTheRun.find("<name>pad.x</name><value>0.72")) << savedInTheRun;
                    EXPECT_FLOAT_EQ(0.72f, SkinValue("pad.x"));
                }
            } else {
                // Whatever the person chose after the host's step reached nothing.
                EXPECT_EQ(savedInTheRun, SavedState());
                EXPECT_EQ(nullptr, editor->GetNativeView());
            }
            editor->Close();
        }
    }
}

// A host that reads or writes the editor's state on its thread while the editor's thread closes the editor: the call
// waits for the editor's thread, which the close must not wait for in turn, and is not lost. A state read stands in
// the closed editor (the state written next names its skin, which shows at the next opening); a state write holds the
// skin the editor names.
TEST_F(EditorModalRunsAndTheHost, AStateCallMeetingACloseNeitherWaitsForeverNorIsLost)
{
    const std::string named = CopyOf(EditorTests::FactorySkinFile(), "other.xml");
    Serialization::CXmlDataObject gui("GUI", Serialization::CXmlBaseDataObject::kElementLayout);
    gui.WriteBool("useDefault", false);
    gui.WriteString("skinFile", named.c_str());
    for (const bool write : {false, true}) {
        SCOPED_TRACE(write ? "a state write" : "a state read");
        if (write) {
            // Open again, the skin named by a read on the editor's own thread.
            ASSERT_TRUE(editor->Open(Content(), Morvik::Core::CStopCheck::ReadWhole()));
            editor->Show(true);
            ASSERT_TRUE(editor->DeSerialize(gui));
            ASSERT_EQ(named, skinWindow->GetSkinWindow().GetSkinFile());
        }
        // Nothing else waits in the editor's thread's loop: the host's call is the first work posted.
        D::RunLoop::Current()->RunPending();
        ASSERT_NE(0, D::RunLoop::Current()->GetMsToNextWork());
        Serialization::CXmlDataObject written("GUI", Serialization::CXmlBaseDataObject::kElementLayout);
        std::atomic<bool> done(false);
        // A close that waits for the call while the call waits for the close never returns: say so and stop.
        std::thread watchdog([&done] {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (!done && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (!done) {
                std::fprintf(stderr, "the editor's close and the host's state call waited for each other for 20 s\n");
                std::_Exit(1);
            }
        });
        bool answered = false;
        std::thread host([&] {
            answered = write ? editor->Serialize(written) : editor->DeSerialize(gui);
            done = true;
        });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done && D::RunLoop::Current()->GetMsToNextWork() != 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_FALSE(done) << "the host's state call returned without the editor's thread";
        EXPECT_EQ(0, D::RunLoop::Current()->GetMsToNextWork()) << "the host's state call posted nothing in 10 s";
        editor->Close();
        while (!done && std::chrono::steady_clock::now() < deadline)
            D::RunLoop::Current()->WaitAndRun(1);
        host.join();
        watchdog.join();
        EXPECT_TRUE(answered);
        // What the plug-in saves after the read; what the write wrote.
        std::string saved = SavedState();
        if (write) {
            char* text = nullptr;
            ASSERT_TRUE(written.SaveToString(text));
            saved = std::unique_ptr<char[]>(text).get();
        }
        EXPECT_NE(std::string::npos, saved.find("<useDefault>0</useDefault><skinFile>")) << saved;
        EXPECT_NE(std::string::npos, saved.find("other.xml</skinFile>")) << saved;
        if (!write) {
            EXPECT_EQ(named, editor->GetSkinPath());
            ASSERT_TRUE(editor->Open(Content(), Morvik::Core::CStopCheck::ReadWhole()));
            EXPECT_EQ(named, skinWindow->GetSkinWindow().GetSkinFile());
            editor->Close();
        }
    }
}

// Two states read while a skin's menu of a parameter's values waits in its run, when the skin waits to reload until
// the menu's event returns: the second counts as well as the first, whether it names the skin the first named (the
// skin shown is still the old one) or the one shown. The skin of the last state shows once the run is over.
TEST_F(EditorModalRunsAndTheHost, TheLastOfTwoStatesReadInAModalRunNamesTheSkinShown)
{
    const std::string sink = CopyOf(KITCHEN_SINK_SKIN_FILE, "sink.xml");
    const std::string other = CopyOf(KITCHEN_SINK_SKIN_FILE, "other-sink.xml");
    // The kitchen-sink skin's menu button of a parameter, in its second row's first cell.
    const D::Point paramMenuButton{50, 150};
    const struct
    {
        const char* what;
        const std::string& first;
        const std::string& second;
    } cases[] = {
        {"the same skin twice", other, other},
        {"another skin, then the one shown", other, sink},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Attached again, the kitchen sink as the global skin, which the editor shows.
        ASSERT_NO_FATAL_FAILURE(ReopenShowingGlobal(sink));
        ASSERT_EQ(sink, skinWindow->GetSkinWindow().GetSkinFile());
        // The two states, written before the run: the first one read changes what the plug-in saves.
        std::string states[2];
        for (int i = 0; i < 2; ++i) {
            WriteStateNaming(i == 0 ? c.first : c.second);
            char* text = nullptr;
            ASSERT_TRUE(state.SaveToString(text));
            states[i] = std::unique_ptr<char[]>(text).get();
        }
        std::string shownInTheRun;
        pump.Then([&] {
            for (const std::string& read : states) {
                ASSERT_TRUE(state.LoadFromString(
                    read.c_str(), static_cast<int>(read.size()), Morvik::Core::CStopCheck::ReadWhole()));
                HostStep(EHostStep::eStateRead);
            }
            shownInTheRun = skinWindow->GetSkinWindow().GetSkinFile();
        });
        pump.Then(Choose(""));
        D::RunLoop::Current()->AdvanceAndRun(D::Desktop::kDoubleClickMs + 100);
        D::Desktop::Get().Click(OnScreen(paramMenuButton));
        WaitFor(
            [&] {
                return pump.Finished() && skinWindow->GetSkinWindow().GetSkinFile() == c.second
                    && skinWindow->GetSkinWindow().IsLoaded();
            },
            "the run's end and the skin the last state names");
        // The reads waited for the menu's event.
        EXPECT_EQ(sink, shownInTheRun);
        EXPECT_EQ(c.second, editor->GetSkinPath());
        EXPECT_EQ(c.second, skinWindow->GetSkinWindow().GetSkinFile());
        EXPECT_TRUE(skinWindow->GetSkinWindow().IsLoaded());
        editor->Close();
    }
}

// A preset whose skin state passes the bound of a load of its own (its values and the items its count builds) loads
// as a session of it opens: cut at the bound, said on stderr, with no box; the plug-in's values and the skin's are
// taken, and the state written then holds every value of the preset, those of what the cut left out too.
TEST_F(EditorModalRunsAndTheHost, APresetPastTheSkinsLoadBoundLoadsCutWithItsValuesKept)
{
    namespace Limits = Morvik::Limits;
    // Items of as many parameters as the collections' elements allow, which leave the load room for fewer values
    // than the preset holds, while the preset's own load takes them.
    const int perItem = int(Limits::kCollectionElements / Limits::kCollectionItems);
    const long long items = Limits::kCollectionItems
        * (Limits::kCollectionItemNanoseconds + perItem * Limits::kCollectionElementNanoseconds);
    const long long values = (Limits::kLoadNanoseconds - items) / Limits::kStateValueNanoseconds * 11 / 10;
    std::ifstream in(EditorTests::FactorySkinFile());
    std::string skin((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string bank = "<PARAM id=\"gain\" persistent=\"true\" max=\"1\"/><COLLECTION id=\"bank\" count=\"0\" "
                       "persistent=\"true\">";
    for (int p = 0; p < perItem; ++p)
        bank += "<PARAM id=\"$item_id$.p" + std::to_string(p) + "\" persistent=\"true\" max=\"1\"/>";
    const size_t model = skin.find("<MODEL>");
    ASSERT_NE(std::string::npos, model);
    skin.insert(model + 7, bank + "</COLLECTION>");
    const std::string folder = std::filesystem::path(EditorTests::FactorySkinFile()).parent_path();
    const std::string skinPath = folder + "/bank.xml";
    std::ofstream(skinPath, std::ios::trunc) << skin;
    ASSERT_NO_FATAL_FAILURE(ReopenShowingGlobal(skinPath));
    ASSERT_NE(nullptr, SkinParam("gain"));

    // The preset: the plug-in's state with another chorus value, its skin state of the bank at its bound.
    const float chorus = captures.GetAt(3).GetInfo().GetMax();
    captures.GetAt(3).SetValue(chorus);
    std::string preset = SavedState();
    captures.GetAt(3).SetValue(captures.GetAt(3).GetInfo().GetMin());
    SkinParam("gain")->SetValue(0.5f);
    SkinEngine::CSkinModel::CState refused;
    refused.GetParams().emplace_back("gain", 0.75f);
    refused.GetCounts().emplace_back("bank.count", Limits::kCollectionItems);
    for (long long i = refused.CountValues(); i < values; ++i)
        refused.GetParams().emplace_back(("v" + std::to_string(i)).c_str(), 0.5f);
    Serialization::CXmlDataObject written("state", 0);
    ASSERT_TRUE(refused.Serialize(written));
    char* text = nullptr;
    ASSERT_TRUE(written.SaveToString(text));
    const std::unique_ptr<char[]> held(text);
    const size_t at = preset.find("<state>", preset.find("<GUI>"));
    ASSERT_NE(std::string::npos, at) << preset;
    const size_t end = preset.find("</state>", at);
    ASSERT_NE(std::string::npos, end);
    const std::string state = text;
    ASSERT_NE(std::string::npos, state.find("<state>"));
    preset.replace(at, end + 8 - at, state.substr(state.find("<state>")));
    const std::string presetPath = folder + "/refused.preset";
    std::ofstream(presetPath, std::ios::trunc) << preset;

    // The open panel answers the preset's path.
    Platform::Kit::PushPanelAnswer(presetPath);
    pump.Then(Choose("Load Preset..."));
    const size_t alerts = D::Desktop::Get().GetAlerts().size();
    testing::internal::CaptureStderr();
    D::RunLoop::Current()->AdvanceAndRun(D::Desktop::kDoubleClickMs + 100);
    D::Desktop::Get().Click(OnScreen(EditorTests::kMenuButton));
    WaitFor([&] { return pump.Finished() && SkinValue("gain") == 0.75f; }, "the preset's gain");
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(alerts, D::Desktop::Get().GetAlerts().size()) << told;
    EXPECT_NE(std::string::npos, told.find("what it leaves out keeps its values in the state.")) << told;
    EXPECT_NE(nullptr, SkinParam("bank[0].p0"));
    EXPECT_EQ(nullptr, SkinParam(("bank[" + std::to_string(Limits::kCollectionItems - 1) + "].p0").c_str()))
        << "the preset was not cut";
    EXPECT_EQ(chorus, captures.GetAt(3).GetValue());
    const std::string saved = SavedState();
    for (const std::string& entry : {std::string("bank.count"), std::string("v2"), "v" + std::to_string(values / 2),
             "v" + std::to_string(values - 1)})
        EXPECT_NE(std::string::npos, saved.find("<name>" + entry + "</name>")) << entry;
    EXPECT_NE(std::string::npos, saved.find("<value>" + std::to_string(Limits::kCollectionItems) + "</value>"));
}
