// Seeded random event scripts over the editor on the offscreen desktop, with skins whose collection items move
// their own or each other's counts (links, glides, an animator, formulas, two collections feeding each other):
// clicks, keys, drags, wheel steps, Undo, Redo, Load Preset and waits of the driven clock, every modal run answered
// by the pump. After each script no edit is left open, and the state the host saves reads back in a fresh editor
// as it was written. A failure names its skin and seed; the same seed plays the same script.
//
// CI plays a few fixed seeds a skin. MORVIK_RANDOM_SCRIPTS=<count> (with MORVIK_RANDOM_SEED=<first seed>, 1 by
// default) plays that many more in the test "TheEnvironmentsSeeds" of each skin; scripts/random-scripts.sh runs
// them in parallel under the sanitizers. MORVIK_RANDOM_STEPS=1 tells each step on stderr as it is played.
#include "editor/PresetFiles.h"
#include "editor/tests/EditorOnDesktopFixture.h"

#include "Source/Common/Morvik/SkinEngine/Model/ModelObjectFinders.h"
#include "Source/Common/Morvik/SkinEngine/Window/CGUISkinWindow.h"
#include "framework/foundation/serialization/CXmlDataObject.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/Event.h"
#include "platform/desktop/RunLoop.h"
#include "testsupport/core/CTempFolder.h"
#include "testsupport/desktop/CScriptedPump.h"
#include "testsupport/desktop/DesktopTestSupport.h"
#include "testsupport/kit/KitFind.h"
#include "testsupport/skinfactory/SkinFactoryTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <algorithm>
#include <map>
#include <regex>
#include <string>
#include <vector>

using namespace Morvik;
namespace D = Platform::Desktop;

