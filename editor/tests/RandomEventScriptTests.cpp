// Seeded random event scripts over the editor on the offscreen desktop, with skins whose collection items move
// their own or each other's counts (links, glides, animators, formulas, collections feeding each other): clicks,
// keys, drags, wheel steps, Undo, Redo, Load Preset, the skin shown chosen again and waits of the driven clock,
// every modal run answered by the pump; over skins with pads, text boxes and values coupled to the plug-in's
// parameters also the pointer moved over them, the "d" key, words typed, the context menu's Undo, the host's
// automation and mapped MIDI control changes; over skins whose counts and items' values have boxes also counts typed
// into their boxes (0 and lower ones among them, then Escape, Return, Tab or nothing) and numbers into the items'
// boxes; over those that choose skins also factory presets and skins picked in the editor's menu and the skin
// choices undone while the host's changes land. After each script no edit is left open, no message box showed, the
// state the host saves reads back in a fresh editor with every value it held, and once both settled the fresh
// editor shows what the played one showed (its skin among them), values coupled to the plug-in's parameters agree
// with them in both, and a fresh editor left alone writes the session it was handed. Items a raised count builds
// again show what the session kept for them, in the script and at the next open where the skin's own moves held a
// count lower; a dismissed file panel changes nothing. Over skins whose items glide their count for seconds (typing,
// Undo and Redo come while the glides run) the undo steps are followed: each number typed and taken is held by the
// step it took, and right after each Undo and Redo the editor shows what the session of the step it moved to holds.
// The skins are hand-written ones and skins made from a seed (RandomSkins.h). A failure names its skin and seed; the
// same seed plays the same script over the same skin.
//
// CI plays a few fixed seeds a skin and a few generated skins. MORVIK_RANDOM_SCRIPTS=<count> (with
// MORVIK_RANDOM_SEED=<first seed>, 1 by default) plays that many more in the test "TheEnvironmentsSeeds" of each
// hand-written skin, MORVIK_RANDOM_SKINS=<count> that many generated skins in RandomSkins.TheEnvironmentsSeeds;
// scripts/random-scripts.sh runs them in parallel under the sanitizers. MORVIK_RANDOM_STEPS=1 tells each step (and
// a generated skin's text) on stderr as it is played, with the values it changed and the edits left open.
#include "editor/PresetFiles.h"
#include "framework/audio/IMarkedParams.h"
#include "framework/audio/MIDICCMapping.h"
#include "editor/tests/EditorOnDesktopFixture.h"
#include "editor/tests/RandomSkins.h"

#include "Source/Common/Morvik/SkinEngine/Model/CSkinModelState.h"
#include "Source/Common/Morvik/SkinEngine/Model/ModelObjectFinders.h"
#include "Source/Common/Morvik/SkinEngine/Window/CGUISkinWindow.h"
#include "framework/foundation/core/CSelfMoves.h"
#include "framework/foundation/core/Limits.h"
#include "framework/foundation/core/TArgCommand.h"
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

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <memory>
#include <optional>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

using namespace Morvik;
using namespace EditorTests::RandomSkins;
namespace D = Platform::Desktop;

namespace {

// ---- the hand-written skins

// A persistent collection whose items each keep a value of their own; what moves the count is added per skin.
std::string Collection(const char* id, int count, int max, const std::string& itemObjects)
{
    return std::string("<COLLECTION id=\"") + id + "\" count=\"" + std::to_string(count) + "\" min_count=\"1\""
        + " max_count=\"" + std::to_string(max) + "\" persistent=\"true\">" + "<PARAM id=\"$item_id$.keep\""
        + " type=\"integer\" min=\"1\" max=\"" + std::to_string(max) + "\" default=\"" + std::to_string(count)
        + "\" persistent=\"true\"/>" + itemObjects + "</COLLECTION>";
}

// The row of the items of "voices", each with a knob and a box of its value.
std::vector<SItemRow> VoicesRow(int columns)
{
    return {SItemRow{"voices", {Knob("$voices_item_id$.keep"), Box("$voices_item_id$.keep")}, columns}};
}

// A skin written by hand.
SRandomSkin HandWritten(const char* name, const std::string& model, std::vector<SCellWidget> top,
    std::vector<SItemRow> rows, std::vector<SAnimatorGlide> glides = {})
{
    SRandomSkin skin;
    skin.name = name;
    skin.model = model;
    skin.top = std::move(top);
    skin.rows = std::move(rows);
    skin.glides = std::move(glides);
    return skin;
}

// The same with a plain row under the top one, and the plug-in's parameters its values are coupled to.
SRandomSkin HandWritten(const char* name, const std::string& model, std::vector<SCellWidget> top,
    std::vector<SCellWidget> plain, std::vector<SItemRow> rows, std::vector<int> hostParams,
    std::vector<SAnimatorGlide> glides = {})
{
    SRandomSkin skin = HandWritten(name, model, std::move(top), std::move(rows), std::move(glides));
    skin.plain = std::move(plain);
    skin.hostParams = std::move(hostParams);
    return skin;
}

// A persistent collection from no count up to max, whose items each keep a level that moves nothing.
std::string LevelCollection(const char* id, int count, int max, int level)
{
    return std::string("<COLLECTION id=\"") + id + "\" count=\"" + std::to_string(count) + "\" min_count=\"0\""
        + " max_count=\"" + std::to_string(max) + "\" persistent=\"true\"><PARAM id=\"$item_id$.level\" max=\"100\""
        + " default=\"" + std::to_string(level) + "\" persistent=\"true\"/></COLLECTION>";
}

// The skin with scripts that type numbers into its boxes and, with choosesSkins, pick presets and skins.
SRandomSkin TakingTypedNumbers(SRandomSkin skin, bool choosesSkins = false)
{
    skin.typesNumbers = true;
    skin.choosesSkins = choosesSkins;
    return skin;
}

// The skin with scripts whose every Undo and Redo is held to the session of the step it moved to, and that type
// numbers into all its boxes.
SRandomSkin FollowingSteps(SRandomSkin skin)
{
    skin.checksSteps = true;
    return skin;
}

// A persistent collection whose items each glide its count to their value for two seconds, holding the count's edit
// open till it arrives, beside a level of the skin's own.
std::string LongGlides()
{
    return "<PARAM id=\"lvl\" max=\"100\" default=\"50\" persistent=\"true\"/>"
        + Collection(
            "voices", 2, 6, "<PARAM_ANIMATED_LINK from=\"$item_id$.keep\" to=\"voices.count\" duration_ms=\"2000\"/>");
}

// Persistent values of the pads, at 0.3.
std::string PadValues(std::initializer_list<const char*> ids)
{
    std::string text;
    for (const char* id : ids)
        text += PadValue(id, "0.3");
    return text;
}

const std::vector<SRandomSkin>& Skins()
{
    static const std::vector<SRandomSkin> skins = {
        HandWritten("Link", Collection("voices", 3, 6, "<PARAM_LINK from=\"$item_id$.keep\" to=\"voices.count\"/>"),
            {Knob("voices.count"), Box("voices.count")}, VoicesRow(6)),
        HandWritten("AnimatedLink",
            Collection("voices", 3, 6,
                "<PARAM_ANIMATED_LINK from=\"$item_id$.keep\" to=\"voices.count\" duration_ms=\"30\"/>"),
            {Knob("voices.count"), Box("voices.count")}, VoicesRow(6)),
        HandWritten("Animator",
            Collection("voices", 3, 6, "<PARAM_LINK from=\"$item_id$.keep\" to=\"glide\"/>")
                + "<PARAM_ANIMATOR id=\"glide\" param_id=\"voices.count\" duration_ms=\"1000\" persistent=\"true\"/>",
            {Knob("glide"), Box("voices.count")}, VoicesRow(6), {{"glide", "voices.count"}}),
        HandWritten("Formula",
            "<PARAM id=\"spread\" max=\"1\" default=\"0.4\" persistent=\"true\"/>"
                + Collection("voices", 3, 6,
                    "<PARAM_LINK from=\"$item_id$.keep\" to=\"voices.count\" formula=\"7-x\"/>"
                    "<FORMULA_PARAM id=\"$item_id$.wide\" formula=\"spread*5+1\"/>"
                    "<PARAM_LINK from=\"$item_id$.wide\" to=\"voices.count\"/>"),
            {Knob("voices.count"), Box("voices.count"), Knob("spread")}, VoicesRow(6)),
        HandWritten("TwoCollections",
            Collection("A", 2, 5, "<PARAM_LINK from=\"$item_id$.keep\" to=\"B.count\"/>")
                + Collection("B", 3, 5, "<PARAM_LINK from=\"$item_id$.keep\" to=\"A.count\"/>"),
            {Knob("A.count"), Knob("B.count")},
            {SItemRow{"A;B", {Knob("$A_item_id$.keep"), Box("$A_item_id$.keep"), Box("$B_item_id$.keep")}, 5}}),
        // Each item's formula over the spread and the count, and its value through a formula, both move the count
        // while items come and go under their own links: the skin must open, and the session it writes open again.
        HandWritten("FormulaOverItsOwnCount",
            "<PARAM id=\"spread\" max=\"1\" default=\"0.4\" persistent=\"true\"/>"
                + Collection("voices", 1, 4,
                    "<FORMULA_PARAM id=\"$item_id$.wide\" formula=\"spread+voices.count-1\"/>"
                    "<PARAM_LINK from=\"$item_id$.wide\" to=\"voices.count\"/>"
                    "<PARAM_LINK from=\"$item_id$.keep\" to=\"voices.count\" formula=\"4-x\"/>"),
            {Knob("voices.count"), Box("voices.count"), Knob("spread")}, VoicesRow(4)),
        // Two glides of each item pull the count apart: its value's to the value, the other's to its own.
        HandWritten("GlidesDisagree",
            Collection("voices", 3, 6,
                "<PARAM_ANIMATED_LINK from=\"$item_id$.keep\" to=\"voices.count\" duration_ms=\"40\"/>"
                "<PARAM id=\"$item_id$.far\" type=\"integer\" min=\"1\" max=\"6\" default=\"5\" "
                "persistent=\"true\"/>"
                "<PARAM_ANIMATED_LINK from=\"$item_id$.far\" to=\"voices.count\" duration_ms=\"90\"/>"),
            {Knob("voices.count"), Box("voices.count")},
            {SItemRow{"voices", {Knob("$voices_item_id$.keep"), Box("$voices_item_id$.far")}, 6}}),
        // Every pad, a text box and knobs that take the keys under the pointer, over values of their own beside
        // those coupled to the plug-in's gain and wet level; the XY pad's x moves the count without an edit, and one
        // pass of the pointer moves it down and up again.
        HandWritten("Pads",
            Collection("voices", 3, 6, "<PARAM_LINK from=\"$item_id$.keep\" to=\"voices.count\"/>")
                + PadValues({"px", "py", "zx", "zy", "sx", "sy"}) + kPadsAndPlugInValues
                + "<PARAM_LINK from=\"px\" to=\"voices.count\" formula=\"x*5+1\"/>",
            {FocusKnob("voices.count"), Box("voices.count"), Knob("px")},
            {XYPad("px", "py"), ZoomPad("zx", "zy", "zoom"), ScratchPad("sx", "sy"), TextBox("name"), FocusKnob("sy"),
                Box("py")},
            VoicesRow(6), {1, 3}),
        // The plug-in's gain connected to a value that moves the count, its wet level linked both ways, its rate
        // linked both ways with a second collection's count: the host, MIDI and the musician all move them.
        HandWritten("HostCoupled",
            Collection("voices", 3, 6, "<PARAM_LINK from=\"$item_id$.keep\" to=\"voices.count\"/>")
                + Collection("B", 2, 5, "") + kPadsAndPlugInValues
                + "<PARAM_LINK from=\"gain\" to=\"voices.count\" formula=\"x/8+3.5\"/>"
                  "<PARAM_LINK from=\"dsp.input6\" to=\"B.count\" formula=\"x/4+1\"/>"
                  "<PARAM_LINK from=\"B.count\" to=\"dsp.input6\" formula=\"x*4-4\"/>",
            {FocusKnob("gain"), Knob("wet"), Box("voices.count")},
            {Box("gain"), XYPad("wet", "gain"), Knob("B.count"), Box("B.count"), Box("wet")}, VoicesRow(6), {1, 3, 6}),
        // Each item's level in two boxes beside the count's box: a count typed lower removes boxes that may have the
        // keys, and the items' boxes are clicked and typed into next.
        TakingTypedNumbers(HandWritten("CountBoxes", LevelCollection("A", 2, 6, 50), {Box("A.count"), Knob("A.count")},
            {SItemRow{"A", {Box("$A_item_id$.level"), Knob("$A_item_id$.level"), Box("$A_item_id$.level")}, 6}})),
        // Counts the skin's own moves cut: V held by a value linked to it as it opens, W by the window's loading,
        // U glided by an animator; the musician raises them again in their boxes, and the items built show what the
        // session kept for them.
        TakingTypedNumbers(HandWritten("CutCounts",
            "<PARAM id=\"vc\" type=\"integer\" min=\"0\" max=\"6\" default=\"3\" persistent=\"true\"/>"
                + LevelCollection("V", 3, 6, 10) + "<PARAM_LINK from=\"vc\" to=\"V.count\"/>"
                + LevelCollection("W", 4, 6, 10)
                + "<PARAM_LINK from=\"window.loaded\" to=\"W.count\" formula=\"x*0+1\"/>"
                + LevelCollection("U", 4, 6, 10)
                + "<PARAM_ANIMATOR id=\"glide\" param_id=\"U.count\" duration_ms=\"120\" persistent=\"true\"/>",
            {Box("V.count"), Knob("vc"), Knob("glide")}, {Box("W.count"), Box("U.count"), Knob("V.count")},
            {SItemRow{"V", {Box("$V_item_id$.level")}, 6}, SItemRow{"W", {Box("$W_item_id$.level")}, 6},
                SItemRow{"U", {Box("$U_item_id$.level")}, 6}},
            {}, {{"glide", "U.count"}})),
        // Values coupled to the plug-in's gain by a connection and to its rate by a link each way, beside boxes of a
        // count and its items: factory presets and skins are picked in the editor's menu, the skin choices undone,
        // while the host automates the gain and rate and MIDI control changes mapped to them arrive.
        TakingTypedNumbers(HandWritten("PresetCoupled",
                               "<PARAM id=\"g\" min=\"-20\" max=\"20\" default=\"0\" persistent=\"true\"/>"
                               "<PARAM_CONNECTION id1=\"g\" id2=\"dsp.input1\"/>"
                               "<PARAM id=\"rr\" max=\"20\" default=\"0.4\" persistent=\"true\"/>"
                               "<PARAM_LINK from=\"rr\" to=\"dsp.input6\"/><PARAM_LINK from=\"dsp.input6\" to=\"rr\"/>"
                                   + LevelCollection("A", 2, 6, 50),
                               {FocusKnob("g"), Box("g"), Box("A.count")}, {Knob("rr"), Box("rr"), Knob("A.count")},
                               {SItemRow{"A", {Box("$A_item_id$.level")}, 6}}, {1, 6}),
            true),
        // Numbers typed into the items' boxes set glides going that outlast many steps; the level is typed into, and
        // Undo and Redo come, while they run.
        FollowingSteps(TakingTypedNumbers(HandWritten(
            "LongGlides", LongGlides(), {Box("lvl"), Knob("voices.count"), Box("voices.count")}, VoicesRow(6)))),
        // The same beside a value coupled to Gain whose link moves the count too, presets and skins chosen in the
        // menu and the host's changes landing.
        FollowingSteps(TakingTypedNumbers(
            HandWritten("LongGlidesCoupled",
                LongGlides()
                    + "<PARAM id=\"g\" min=\"-20\" max=\"20\" default=\"0\" "
                      "persistent=\"true\"/><PARAM_CONNECTION id1=\"g\" id2=\"dsp.input1\"/>"
                      "<PARAM_LINK from=\"g\" to=\"voices.count\" formula=\"x/10+2\"/>",
                {FocusKnob("g"), Box("g"), Box("lvl")}, {Knob("voices.count"), Box("voices.count")}, VoicesRow(6), {1}),
            true)),
    };
    return skins;
}

// Writes the skin and its pictures in the scratch folder of the skin files; answers its path.
std::string WriteSkin(const SRandomSkin& skin)
{
    SkinEngine::Testing::WritePicture("knob.png", 40, 40 * 8);
    SkinEngine::Testing::WritePicture("button.png", 60, 20, 0.6);
    const std::string name = skin.seed ? skin.name + "-" + std::to_string(skin.seed) : skin.name;
    return SkinEngine::Testing::WriteSkinFile("random-" + name + ".xml", SkinText(skin));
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

// Answers every modal run as a person would, one answer a run drawn from the script's dice: menus are dismissed (or
// the item the script chose is clicked), the fine-edit panel takes a digit or Escape, an open panel the file the
// script chose, a save panel Escape, a message box Return. The run ends after the answer whatever it did, so none
// waits.
class CAnsweringPump : public CScriptedPump
{
public:
    explicit CAnsweringPump(SScriptDice& dice) : m_dice(dice) { }

    // The file the next open panel answers with.
    void AnswerPanelsWith(const std::string& path) { m_file = path; }
    // The item the menus' runs click (a path through submenus: "Factory Presets/Normalized"), and the file the open
    // panel of that item answers with, once; none dismisses the menus, and the open panels answer with the file
    // AnswerPanelsWith gave again.
    void ChooseInMenus(const std::string& item, const std::string& file)
    {
        m_menuItem = item;
        m_menuFile = file;
    }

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
            // The menu's file is given once: a panel asked again after it (the file refused) is dismissed.
            const std::string file = m_menuItem.empty() ? m_file : m_chosen ? m_menuFile : std::string();
            m_chosen = false;
            if (KitTest::Find(*window, "Save") || !field || file.empty()) {
                m_dice.Note("  panel: Escape");
                desktop.PressKey("Escape");
                return;
            }
            // The folder is the run's own: the name alone says which file.
            m_dice.Note("  panel: " + std::filesystem::path(file).filename().string());
            desktop.Click(KitTest::CentreOnScreen(*field));
            desktop.SetModifiers(D::kModifierCommand);
            desktop.PressKey(0, u'a');
            desktop.SetModifiers(0);
            desktop.Type(file);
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
        default: {
            // Each item of the path but the last opens a submenu as the pointer comes over it.
            D::Window* menu = window;
            for (size_t at = 0, next = 0; !m_menuItem.empty(); at = next + 1) {
                next = m_menuItem.find('/', at);
                const D::Rect row = KitTest::FindMenuItem(*menu, m_menuItem.substr(at, next - at));
                if (row.width <= 0)
                    break;
                if (next == std::string::npos) {
                    m_dice.Note("  menu: " + m_menuItem);
                    m_chosen = true;
                    desktop.Click(KitTest::CentreOf(row));
                    return;
                }
                desktop.MouseMove(KitTest::CentreOf(row));
                menu = FrontModal();
                if (!menu)
                    return;
            }
            m_dice.Note("  menu: Escape");
            desktop.PressKey("Escape");
        }
        }
    }

