#include "KitTestSupport.h"

#include "platform/desktop/Event.h"
#include "testsupport/core/CTempFolder.h"

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

namespace {

using namespace KitTest;
namespace fs = std::filesystem;

// A folder of folders and files: "Bank A", "bank b", "a.preset", "B.preset", "notes.txt" and ".hidden".
class KitFilePanel : public KitWindowTest
{
protected:
    void SetUp() override
    {
        KitWindowTest::SetUp();
        D::Desktop::Get().SetModalPump(&m_pump);
        fs::create_directories(m_folder / "Bank A");
        fs::create_directories(m_folder / "bank b");
        for (const char* name : {"a.preset", "B.preset", "notes.txt", ".hidden", "Bank A/warm.preset"})
            std::ofstream(m_folder / name) << "x";
    }

    static id NewPanel(const char* cls)
    {
        return objc_msgSend<id>(objc_msgSendClass<id>(KitClass(cls), Selector("alloc")), Selector("init"));
    }

    id Types() const
    {
        const id types = objc_msgSend<id>(
            objc_msgSendClass<id>(KitClass("NSMutableArray"), Selector("alloc")), Selector("initWithCapacity:"), 3u);
        objc_msgSend(types, Selector("addObject:"), ConstantString(m_type));
        return types;
    }

    // Runs an open panel on the folder (or another); answers the chosen path, or "" on cancel.
    std::string Open(const std::string& start = "") { return Run(false, start, ""); }

    // Runs a save panel on the folder proposing the name; answers the chosen path, or "" on cancel.
    std::string Save(const char* name) { return Run(true, "", name); }

    // Runs a save or an open panel on the folder (or another) proposing the name: an open panel takes the file
    // types with the run, a save panel before it.
    std::string Run(bool save, const std::string& start, const char* name)
    {
        const id panel = NewPanel(save ? "NSSavePanel" : "NSOpenPanel");
        const id types = Types();
        const id folder = NewString(start.empty() ? m_folder.string().c_str() : start.c_str());
        int answer = 0;
        if (save) {
            objc_msgSend(panel, Selector("setAllowedFileTypes:"), types);
            answer = objc_msgSend<int>(panel, Selector("runModalForDirectory:file:"), folder, ConstantString(name));
        } else {
            answer = objc_msgSend<int>(
                panel, Selector("runModalForDirectory:file:types:"), folder, ConstantString(name), types);
        }
        const std::string path = answer == 1 ? TextOf(objc_msgSend<id>(panel, Selector("filename"))) : "";
        for (id object : {folder, types, panel})
            objc_msgSend(object, Selector("release"));
        return path;
    }

    // A content point of the panel on the screen.
    static D::Point At(int32_t x, int32_t y)
    {
        const D::Rect content = Shown(D::kWindowKindPanel)->GetContentRect();
        return D::Point{content.x + x, content.y + y};
    }

    // The middle of a row of the list.
    static D::Point Row(int row) { return At(100, 48 + row * 18 + 9); }

    // The middle of the panel's control with that label or role.
    static D::Point On(const std::string& labelOrRole)
    {
        const D::View* view = Find(*Shown(D::kWindowKindPanel), labelOrRole);
        if (!view) {
            ADD_FAILURE() << "no \"" << labelOrRole << "\" in the panel";
            return D::Point{-1, -1};
        }
        return CentreOnScreen(*view);
    }

    // Saves a preset "Cold" in "Bank A" (entered by a double click, the name typed into the name field), which
    // makes it the folder last used.
    void SaveColdInBankA()
    {
        ClickAt([] { return Row(0); });
        ClickAt([] { return Row(0); });
        ClickAt([] { return At(200, 335); });
        m_pump.Type("Cold").Key("Return");
        EXPECT_EQ(Save(""), (m_folder / "Bank A" / "Cold.preset").string());
    }

    CScriptedPump& ClickAt(std::function<D::Point()> where)
    {
        return m_pump.Then([where] { D::Desktop::Get().Click(where()); });
    }