namespace {

// ---- the skins

// A widget centred in a cell 100 wide.
struct SCellWidget
{
    std::string element;
    int height;
};

SCellWidget Knob(const std::string& param)
{
    return SCellWidget{"<IMAGE_PARAM_KNOB param_id=\"" + param + "\" image=\"knob.png\" images_count=\"8\"/>", 60};
}

SCellWidget Box(const std::string& param)
{
    return SCellWidget{"<PARAM_TEXT_EDIT_BOX param_id=\"" + param + "\" width=\"90\" height=\"20\"/>", 30};
}

// The three buttons that begin the top row, bound to the editor's actions by name.
const char* const kActions[] = {"Undo", "Redo", "LoadPreset"};
const int kTopRowHeight = 60;
const int kCellWidth = 100;

// A skin: its model, the widgets of its top row after the three buttons, and the FOREACH row below, one column
// of widgets an item.
struct SRandomSkin
{
    const char* name;
    std::string model;
    std::vector<SCellWidget> top;
    const char* followed;
    std::vector<SCellWidget> item;
    int maxItems;
    // Ids of the values whose edits must all have ended; "$i$" stands for an item's name.
    std::vector<std::string> counts;
    std::vector<std::string> itemValues;
};

// A persistent collection whose items each keep a value of their own; what moves the count is added per skin.
std::string Collection(const char* id, int count, int max, const std::string& itemObjects)
{
    return std::string("<COLLECTION id=\"") + id + "\" count=\"" + std::to_string(count) + "\" min_count=\"1\""
        + " max_count=\"" + std::to_string(max) + "\" persistent=\"true\">" + "<PARAM id=\"$item_id$.keep\""
        + " type=\"integer\" min=\"1\" max=\"" + std::to_string(max) + "\" default=\"" + std::to_string(count)
        + "\" persistent=\"true\"/>" + itemObjects + "</COLLECTION>";
}

const std::vector<SRandomSkin>& Skins()
{
    static const std::vector<SRandomSkin> skins = {
        {"Link", Collection("voices", 3, 6, "<PARAM_LINK from=\"$item_id$.keep\" to=\"voices.count\"/>"),
            {Knob("voices.count"), Box("voices.count")}, "voices",
            {Knob("$voices_item_id$.keep"), Box("$voices_item_id$.keep")}, 6, {"voices.count"}, {"voices[$i$].keep"}},
        {"AnimatedLink",
            Collection("voices", 3, 6,
                "<PARAM_ANIMATED_LINK from=\"$item_id$.keep\" to=\"voices.count\" duration_ms=\"30\"/>"),
            {Knob("voices.count"), Box("voices.count")}, "voices",
            {Knob("$voices_item_id$.keep"), Box("$voices_item_id$.keep")}, 6, {"voices.count"}, {"voices[$i$].keep"}},
        {"Animator",
            Collection("voices", 3, 6, "<PARAM_LINK from=\"$item_id$.keep\" to=\"glide\"/>")
                + "<PARAM_ANIMATOR id=\"glide\" param_id=\"voices.count\" duration_ms=\"1000\" persistent=\"true\"/>",
            {Knob("glide"), Box("voices.count")}, "voices",
            {Knob("$voices_item_id$.keep"), Box("$voices_item_id$.keep")}, 6, {"voices.count", "glide"},
            {"voices[$i$].keep"}},
        {"Formula",
            "<PARAM id=\"spread\" max=\"1\" default=\"0.4\" persistent=\"true\"/>"
                + Collection("voices", 3, 6,
                    "<PARAM_LINK from=\"$item_id$.keep\" to=\"voices.count\" formula=\"7-x\"/>"
                    "<FORMULA_PARAM id=\"$item_id$.wide\" formula=\"spread*5+1\"/>"
                    "<PARAM_LINK from=\"$item_id$.wide\" to=\"voices.count\"/>"),
            {Knob("voices.count"), Box("voices.count"), Knob("spread")}, "voices",
            {Knob("$voices_item_id$.keep"), Box("$voices_item_id$.keep")}, 6, {"voices.count", "spread"},
            {"voices[$i$].keep"}},
        {"TwoCollections",
            Collection("A", 2, 5, "<PARAM_LINK from=\"$item_id$.keep\" to=\"B.count\"/>")
                + Collection("B", 3, 5, "<PARAM_LINK from=\"$item_id$.keep\" to=\"A.count\"/>"),
            {Knob("A.count"), Knob("B.count")}, "A;B",
            {Knob("$A_item_id$.keep"), Box("$A_item_id$.keep"), Box("$B_item_id$.keep")}, 5, {"A.count", "B.count"},
            {"A[$i$].keep", "B[$i$].keep"}},
    };
    return skins;
}

// Test names show the skin's name.
void PrintTo(const SRandomSkin& skin, std::ostream* out)
{
    *out << skin.name;
}

int ItemHeight(const SRandomSkin& skin)
{
    int height = 0;
    for (const SCellWidget& widget : skin.item)
        height += widget.height;
    return height;
}

std::string SkinText(const SRandomSkin& skin)
{
    std::string text = std::string("<SKIN name=\"Random ") + skin.name + "\" width=\""
        + std::to_string(kCellWidth * skin.maxItems) + "\" height=\"" + std::to_string(kTopRowHeight + ItemHeight(skin))
        + "\" font_face=\"DejaVu Sans\" font_size=\"10\" background_color=\"#202428\"><MODEL>" + skin.model
        + "</MODEL><COLUMN h_align=\"left\" v_align=\"top\"><ROW h_align=\"left\">";
    for (const char* action : kActions)
        text += "<CELL width=\"100\" height=\"60\"><IMAGE_ACTION_BUTTON action=\"" + std::string(action)
            + "\" image=\"button.png\"/></CELL>";
    for (const SCellWidget& widget : skin.top)
        text += "<CELL width=\"100\" height=\"60\">" + widget.element + "</CELL>";
    text += std::string("</ROW><ROW h_align=\"left\"><FOREACH collection_id=\"") + skin.followed + "\"><COLUMN>";
    for (const SCellWidget& widget : skin.item)
        text += "<CELL width=\"100\" height=\"" + std::to_string(widget.height) + "\">" + widget.element + "</CELL>";
    return text + "</COLUMN></FOREACH></ROW></COLUMN></SKIN>";
}

// Writes the skin and its pictures in the scratch folder of the skin files; answers its path.
std::string WriteSkin(const SRandomSkin& skin)
{
    SkinEngine::Testing::WritePicture("knob.png", 40, 40 * 8);
    SkinEngine::Testing::WritePicture("button.png", 60, 20, 0.6);
    return SkinEngine::Testing::WriteSkinFile(std::string("random-") + skin.name + ".xml", SkinText(skin));
}

// A place a script may click: the middle of a widget of the editor.
struct STarget
{
    D::Point at;
    std::string what;
};

// The middles of the skin's widgets, the items' up to the most it may hold.
std::vector<STarget> Targets(const SRandomSkin& skin)
{
    std::vector<STarget> targets;
    int column = 0;
    for (const char* action : kActions)
        targets.push_back(STarget{D::Point{kCellWidth * column++ + kCellWidth / 2, kTopRowHeight / 2}, action});
    for (const SCellWidget& widget : skin.top)
        targets.push_back(STarget{D::Point{kCellWidth * column++ + kCellWidth / 2, kTopRowHeight / 2},
            widget.element.substr(1, widget.element.find(' ') - 1)});
    for (int item = 0; item < skin.maxItems; ++item) {
        int y = kTopRowHeight;
        for (size_t w = 0; w < skin.item.size(); ++w) {
            targets.push_back(STarget{D::Point{kCellWidth * item + kCellWidth / 2, y + skin.item[w].height / 2},
                "item " + std::to_string(item) + " widget " + std::to_string(w)});
            y += skin.item[w].height;
        }
    }
    return targets;
}

// ---- the script

// The seeded draws of one script and the log of what it did, read out when it fails.
struct SScriptDice
{
    explicit SScriptDice(unsigned seed) : random(seed) { }
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }
    // With MORVIK_RANDOM_STEPS set each step is also told as it is played, so a crash shows the steps before it.
    void Note(const std::string& step)
    {
        log += step + "\n";
        if (tell)
            std::fprintf(stderr, "[step] %s\n", step.c_str());
    }