    SScriptDice& m_dice;
    std::string m_file;
    std::string m_menuItem;
    std::string m_menuFile;
    // Whether the menu item was chosen and its panel is still to come.
    bool m_chosen = false;
};

// The collections of a skin whose counts no session holds (persistent="false" or none): their counts and items are
// left out of what the editor shows, since a fresh editor builds them anew.
std::set<std::string> UnkeptCollections(const SRandomSkin& skin)
{
    static const std::regex collection("<COLLECTION id=\"([^\"]*)\"([^>]*)>");
    std::set<std::string> unkept;
    for (auto it = std::sregex_iterator(skin.model.begin(), skin.model.end(), collection); it != std::sregex_iterator();
         ++it)
        if ((*it)[2].str().find("persistent=\"true\"") == std::string::npos)
            unkept.insert((*it)[1]);
    return unkept;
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

// Whether two values of entries are the same: numbers as numbers (within 1e-6), anything else as text.
bool SameValue(const std::string& first, const std::string& second)
{
    char* firstEnd = nullptr;
    char* secondEnd = nullptr;
    const double a = std::strtod(first.c_str(), &firstEnd);
    const double b = std::strtod(second.c_str(), &secondEnd);
    if (first.empty() || second.empty() || *firstEnd || *secondEnd)
        return first == second;
    return std::fabs(a - b) <= 1e-6;
}

// Whether the id is a collection's count.
bool IsCount(const std::string& id)
{
    const std::string count = ".count";
    return id.size() > count.size() && id.compare(id.size() - count.size(), count.size(), count) == 0;
}

// The collection a count's id names ("A" of "A.count").
std::string CollectionOfCount(const std::string& countId)
{
    return countId.substr(0, countId.size() - std::strlen(".count"));
}

// A collection around a place of a skin's model: its id as the model names it, and the name its items go by there
// ("item_id" unless it names another).
struct SCollectionAround
{
    std::string id;
    std::string item;
};

// The collections whose text holds a place of the model, outermost first.
std::vector<SCollectionAround> CollectionsAround(const std::string& model, size_t at)
{
    static const std::regex tag("<COLLECTION id=\"([^\"]*)\"([^>]*)>|</COLLECTION>");
    static const std::regex itemName("\\bitem_name=\"([^\"]*)\"");
    std::vector<SCollectionAround> around;
    const auto end = model.begin() + std::string::difference_type(at);
    for (auto it = std::sregex_iterator(model.begin(), end, tag); it != std::sregex_iterator(); ++it) {
        if (!(*it)[1].matched) {
            if (!around.empty())
                around.pop_back();
            continue;
        }
        const std::string attributes = (*it)[2];
        std::smatch named;
        around.push_back(SCollectionAround{
            (*it)[1], std::regex_search(attributes, named, itemName) ? named[1].str() : std::string("item_id")});
    }
    return around;
}

// The pattern of the ids that an id named inside the first depth collections around stands for: each "$name$" read
// as any item of the innermost of them whose items go by that name ("B[2]"), or as any collection's item where none
// does.
std::string IdPattern(const std::string& id, const std::vector<SCollectionAround>& around, size_t depth)
{
    static const std::regex itemName("\\$([A-Za-z0-9_]+)\\$");
    static const std::regex special("[.[\\]]");
    std::string pattern;
    auto last = id.cbegin();
    for (auto it = std::sregex_iterator(id.begin(), id.end(), itemName); it != std::sregex_iterator(); ++it) {
        pattern += std::regex_replace(std::string(last, (*it)[0].first), special, "\\$&");
        size_t owner = depth;
        while (owner > 0 && around[owner - 1].item != (*it)[1])
            --owner;
        pattern += (owner > 0 ? IdPattern(around[owner - 1].id, around, owner - 1) : "[^.]*") + "\\[[0-9]+\\]";
        last = (*it)[0].second;
    }
    return pattern + std::regex_replace(std::string(last, id.cend()), special, "\\$&");
}

// Adds to derived the patterns of an id that a link or an animator inside the collections around moves: the plug-in's
// parameter it names ("host parameter N"), that value of every item of the collection whose item it names, and, with
// countsItems, a count's items with it (a nested count's too: of "$item_id$.inner.count" in B, those of every
// B[i].inner).
void AddDerived(const std::string& id, const std::vector<SCollectionAround>& around, bool countsItems,
    std::vector<std::regex>& derived)
{
    static const std::regex plugIn("dsp\\.input([0-9]+)");
    std::smatch parameter;
    if (std::regex_match(id, parameter, plugIn)) {
        derived.emplace_back("host parameter " + parameter[1].str());
        return;
    }
    derived.emplace_back(IdPattern(id, around, around.size()));
    if (countsItems && IsCount(id))
        derived.emplace_back(IdPattern(CollectionOfCount(id), around, around.size()) + "\\[.*");
}

// The values of a skin that its links pass their sources on to as they resume when a session opens: the targets of
// its links (the plug-in's parameters among them), an animator's own value and the one it drives, a count's items
// with it. The fresh editor shows what the sources make of them, whatever the played one last set them to, and links
// fighting over one target (each item's value to the count, a count and a parameter linked both ways through
// formulas that round) leave it to the order they resume in. As patterns of ids; without countsItems, the values
// the skin drives alone, not the items of the counts among them.
std::vector<std::regex> DerivedAtOpen(const SRandomSkin& skin, bool countsItems = true)
{
    static const std::regex target("<PARAM_(?:LINK|ANIMATED_LINK)[^>]*\\bto=\"([^\"]*)\"|<PARAM_ANIMATOR([^>]*)>");
    static const std::regex animated("\\b(?:param_)?id=\"([^\"]*)\"");
    std::vector<std::regex> derived;
    for (auto it = std::sregex_iterator(skin.model.begin(), skin.model.end(), target); it != std::sregex_iterator();
         ++it) {
        const std::vector<SCollectionAround> around = CollectionsAround(skin.model, size_t(it->position()));
        if ((*it)[1].matched) {
            AddDerived((*it)[1], around, countsItems, derived);
            continue;
        }
        const std::string attributes = (*it)[2];
        for (auto id = std::sregex_iterator(attributes.begin(), attributes.end(), animated);
             id != std::sregex_iterator(); ++id)
            AddDerived((*id)[1], around, countsItems, derived);
    }
    return derived;
}

// The skin's values coupled to a plug-in parameter both ways as they are, by a connection or by a link each way with
// no formula, each with the parameter as Shown names it ("host parameter N").
std::vector<std::pair<std::string, std::string>> CoupledValues(const SRandomSkin& skin)
{
    static const std::regex connection("<PARAM_CONNECTION id1=\"([^\"]*)\" id2=\"([^\"]*)\"/>");
    static const std::regex link("<PARAM_LINK from=\"([^\"]*)\" to=\"([^\"]*)\"/>");
    static const std::regex plugIn("dsp\\.input([0-9]+)");
    const auto named = [](const std::string& id) {
        std::smatch parameter;
        return std::regex_match(id, parameter, plugIn) ? "host parameter " + parameter[1].str() : std::string();
    };
    std::vector<std::pair<std::string, std::string>> coupled;
    std::set<std::pair<std::string, std::string>> links;
    for (auto it = std::sregex_iterator(skin.model.begin(), skin.model.end(), connection); it != std::sregex_iterator();
         ++it) {
        if (!named((*it)[2]).empty())
            coupled.emplace_back((*it)[1], named((*it)[2]));
        else if (!named((*it)[1]).empty())
            coupled.emplace_back((*it)[2], named((*it)[1]));
    }
    for (auto it = std::sregex_iterator(skin.model.begin(), skin.model.end(), link); it != std::sregex_iterator(); ++it)
        links.emplace((*it)[1], (*it)[2]);
    for (const auto& one : links)
        if (!named(one.second).empty() && links.count({one.second, one.first}))
            coupled.emplace_back(one.first, named(one.second));
    return coupled;
}

// The coupled values whose two sides show other values: "g -6 / host parameter 1 0"; "" when all agree.
std::string Disagreements(
    const std::map<std::string, std::string>& shown, const std::vector<std::pair<std::string, std::string>>& coupled)
{
    std::string disagree;
    for (const auto& pair : coupled) {
        const auto value = shown.find(pair.first);
        const auto parameter = shown.find(pair.second);
        if (value == shown.end() || parameter == shown.end())
            continue;
        const double a = std::strtod(value->second.c_str(), nullptr);
        const double b = std::strtod(parameter->second.c_str(), nullptr);
        if (std::fabs(a - b) > 1e-4 * std::max(1.0, std::fabs(a)))
            disagree += pair.first + " " + value->second + " / " + pair.second + " " + parameter->second + " ";
    }
    return disagree;
}

// The items of the collections no session keeps whose counts the skin's links and animators move, as patterns of
// ids: which of them an editor builds, and so writes, follows what its links make of the counts as it opens.
std::vector<std::regex> UnkeptItemsLinksBuild(const SRandomSkin& skin)
{
    static const std::regex special("[.[\\]]");
    const std::vector<std::regex> derived = DerivedAtOpen(skin);
    std::vector<std::regex> items;
    for (const std::string& collection : UnkeptCollections(skin))
        if (std::any_of(derived.begin(), derived.end(),
                [&](const std::regex& pattern) { return std::regex_match(collection + ".count", pattern); }))
            items.emplace_back(std::regex_replace(collection, special, "\\$&") + "\\[.*");
    return items;
}

// The values of shown but those that match derived.
std::map<std::string, std::string> Without(
    const std::map<std::string, std::string>& shown, const std::vector<std::regex>& derived)
{
    std::map<std::string, std::string> left;
    for (const auto& value : shown)
        if (std::none_of(derived.begin(), derived.end(),
                [&](const std::regex& pattern) { return std::regex_match(value.first, pattern); }))
            left.insert(value);
    return left;
}

// The values of shown but those named in ids.
std::map<std::string, std::string> Without(
    const std::map<std::string, std::string>& shown, const std::set<std::string>& ids)
{
    std::map<std::string, std::string> left;
    for (const auto& value : shown)
        if (!ids.count(value.first))
            left.insert(value);
    return left;
}

// The ids of objects, copied: what is done with each may add or remove some.
std::vector<std::string> ObjectIds(SkinEngine::ISkinDynamicObjectsDictionary& objects)
{
    std::vector<std::string> ids;
    const std::unique_ptr<Containers::TIConstValueIterator<const char*>> walk(objects.GetIdsIterator());
    for (walk->First(); !walk->IsAtEnd(); walk->Next())
        ids.push_back(walk->Get());
    return ids;
}

// A number as the pictures of values write it.
std::string ShownNumber(float value)
{
    char number[32];
    std::snprintf(number, sizeof number, "%.9g", double(value));
    return number;
}

// What the editor shows, value by value: every persistent value of the skin and every count of its kept
// collections by its id, as a number or as text, and the plug-in's parameters ("host parameter N"): what an editor
// opened on the session written from it shows as well. Read from the model, exactly, rather than from pixels that
// round them.
std::map<std::string, std::string> Shown(EditorTests::SEditorOnDesktop& editor, const std::set<std::string>& unkept)
{
    std::map<std::string, std::string> shown;
    auto& model = editor.skinWindow->GetSkinWindow().GetSkinModel();
    const auto kept = [&](const std::string& id) {
        for (const std::string& collection : unkept)
            if (id.rfind(collection + "[", 0) == 0 || id == collection + ".count")
                return false;
        return true;
    };
    const auto show = [&](SkinEngine::ISkinDynamicObjectsDictionary& objects, const std::string& id) {
        if (!kept(id))
            return;
        if (const SkinEngine::ParamObject* param = SkinEngine::FindParam(objects, id.c_str(), false)) {
            shown[id] = ShownNumber(param->GetValue());
        } else if (const SkinEngine::StringObject* text = SkinEngine::FindString(objects, id.c_str(), false)) {
            shown[id] = std::string("\"") + (text->GetValue() ? text->GetValue() : "") + "\"";
        }
    };
    for (const std::string& id : ObjectIds(model.GetPersistentObjects()))
        show(model.GetPersistentObjects(), id);
    const std::string count = ".count";
    for (const std::string& id : ObjectIds(model.GetObjects()))
        if (id.size() > count.size() && id.compare(id.size() - count.size(), count.size(), count) == 0)
            show(model.GetObjects(), id);
    for (int i = 0; i < editor.captures.GetCount(); ++i)
        shown["host parameter " + std::to_string(i)] = ShownNumber(editor.captures.GetAt(i).GetValue());
    const char* file = editor.skinWindow->GetSkinWindow().GetSkinFile();
    shown["skin file"] = std::string("\"") + (file ? file : "") + "\"";
    return shown;
}

// The plug-in's parameters as a render marks them with the MIDI control changes mapped to them; Publish hands the
// values to the host's parameters, as the host adapter's idle does.
class CMarkedHostParams : public Audio::Plugin::IMarkedParams
{
public:
    explicit CMarkedHostParams(EditorTests::SEditorOnDesktop& editor) : m_editor(editor) { }

    int GetCount() const override { return m_editor.captures.GetCount(); }
    const DataModel::Objects::IConstParamInfo& GetInfo(int index) const override
    {
        return m_editor.core.GetInputParamInfos().GetAt(index);
    }
    void MarkValue(int index, float value) override { m_marked.emplace_back(index, value); }
    void Publish()
    {
        for (const auto& marked : m_marked)
            m_editor.captures.GetAt(marked.first).SetValue(marked.second);
        m_marked.clear();
    }

private:
    EditorTests::SEditorOnDesktop& m_editor;
    std::vector<std::pair<int, float>> m_marked;
};

// The edits of the plug-in's parameters still open in the editor, and with skinOpen of its skin's widgets and
// values; "" when none.
std::string EditsOpen(EditorTests::SEditorOnDesktop& editor, bool skinOpen)
{
    std::string open;
    for (int i = 0; i < editor.captures.GetCount(); ++i)
        if (editor.captures.GetAt(i).IsCapturing())
            open += " plug-in parameter " + std::to_string(i);
    if (!skinOpen)
        return open;
    SkinEngine::CGUISkinWindow& window = editor.skinWindow->GetSkinWindow();
    if (window.GetSkinData().IsCapturing())
        open += " the skin's widgets";
    auto& objects = window.GetSkinModel().GetObjects();
    for (const std::string& id : ObjectIds(objects)) {
        SkinEngine::ParamObject* param = SkinEngine::FindParam(objects, id.c_str(), false);
        if (param && param->IsCapturing())
            open += " " + id;
    }
    return open;
}

// The value of the skin's id in the editor; NaN when it has none.
float ValueOf(EditorTests::SEditorOnDesktop& editor, const std::string& id)
{
    const SkinEngine::ParamObject* param
        = SkinEngine::FindParam(editor.skinWindow->GetSkinWindow().GetSkinModel().GetObjects(), id.c_str(), false);
    return param ? param->GetValue() : std::nanf("");
}

// The least count an act lowered each collection of the editor's skin to since it was made: nested collections and
// those built meanwhile included, told by each collection's count-changing event as its items change, so that a
// count lowered and raised again in one gesture (a transient 2 a 5 overwrote) counts too. What the skin moves by
// itself lowers nothing here, as the session lets nothing go for it.
class CActLoweredCounts
{
public:
    explicit CActLoweredCounts(EditorTests::SEditorOnDesktop& editor)
        : m_objects(editor.skinWindow->GetSkinWindow().GetSkinModel().GetObjects())
        , m_added(this, &CActLoweredCounts::OnAdded)
        , m_removed(this, &CActLoweredCounts::OnRemoved)
    {
        for (const std::string& id : ObjectIds(m_objects))
            if (DataModel::ICollection* collection = SkinEngine::FindCollection(m_objects, id.c_str(), false))
                Watch(id, *collection);
        m_objects.GetObjectAddedEventProvider()->AddListener(m_added);
        m_objects.GetObjectRemovedEventProvider()->AddListener(m_removed);
    }
    ~CActLoweredCounts()
    {
        m_objects.GetObjectAddedEventProvider()->RemoveListener(&m_added);
        m_objects.GetObjectRemovedEventProvider()->RemoveListener(&m_removed);
    }
    CActLoweredCounts(const CActLoweredCounts&) = delete;
    CActLoweredCounts& operator=(const CActLoweredCounts&) = delete;

    // Whether the value named id is of an item such a lowering took away: its index at or past the least count its
    // collection, or one it is nested in, was lowered to.
    bool TookAway(const std::string& id) const
    {
        return SkinEngine::CSkinModelState::ForEachItemOf(id, [this](std::string_view collection, long long index) {
            const auto least = m_least.find(std::string(collection));
            return least != m_least.end() && index >= least->second;
        });
    }

private:
    typedef SkinEngine::ISkinDynamicObjectsDictionary::Entry Entry;

    // Hears one collection's count about to change.
    class CCountWatch : public Core::TIArgCommand<int>
    {
    public:
        CCountWatch(CActLoweredCounts& owner, std::string id, DataModel::ICollection& collection)
            : m_owner(owner), m_id(std::move(id)), m_collection(collection), m_count(collection.GetCount())
        {
            m_collection.GetCountChangingEventProvider()->AddListener(this);
        }
        ~CCountWatch() override { m_collection.GetCountChangingEventProvider()->RemoveListener(this); }
        CCountWatch(const CCountWatch&) = delete;
        CCountWatch& operator=(const CCountWatch&) = delete;

        void Execute(int count) override
        {
            // The collection may hold the new count already as it tells it.
            const int before = m_count;
            m_count = count;
            if (count >= before || Core::CSelfMoves::Any())
                return;
            const auto least = m_owner.m_least.try_emplace(m_id, count).first;
            least->second = std::min(least->second, count);
        }

    private:
        CActLoweredCounts& m_owner;
        const std::string m_id;
        DataModel::ICollection& m_collection;
        int m_count;
    };

    void Watch(const std::string& id, DataModel::ICollection& collection)
    {
        m_watches[id] = std::make_unique<CCountWatch>(*this, id, collection);
    }
    // A collection built meanwhile (a nested one of an item built) is heard too.
    void OnAdded(Entry& entry)
    {
        if (auto* collection = SkinEngine::ModelObjectAs<DataModel::ICollection>(*entry.object))
            Watch(entry.id, *collection);
    }
    // Its collection still lives as it leaves.
    void OnRemoved(Entry& entry) { m_watches.erase(entry.id); }

    SkinEngine::ISkinDynamicObjectsDictionary& m_objects;
    Core::TArgCommand<CActLoweredCounts, Entry&> m_added;
    Core::TArgCommand<CActLoweredCounts, Entry&> m_removed;
    std::map<std::string, std::unique_ptr<CCountWatch>> m_watches;
    // By collection id.
    std::map<std::string, int> m_least;
};

// The bounds of a skin's counts: the pattern of a collection's count ids (every item's, for a nested one), its
// min_count and max_count.
struct SCountBounds
{
    std::regex id;
    int least;
    int most;
};

// What the items a count builds again are held to in a skin: the values its links and animators drive themselves
// are left out, and a count kept past its collection's bounds shows within them, as the session reopened shows it.
struct SRebuiltItems
{
    explicit SRebuiltItems(const SRandomSkin& skin) : driven(DerivedAtOpen(skin, false))
    {
        static const std::regex collection("<COLLECTION id=\"([^\"]*)\"([^>]*)>");
        static const std::regex least("\\bmin_count=\"([0-9]+)\"");
        static const std::regex most("\\bmax_count=\"([0-9]+)\"");
        for (auto it = std::sregex_iterator(skin.model.begin(), skin.model.end(), collection);
             it != std::sregex_iterator(); ++it) {
            const std::vector<SCollectionAround> around = CollectionsAround(skin.model, size_t(it->position()));
            const std::string attributes = (*it)[2];
            std::smatch low;
            std::smatch high;
            if (std::regex_search(attributes, low, least) && std::regex_search(attributes, high, most))
                counts.push_back(SCountBounds{std::regex(IdPattern((*it)[1].str() + ".count", around, around.size())),
                    std::stoi(low[1]), std::stoi(high[1])});
        }
    }

    // Whether the skin's links or animators drive the value named id.
    bool Driven(const std::string& id) const
    {
        return std::any_of(
            driven.begin(), driven.end(), [&](const std::regex& pattern) { return std::regex_match(id, pattern); });
    }
    // The value kept for id as the item built again shows it.
    std::string Shows(const std::string& id, const std::string& kept) const
    {
        for (const SCountBounds& count : counts)
            if (std::regex_match(id, count.id))
                return std::to_string(std::clamp(std::atoi(kept.c_str()), count.least, count.most));
        return kept;
    }

    std::vector<std::regex> driven;
    std::vector<SCountBounds> counts;
};

// What an item built again shows of what the session kept for it: the items of the collection from index from up to
// the least of to and its count now, each value of kept (a session's entries taken before the items were built)
// against what the editor shows, but those the skin's links and animators drive and those of items an act took away
// since lowered (whose kept entries the session let go). "" when every one shows it.
std::string LostOnRebuild(EditorTests::SEditorOnDesktop& editor, const std::string& collection, int from, int to,
    const std::map<std::string, std::string>& kept, const std::set<std::string>& unkept, const SRebuiltItems& rebuilt,
    const CActLoweredCounts& lowered)
{
    const float count = ValueOf(editor, collection + ".count");
    const int built = std::isnan(count) ? 0 : std::min(to, int(std::lround(count)));
    const std::map<std::string, std::string> shown = Shown(editor, unkept);
    std::string lost;
    for (const auto& entry : kept) {
        const std::string& id = entry.first;
        if (id.compare(0, collection.size() + 1, collection + "[") != 0)
            continue;
        const int index = std::atoi(id.c_str() + collection.size() + 1);
        const auto found = shown.find(id);
        if (index < from || index >= built || found == shown.end() || lowered.TookAway(id) || rebuilt.Driven(id))
            continue;
        const std::string wanted = rebuilt.Shows(id, entry.second);
        if (!SameValue(wanted, found->second))
            lost += id + " (kept " + entry.second + (wanted == entry.second ? "" : ", shown as " + wanted) + ", shows "
                + found->second + ") ";
    }
    return lost;
}

// Where two texts first differ: a few characters of each from there; "" when they are the same.
std::string FirstDifference(const std::string& before, const std::string& after)
{
    if (before == after)
        return std::string();
    const auto differ = std::mismatch(before.begin(), before.end(), after.begin(), after.end());
    const size_t at = size_t(differ.first - before.begin());
    const size_t from = at > 40 ? at - 40 : 0;
    return "\"" + before.substr(from, 100) + "\" became \"" + after.substr(from, 100) + "\"";
}

// The names of the factory presets a script may pick: all but the one that draws its values at random.
std::vector<std::string> FactoryPresetNames(EditorTests::SEditorOnDesktop& editor)
{
    std::vector<std::string> names;
    auto& bank = editor.core.GetPresets();
    for (int i = 0; i < bank.GetCount(); ++i)
        if (std::string(bank.GetAt(i).GetName()) != "Random")
            names.push_back(bank.GetAt(i).GetName());
    return names;
}

// The plug-in's parameters a session's text holds, as Shown names them ("host parameter N"): the session leaves out
// the host's Bypass, the first of them.
std::map<std::string, std::string> HostEntries(const std::string& state)
{
    static const std::regex inputs("<inputParams>([\\s\\S]*?)</inputParams>");
    static const std::regex param("<param([0-9]+)>([^<]*)</param[0-9]+>");
    std::map<std::string, std::string> entries;
    std::smatch held;
    if (!std::regex_search(state, held, inputs))
        return entries;
    const std::string text = held[1];
    for (auto it = std::sregex_iterator(text.begin(), text.end(), param); it != std::sregex_iterator(); ++it)
        entries["host parameter " + std::to_string(std::stoi((*it)[1]) + 1)] = (*it)[2];
    return entries;
}

// The editor's undo history, handed every call on to the plug-in's, keeping the session each step holds as it was
// taken and following Undo and Redo: what the editor shows after them is held to the session of the step they
// moved to. It stands between the editor and the plug-in for its life (the editor closed meanwhile).
class CStepSessions : public Serialization::IHistoryManager
{
public:
    explicit CStepSessions(EditorTests::SEditorOnDesktop& editor)
        : m_editor(editor), m_history(editor.core.GetHistory())
    {
        m_plugIns.CopyFrom(&editor.core.GetGUIConnections());
        m_recorded.CopyFrom(&editor.core.GetGUIConnections());
        m_recorded.m_history = this;
        m_editor.editor->SetPlugin(&m_recorded);
        // The steps already taken are not known; the last one is where the history stands unless it can redo.
        if (m_history.GetCount() > 0 && !m_history.CanRedo())
            m_at = m_history.GetCount() - 1;
    }
    ~CStepSessions() override { m_editor.editor->SetPlugin(&m_plugIns); }
    CStepSessions(const CStepSessions&) = delete;
    CStepSessions& operator=(const CStepSessions&) = delete;

    bool CanRedo() const override { return m_history.CanRedo(); }
    bool CanUndo() const override { return m_history.CanUndo(); }
    void Redo() override { Move(&Serialization::IHistoryManager::Redo, m_history.CanRedo(), 1); }
    void Undo() override { Move(&Serialization::IHistoryManager::Undo, m_history.CanUndo(), -1); }
    void TakeSnapshot() override
    {
        const int count = m_history.GetCount();
        const bool couldRedo = m_history.CanRedo();
        m_history.TakeSnapshot();
        // A step taken at the history's depth drops the first one and leaves the count: the steps are lost track of.
        if (count == m_history.GetCount() && !couldRedo && count >= kDepth)
            m_at = -1;
        else if (count != m_history.GetCount() || (couldRedo && !m_history.CanRedo()))
            Taken();
    }
    void UpdateCurrent() override
    {
        const bool none = m_history.GetCount() == 0;
        m_history.UpdateCurrent();
        if (none && m_history.GetCount() == 1)
            m_at = 0;
        if (m_at >= 0)
            Hold(size_t(m_at));
    }
    void ClearHistory() override
    {
        m_history.ClearHistory();
        m_sessions.clear();
        m_at = -1;
    }
    Core::IEventProvider& RedoStateChangedEvent() override { return m_history.RedoStateChangedEvent(); }
    Core::IEventProvider& UndoStateChangedEvent() override { return m_history.UndoStateChangedEvent(); }

    // How many times Undo or Redo moved the history.
    int CountMoves() const { return m_moves; }
    // The session the current step holds; null when it is not known.
    const std::string* Current() const
    {
        return m_at >= 0 && size_t(m_at) < m_sessions.size() && !m_sessions[size_t(m_at)].empty()
            ? &m_sessions[size_t(m_at)]
            : nullptr;
    }

private:
    // The plug-in's history keeps this many steps (its first ones go past it).
    static constexpr int kDepth = 128;

    // The current step is the last one, taken now.
    void Taken()
    {
        m_at = m_history.GetCount() - 1;
        m_sessions.resize(size_t(m_at));
        Hold(size_t(m_at));
    }
    // The step at holds the session as it is now.
    void Hold(size_t at)
    {
        m_sessions.resize(std::max(m_sessions.size(), at + 1));
        m_sessions[at] = m_editor.SavedState();
    }
    void Move(void (Serialization::IHistoryManager::*move)(), bool can, int by)
    {
        (m_history.*move)();
        if (!can)
            return;
        ++m_moves;
        if (m_at >= 0)
            m_at += by;
    }

    EditorTests::SEditorOnDesktop& m_editor;
    Serialization::CIncrementalHistoryManager& m_history;
    Audio::Plugin::CGUIConnections m_plugIns;
    Audio::Plugin::CGUIConnections m_recorded;
    std::vector<std::string> m_sessions;
    int m_at = -1;
    int m_moves = 0;
};

// The entries of a session as the model's objects show them: a number past its value's range (a hand-written preset's
// count past the collection's) at the range's end.
std::map<std::string, std::string> AsShown(
    std::map<std::string, std::string> entries, SkinEngine::ISkinDynamicObjectsDictionary& objects)
{
    for (auto& entry : entries) {
        const SkinEngine::ParamObject* param = SkinEngine::FindParam(objects, entry.first.c_str(), false);
        char* end = nullptr;
        const float number = std::strtof(entry.second.c_str(), &end);
        if (param && !entry.second.empty() && !*end)
            entry.second = ShownNumber(std::clamp(number, param->GetInfo().GetMin(), param->GetInfo().GetMax()));
    }
    return entries;
}

// What the editor shows of the values a session holds otherwise: each with both, "" when every one agrees. Values
// it does not show (items of a count it holds lower) are left out.
std::string Unlike(const std::map<std::string, std::string>& shown, const std::map<std::string, std::string>& held)
{
    std::string unlike;
    for (const auto& value : held) {
        const auto found = shown.find(value.first);
        if (found != shown.end() && !SameValue(value.second, found->second))
            unlike += value.first + " (holds " + value.second + ", shows " + found->second + ") ";
    }
    return unlike;
}

// Plays the steps of a script at the editor: each step's events, then a turn of the run loop. Over a widened skin
// the steps also move the pointer over widgets, type words, choose Undo in the context menu, and the host automates
// the plug-in's parameters or MIDI control changes mapped to them arrive. Over a skin that takes typed numbers they
// also type counts (lower ones, 0 among them) and items' values into their boxes, and check that items built again
// by a raised count show what the session kept for them; over one that chooses skins they also pick factory presets
// and skins in the editor's menu, and undo a skin choice while the host's changes land. With the sessions of the
// steps, the editor shows after each Undo and Redo what the session of the step it moved to holds.
class CRandomScript
{
public:
    CRandomScript(EditorTests::SEditorOnDesktop& editor, SScriptDice& dice, CAnsweringPump& pump,
        const SRandomSkin& skin, std::string skinFile, std::vector<std::string> presets, std::string where,
        const CStepSessions* steps = nullptr)
        : m_editor(editor)
        , m_dice(dice)
        , m_pump(pump)
        , m_targets(Targets(skin))
        , m_size{SkinWidth(skin), SkinHeight(skin)}
        , m_skinFile(std::move(skinFile))
        , m_presets(std::move(presets))
        , m_widened(skin.Widened())
        , m_acts(skin.choosesSkins    ? 27
                  : skin.typesNumbers ? 24
                  : m_widened         ? 20
                                      : 15)
        , m_hostParams(skin.hostParams)
        , m_marked(editor)
        , m_unkept(UnkeptCollections(skin))
        , m_rebuilt(skin)
        , m_factoryPresets(FactoryPresetNames(editor))
        , m_where(std::move(where))
        , m_steps(steps)
    {
        if (m_hostParams.empty())
            m_hostParams = AnyHostParams(editor);
    }

    // The plug-in's parameters the host moves without coupled ones: any of them (0 is the host's Bypass).
    static std::vector<int> AnyHostParams(EditorTests::SEditorOnDesktop& editor)
    {
        std::vector<int> params;
        for (int i = 1; i < editor.captures.GetCount(); ++i)
            params.push_back(i);
        return params;
    }

    void Play(int steps)
    {
        std::map<std::string, std::string> shown;
        if (m_dice.tell)
            shown = Shown(m_editor, m_unkept);
        for (int step = 0; step < steps; ++step) {
            PlayOne();
            D::RunLoop::Current()->RunPending();
            if (m_dice.tell)
                TellChanged(shown);
        }
        // A click on the editor's background ends a text edit as a person ends it, then the pointer leaves.
        m_dice.Note("click the background");
        D::Desktop::Get().Click(m_editor.OnScreen(D::Point{5, 5}));
        D::RunLoop::Current()->RunPending();
        D::Desktop::Get().MouseMove(D::Point{2, 2});
        D::RunLoop::Current()->RunPending();
    }

private:
    // Tells on stderr the values the step changed, and the edits open after it when they changed.
    void TellChanged(std::map<std::string, std::string>& shown)
    {
        const std::map<std::string, std::string> now = Shown(m_editor, m_unkept);
        std::string changed;
        for (const auto& value : now)
            if (shown[value.first] != value.second)
                changed += " " + value.first + "=" + value.second;
        if (!changed.empty())
            std::fprintf(stderr, "[shown]%s\n", changed.c_str());
        shown = now;
        const std::string open = EditsOpen(m_editor, true);
        if (open != m_editsOpen)
            std::fprintf(stderr, "[edits open]%s\n", open.empty() ? " none" : open.c_str());
        m_editsOpen = open;
    }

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
            const D::Point at{m_dice.Pick(m_size.x), m_dice.Pick(m_size.y)};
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
        // A widened skin's acts come after the others, and those of skins that take typed numbers or choose skins
        // after them: a seed plays the script it always played over the others.
        switch (m_dice.Pick(m_acts)) {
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
            const int key = m_dice.Pick(m_widened ? 8 : 7);
            if (key < 5) {
                m_dice.Note(std::string("key ") + kKeys[key]);
                desktop.PressKey(kKeys[key]);
            } else if (key == 7) {
                // The reset to the default value of the knob or pad that has the keys.
                m_dice.Note("type d");
                desktop.Type("d");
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
        case 8: {
            const int moves = Moves();
            ClickOn(Action("Undo"));
            ShowsTheStep("Undo", moves);
            break;
        }
        case 9: {
            const int moves = Moves();
            ClickOn(Action("Redo"));
            ShowsTheStep("Redo", moves);
            break;
        }
        case 10: {
            const std::string& preset = m_presets[size_t(m_dice.Pick(int(m_presets.size())))];
            m_pump.AnswerPanelsWith(preset);
            ClickOn(Action("LoadPreset"));
            break;
        }
        case 11: {
            // The skin already shown, chosen again in the editor's menu of a right click on the background.
            m_pump.ChooseInMenus("Set Preset Skin...", m_skinFile);
            m_dice.Note("right click the background");
            desktop.Click(m_editor.OnScreen(D::Point{5, 5}), 1);
            // The menu opens once the click's events are handled.
            D::RunLoop::Current()->RunPending();
            m_pump.ChooseInMenus("", "");
            break;
        }
        case 15: HostAutomates(); break;
        case 16: MIDIControlChange(); break;
        case 17: {
            // The pointer crosses a widget (or wanders the editor) without a button down: pads follow it.
            const STarget& target = Target();
            const int steps = 2 + m_dice.Pick(12);
            m_dice.Note("move over " + target.what + " in " + std::to_string(steps) + " steps");
            for (int step = 0; step <= steps; ++step) {
                const D::Point at{target.at.x - target.size.x / 2 + m_dice.Pick(target.size.x),
                    target.at.y - target.size.y / 2 + m_dice.Pick(target.size.y)};
                desktop.MouseMove(m_editor.OnScreen(at));
            }
            break;
        }
        case 18: {
            // A word typed where the keys are, now and then into a text box clicked first.
            static const char* const kWords[] = {"a", "Bc", "12", "x y", "-3.5", "zz9"};
            const std::string word = kWords[m_dice.Pick(int(std::size(kWords)))];
            if (m_dice.Pick(2))
                ClickOn(TextBoxTarget());
            m_dice.Note("type \"" + word + "\"");
            desktop.Type(word);
            break;
        }
        case 19: {
            // Undo chosen in the context menu of a right click on a widget or the background.
            std::string where = "the background";
            D::Point at{5, 5};
            if (m_dice.Pick(2))
                at = Place(where);
            m_pump.ChooseInMenus("Undo", "");
            m_dice.Note("right click " + where + " for Undo");
            const int moves = Moves();
            desktop.Click(m_editor.OnScreen(at), 1);
            D::RunLoop::Current()->RunPending();
            m_pump.ChooseInMenus("", "");
            ShowsTheStep("Undo from the context menu", moves);
            break;
        }
        case 20:
        case 21: TypeCount(); break;
        case 22:
        case 23: TypeIntoItem(); break;
        case 24: {
            const std::string& preset = m_factoryPresets[size_t(m_dice.Pick(int(m_factoryPresets.size())))];
            ChooseInMenu("Factory Presets/" + preset, "");
            break;
        }
        case 25: ChooseSkin(); break;
        case 26: UndoSkinChoice(); break;
        default: {
            const int ms = m_dice.Pick(51);
            m_dice.Note("wait " + std::to_string(ms) + " ms");
            D::RunLoop::Current()->AdvanceAndRun(uint64_t(ms));
        }
        }
    }

    // The host automates one of its parameters from a thread of its own.
    void HostAutomates()
    {
        const int param = HostParam();
        const float value = ValueIn(param, m_dice.Pick(101) / 100.0f);
        m_dice.Note("host automates parameter " + std::to_string(param) + " to " + std::to_string(value));
        OnHostThread([&] { m_editor.captures.GetAt(param).SetValue(value); });
    }

    // A MIDI control change mapped to one of the plug-in's parameters, marked by a render and handed to the host's
    // parameters on this thread, as the host adapter's idle hands them.
    void MIDIControlChange()
    {
        const int param = HostParam();
        const Audio::Plugin::SMIDIControlChange change{1 + m_dice.Pick(16), param, m_dice.Pick(128)};
        // Controller N of any channel mapped to parameter N, again each time: a preset or state read meanwhile may
        // have brought other mappings.
        auto& settings = m_editor.core.GetMIDIController().GetMIDIInputSettings();
        if (param < settings.GetCount())
            settings.GetAt(param).Enable(true);
        m_dice.Note("MIDI control change " + std::to_string(change.number) + " to " + std::to_string(change.value)
            + " on channel " + std::to_string(change.channel));
        Audio::Plugin::ApplyMIDIControlChange(
            m_editor.core.GetMIDIController().GetMIDIInputSettings(), change, m_marked);
        m_marked.Publish();
    }

    // The host's automation or a MIDI control change, landing before the run loop's clock moves on.
    void HostChange()
    {
        if (m_dice.Pick(2))
            HostAutomates();
        else
            MIDIControlChange();
    }

    // The boxes of the skin whose values' ids are taken.
    std::vector<const STarget*> Boxes(const std::function<bool(const std::string&)>& taken) const
    {
        std::vector<const STarget*> boxes;
        for (const STarget& target : m_targets)
            if (!target.box.empty() && taken(target.box))
                boxes.push_back(&target);
        return boxes;
    }

    const STarget& OneOf(const std::vector<const STarget*>& targets)
    {
        return *targets[size_t(m_dice.Pick(int(targets.size())))];
    }
    // A click into a box, or now and then a double click.
    void ClickInto(const STarget& box)
    {
        const bool twice = m_dice.Pick(4) == 0;
        m_dice.Note(std::string(twice ? "double click " : "click ") + box.what + " (" + box.box + ")");
        D::Desktop::Get().Click(m_editor.OnScreen(box.at));
        if (twice)
            D::Desktop::Get().Click(m_editor.OnScreen(box.at));
    }
    // The key that ends a typed number, drawn: Escape, Return, Tab, or none (the box keeps the keys).
    const char* EndKey()
    {
        static const char* const kEndKeys[] = {"Escape", "Return", "Tab", ""};
        return kEndKeys[m_dice.Pick(int(std::size(kEndKeys)))];
    }
    // Whether the key ends a typed number taking it.
    static bool Confirms(const char* key) { return std::strcmp(key, "Return") == 0 || std::strcmp(key, "Tab") == 0; }
    void PressEnd(const char* key)
    {
        if (*key) {
            m_dice.Note(std::string("key ") + key);
            D::Desktop::Get().PressKey(key);
        }
    }

    // A count typed into its box: the box clicked, End, Backspaces, a number (0, a low count, a high one or any up
    // to 8), then Escape, Return, Tab or nothing; now and then an item's box clicked next. Where the count rose the
    // items built show what the session kept for them.
    void TypeCount()
    {
        const std::vector<const STarget*> counts = Boxes(IsCount);
        if (counts.empty()) {
            TypeIntoItem();
            return;
        }
        const STarget& box = OneOf(counts);
        const std::string collection = CollectionOfCount(box.box);
        int typed = 0;
        switch (m_dice.Pick(4)) {
        case 0: break;
        case 1: typed = 1 + m_dice.Pick(2); break;
        case 2: typed = 4 + m_dice.Pick(3); break;
        default: typed = m_dice.Pick(9);
        }
        const int backspaces = 1 + m_dice.Pick(4);
        const char* end = EndKey();
        const bool thenItem = m_dice.Pick(2) == 0;
        const float before = ValueOf(m_editor, box.box);
        const bool raised = Confirms(end) && !std::isnan(before) && typed > int(std::lround(before));
        const std::string kept = raised ? m_editor.SavedState() : std::string();
        std::optional<CActLoweredCounts> lowered;
        if (raised)
            lowered.emplace(m_editor);
        ClickInto(box);
        m_dice.Note("key End, " + std::to_string(backspaces) + " Backspace, type " + std::to_string(typed));
        D::Desktop& desktop = D::Desktop::Get();
        desktop.PressKey("End");
        for (int i = 0; i < backspaces; ++i)
            desktop.PressKey("Backspace");
        desktop.Type(std::to_string(typed));
        PressEnd(end);
        D::RunLoop::Current()->RunPending();
        StepHoldsTheTyped(box, before, end);
        if (raised) {
            const int from = int(std::lround(before));
            EXPECT_EQ(
                "", LostOnRebuild(m_editor, collection, from, typed, SkinEntries(kept), m_unkept, m_rebuilt, *lowered))
                << "items built again by the count typed from " << from << " to " << typed
                << " lost what the session kept, " << m_where;
        }
        if (thenItem) {
            const std::vector<const STarget*> items = Boxes(
                [&](const std::string& id) { return id.compare(0, collection.size() + 1, collection + "[") == 0; });
            if (!items.empty())
                ClickOn(OneOf(items));
        }
    }

    // A number typed into an item's box (any box where no item has one): the box clicked or double-clicked, its
    // text deleted or not first (Backspaces, Home and Deletes, or a letter and its Backspace), then Escape, Return,
    // Tab or nothing.
    void TypeIntoItem()
    {
        // Where the steps are followed, any box: the skin's own values are typed while the items' glides run.
        std::vector<const STarget*> boxes
            = Boxes([this](const std::string& id) { return m_steps || id.find('[') != std::string::npos; });
        if (boxes.empty())
            boxes = Boxes([](const std::string&) { return true; });
        if (boxes.empty())
            return;
        const STarget& box = OneOf(boxes);
        const float before = ValueOf(m_editor, box.box);
        const int deletes = 1 + m_dice.Pick(6);
        const int road = m_dice.Pick(4);
        const std::string number = std::to_string(m_dice.Pick(2) ? m_dice.Pick(7) : m_dice.Pick(101));
        const char* end = EndKey();
        ClickInto(box);
        D::Desktop& desktop = D::Desktop::Get();
        switch (road) {
        case 1:
            m_dice.Note("key Backspace " + std::to_string(deletes) + " times");
            for (int i = 0; i < deletes; ++i)
                desktop.PressKey("Backspace");
            break;
        case 2:
            m_dice.Note("key Home, Delete " + std::to_string(deletes) + " times");
            desktop.PressKey("Home");
            for (int i = 0; i < deletes; ++i)
                desktop.PressKey("Delete");
            break;
        case 3:
            m_dice.Note("type \"x\", key Backspace");
            desktop.Type("x");
            desktop.PressKey("Backspace");
            break;
        default: break;
        }
        m_dice.Note("type " + number);
        desktop.Type(number);
        PressEnd(end);
        if (m_steps) {
            D::RunLoop::Current()->RunPending();
            StepHoldsTheTyped(box, before, end);
        }
    }

    // A right click on the background, or with onWidgets now and then on a widget (a knob's right click resets it
    // too), then the item of path ("Factory Presets/Normalized") in the menu that opens; the file panel the item
    // opens answered with file ("" dismisses it).
    void ChooseInMenu(const std::string& path, const std::string& file, bool onWidgets = true)
    {
        std::string where = "the background";
        D::Point at{5, 5};
        if (onWidgets && m_dice.Pick(3) == 0)
            at = Place(where);
        m_pump.ChooseInMenus(path, file);
        m_dice.Note("right click " + where + " for " + path);
        D::Desktop::Get().Click(m_editor.OnScreen(at), 1);
        // The menu opens once the click's events are handled.
        D::RunLoop::Current()->RunPending();
        m_pump.ChooseInMenus("", "");
    }

    // A skin chosen in the editor's menu: the skin shown again by "Set Preset Skin..." (now and then with a MIDI
    // change that the skin has not been handed yet), the same with the file panel dismissed, which changes nothing,
    // or "Use Global Skin".
    void ChooseSkin()
    {
        switch (m_dice.Pick(4)) {
        case 0:
        case 1:
            if (m_dice.Pick(2))
                MIDIControlChange();
            ChooseInMenu("Set Preset Skin...", m_skinFile);
            break;
        case 2: {
            // What the host moved since the proxies' last tick reaches the skin first, as that tick hands it on: a
            // state written now would hold the plug-in's value from before it beside the skin's from after.
            m_editor.skinWindow->GetSkinWindow().GetSkinModel().PublishPending();
            const std::string before = m_editor.SavedState();
            ChooseInMenu("Set Preset Skin...", "", false);
            const std::string after = m_editor.SavedState();
            EXPECT_EQ("", FirstDifference(before, after)) << "a dismissed file panel changed the session, " << m_where;
            break;
        }
        default: ChooseInMenu("Use Global Skin", ""); break;
        }
    }

    // A skin choice, now and then let reload, then undone (the button or the menu) with the host's change landing
    // before the clock moves on, and now and then redone the same way.
    void UndoSkinChoice()
    {
        if (m_dice.Pick(2))
            ChooseInMenu("Set Preset Skin...", m_skinFile);
        else
            ChooseInMenu("Use Global Skin", "");
        if (m_dice.Pick(2)) {
            m_dice.Note("wait 60 ms");
            D::RunLoop::Current()->AdvanceAndRun(60);
        }
        int moves = Moves();
        if (m_dice.Pick(2))
            ClickOn(Action("Undo"));
        else
            ChooseInMenu("Undo", "");
        ShowsTheStep("Undo of a skin choice", moves);
        HostChange();
        if (m_dice.Pick(2)) {
            moves = Moves();
            ClickOn(Action("Redo"));
            ShowsTheStep("Redo of a skin choice", moves);
            HostChange();
        }
    }

    // A number typed into the box that changed its value from before, ended by the key end, is a step of its own, a
    // glide or another edit still open or not: the session of the step the history stands at holds what the box's
    // value shows. (A count typed back where a state's apply left it is written as the state held it.)
    void StepHoldsTheTyped(const STarget& box, float before, const char* end)
    {
        const float shown = ValueOf(m_editor, box.box);
        const std::string* session = m_steps ? m_steps->Current() : nullptr;
        if (!session || !Confirms(end) || IsCount(box.box) || std::isnan(shown) || std::isnan(before)
            || shown == before)
            return;
        const std::map<std::string, std::string> held = SkinEntries(*session);
        const auto value = held.find(box.box);
        EXPECT_TRUE(value != held.end() && SameValue(value->second, ShownNumber(shown)))
            << box.box << " typed from " << before << " to " << shown << " with " << end << ": the step holds "
            << (value == held.end() ? std::string("none") : value->second) << ", " << m_where;
    }

    // How many times Undo and Redo moved the history, where its steps are followed.
    int Moves() const { return m_steps ? m_steps->CountMoves() : 0; }

    // What the editor shows right after an Undo or Redo (act, which moved the history unless it moved as many times
    // as moves before it) is what the session of the step it moved to holds: the skin's values and the plug-in's
    // parameters.
    void ShowsTheStep(const char* act, int moves)
    {
        if (!m_steps)
            return;
        D::RunLoop::Current()->RunPending();
        const std::string* session = m_steps->Current();
        if (!session || m_steps->CountMoves() == moves)
            return;
        std::map<std::string, std::string> held
            = AsShown(SkinEntries(*session), m_editor.skinWindow->GetSkinWindow().GetSkinModel().GetObjects());
        const std::map<std::string, std::string> host = HostEntries(*session);
        held.insert(host.begin(), host.end());
        EXPECT_EQ("", Unlike(Shown(m_editor, m_unkept), held))
            << "after " << act << " the editor shows other values than the session of the step it moved to, "
            << m_where;
    }

    // A plug-in parameter the host moves: one coupled to the skin's values.
    int HostParam() { return m_hostParams[size_t(m_dice.Pick(int(m_hostParams.size())))]; }
    // The value at fraction of parameter's range.
    float ValueIn(int param, float fraction) const
    {
        const DataModel::Objects::IConstParamInfo& info = m_editor.core.GetInputParamInfos().GetAt(param);
        return info.GetMin() + (info.GetMax() - info.GetMin()) * fraction;
    }
    // A box that takes text, or any widget when the skin has none.
    const STarget& TextBoxTarget()
    {
        std::vector<const STarget*> boxes;
        for (const STarget& target : m_targets)
            if (target.what.find("TEXT_EDIT_BOX") != std::string::npos)
                boxes.push_back(&target);
        return boxes.empty() ? Target() : *boxes[size_t(m_dice.Pick(int(boxes.size())))];
    }
    // Runs body on a thread of its own, as a host's automation does, while this thread turns its run loop.
    static void OnHostThread(const std::function<void()>& body)
    {
        std::atomic<bool> done(false);
        std::thread host([&] {
            body();
            done = true;
        });
        while (!done)
            D::RunLoop::Current()->WaitAndRun(1);
        host.join();
    }

    EditorTests::SEditorOnDesktop& m_editor;
    SScriptDice& m_dice;
    CAnsweringPump& m_pump;
    const std::vector<STarget> m_targets;
    // The skin's width and height, where any point may be clicked.
    const D::Point m_size;
    const std::string m_skinFile;
    const std::vector<std::string> m_presets;
    const bool m_widened;
    // How many kinds of act the dice choose from: more for skins with more to act on.
    const int m_acts;
    std::vector<int> m_hostParams;
    CMarkedHostParams m_marked;
    const std::set<std::string> m_unkept;
    // What the items a count builds again are held to.
    const SRebuiltItems m_rebuilt;
    const std::vector<std::string> m_factoryPresets;
    // The skin and seed, for failures.
    const std::string m_where;
    // The sessions of the undo steps, when they are followed.
    const CStepSessions* m_steps;
    // The edits open after the last step, told with the steps.
    std::string m_editsOpen;
};

// ---- a script's run and its checks

// Slices of the driven clock the editor is given to let glides arrive and edits end, and their bound.
const uint64_t kSettleSliceMs = 10;
const uint64_t kSettleBoundMs = 3000;
// The bound of the wait for nothing to move: several of the longest glides.
const uint64_t kStillBoundMs = 5000;
// How long nothing may move for the editor to count as settled: longer than the longest glide (1000 ms).
const uint64_t kQuietMs = 1100;
// The most items a collection of these skins holds: the indexes an item's animator may have.
const int kMostItems = 6;
// The last stretch of the wait for nothing to move that a skin fighting itself must repeat with one period, and the
// longest period (the longest glide): at least three rounds of its cycle.
const uint64_t kCycleWindowMs = 3000;
const uint64_t kLongestCycleMs = 1000;

// What the editor showed at the end of one slice of the driven clock, and whether an edit was open then.
struct SSlicePicture
{
    std::map<std::string, std::string> values;
    bool editOpen;
};

// The values a skin moves for ever by its own wiring: items' links and animators pulling a count one way while a
// link or an animator pulls it back, each change of the count building items whose links set it again. Its motion is
// a cycle: the last kCycleWindowMs of pictures repeat with one period of at most kLongestCycleMs, no edit open in
// them, a count among what moves (or an animator of one, which follows the count of a collection the pictures leave
// out). Those that differ within it; none when the pictures are no such cycle.
std::set<std::string> OwnEndlessCycle(
    const std::vector<SSlicePicture>& pictures, const std::set<std::string>& animators)
{
    const size_t window = kCycleWindowMs / kSettleSliceMs;
    if (pictures.size() < window)
        return {};
    const size_t first = pictures.size() - window;
    if (std::any_of(pictures.begin() + long(first), pictures.end(),
            [](const SSlicePicture& picture) { return picture.editOpen; }))
        return {};
    for (size_t period = 1; period <= kLongestCycleMs / kSettleSliceMs; ++period) {
        bool repeats = true;
        for (size_t i = first + period; i < pictures.size() && repeats; ++i)
            repeats = pictures[i].values == pictures[i - period].values;
        if (!repeats)
            continue;
        std::set<std::string> moving;
        const std::map<std::string, std::string>& start = pictures[first].values;
        for (size_t i = first + 1; i < first + period; ++i) {
            for (const auto& value : pictures[i].values) {
                const auto found = start.find(value.first);
                if (found == start.end() || found->second != value.second)
                    moving.insert(value.first);
            }
            for (const auto& value : start)
                if (!pictures[i].values.count(value.first))
                    moving.insert(value.first);
        }
        const bool movesACount = std::any_of(
            moving.begin(), moving.end(), [&](const std::string& id) { return IsCount(id) || animators.count(id); });
        return movesACount ? moving : std::set<std::string>();
    }
    return {};
}

// The name with "$i$" read as index.
std::string Indexed(const std::string& name, int index)
{
    const size_t at = name.find("$i$");
    return at == std::string::npos ? name : name.substr(0, at) + std::to_string(index) + name.substr(at + 3);
}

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
    std::string OpenEdits(bool skinOpen = true) { return EditsOpen(*this, skinOpen); }

    // The values the skin's animators are still moving: their targets that have not reached the animator's value.
    std::set<std::string> StillGliding(const SRandomSkin& skin)
    {
        auto& objects = skinWindow->GetSkinWindow().GetSkinModel().GetObjects();
        std::set<std::string> gliding;
        for (const SAnimatorGlide& glide : skin.glides)
            for (int index = 0; index < kMostItems; ++index) {
                const std::string target = Indexed(glide.target, index);
                const auto* animator = SkinEngine::FindParam(objects, Indexed(glide.animator, index).c_str(), false);
                const auto* moved = SkinEngine::FindParam(objects, target.c_str(), false);
                if (animator && moved && std::fabs(animator->GetValue() - moved->GetValue()) > 1e-6f)
                    gliding.insert(target);
            }
        return gliding;
    }

    // The ids of the skin's animators, each item's.
    static std::set<std::string> Animators(const SRandomSkin& skin)
    {
        std::set<std::string> animators;
        for (const SAnimatorGlide& glide : skin.glides)
            for (int index = 0; index < kMostItems; ++index)
                animators.insert(Indexed(glide.animator, index));
        return animators;
    }

    // Drives the clock until nothing moves any more: no edit open, and what the editor shows the same for kQuietMs
    // (longer than any glide of these skins lasts: an animator whose target stops short of its value, at the end of
    // a range, never arrives). "" when it settled, or when the skin fights itself for ever in a cycle (what moves in
    // it is then in cycling); what it still waited for after kStillBoundMs otherwise.
    std::string Settle(const SRandomSkin& skin)
    {
        cycling.clear();
        std::map<std::string, std::string> before = Shown(*this, UnkeptCollections(skin));
        std::vector<SSlicePicture> pictures;
        uint64_t quiet = 0;
        for (uint64_t waited = 0;; waited += kSettleSliceMs) {
            D::RunLoop::Current()->AdvanceAndRun(kSettleSliceMs);
            const std::map<std::string, std::string> after = Shown(*this, UnkeptCollections(skin));
            const std::string open = OpenEdits();
            pictures.push_back(SSlicePicture{after, !open.empty()});
            quiet = open.empty() && after == before ? quiet + kSettleSliceMs : 0;
            if (quiet >= kQuietMs)
                return "";
            if (waited >= kStillBoundMs) {
                cycling = OwnEndlessCycle(pictures, Animators(skin));
                if (!cycling.empty())
                    return "";
                std::string moving = "still moving after " + std::to_string(kStillBoundMs)
                    + " ms of the driven clock:" + (open.empty() ? "" : " edits open" + open);
                for (const auto& value : after)
                    if (before[value.first] != value.second)
                        moving += " " + value.first + " " + before[value.first] + " to " + value.second;
                return moving;
            }
            before = after;
        }
    }

    SScriptDice dice{0};
    CAnsweringPump pump{dice};
    // What the skin moves for ever by its own wiring, as the last Settle found it: left out where sessions and
    // pictures are compared.
    std::set<std::string> cycling;
};

