/*
 * Builds the editor's popup menu from stub connections, presets and paths, and checks which
 * entries appear, in what order, and what choosing one does. The entries are read back from the
 * native menu rather than from the C++ wrapper, so the tests see what a user would. Choices are
 * scripted: an answer is queued first, then the popup is opened and takes it. A choice shows up in
 * one of two places, the recording target's log or the run counter of a named action. What the
 * connections and actions hold must be set before the menu is constructed.
 */
#include "editor/CEditorMenu.h"

#include "editor/tests/EditorTestSupport.h"
#include "framework/audio/CGUIConnections.h"
#include "framework/audio/IAudioPluginDataPath.h"
#include "framework/audio/IPreset.h"
#include "framework/datamodel/CAction.h"
#include "framework/gui/osx/COSXAutoreleasePool.h"
#include "platform/kit/Kit.h"
#include "testsupport/core/CTempFolder.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Morvik;
using namespace Morvik::Audio::Plugin;
using Morvik::DataModel::Objects::CAction;
using Platform::Kit::PushMenuAnswer;
using Platform::Kit::Selector;
using Platform::ObjC::id;
using Platform::ObjC::objc_msgSend;

namespace {

// Turns each callback into a line of text, so one vector shows which handler ran, how often and in
// what order. The preset index is part of the text, which lets a test tell the second preset from
// the first.
class CRecordingTarget : public IEditorMenuTarget
{
public:
    void OpenSkinsWebsite() override { log.push_back("skins website"); }
    void SetPresetSkin() override { log.push_back("preset skin"); }
    void UseGlobalSkin() override { log.push_back("global skin"); }
    void ShowPresetSettings() override { log.push_back("preset settings"); }
    void ShowGlobalSettings() override { log.push_back("global settings"); }
    void SelectFactoryPreset(int index) override { log.push_back("factory " + std::to_string(index)); }
    std::vector<std::string> log;
};

// A preset list fixed at construction. The vector never changes afterwards, so references from
// GetAt and name pointers from GetName stay valid as long as the bank lives. The index is not
// checked and must lie in 0 to GetCount() - 1.
class CBank : public IPluginGUIConnections::Presets
{
public:
    class CPreset : public IPreset
    {
    public:
        explicit CPreset(std::string name) : m_name(std::move(name)) { }
        const char* GetName() override { return m_name.c_str(); }
        // Applying leaves no trace here; the tests read the chosen preset from the target's log
        // instead.
        bool Apply(const Morvik::Core::CStopCheck&) override { return true; }
        std::string GetRefusal() const override { return std::string(); }

    private:
        std::string m_name;
    };
    explicit CBank(std::vector<std::string> names)
    {
        // The constructor of CPreset is explicit, so the elements are built in place from the
        // string; push_back(name) would not compile.
        for (auto& name : names)
            m_presets.emplace_back(name);
    }
    int GetCount() const override { return static_cast<int>(m_presets.size()); }
    const IPreset& GetAt(int index) const override { return m_presets[index]; }
    IPreset& GetAt(int index) override { return m_presets[index]; }

private:
    std::vector<CPreset> m_presets;
};

class CManualPaths : public IAudioPluginDataPath
{
public:
    const char* GetModelFilePath() const override { return ""; }
    const char* GetSharedModelFilePath() const override { return ""; }
    // Points into the string itself, so assigning to manual makes an earlier result invalid.
    const char* GetManualFilePath() const override { return manual.c_str(); }
    const char* GetGlobalSettingsFilePath() const override { return ""; }
    const char* GetDefaultSkinFilePath() const override { return ""; }
    const char* GetFactoryPresetsFilePath() const override { return ""; }
    std::string manual;
};

// A named action whose runs are counted.
class CNamedAction : public CAction
{
public:
    explicit CNamedAction(const char* name) : CAction(&runs, false) { GetInfo().SetName(name); }
    EditorTests::CCounter runs;
};

// Every item's title ("-" for separators), its check state and enabled state.
struct SItem
{
    std::string title;
    int state;
    bool enabled;
    bool operator==(const SItem& o) const { return title == o.title && state == o.state && enabled == o.enabled; }
};

// Walks the native menu by index, so a position in the result is also the number a scripted answer
// uses for that entry. Separators take up a position too and must be counted.
std::vector<SItem> Items(GUI::CPopupMenu& menu)
{
    std::vector<SItem> items;
    const id native = menu.GetNativeMenu();
    const int count = objc_msgSend<int>(native, Selector("numberOfItems"));
    for (int i = 0; i < count; ++i) {
        const id item = objc_msgSend<id>(native, Selector("itemAtIndex:"), i);
        SItem entry;
        if (objc_msgSend<Platform::ObjC::BOOL>(item, Selector("isSeparatorItem")))
            entry.title = "-";
        else
            entry.title = objc_msgSend<const char*>(objc_msgSend<id>(item, Selector("title")), Selector("UTF8String"));
        entry.state = objc_msgSend<int>(item, Selector("state"));
        entry.enabled = objc_msgSend<Platform::ObjC::BOOL>(item, Selector("isEnabled"));
        items.push_back(entry);
    }
    return items;
}

std::vector<std::string> Titles(GUI::CPopupMenu& menu)
{
    std::vector<std::string> titles;
    for (const SItem& item : Items(menu))
        titles.push_back(item.title);
    return titles;
}

class EditorMenu : public ::testing::Test
{
protected:
    EditorMenu()
    {
        actions.undo = &undo;
        actions.redo = &redo;
        actions.loadPreset = &load;
        actions.savePreset = &save;
        actions.openManual = &manual;
        actions.openWebsite = &website;
        actions.displayAbout = &about;
    }
    // Declared first and therefore destroyed last: the pool outlives the other members, and also
    // the menus, which are locals of the test bodies.
    GUI::COSXAutoreleasePool pool;
    CRecordingTarget target;
    CGUIConnections connections;
    CNamedAction undo{"Undo"}, redo{"Redo"}, load{"Load Preset..."}, save{"Save Preset..."}, manual{"User Manual"},
        website{"Check for Updates"}, about{"About"};
    SEditorMenuActions actions;
    // Its address is cast to an interface pointer it does not implement, so the menu may compare
    // that pointer with null but must not call through it.
    int state = 1; // stands for the plug-in state: only its presence counts
};

} // namespace