    CScriptedPump m_pump;
    // The file type the panels allow.
    const char* m_type = "preset";
    const CTempFolder m_scratch{"kit-file-panel"};
    const fs::path m_folder = m_scratch.Path();
};

TEST_F(KitFilePanel, FoldersComeFirstThenTheFilesOfTheAllowedTypes)
{
    // Row 2 is "a.preset", row 3 "B.preset"; the text file and the hidden one are not shown.
    m_pump.Then([] {
        D::Window* panel = Shown(D::kWindowKindPanel);
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(Snapshot(*panel, "open-panel"));
        // "Open" is the default button; the list marks its first two rows (the folders) with a folder, not the
        // files below them.
        const D::View* open = Find(*panel, "Open");
        ASSERT_NE(open, nullptr);
        EXPECT_GT(CountFacePixels(*panel, *open, Colour::kDefaultFace), 0);
        const D::View* list = Find(*panel, "NSTableView");
        ASSERT_NE(list, nullptr);
        for (int32_t row = 0; row < 4; ++row) {
            const D::Rect folder{BoxInWindow(*list).x + 6, BoxInWindow(*list).y + row * 18 + 5, 14, 10};
            EXPECT_EQ(CountPixels(*panel, folder, Colour::kKnob), row < 2 ? 14 * 10 : 0) << row;
        }
    });
    ClickAt([] { return Row(3); });
    ClickAt([] { return On("Open"); });
    EXPECT_EQ(Open(), (m_folder / "B.preset").string());
    EXPECT_EQ(LastPanelRun().kind, 0);
}

TEST_F(KitFilePanel, AnAllowedTypeMatchesWhateverTheCaseOfItsExtension)
{
    // Row 4, after "a.preset" and "B.preset"; the type is given in a case of its own.
    m_type = "Preset";
    std::ofstream(m_folder / "C.PRESET") << "x";
    ClickAt([] { return Row(4); });
    ClickAt([] { return On("Open"); });
    EXPECT_EQ(Open(), (m_folder / "C.PRESET").string());
}

// A name that is not UTF-8 shows escaped in its row (drawn text takes only UTF-8), and choosing
// the row answers the file's real name.
TEST_F(KitFilePanel, ANameThatIsNotUtf8ShowsEscapedAndOpensAsItIs)
{
    const std::string name = "\xFF\xFEname.preset";
    std::ofstream(m_folder / name) << "x";
    // Rows: the two folders, "a.preset", "B.preset", then the new name.
    m_pump.Then([] {
        D::Window* panel = Shown(D::kWindowKindPanel);
        ASSERT_NE(panel, nullptr);
        panel->DisplayAll();
        const auto inkIn = [panel](int row) {
            std::set<uint32_t> colours;
            for (int32_t y = 48 + row * 18 + 2; y < 48 + row * 18 + 16; ++y)
                for (int32_t x = 40; x < 200; ++x)
                    colours.insert(panel->GetPixel(D::Point{x, y}));
            return colours.size() > 1;
        };
        EXPECT_TRUE(inkIn(3));
        EXPECT_TRUE(inkIn(4));
        EXPECT_FALSE(inkIn(5));
    });
    ClickAt([] { return Row(4); });
    ClickAt([] { return On("Open"); });
    EXPECT_EQ(Open(), (m_folder / name).string());
}

TEST_F(KitFilePanel, ADoubleClickEntersAFolderAndUpGoesBack)
{
    // Double click "Bank A"; its only entry, "warm.preset", is row 0; Up, then Return opens "a.preset" (row 2).
    ClickAt([] { return Row(0); });
    ClickAt([] { return Row(0); });
    m_pump.Then([] { EXPECT_NE(Shown(D::kWindowKindPanel), nullptr); });
    ClickAt([] { return On("Up"); });
    ClickAt([] { return Row(2); });
    m_pump.Key("Return");
    EXPECT_EQ(Open(), (m_folder / "a.preset").string());
}

TEST_F(KitFilePanel, UpFromAFolderGivenWithAClosingSeparatorGoesToItsParent)
{
    // In "Bank A", Up shows the test folder, whose row 3 is "B.preset".
    ClickAt([] { return On("Up"); });
    ClickAt([] { return Row(3); });
    m_pump.Key("Return");
    EXPECT_EQ(Open((m_folder / "Bank A").string() + "/"), (m_folder / "B.preset").string());
}

TEST_F(KitFilePanel, TheEnteredFolderIsShownAndCancelAnswersNothing)
{
    // The field that shows the folder.
    ClickAt([this] { return On(m_folder.string()); });
    m_pump.Then([this] {
        D::Desktop::Get().SetModifiers(D::kModifierCommand);
        D::Desktop::Get().KeyDown(0, u'a');
        D::Desktop::Get().SetModifiers(0);
        D::Desktop::Get().Type((m_folder / "Bank A").string());
    });
    m_pump.Key("Return");
    // Row 0 is now "warm.preset": a double click opens it.
    ClickAt([] { return Row(0); });
    ClickAt([] { return Row(0); });
    EXPECT_EQ(Open(), (m_folder / "Bank A" / "warm.preset").string());
    m_pump.Key("Escape");
    EXPECT_EQ(Open(), "");
}

TEST_F(KitFilePanel, SavingOverAFileAsksFirst)
{
    int asked = 0;
    // The proposed name exists: Save asks; Cancel (Escape) goes back to the panel, Replace (Return) saves.
    m_pump.Key("Return").Then([&] {
        D::Window* box = Shown(D::kWindowKindAlert);
        ASSERT_NE(box, nullptr);
        ++asked;
        EXPECT_EQ(box->GetTitle(), "\"a.preset\" already exists. Do you want to replace it?");
        EXPECT_TRUE(Snapshot(*box, "replace-alert"));
        EXPECT_TRUE(Snapshot(*Shown(D::kWindowKindPanel), "save-panel"));
        // "Replace" is the alert's default button, not "Cancel"; the panel under it keeps its own default, "Save".
        for (const auto& button :
            {std::make_pair(box, "Replace"), std::make_pair(Shown(D::kWindowKindPanel), "Save")}) {
            const D::View* view = Find(*button.first, button.second);
            ASSERT_NE(view, nullptr) << button.second;
            EXPECT_GT(CountFacePixels(*button.first, *view, Colour::kDefaultFace), 0) << button.second;
        }
        const D::View* cancel = Find(*box, "Cancel");
        ASSERT_NE(cancel, nullptr);
        EXPECT_EQ(CountFacePixels(*box, *cancel, Colour::kDefaultFace), 0);
    });
    // Back from the question, the panel is the key window again and its name field has the focus.
    bool key = false;
    D::Point focus;
    m_pump.Key("Escape").Then([&] {
        D::Window* panel = Shown(D::kWindowKindPanel);
        key = panel->IsKey();
        focus = panel->GetFirstResponder() ? panel->GetFirstResponder()->ToWindow(D::Point{}) : D::Point{-1, -1};
    });
    m_pump.Key("Return").Key("Return");
    EXPECT_EQ(Save("a.preset"), (m_folder / "a.preset").string());
    EXPECT_TRUE(key);
    EXPECT_EQ(focus.x, 95);
    EXPECT_EQ(focus.y, 324);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(D::Desktop::Get().GetAlerts().size(), 2u);
    // A new name saves at once, with the allowed type added.
    m_pump.Type("Warm");
    m_pump.Key("Return");
    EXPECT_EQ(Save(""), (m_folder / "Warm.preset").string());
    EXPECT_EQ(LastPanelRun().kind, 1);
    // A click on a file takes its name: saving then asks to replace that file.
    std::string question;
    ClickAt([] { return Row(3); });
    ClickAt([] { return On("Save"); }).Then([&] {
        D::Window* box = Shown(D::kWindowKindAlert);
        ASSERT_NE(box, nullptr);
        question = box->GetTitle();
    });
    m_pump.Key("Return");
    EXPECT_EQ(Save(""), (m_folder / "B.preset").string());
    EXPECT_EQ(question, "\"B.preset\" already exists. Do you want to replace it?");
}

// A paste repeated over and over into the name or the path field stops at the longest path the system opens, and
// what is typed into the full field is not taken.
TEST_F(KitFilePanel, PastesIntoTheNameAndPathFieldsStopAtTheLongestPath)
{
    const auto command = [](char16_t key) {
        D::Desktop::Get().SetModifiers(D::kModifierCommand);
        D::Desktop::Get().KeyDown(0, key);
        D::Desktop::Get().SetModifiers(0);
    };
    // Eight rounds, each pasting the field's text twice after it: one character would become 6561.
    const auto fill = [command](const std::string& first) {
        command(u'a');
        D::Desktop::Get().Type(first);
        for (int round = 0; round < 8; ++round) {
            command(u'a');
            command(u'c');
            D::Desktop::Get().PressKey("End");
            command(u'v');
            command(u'v');
        }
    };
    // The save panel's name field has the keys.
    m_pump.Then([fill] {
        fill("x");
        D::Desktop::Get().Type("y");
    });
    m_pump.Key("Return");
    EXPECT_EQ(Save(""), (m_folder / (std::string(PATH_MAX, 'x') + ".preset")).string());

    // The folder followed by separators up to the limit: the "/Bank A" typed after them is not taken, so the folder
    // stays shown and its third row, "a.preset", opens.
    ClickAt([this] { return On(m_folder.string()); });
    m_pump.Then([this, fill, command] {
        fill("/");
        command(u'a');
        command(u'c');
        command(u'a');
        D::Desktop::Get().Type(m_folder.string());
        command(u'v');
        D::Desktop::Get().Type("/Bank A");
    });
    m_pump.Key("Return");
    ClickAt([] { return Row(2); });
    ClickAt([] { return Row(2); });
    EXPECT_EQ(Open(), (m_folder / "a.preset").string());
}

TEST_F(KitFilePanel, AQueuedAnswerStillComesFirst)
{
    PushPanelAnswer("/presets/x.preset");
    EXPECT_EQ(Open(), "/presets/x.preset");
    EXPECT_EQ(m_pump.m_runs, 0);
}

TEST_F(KitFilePanel, APanelGivenNoFolderStartsInTheFolderLastUsed)
{
    // The next open panel, given no folder, starts in "Bank A", where a double click on its first row opens
    // "warm.preset".
    SaveColdInBankA();
    ClickAt([] { return Row(0); });
    ClickAt([] { return Row(0); });
    EXPECT_EQ(Run(false, "/no/such/folder", ""), (m_folder / "Bank A" / "warm.preset").string());
    // A folder that is gone leaves the home folder, where "a.preset" is row 1.
    fs::remove_all(m_folder / "Bank A");
    const char* home = std::getenv("HOME");
    const std::string kept = home ? home : "";
    setenv("HOME", m_folder.c_str(), 1);
    ClickAt([] { return Row(1); });
    ClickAt([] { return Row(1); });
    EXPECT_EQ(Run(false, "/no/such/folder", ""), (m_folder / "a.preset").string());
    setenv("HOME", kept.c_str(), 1);
}

// A folder given wins over the one last used, and the file given is selected there: Return opens it.
TEST_F(KitFilePanel, APanelGivenAFolderAndAFileStartsOnThatFile)
{
    SaveColdInBankA();
    // The path field shows the folder given.
    bool shown = false;
    m_pump.Then([&] { shown = Find(*Shown(D::kWindowKindPanel), m_folder.string()) != nullptr; });
    m_pump.Key("Return");
    EXPECT_EQ(Run(false, m_folder.string(), "B.preset"), (m_folder / "B.preset").string());
    EXPECT_TRUE(shown);
}

// A save given a folder that is not there (a save that failed there comes back so) shows another folder but proposes
// the whole path: Return tries the same file again, not the name in the folder shown.
TEST_F(KitFilePanel, ASaveGivenAFolderThatIsNotThereProposesTheWholePath)
{
    const std::string missing = (m_folder / "gone" / "deeper").string();
    bool proposed = false;
    m_pump.Then([&] { proposed = Find(*Shown(D::kWindowKindPanel), missing + "/Warm.preset") != nullptr; });
    m_pump.Key("Return");
    EXPECT_EQ(Run(true, missing + "/", "Warm.preset"), missing + "/Warm.preset");
    EXPECT_TRUE(proposed);
    // A folder that is there keeps the name alone.
    m_pump.Key("Return");
    EXPECT_EQ(
        Run(true, (m_folder / "Bank A").string() + "/", "Warm.preset"), (m_folder / "Bank A" / "Warm.preset").string());
}

// An open panel given a folder that is not there proposes no name: the folder it shows instead may hold a file of
// that name, which Return would open in place of the one asked for: nothing is selected, so Return opens nothing.
TEST_F(KitFilePanel, AnOpenGivenAFolderThatIsNotThereProposesNoName)
{
    // The folder last used, "Bank A", holds "warm.preset".
    SaveColdInBankA();
    m_pump.Key("Return").Key("Escape");
    EXPECT_EQ(Run(false, (m_folder / "gone").string() + "/", "warm.preset"), "");
    EXPECT_TRUE(m_pump.Finished());
    // Given the folder, it proposes the name there.
    m_pump.Key("Return");
    EXPECT_EQ(Run(false, (m_folder / "Bank A").string() + "/", "warm.preset"),
        (m_folder / "Bank A" / "warm.preset").string());
}

// A name the caller proposes loses the blanks and tabs around it; one of blanks and tabs alone is no name.
TEST_F(KitFilePanel, AProposedNameLosesTheBlanksAndTabsAroundIt)
{
    const struct
    {
        const char* proposed;
        const char* saved; // null: no name, Save does nothing
    } cases[] = {
        {"\tCold", "Cold.preset"},
        {"Warm\t", "Warm.preset"},
        {" \t Lead \t", "Lead.preset"},
        {"\t", nullptr},
        {"\t \t", nullptr},
    };
    for (const auto& c : cases) {
        m_pump.Key("Return");
        if (!c.saved)
            m_pump.Key("Escape");
        EXPECT_EQ(Save(c.proposed), c.saved ? (m_folder / c.saved).string() : "") << c.proposed;
        EXPECT_TRUE(m_pump.Finished()) << c.proposed;
    }
}

// The name is completed with the allowed type before the panel looks for the file: the question comes exactly when
// a file would be replaced.
TEST_F(KitFilePanel, ATypedNameTakesTheTypeBeforeThePanelLooksForTheFile)
{
    fs::create_directories(m_folder / "Bank.d");
    for (const char* name : {"Warm.preset", "Bank.d/Warm.preset"})
        std::ofstream(m_folder / name) << "x";
    const struct
    {
        const char* typed;
        const char* saved;
        bool asked;
    } cases[] = {
        {"Warm", "Warm.preset", true},
        {"Warm.preset", "Warm.preset", true},
        {"Bank.d/Warm", "Bank.d/Warm.preset", true},
        {"Bank.d/Fresh", "Bank.d/Fresh.preset", false},
        {"Cold", "Cold.preset", false},
        // Another extension is part of the name: the preset is "Warm.v2".
        {"Warm.v2", "Warm.v2.preset", false},
        // Blanks around the name are not part of it.
        {"Lead ", "Lead.preset", false},
        {"  Warm  ", "Warm.preset", true},
        {" Bank.d/Warm ", "Bank.d/Warm.preset", true},
    };
    for (const auto& c : cases) {
        std::string question;
        m_pump.Type(c.typed).Key("Return");
        if (c.asked)
            m_pump
                .Then([&] {
                    D::Window* box = Shown(D::kWindowKindAlert);
                    ASSERT_NE(box, nullptr);
                    question = box->GetTitle();
                })
                .Key("Return");
        const size_t alerts = D::Desktop::Get().GetAlerts().size();
        EXPECT_EQ(Save(""), (m_folder / c.saved).string()) << c.typed;
        EXPECT_EQ(D::Desktop::Get().GetAlerts().size() - alerts, c.asked ? 1u : 0u) << c.typed;
        if (c.asked) {
            EXPECT_EQ(question, "\"Warm.preset\" already exists. Do you want to replace it?") << c.typed;
        }
        EXPECT_TRUE(m_pump.Finished()) << c.typed;
    }
    // Blanks alone are no name: Save does nothing.
    m_pump.Type("   ").Key("Return").Key("Escape");
    EXPECT_EQ(Save(""), "");
}

} // namespace