    std::mt19937 random;
    std::string log;
    bool tell = std::getenv("MORVIK_RANDOM_STEPS") != nullptr;
};

// Answers every modal run as a person would, one answer a run drawn from the script's dice: menus are dismissed,
// the fine-edit panel takes a digit or Escape, an open panel the preset the script chose, a save panel Escape, a
// message box Return. The run ends after the answer whatever it did, so none waits.
class CAnsweringPump : public CScriptedPump
{
public:
    explicit CAnsweringPump(SScriptDice& dice) : m_dice(dice) { }

    // The file the next open panel answers with.
    void AnswerPanelsWith(const std::string& path) { m_preset = path; }

    void Pump(const std::function<bool()>& ended) override
    {
        if (ended())
            return;
        Then([this] { Answer(); });
        CScriptedPump::Pump(ended);
    }

private:
    // The front window of a modal run's kind.
    static D::Window* FrontModal()
    {
        const std::vector<D::Window*>& windows = D::Desktop::Get().GetWindows();
        for (auto it = windows.rbegin(); it != windows.rend(); ++it)
            if ((*it)->IsVisible() && (*it)->GetKind() != D::kWindowKindDocument
                && (*it)->GetKind() != D::kWindowKindTooltip)
                return *it;
        return nullptr;
    }

    void Answer()
    {
        D::Desktop& desktop = D::Desktop::Get();
        D::Window* window = FrontModal();
        if (!window) {
            m_dice.Note("  a modal run without a window: nothing");
            return;
        }
        switch (window->GetKind()) {
        case D::kWindowKindPanel: {
            D::View* field = KitTest::Find(*window, "NSTextField");
            if (KitTest::Find(*window, "Save") || !field || m_preset.empty()) {
                m_dice.Note("  panel: Escape");
                desktop.PressKey("Escape");
                return;
            }
            // The folder is the run's own: the name alone says which preset.
            m_dice.Note("  panel: " + std::filesystem::path(m_preset).filename().string());
            desktop.Click(KitTest::CentreOnScreen(*field));
            desktop.SetModifiers(D::kModifierCommand);
            desktop.PressKey(0, u'a');
            desktop.SetModifiers(0);
            desktop.Type(m_preset);
            desktop.PressKey("Return");
            return;
        }
        case D::kWindowKindDialog:
            if (m_dice.Pick(2)) {
                const std::string digit = std::to_string(1 + m_dice.Pick(6));
                m_dice.Note("  dialog \"" + window->GetTitle() + "\": " + digit + " Return");
                desktop.Type(digit);
                desktop.PressKey("Return");
            } else {
                m_dice.Note("  dialog \"" + window->GetTitle() + "\": Escape");
                desktop.PressKey("Escape");
            }
            return;
        case D::kWindowKindAlert:
            m_dice.Note("  message box: Return");
            desktop.PressKey("Return");
            return;
        default: m_dice.Note("  menu: Escape"); desktop.PressKey("Escape");
        }
    }