TEST_F(EditorMenu, FullMenuInItsOrderWithTheCheckOnUseGlobalSkin)
{
    CBank bank({"Subtle", "Wide"});
    CManualPaths paths;
    const CTempFolder folder("editor-menu");
    paths.manual = folder.Path("editor-manual.pdf");
    // The temporary stream closes at the end of the statement, so the file is on disk before the
    // menu is built and looks for it.
    std::ofstream(paths.manual) << "%PDF";
    connections.m_presets = &bank;
    connections.m_dataPath = &paths;
    connections.m_state = reinterpret_cast<Serialization::ISerializable*>(&state);
    CEditorMenu menu(target, connections, actions, true);
    EXPECT_EQ((std::vector<std::string>{"Factory Presets", "-", "Set Preset Skin...", "Use Global Skin", "-", "Undo",
                  "Redo", "-", "Load Preset...", "Save Preset...", "Preset Settings...", "Global Settings...", "-",
                  "User Manual", "Check for Updates", "Get More Skins", "About"}),
        Titles(menu.GetMenu()));
    EXPECT_EQ(3, menu.GetUseGlobalSkinIndex());
    // With the global skin in use the entry is checked and also disabled, as choosing it again
    // would change nothing.
    EXPECT_EQ((SItem{"Use Global Skin", 1, false}), Items(menu.GetMenu())[3]);

    // A path through a submenu: item 0 is Factory Presets and item 1 inside it is "Wide", hence
    // "factory 1" in the log. The later answer 9 counts separators and lands on Save Preset.
    PushMenuAnswer({0, 1});
    menu.Popup(nullptr, Core::C2DPoint(5, 5));
    PushMenuAnswer({9});
    menu.Popup(nullptr, Core::C2DPoint(5, 5));
    EXPECT_EQ((std::vector<std::string>{"factory 1"}), target.log);
    EXPECT_EQ(1, save.runs.count);
    std::remove(paths.manual.c_str());
}

// An empty bank counts as no presets, which moves the checkable entry from index 3 to 1. Without
// undo, redo and a state the separators around that group stay, so two stand side by side.
TEST_F(EditorMenu, BareConnectionsLeaveOutPresetsFilesManualAndPutTheCheckOnItemOne)
{
    actions.undo = nullptr;
    actions.redo = nullptr;
    CBank empty({});
    connections.m_presets = &empty;
    CEditorMenu menu(target, connections, actions, false);
    EXPECT_EQ((std::vector<std::string>{"Set Preset Skin...", "Use Global Skin", "-", "-", "Preset Settings...",
                  "Global Settings...", "-", "Check for Updates", "Get More Skins", "About"}),
        Titles(menu.GetMenu()));
    EXPECT_EQ(1, menu.GetUseGlobalSkinIndex());
    EXPECT_EQ((SItem{"Use Global Skin", 0, true}), Items(menu.GetMenu())[1]);
}

// The action and a path are both present here, so only the absent file can keep the entry out.
TEST_F(EditorMenu, ManualEntryNeedsAnExistingFile)
{
    CManualPaths paths;
    paths.manual = "/no/such/manual.pdf";
    connections.m_dataPath = &paths;
    CEditorMenu menu(target, connections, actions, true);
    const std::vector<std::string> titles = Titles(menu.GetMenu());
    EXPECT_EQ(titles.end(), std::find(titles.begin(), titles.end(), "User Manual"));
}

TEST_F(EditorMenu, TemporaryEntriesRunTheirHandlers)
{
    const char* expected[] = {"preset skin", "global skin", "preset settings", "global settings", "skins website"};
    // Positions in a menu with undo and redo but no presets, state or manual: 0 and 1 are the skin
    // entries, 3 and 4 undo and redo, 6 and 7 the settings, 10 the website, with separators at 2,
    // 5 and 8.
    const int indexes[] = {0, 1, 6, 7, 10};
    for (int i = 0; i < 5; ++i) {
        CEditorMenu menu(target, connections, actions, false);
        PushMenuAnswer({indexes[i]});
        menu.Popup(nullptr, Core::C2DPoint());
        // The log is kept across the rounds, so a size of i + 1 proves that each choice ran
        // exactly one handler.
        ASSERT_EQ(static_cast<size_t>(i + 1), target.log.size());
        EXPECT_EQ(expected[i], target.log.back());
    }
}