// A seed's script over a skin: where a failure says what to replay.
std::string Replay(const SRandomSkin& skin, unsigned seed)
{
    const std::string replay = " (replay: MORVIK_RANDOM_SEED=" + std::to_string(seed);
    if (skin.seed)
        return "skin " + skin.name + ", seed " + std::to_string(seed) + replay
            + " MORVIK_RANDOM_SKINS=1 --gtest_filter=RandomSkins.TheEnvironmentsSeeds)";
    return "skin " + skin.name + ", seed " + std::to_string(seed) + replay
        + " MORVIK_RANDOM_SCRIPTS=1 --gtest_filter=*TheEnvironmentsSeeds/" + skin.name + ")";
}

// The state a script left: its text, and its steps as played.
struct SScriptRun
{
    std::string state;
    std::string steps;
    // A generated skin whose load was refused for its cost: no script played.
    bool refused = false;
};

// The refusal of the skin's load for its cost (the load's bound, its collections' items, say, built for ever by
// links that fight), when that is all the message boxes shown since first told: the parse report's errors that
// refusal and the parse's end, and the editor's word that the skin could not load; "" otherwise.
std::string RefusedForItsCost(const std::string& path, size_t first)
{
    const std::vector<D::AlertRecord>& alerts = D::Desktop::Get().GetAlerts();
    const std::string refusal = "- error: " + path + ": building ";
    const std::string past = " would take the load past " + std::to_string(Limits::kLoadNanoseconds)
        + " ns of one core's work (what it read and built before took ";
    const std::string fails = "); nothing more is built, and the load fails.";
    const auto isRefusal = [&](const std::string& line) {
        return line.rfind(refusal, 0) == 0 && line.find(past) != std::string::npos && line.size() > fails.size()
            && line.compare(line.size() - fails.size(), fails.size(), fails) == 0;
    };
    std::string refused;
    bool notLoaded = false;
    for (size_t a = first; a < alerts.size(); ++a) {
        const D::AlertRecord& alert = alerts[a];
        if (alert.message == "Error" && alert.informative.rfind("Could not load skin \"" + path + "\". ", 0) == 0) {
            notLoaded = true;
            continue;
        }
        std::istringstream lines(alert.informative);
        std::string line;
        if (alert.message != "Skin Parsing Error" || !std::getline(lines, line)
            || line != "There were errors while parsing the skin:")
            return std::string();
        while (std::getline(lines, line)) {
            if (isRefusal(line) && refused.empty())
                refused = line;
            else if (line != "- error: Fatal error: skin parsing failed")
                return std::string();
        }
    }
    return notLoaded ? refused : std::string();
}