    SScriptDice& m_dice;
    std::string m_preset;
};

// Plays the steps of a script at the editor: each step's events, then a turn of the run loop.
class CRandomScript
{
public:
    CRandomScript(EditorTests::SEditorOnDesktop& editor, SScriptDice& dice, CAnsweringPump& pump,
        std::vector<STarget> targets, std::vector<std::string> presets)
        : m_editor(editor), m_dice(dice), m_pump(pump), m_targets(std::move(targets)), m_presets(std::move(presets))
    {
    }

    void Play(int steps)
    {
        for (int step = 0; step < steps; ++step) {
            PlayOne();
            D::RunLoop::Current()->RunPending();
        }
        // A click on the editor's background ends a text edit as a person ends it, then the pointer leaves.
        m_dice.Note("click the background");
        D::Desktop::Get().Click(m_editor.OnScreen(D::Point{5, 5}));
        D::RunLoop::Current()->RunPending();
        D::Desktop::Get().MouseMove(D::Point{2, 2});
        D::RunLoop::Current()->RunPending();
    }

private:
    const STarget& Target() { return m_targets[size_t(m_dice.Pick(int(m_targets.size())))]; }
    const STarget& Action(const char* name)
    {
        for (const STarget& target : m_targets)
            if (target.what == name)
                return target;
        return m_targets.front();
    }
    // A widget's middle, or now and then any point of the editor.
    D::Point Place(std::string& what)
    {
        if (m_dice.Pick(5) == 0) {
            const D::Point at{m_dice.Pick(kCellWidth * 6), m_dice.Pick(kTopRowHeight + 120)};
            what = "point " + std::to_string(at.x) + "," + std::to_string(at.y);
            return at;
        }
        const STarget& target = Target();
        what = target.what;
        return target.at;
    }
    void ClickOn(const STarget& target)
    {
        m_dice.Note("click " + target.what);
        D::Desktop::Get().Click(m_editor.OnScreen(target.at));
    }

    void PlayOne()
    {
        D::Desktop& desktop = D::Desktop::Get();
        std::string what;
        switch (m_dice.Pick(14)) {
        case 0:
        case 1:
        case 2: {
            const D::Point at = Place(what);
            const int button = m_dice.Pick(10) == 0 ? 1 : 0;
            m_dice.Note(std::string(button ? "right click " : "click ") + what);
            desktop.Click(m_editor.OnScreen(at), button);
            break;
        }
        case 3:
        case 4: {
            static const char* const kKeys[] = {"Up", "Down", "Return", "Backspace", "Tab"};
            const int key = m_dice.Pick(7);
            if (key < 5) {
                m_dice.Note(std::string("key ") + kKeys[key]);
                desktop.PressKey(kKeys[key]);
            } else {
                const std::string digit = std::to_string(m_dice.Pick(10));
                m_dice.Note("type " + digit);
                desktop.Type(digit);
            }
            break;
        }
        case 5:
        case 6: {
            D::Point at = Place(what);
            const int pixels = (1 + m_dice.Pick(30)) * (m_dice.Pick(2) ? 1 : -1);
            m_dice.Note("drag " + what + " by " + std::to_string(pixels));
            desktop.MouseMove(m_editor.OnScreen(at));
            desktop.MouseDown(0);
            for (int moved = 0; moved != pixels; moved += pixels > 0 ? 1 : -1) {
                at.y += pixels > 0 ? 1 : -1;
                desktop.MouseMove(m_editor.OnScreen(at));
            }
            desktop.MouseUp(0);
            break;
        }
        case 7: {
            const D::Point at = Place(what);
            const float delta = m_dice.Pick(2) ? 1.0f : -1.0f;
            m_dice.Note("wheel " + what + (delta > 0 ? " up" : " down"));
            desktop.MouseMove(m_editor.OnScreen(at));
            desktop.Wheel(delta);
            break;
        }
        case 8: ClickOn(Action("Undo")); break;
        case 9: ClickOn(Action("Redo")); break;
        case 10: {
            const std::string& preset = m_presets[size_t(m_dice.Pick(int(m_presets.size())))];
            m_pump.AnswerPanelsWith(preset);
            ClickOn(Action("LoadPreset"));
            break;
        }
        default: {
            const int ms = m_dice.Pick(51);
            m_dice.Note("wait " + std::to_string(ms) + " ms");
            D::RunLoop::Current()->AdvanceAndRun(uint64_t(ms));
        }
        }
    }

