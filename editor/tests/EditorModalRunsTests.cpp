// The editor's menu, about box and settings dialog with a person at the screen: the modal runs wait in a
// pump that presses keys and clicks as a person would.
#include "EditorTestSupport.h"
#include "editor/tests/EditorOnDesktopFixture.h"
#include "editor/tests/FactorySkinPlaces.h"

#include "Source/Common/Morvik/SkinEngine/Model/ModelObjectFinders.h"
#include "Source/Common/Morvik/SkinEngine/Window/CGUISkinWindow.h"
#include "framework/foundation/serialization/CXmlDataObject.h"

#include "platform/desktop/Desktop.h"
#include "platform/desktop/Event.h"
#include "platform/desktop/RunLoop.h"
#include "testsupport/desktop/CScriptedPump.h"
#include "testsupport/desktop/DesktopTestSupport.h"
#include "testsupport/kit/KitFind.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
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
        ASSERT_TRUE(editor->Open(Content(), Morvik::Core::CStopCheck()));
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
        ASSERT_TRUE(editor->Open(Content(), Morvik::Core::CStopCheck())) << c.what;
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
    eDetach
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
    // The value of a parameter of the shown skin's model; NaN without one.
    float SkinValue(const char* id)
    {
        SkinEngine::ISkinUI* ui = skinWindow->GetSkinWindow().GetSkinUI();
        SkinEngine::ParamObject* param = ui
            ? SkinEngine::LookupModelObject<SkinEngine::ParamObject>(ui->GetModel().GetObjects(), id, false)
            : nullptr;
        return param ? param->GetValue() : NAN;
    }
    // The plug-in's state as the host saves it.
    std::string SavedState()
    {
        Serialization::CXmlDataObject written("Preset", Serialization::CXmlBaseDataObject::kElementLayout);
        char* text = nullptr;
        if (!core.Serialize(written) || !written.SaveToString(text))
            return std::string();
        const std::unique_ptr<char[]> owned(text);
        return text;
    }
    // The plug-in's state as it is, naming the skin as its preset's.
    void WriteStateNaming(const std::string& skin)
    {
        std::string named = SavedState();
        const std::string global = "<useDefault>1</useDefault>";
        const size_t at = named.find(global);
        ASSERT_NE(std::string::npos, at) << named;
        named.replace(at, global.size(), "<useDefault>0</useDefault><skinFile>" + skin + "</skinFile>");
        ASSERT_TRUE(state.LoadFromString(named.c_str(), static_cast<int>(named.size())));
    }
    // The host's step, done from inside the modal run; its thread's call is served by the run loop meanwhile.
    void HostStep(EHostStep step)
    {
        if (step == EHostStep::eDetach) {
            core.DisconnectGUI();
            return;
        }
        std::atomic<bool> done(false);
        bool read = false;
        std::thread host([&] {
            read = core.DeSerialize(state);
            done = true;
        });
        while (!done)
            D::RunLoop::Current()->WaitAndRun(1);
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

    Serialization::CXmlDataObject state{"Preset", Serialization::CXmlBaseDataObject::kElementLayout};
};

} // namespace