// The text with the value of each entry whose name ends in suffix replaced by what value makes of the entry's
// place among them (0 for the first).
std::string RewriteEntries(
    const std::string& text, const std::string& suffix, const std::function<std::string(int)>& value)
{
    const std::regex entry("(<name>[^<]*\\" + suffix + "</name>\\s*<value>)[^<]*(</value>)");
    std::string changed;
    int place = 0;
    auto last = text.cbegin();
    for (auto it = std::sregex_iterator(text.begin(), text.end(), entry); it != std::sregex_iterator(); ++it) {
        changed.append(last, (*it)[0].first);
        changed += (*it)[1].str() + value(place++) + (*it)[2].str();
        last = (*it)[0].second;
    }
    return changed.append(last, text.cend());
}

// Three states written by hand from a state's text, by name: every count at its least with the items' values above
// it, every count at its most with the items' values below it, and every count at its most with each item's values
// unlike the last's (none as the links would leave them).
std::vector<std::pair<std::string, std::string>> HandWrittenStates(const std::string& text)
{
    const struct
    {
        const char* name;
        const char* count;
        std::function<std::string(int)> keep;
    } variants[]
        = {{"least", "1", [](int) { return std::string("2"); }}, {"most", "6", [](int) { return std::string("4"); }},
            {"mixed", "6", [](int place) { return std::to_string(1 + place * 5 % 6); }}};
    EXPECT_NE(std::string::npos, text.find(".count</name>")) << "the state holds no count";
    std::vector<std::pair<std::string, std::string>> states;
    for (const auto& variant : variants) {
        const std::string counts = RewriteEntries(text, ".count", [&](int) { return std::string(variant.count); });
        states.emplace_back(variant.name, RewriteEntries(counts, ".keep", variant.keep));
    }
    return states;
}