    EditorTests::SEditorOnDesktop& m_editor;
    SScriptDice& m_dice;
    CAnsweringPump& m_pump;
    const std::vector<STarget> m_targets;
    const std::vector<std::string> m_presets;
};

// ---- a script's run and its checks

// Slices of the driven clock the editor is given to let glides arrive and edits end, and their bound.
const uint64_t kSettleSliceMs = 10;
const uint64_t kSettleBoundMs = 3000;

// The editor on the desktop over the skin (the global skin, as a user would choose it).
struct SSkinnedEditor : EditorTests::SEditorOnDesktop
{
    explicit SSkinnedEditor(const std::string& skin)
    {
        core.GetGUIConnections().GetDefaultSettings()->SetSkinFile(skin.c_str());
        D::Desktop::Get().SetModalPump(&pump);
    }
    ~SSkinnedEditor() { D::Desktop::Get().SetModalPump(nullptr); }

    // The edits of the plug-in's parameters still open, and of the open skin's widgets and values; "" when none.
    std::string OpenEdits(const SRandomSkin& skin, bool skinOpen = true)
    {
        std::string open;
        for (int i = 0; i < captures.GetCount(); ++i)
            if (captures.GetAt(i).IsCapturing())
                open += " plug-in parameter " + std::to_string(i);
        if (!skinOpen)
            return open;
        SkinEngine::CGUISkinWindow& window = skinWindow->GetSkinWindow();
        if (window.GetSkinData().IsCapturing())
            open += " the skin's widgets";
        auto& objects = window.GetSkinModel().GetObjects();
        std::vector<std::string> ids = skin.counts;
        for (int item = 0; item < skin.maxItems; ++item)
            for (const std::string& value : skin.itemValues)
                ids.push_back(std::regex_replace(value, std::regex("\\$i\\$"), std::to_string(item)));
        for (const std::string& id : ids) {
            SkinEngine::ParamObject* param = SkinEngine::FindParam(objects, id.c_str(), false);
            if (param && param->IsCapturing())
                open += " " + id;
        }
        return open;
    }

    SScriptDice dice{0};
    CAnsweringPump pump{dice};
};

// A seed's script over a skin: where a failure says what to replay.
std::string Replay(const SRandomSkin& skin, unsigned seed)
{
    return std::string("skin ") + skin.name + ", seed " + std::to_string(seed) + " (replay: MORVIK_RANDOM_SEED="
        + std::to_string(seed) + " MORVIK_RANDOM_SCRIPTS=1 --gtest_filter=*TheEnvironmentsSeeds/" + skin.name + ")";
}

// The state a script left: its text, and its steps as played.
struct SScriptRun
{
    std::string state;
    std::string steps;
};