// A host that reads a state naming another skin, or lets go of the editor, while the editor waits in a modal run:
// the menu or the About box a skin's button opened, the settings dialog, a skin's menu of a parameter's values. The
// run ends as the person chooses, nothing of the skin that went is touched, and the skin the state names shows with
// the state's values (saved as read meanwhile) once the run is over.
TEST_F(EditorModalRunsAndTheHost, AStateReadOrADetachDuringAModalRunLeavesNothingFreedOnTheStack)
{
    const std::string factory = EditorTests::FactorySkinFile();
    const std::string otherFactory = CopyOf(factory, "other.xml");
    const std::string sink = CopyOf(KITCHEN_SINK_SKIN_FILE, "sink.xml");
    const std::string otherSink = CopyOf(KITCHEN_SINK_SKIN_FILE, "other-sink.xml");
    // The kitchen-sink skin's menu button of a parameter, in its second row's first cell.
    const D::Point paramMenuButton{50, 150};
    const struct
    {
        const char* what;
        EHostStep step;
        const std::string& skin; // shown at first
        const std::string& named; // by the state
        D::Point button; // the skin's button that starts the run
        std::vector<std::string> before, after; // the menu items chosen before and after the host's step
        bool box; // the run ends in a box or dialog, which Return closes
    } cases[] = {
        {"state read in the menu", EHostStep::eStateRead, factory, otherFactory, EditorTests::kMenuButton, {},
            {"About"}, true},
        // Detached, the editor shows no more boxes.
        {"detach in the menu", EHostStep::eDetach, factory, otherFactory, EditorTests::kMenuButton, {}, {"About"},
            false},
        {"state read in the settings dialog", EHostStep::eStateRead, factory, otherFactory, EditorTests::kMenuButton,
            {"Global Settings..."}, {}, true},
        {"detach in the settings dialog", EHostStep::eDetach, factory, otherFactory, EditorTests::kMenuButton,
            {"Global Settings..."}, {}, true},
        {"state read in the About box", EHostStep::eStateRead, factory, otherFactory, EditorTests::kAboutButton, {}, {},
            true},
        {"detach in the About box", EHostStep::eDetach, factory, otherFactory, EditorTests::kAboutButton, {}, {}, true},
        {"state read in a parameter's menu", EHostStep::eStateRead, sink, otherSink, paramMenuButton, {}, {""}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Attached again, the case's skin as the global one, which the editor shows.
        core.ConnectGUI(&captures, nullptr, nullptr);
        core.GetGUIConnections().GetDefaultSettings()->SetSkinFile(c.skin.c_str());
        Serialization::CXmlDataObject global("GUI", Serialization::CXmlBaseDataObject::kElementLayout);
        global.WriteBool("useDefault", true);
        ASSERT_TRUE(editor->DeSerialize(global));
        ASSERT_TRUE(editor->Open(Content(), Morvik::Core::CStopCheck()));
        editor->Show(true);
        // The kitchen sink's pad stands at 0.72 in the state, at 0 in the skin shown.
        const bool padded = !std::isnan(SkinValue("pad.x"));
        if (padded)
            SkinEngine::LookupModelObject<SkinEngine::ParamObject>(
                skinWindow->GetSkinWindow().GetSkinUI()->GetModel().GetObjects(), "pad.x", false)
                ->SetValue(0.72f);
        WriteStateNaming(c.named);
        if (padded)
            SkinEngine::LookupModelObject<SkinEngine::ParamObject>(
                skinWindow->GetSkinWindow().GetSkinUI()->GetModel().GetObjects(), "pad.x", false)
                ->SetValue(0.0f);
        std::string savedInTheRun;
        float shownInTheRun = NAN;
        for (const std::string& item : c.before)
            pump.Then([item] { ChooseMenuItem(item); });
        pump.Then([&] {
            HostStep(c.step);
            savedInTheRun = SavedState();
            shownInTheRun = SkinValue("pad.x");
        });
        for (const std::string& item : c.after)
            pump.Then([item] { ChooseMenuItem(item); });
        if (c.box)
            pump.Key("Return");
        D::RunLoop::Current()->AdvanceAndRun(D::Desktop::kDoubleClickMs + 100);
        D::Desktop::Get().Click(OnScreen(c.button));
        D::RunLoop::Current()->AdvanceAndRun(200);
        EXPECT_TRUE(pump.Finished());
        EXPECT_TRUE(ShownWindows(D::kWindowKindMenu).empty());
        EXPECT_TRUE(ShownWindows(D::kWindowKindAlert).empty());
        if (c.step == EHostStep::eStateRead) {
            EXPECT_EQ(c.named, editor->GetSkinPath());
            EXPECT_EQ(c.named, skinWindow->GetSkinWindow().GetSkinFile());
            EXPECT_TRUE(skinWindow->GetSkinWindow().IsLoaded());
        }
        if (padded) {
            // The skin shown in the run keeps its values; the state saved meanwhile is the one read.
            EXPECT_EQ(0.0f, shownInTheRun);
            EXPECT_NE(std::string::npos, savedInTheRun.find("<name>pad.x</name><value>0.72")) << savedInTheRun;
            EXPECT_FLOAT_EQ(0.72f, SkinValue("pad.x"));
        }
        editor->Close();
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
        core.GetGUIConnections().GetDefaultSettings()->SetSkinFile(sink.c_str());
        Serialization::CXmlDataObject global("GUI", Serialization::CXmlBaseDataObject::kElementLayout);
        global.WriteBool("useDefault", true);
        ASSERT_TRUE(editor->DeSerialize(global));
        ASSERT_TRUE(editor->Open(Content(), Morvik::Core::CStopCheck()));
        editor->Show(true);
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
                ASSERT_TRUE(state.LoadFromString(read.c_str(), static_cast<int>(read.size())));
                HostStep(EHostStep::eStateRead);
            }
            shownInTheRun = skinWindow->GetSkinWindow().GetSkinFile();
        });
        pump.Then([] { ChooseMenuItem(""); });
        D::RunLoop::Current()->AdvanceAndRun(D::Desktop::kDoubleClickMs + 100);
        D::Desktop::Get().Click(OnScreen(paramMenuButton));
        D::RunLoop::Current()->AdvanceAndRun(200);
        EXPECT_TRUE(pump.Finished());
        // The reads waited for the menu's event.
        EXPECT_EQ(sink, shownInTheRun);
        EXPECT_EQ(c.second, editor->GetSkinPath());
        EXPECT_EQ(c.second, skinWindow->GetSkinWindow().GetSkinFile());
        EXPECT_TRUE(skinWindow->GetSkinWindow().IsLoaded());
        editor->Close();
    }
}