// A preset as one saved under the global skin while another skin showed: the plug-in's gain at -7 dB and its rate
// at 1.5 Hz, and the other skin's value alone in the skin state.
std::string SavedOnAnotherSkin(const std::string& text)
{
    static const std::regex entries("<paramStates>[\\s\\S]*</paramStates>");
    static const std::regex counts("<collectionCountStates>[\\s\\S]*</collectionCountStates>");
    static const std::regex gain("<param0>[^<]*</param0>");
    static const std::regex rate("<param5>[^<]*</param5>");
    std::string other = std::regex_replace(text, entries,
        "<paramStates><paramCount>1</paramCount><param0><name>tone</name><value>0.3</value></param0></paramStates>");
    other = std::regex_replace(
        other, counts, "<collectionCountStates><collectionCount>0</collectionCount></collectionCountStates>");
    const size_t input = other.find("<inputParams>");
    return other.substr(0, input)
        + std::regex_replace(std::regex_replace(other.substr(input), gain, "<param0>-7</param0>",
                                 std::regex_constants::format_first_only),
            rate, "<param5>1.5</param5>", std::regex_constants::format_first_only);
}

// The presets a script may load: the state the editor opened with, saved as a preset by the editor's own preset
// files, and the three written from it by hand; where the script chooses skins, one saved on another skin too.
std::vector<std::string> WritePresets(
    EditorTests::SEditorOnDesktop& editor, const CTempFolder& folder, bool onAnotherSkin)
{
    const std::string opened = folder.Path("opened.preset");
    EXPECT_TRUE(Audio::Plugin::SavePresetFile(opened.c_str(), *editor.core.GetGUIConnections().GetState(), nullptr));
    std::ifstream in(opened);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> presets = {opened};
    for (const auto& state : HandWrittenStates(text))
        presets.push_back(folder.Write(state.first + ".preset", state.second));
    if (onAnotherSkin)
        presets.push_back(folder.Write("another-skin.preset", SavedOnAnotherSkin(text)));
    return presets;
}