// The presets a script may load: the state the editor opened with, saved as a preset by the editor's own preset
// files, and two written from it by hand: every count at its least with the items' values above it, and every count
// at its most with the items' values below it (neither as the links would leave them).
std::vector<std::string> WritePresets(EditorTests::SEditorOnDesktop& editor, const CTempFolder& folder)
{
    const std::string opened = folder.Path("opened.preset");
    EXPECT_TRUE(Audio::Plugin::SavePresetFile(opened.c_str(), *editor.core.GetGUIConnections().GetState(), nullptr));
    std::ifstream in(opened);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> presets = {opened};
    const std::regex count("(<name>[A-Za-z]+\\.count</name>\\s*<value>)[^<]*(</value>)");
    const std::regex keep("(<name>[A-Za-z]+\\[[0-9]+\\]\\.keep</name>\\s*<value>)[^<]*(</value>)");
    const struct
    {
        const char* name;
        const char* count;
        const char* keep;
    } variants[] = {{"least.preset", "1", "2"}, {"most.preset", "6", "4"}};
    for (const auto& variant : variants) {
        std::string changed = std::regex_replace(text, count, std::string("$01") + variant.count + "$02");
        EXPECT_NE(text, changed) << "the opened state holds no count";
        changed = std::regex_replace(changed, keep, std::string("$01") + variant.keep + "$02");
        presets.push_back(folder.Write(variant.name, changed));
    }
    return presets;
}

// The skin state's entries in a state's text: each name with its value as written.
std::map<std::string, std::string> SkinEntries(const std::string& state)
{
    static const std::regex entry("<name>([^<]*)</name>\\s*<value>([^<]*)</value>");
    std::map<std::string, std::string> entries;
    for (auto it = std::sregex_iterator(state.begin(), state.end(), entry); it != std::sregex_iterator(); ++it)
        entries[(*it)[1]] = (*it)[2];
    return entries;
}

// What of the session a fresh editor lost: the entries it does not write back, and the values it writes otherwise but
// those its links drive (the skin's counts and what moves them), which its links pass on as they resume.
std::string LostEntries(const SRandomSkin& skin, const std::string& session, const std::string& reread)
{
    const std::map<std::string, std::string> before = SkinEntries(session);
    const std::map<std::string, std::string> after = SkinEntries(reread);
    std::string lost;
    for (const auto& entry : before) {
        const auto found = after.find(entry.first);
        const bool driven = std::find(skin.counts.begin(), skin.counts.end(), entry.first) != skin.counts.end();
        if (found == after.end())
            lost += entry.first + " (not written) ";
        else if (!driven && found->second != entry.second)
            lost += entry.first + " (" + entry.second + " written as " + found->second + ") ";
    }
    return lost;
}

// What the failures the current test recorded after the first ones say, their last lines without the skin and seed;
// "" when none.
std::string FailuresSince(int first)
{
    const ::testing::TestResult* result = ::testing::UnitTest::GetInstance()->current_test_info()->result();
    std::string failed;
    for (int i = first; i < result->total_part_count(); ++i) {
        if (!result->GetTestPartResult(i).failed())
            continue;
        std::string said = result->GetTestPartResult(i).message();
        said = said.substr(said.find_last_of('\n') == std::string::npos ? 0 : said.find_last_of('\n') + 1);
        failed += (failed.empty() ? "" : "; ") + said.substr(0, said.find(", skin "));
    }
    return failed;
}