// What of the session a fresh editor lost: the entries it does not write back or writes with another value, but
// those an animator was still moving when the session was written.
std::string LostEntries(const std::string& session, const std::string& reread, const std::set<std::string>& gliding)
{
    const std::map<std::string, std::string> before = SkinEntries(session);
    const std::map<std::string, std::string> after = SkinEntries(reread);
    std::string lost;
    for (const auto& entry : before) {
        if (gliding.count(entry.first))
            continue;
        const auto found = after.find(entry.first);
        if (found == after.end())
            lost += entry.first + " (not written) ";
        else if (!SameValue(entry.second, found->second))
            lost += entry.first + " (" + entry.second + " written as " + found->second + ") ";
    }
    return lost;
}

// What differs between two pictures of values: each id with both, or where one misses it, and what the session
// wrote of it when it wrote it.
std::string Differences(const std::map<std::string, std::string>& played,
    const std::map<std::string, std::string>& fresh, const std::map<std::string, std::string>& written = {})
{
    std::string differ;
    const auto writtenOf = [&](const std::string& id) {
        const auto found = written.find(id);
        return found == written.end() ? std::string() : ", written " + found->second;
    };
    for (const auto& value : played) {
        const auto found = fresh.find(value.first);
        if (found == fresh.end())
            differ += value.first + " (" + value.second + ", not in the fresh editor" + writtenOf(value.first) + ") ";
        else if (!SameValue(value.second, found->second))
            differ += value.first + " (" + value.second + ", fresh " + found->second + writtenOf(value.first) + ") ";
    }
    for (const auto& value : fresh)
        if (!played.count(value.first))
            differ += value.first + " (only in the fresh editor: " + value.second + writtenOf(value.first) + ") ";
    return differ;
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

// How many steps a script plays: the least, and how many more the dice may add.
struct SScriptLength
{
    int least;
    int more;
};

const SScriptLength kHandWrittenSkinScripts{20, 41};
// A generated skin is new each seed: a short script finds most of what it holds.
const SScriptLength kGeneratedSkinScripts{10, 21};

// The session text with the skin state's entries and the host's parameters as a fresh editor left alone would
// write it again: the text of the editor opened on the session, settled and closed; its picture of values settled
// too. Failures say what is whose.
struct SFreshEditor
{
    std::map<std::string, std::string> shown;
    std::string written;
    // What the skin moved for ever in the fresh editor, by its own wiring.
    std::set<std::string> cycling;
};

// Opens the editor on the session as a host opens one on a session it saved, and lets it settle.
void OpenOnSession(SSkinnedEditor& editor, const SRandomSkin& skin, const std::string& state, const std::string& where)
{
    Serialization::CXmlDataObject session("Preset", Serialization::CXmlBaseDataObject::kElementLayout);
    EXPECT_TRUE(session.LoadFromString(state.c_str(), int(state.size()), Core::CStopCheck::ReadWhole()));
    EXPECT_TRUE(editor.core.DeSerialize(session)) << where;
    EXPECT_TRUE(editor.editor->Open(editor.Content(), Core::CStopCheck::ReadWhole())) << where;
    editor.editor->Show(true);
    D::RunLoop::Current()->RunPending();
    EXPECT_EQ("", editor.Settle(skin)) << "the editor opened on the session did not settle, " << where;
}

SFreshEditor OpenFresh(
    const std::string& path, const SRandomSkin& skin, const std::string& state, const std::string& where)
{
    SFreshEditor result;
    SSkinnedEditor fresh(path);
    OpenOnSession(fresh, skin, state, where);
    result.shown = Shown(fresh, UnkeptCollections(skin));
    result.cycling = fresh.cycling;
    fresh.editor->Close();
    EXPECT_EQ("", fresh.OpenEdits(false)) << "edits open after the session's close, " << where;
    for (const D::AlertRecord& alert : D::Desktop::Get().GetAlerts())
        ADD_FAILURE() << "a message box over the session: " << alert.message << ": " << alert.informative << ", "
                      << where;
    result.written = fresh.SavedState();
    return result;
}

// The next open of the session, where the skin's own moves (a link at the open, the window's loading, an animator)
// may hold a count below what the session kept: each count of the top rows held so and shown in a box is typed
// back into it as a person types it (Home, Deletes, the number, Return), and the items built show what the session
// kept for them. What they show otherwise; "" when each shows it.
std::string RaisedAtReopen(const std::string& path, const SRandomSkin& skin, const std::string& state,
    const std::map<std::string, std::string>& reopened, const std::string& where)
{
    const std::map<std::string, std::string> kept = SkinEntries(state);
    const std::vector<STarget> targets = Targets(skin);
    // The reopened session's picture tells whether any count shown in a box was held lower: only then is it opened
    // again to raise them.
    if (std::none_of(targets.begin(), targets.end(), [&](const STarget& box) {
            const auto entry = kept.find(box.box);
            const auto shown = reopened.find(box.box);
            return IsCount(box.box) && entry != kept.end() && shown != reopened.end()
                && std::strtod(shown->second.c_str(), nullptr) < std::strtod(entry->second.c_str(), nullptr) - 0.5;
        }))
        return std::string();
    const std::set<std::string> unkept = UnkeptCollections(skin);
    const SRebuiltItems rebuilt(skin);
    SSkinnedEditor editor(path);
    OpenOnSession(editor, skin, state, where);
    // From the settled open on, the counts typed (and what they set off) may lower others, or their own within the
    // gesture: the items such a lowering took away show their defaults once built again.
    const CActLoweredCounts lowered(editor);
    std::string lost;
    D::Desktop& desktop = D::Desktop::Get();
    for (const STarget& box : targets) {
        const auto entry = kept.find(box.box);
        if (!IsCount(box.box) || box.box.find('[') != std::string::npos || entry == kept.end())
            continue;
        const int wanted = int(std::lround(std::strtod(entry->second.c_str(), nullptr)));
        const float now = ValueOf(editor, box.box);
        if (std::isnan(now) || std::lround(now) >= wanted)
            continue;
        desktop.Click(editor.OnScreen(box.at));
        desktop.PressKey("Home");
        for (int i = 0; i < 6; ++i)
            desktop.PressKey("Delete");
        desktop.Type(std::to_string(wanted));
        desktop.PressKey("Return");
        D::RunLoop::Current()->RunPending();
        const std::string collection = CollectionOfCount(box.box);
        lost += LostOnRebuild(editor, collection, int(std::lround(now)), wanted, kept, unkept, rebuilt, lowered);
    }
    desktop.Click(editor.OnScreen(D::Point{5, 5}));
    D::RunLoop::Current()->RunPending();
    return lost;
}

// Plays the seed's script at an editor over the skin, then checks that no edit is left open, that no message box
// showed, that the state written at the close reads back in a fresh editor whole, that once both settled the fresh
// editor shows the values the played one showed, and that the fresh editor, left alone, writes the session again.
SScriptRun PlayScript(const SRandomSkin& skin, unsigned seed, SScriptLength length = kHandWrittenSkinScripts)
{
    const int failures = ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
    std::fprintf(stderr, "[random script] skin %s seed %u\n", skin.name.c_str(), seed);
    const std::string where = Replay(skin, seed);
    const std::string path = WriteSkin(skin);
    const CTempFolder presets("random-script");
    SScriptRun run;
    std::set<std::string> gliding;
    std::set<std::string> cycling;
    std::map<std::string, std::string> shown;
    {
        SSkinnedEditor editor(path);
        // The history's steps are followed from the opening on, where the skin asks for it.
        std::optional<CStepSessions> steps;
        if (skin.checksSteps)
            steps.emplace(editor);
        editor.dice = SScriptDice(seed);
        if (skin.seed)
            editor.dice.Note("skin: " + SkinText(skin));
        const size_t alertsBefore = D::Desktop::Get().GetAlerts().size();
        EXPECT_TRUE(editor.editor->Open(editor.Content(), Core::CStopCheck::ReadWhole())) << where;
        editor.editor->Show(true);
        // The skin's parse report, if any, shows a moment after the opening.
        D::RunLoop::Current()->AdvanceAndRun(200);
        // A generated skin the load refuses for its cost is refused as it should be: there is nothing to play.
        const std::string refusal = skin.seed ? RefusedForItsCost(path, alertsBefore) : std::string();
        if (!refusal.empty()) {
            std::fprintf(
                stderr, "[random script] refused skin %s seed %u: %s\n", skin.name.c_str(), seed, refusal.c_str());
            editor.editor->Close();
            run.refused = true;
            return run;
        }
        EXPECT_EQ(path, editor.skinWindow->GetSkinWindow().GetSkinFile()) << where;
        CRandomScript script(editor, editor.dice, editor.pump, skin, path,
            WritePresets(editor, presets, skin.choosesSkins), where, steps ? &*steps : nullptr);
        script.Play(length.least + editor.dice.Pick(length.more));
        std::string open = editor.OpenEdits();
        for (uint64_t waited = 0; !open.empty() && waited < kSettleBoundMs; waited += kSettleSliceMs) {
            D::RunLoop::Current()->AdvanceAndRun(kSettleSliceMs);
            open = editor.OpenEdits();
        }
        for (const D::AlertRecord& alert : D::Desktop::Get().GetAlerts())
            ADD_FAILURE() << "a message box: " << alert.message << ": " << alert.informative << ", " << where;
        EXPECT_EQ("", open) << "edits still open after " << kSettleBoundMs << " ms of the driven clock, " << where;
        EXPECT_EQ("", editor.Settle(skin)) << "the played editor did not settle, " << where;
        shown = Shown(editor, UnkeptCollections(skin));
        gliding = editor.StillGliding(skin);
        cycling = editor.cycling;
        editor.editor->Close();
        EXPECT_EQ("", editor.OpenEdits(false)) << "edits open after the close, " << where;
        run.state = editor.SavedState();
        run.steps = editor.dice.log;
    }
    EXPECT_FALSE(run.state.empty()) << "the state was not written, " << where;
    const SFreshEditor fresh = OpenFresh(path, skin, run.state, where);
    // A skin that fights itself for ever is compared but in what its cycles move, whose phase is the clock's.
    cycling.insert(fresh.cycling.begin(), fresh.cycling.end());
    if (!cycling.empty()) {
        std::string moving;
        for (const std::string& id : cycling)
            moving += " " + id;
        std::fprintf(stderr, "[random script] the skin moves for ever by its own wiring:%s\n", moving.c_str());
    }
    gliding.insert(cycling.begin(), cycling.end());
    EXPECT_EQ("", LostEntries(run.state, fresh.written, gliding)) << "the state did not read back, " << where;
    const std::vector<std::regex> derived = DerivedAtOpen(skin);
    EXPECT_EQ("",
        Differences(Without(Without(shown, derived), cycling), Without(Without(fresh.shown, derived), cycling),
            SkinEntries(run.state)))
        << "the session showed other values, " << where;
    const std::vector<std::regex> linksBuild = UnkeptItemsLinksBuild(skin);
    EXPECT_EQ("",
        Differences(Without(Without(SkinEntries(run.state), linksBuild), cycling),
            Without(Without(SkinEntries(fresh.written), linksBuild), cycling)))
        << "an editor left alone wrote another session, " << where;
    const std::vector<std::pair<std::string, std::string>> coupled = CoupledValues(skin);
    EXPECT_EQ("", Disagreements(shown, coupled)) << "coupled values disagree at the script's end, " << where;
    EXPECT_EQ("", Disagreements(fresh.shown, coupled)) << "coupled values disagree in the session reopened, " << where;
    if (skin.typesNumbers) {
        EXPECT_EQ("", RaisedAtReopen(path, skin, run.state, fresh.shown, where))
            << "items a count typed back built at the next open lost what the session kept, " << where;
    }
    const std::string failed = FailuresSince(failures);
    if (!failed.empty()) {
        std::fprintf(stderr, "[random script] failed skin %s seed %u: %s\n", skin.name.c_str(), seed, failed.c_str());
        ADD_FAILURE() << where << "; its steps:\n" << run.steps;
    }
    return run;
}

// Seeds CI plays for every hand-written skin.
const unsigned kFixedSeeds[] = {1, 2, 3, 4, 5};
// Seeds of the generated skins CI plays, each with its own script: two or three collections in one FOREACH, nested
// ones, animators, glides and formulas, whose sessions lost values their links moved (13, 14, 28, 29); nested items
// removed and built again under one link pass, refused as named twice or overflowing the stack (80, 532); a drag
// whose count change rebuilt items that listened to it again, for ever (48).
const unsigned kFixedSkinSeeds[] = {13, 14, 28, 29, 48, 80, 532};
// Seeds of widened generated skins CI plays: pads, a text box, values coupled to the plug-in's parameters.
const unsigned kFixedWidenedSkinSeeds[] = {1, 2, 3};
// Seeds of typed generated skins CI plays: boxes on every count and item, a count held by the window's loading (5)
// and one by a value linked to it (7), factory presets and skin choices; skins whose items' links and glides fight
// over a count for ever, in a cycle: a nested count (3117), a top one (3516), one of a collection the session does
// not keep, seen through its animator (4113).
const unsigned kFixedTypedSkinSeeds[] = {5, 7, 3117, 3516, 4113};
// Seeds of generated skins of every kind CI plays, whatever they make: a glide its items kept sending where it headed,
// never arriving (1046); nested counts of items built again by hand (1557); a wheel whose link took items away,
// ending their edits mid-change (1784); a box's Tab whose end passed on the host's pending change, lowering a count
// the FOREACH follows while it let its items go (3158).
const unsigned kFixedAnySkinSeeds[] = {1046, 1557, 1784, 3158};

// A count from the environment, or the fallback.
unsigned EnvironmentCount(const char* name, unsigned fallback)
{
    const char* text = std::getenv(name);
    return text && *text ? unsigned(std::strtoul(text, nullptr, 10)) : fallback;
}

// The generated skin of the seed with those kinds, played with the seed's script; with fewer kinds, the skin and
// script the seed made before the later kinds came.
SScriptRun PlayGeneratedSkin(unsigned seed, ESkinKinds kinds = ESkinKinds::eTyped)
{
    return PlayScript(Generate(seed, kinds), seed, kGeneratedSkinScripts);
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

// A script with no act: an editor opened on a session and left alone until nothing moves writes the session it was
// handed, the one it opened with and those written from it by hand (counts and items' values no link would leave),
// whatever its links, glides and formulas made of them.
TEST_P(RandomEventScripts, AnEditorLeftAloneWritesTheSessionHanded)
{
    const SRandomSkin& skin = GetParam();
    const std::string path = WriteSkin(skin);
    std::string opened;
    {
        SSkinnedEditor editor(path);
        ASSERT_TRUE(editor.editor->Open(editor.Content(), Core::CStopCheck::ReadWhole()));
        editor.editor->Show(true);
        EXPECT_EQ("", editor.Settle(skin)) << "the editor over the skin did not settle";
        editor.editor->Close();
        opened = editor.SavedState();
    }
    std::vector<std::pair<std::string, std::string>> sessions = HandWrittenStates(opened);
    sessions.emplace_back("opened", opened);
    for (const auto& session : sessions) {
        const std::string where = "the session " + session.first + " over skin " + skin.name;
        EXPECT_EQ("",
            Differences(SkinEntries(session.second), SkinEntries(OpenFresh(path, skin, session.second, where).written)))
            << "an editor left alone wrote another session, " << where;
    }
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
    [](const ::testing::TestParamInfo<SRandomSkin>& info) { return info.param.name; });

// The same seed plays the same steps and leaves the same state.
TEST(RandomEventScriptsReplay, ASeedPlaysTheSameScriptTwice)
{
    const SScriptRun first = PlayScript(Skins()[0], 7);
    const SScriptRun second = PlayScript(Skins()[0], 7);
    EXPECT_EQ(first.steps, second.steps);
    EXPECT_EQ(first.state, second.state);
}

TEST(RandomSkins, FixedSeedsLeaveNoEditOpenAndTheirStateReadsBack)
{
    // Each is played: none is refused for its cost.
    for (unsigned seed : kFixedSkinSeeds)
        EXPECT_FALSE(PlayGeneratedSkin(seed, ESkinKinds::eCollections).refused) << "seed " << seed;
    for (unsigned seed : kFixedWidenedSkinSeeds) {
        EXPECT_TRUE(Generate(seed, ESkinKinds::eWidened).Widened()) << "seed " << seed << " makes no pads";
        EXPECT_FALSE(PlayGeneratedSkin(seed, ESkinKinds::eWidened).refused) << "seed " << seed;
    }
    for (unsigned seed : kFixedTypedSkinSeeds) {
        EXPECT_TRUE(Generate(seed).typesNumbers) << "seed " << seed << " makes no typed boxes";
        EXPECT_FALSE(PlayGeneratedSkin(seed).refused) << "seed " << seed;
    }
    for (unsigned seed : kFixedAnySkinSeeds)
        EXPECT_FALSE(PlayGeneratedSkin(seed).refused) << "seed " << seed;
}

TEST(RandomSkins, TheEnvironmentsSeeds)
{
    const unsigned count = EnvironmentCount("MORVIK_RANDOM_SKINS", 0);
    if (count == 0)
        GTEST_SKIP() << "MORVIK_RANDOM_SKINS is not set";
    const unsigned first = EnvironmentCount("MORVIK_RANDOM_SEED", 1);
    for (unsigned seed = first; seed < first + count; ++seed)
        PlayGeneratedSkin(seed);
}

// A seed makes the same skin each time, within the editor's window and the collections' bounds, and the seeds
// together make every shape the maker knows, the one of a formula over the spread and its own count that moves its
// own count, with the item's value through a formula moving it too, among them.
TEST(RandomSkins, ASeedMakesTheSameSkinAndTheSeedsMakeEveryShape)
{
    const std::set<std::string> shapes = {"nested", "animator", "item's animator", "animated link", "formula param",
        "top formula", "formula over the spread", "keep moves own count through a formula",
        "formula over spread and own count moves own count", "two in one FOREACH", "three in one FOREACH", "pads",
        "pad moves a count", "plug-in parameter moves a count", "count linked with a plug-in parameter both ways",
        "count held by a value at open", "count held by the window's loading"};
    std::set<std::string> made;
    std::set<std::string> texts;
    bool crashShape = false;
    for (unsigned seed = 1; seed <= 200; ++seed) {
        const SRandomSkin skin = Generate(seed);
        const std::string text = SkinText(skin);
        EXPECT_EQ(text, SkinText(Generate(seed))) << "seed " << seed;
        // With fewer kinds, the seed makes the skin it made before: the same but for what the later kinds add.
        const SRandomSkin plain = Generate(seed, ESkinKinds::eCollections);
        const SRandomSkin widened = Generate(seed, ESkinKinds::eWidened);
        EXPECT_FALSE(plain.Widened()) << "seed " << seed;
        EXPECT_FALSE(widened.typesNumbers) << "seed " << seed;
        EXPECT_EQ(widened.Widened(), skin.Widened()) << "seed " << seed;
        EXPECT_EQ(plain.rows.size(), skin.rows.size()) << "seed " << seed;
        EXPECT_EQ(0u, widened.model.rfind(plain.model, 0)) << "seed " << seed;
        // A typed skin has a box on each count its rows show, and on each item's value.
        const std::vector<STarget> targets = Targets(skin);
        for (const SItemRow& row : skin.rows)
            for (size_t at = 0, next = 0; skin.typesNumbers && next != std::string::npos; at = next + 1) {
                next = row.followed.find(';', at);
                const std::string id = row.followed.substr(at, next - at);
                EXPECT_TRUE(std::any_of(
                    targets.begin(), targets.end(), [&](const STarget& target) { return target.box == id + ".count"; }))
                    << "seed " << seed << ": no box of " << id << ".count";
                EXPECT_TRUE(std::any_of(targets.begin(), targets.end(),
                    [&](const STarget& target) { return target.box.rfind(id + "[0].", 0) == 0; }))
                    << "seed " << seed << ": no box of " << id << "'s first item";
            }
        texts.insert(text);
        made.insert(skin.shapes.begin(), skin.shapes.end());
        crashShape = crashShape
            || (skin.shapes.count("formula over spread and own count moves own count")
                && skin.shapes.count("keep moves own count through a formula"));
        EXPECT_LE(SkinWidth(skin), kMaxWidth) << "seed " << seed;
        EXPECT_LE(SkinHeight(skin), kMaxHeight) << "seed " << seed;
        static const std::regex maxCount("max_count=\"([0-9]+)\"");
        for (auto it = std::sregex_iterator(text.begin(), text.end(), maxCount); it != std::sregex_iterator(); ++it)
            EXPECT_LE(std::stoi((*it)[1]), 6) << "seed " << seed;
        for (const SItemRow& row : skin.rows)
            for (size_t at = 0, next = 0; next != std::string::npos; at = next + 1) {
                next = row.followed.find(';', at);
                const std::string id = row.followed.substr(at, next - at);
                EXPECT_TRUE(std::any_of(row.item.begin(), row.item.end(),
                    [&](const SCellWidget& widget) {
                        return widget.element.find("$" + id + "_item_id$") != std::string::npos;
                    }))
                    << "seed " << seed << ": no widget of " << id << "'s items";
            }
    }
    for (const std::string& shape : shapes)
        EXPECT_TRUE(made.count(shape)) << "no seed made " << shape;
    EXPECT_TRUE(crashShape) << "no seed made a formula and a value that both move their own count";
    EXPECT_GT(texts.size(), 190u);
}