// Plays the seed's script at an editor over the skin, then checks that no edit is left open and that the state
// written at the close reads back in a fresh editor as it was.
SScriptRun PlayScript(const SRandomSkin& skin, unsigned seed)
{
    const int failures = ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
    std::fprintf(stderr, "[random script] skin %s seed %u\n", skin.name, seed);
    const std::string where = Replay(skin, seed);
    const std::string path = WriteSkin(skin);
    const CTempFolder presets("random-script");
    SScriptRun run;
    {
        SSkinnedEditor editor(path);
        editor.dice = SScriptDice(seed);
        EXPECT_TRUE(editor.editor->Open(editor.Content(), Core::CStopCheck::ReadWhole())) << where;
        editor.editor->Show(true);
        // The skin's parse report, if any, shows a moment after the opening.
        D::RunLoop::Current()->AdvanceAndRun(200);
        EXPECT_EQ(path, editor.skinWindow->GetSkinWindow().GetSkinFile()) << where;
        CRandomScript script(editor, editor.dice, editor.pump, Targets(skin), WritePresets(editor, presets));
        script.Play(20 + editor.dice.Pick(41));
        std::string open = editor.OpenEdits(skin);
        for (uint64_t waited = 0; !open.empty() && waited < kSettleBoundMs; waited += kSettleSliceMs) {
            D::RunLoop::Current()->AdvanceAndRun(kSettleSliceMs);
            open = editor.OpenEdits(skin);
        }
        for (const D::AlertRecord& alert : D::Desktop::Get().GetAlerts())
            ADD_FAILURE() << "a message box: " << alert.message << ": " << alert.informative << ", " << where;
        EXPECT_EQ("", open) << "edits still open after " << kSettleBoundMs << " ms of the driven clock, " << where;
        editor.editor->Close();
        EXPECT_EQ("", editor.OpenEdits(skin, false)) << "edits open after the close, " << where;
        run.state = editor.SavedState();
        run.steps = editor.dice.log;
    }
    EXPECT_FALSE(run.state.empty()) << "the state was not written, " << where;
    SSkinnedEditor fresh(path);
    Serialization::CXmlDataObject session("Preset", Serialization::CXmlBaseDataObject::kElementLayout);
    EXPECT_TRUE(session.LoadFromString(run.state.c_str(), int(run.state.size()), Core::CStopCheck::ReadWhole()));
    EXPECT_TRUE(fresh.core.DeSerialize(session)) << where;
    EXPECT_TRUE(fresh.editor->Open(fresh.Content(), Core::CStopCheck::ReadWhole())) << where;
    fresh.editor->Show(true);
    D::RunLoop::Current()->RunPending();
    fresh.editor->Close();
    EXPECT_EQ("", LostEntries(skin, run.state, fresh.SavedState())) << "the state did not read back, " << where;
    const std::string failed = FailuresSince(failures);
    if (!failed.empty()) {
        std::fprintf(stderr, "[random script] failed skin %s seed %u: %s\n", skin.name, seed, failed.c_str());
        ADD_FAILURE() << where << "; its steps:\n" << run.steps;
    }
    return run;
}

// Seeds CI plays for every skin.
const unsigned kFixedSeeds[] = {1, 2, 3, 4, 5};

// A count from the environment, or the fallback.
unsigned EnvironmentCount(const char* name, unsigned fallback)
{
    const char* text = std::getenv(name);
    return text && *text ? unsigned(std::strtoul(text, nullptr, 10)) : fallback;
}

class RandomEventScripts : public ::testing::TestWithParam<SRandomSkin>
{
};

} // namespace

TEST_P(RandomEventScripts, FixedSeedsLeaveNoEditOpenAndTheirStateReadsBack)
{
    for (unsigned seed : kFixedSeeds)
        PlayScript(GetParam(), seed);
}

TEST_P(RandomEventScripts, TheEnvironmentsSeeds)
{
    const unsigned count = EnvironmentCount("MORVIK_RANDOM_SCRIPTS", 0);
    if (count == 0)
        GTEST_SKIP() << "MORVIK_RANDOM_SCRIPTS is not set";
    const unsigned first = EnvironmentCount("MORVIK_RANDOM_SEED", 1);
    for (unsigned seed = first; seed < first + count; ++seed)
        PlayScript(GetParam(), seed);
}

INSTANTIATE_TEST_SUITE_P(Skins, RandomEventScripts, ::testing::ValuesIn(Skins()),
    [](const ::testing::TestParamInfo<SRandomSkin>& info) { return std::string(info.param.name); });

// The same seed plays the same steps and leaves the same state.
TEST(RandomEventScriptsReplay, ASeedPlaysTheSameScriptTwice)
{
    const SScriptRun first = PlayScript(Skins()[0], 7);
    const SScriptRun second = PlayScript(Skins()[0], 7);
    EXPECT_EQ(first.steps, second.steps);
    EXPECT_EQ(first.state, second.state);
}
