/*
 * Drives CAudioPluginSkinGUI over a fake skin window and checks which skin it shows, what it tells
 * the user and what it stores. The fixture attaches nothing itself: a test fills the window's
 * validSkins, calls SetPlugin, then Open, and reads the window's log, loaded and exposed fields.
 * Three things are kept apart throughout: the skin the state names, the global skin in the default
 * settings, and the skin actually shown, which may be a fallback. Messages and queued work wait in
 * the fake's timers and invoker, so a test has to call Tick or RunQueued before it can see their
 * effect.
 */
#include "editor/CAudioPluginSkinGUI.h"

#include "editor/tests/FakeSkinWindow.h"
#include "framework/audio/CAudioPluginDefaultSettings.h"
#include "testsupport/plugin/ChorusCoreSupport.h"
#include "framework/foundation/serialization/CXmlDataObject.h"
#include "framework/gui/osx/COSXNativeLayer.h"
#include "platform/desktop/Desktop.h"
#include "platform/kit/Kit.h"
#include "testsupport/core/CTempFolder.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace Morvik;
using namespace Morvik::Audio::Plugin;
using EditorTests::CFakeSkinWindow;
using PluginTestSupport::SConnectedCore;
namespace D = Platform::Desktop;

namespace {

// A parent view handle the fake skin window hands back as its root; the object
// runtime reads it as an object without class or storage (no widget behind it).
alignas(void*) unsigned char g_parentView[32] = {};
void* const kParent = g_parentView;

// An editor over a recording skin window, attached to a chorus core on the offscreen desktop.
class SkinEditor : public ::testing::Test
{
protected:
    // Builds the editor but leaves it detached and closed, so each test can choose the valid skins
    // before the first load. The application and the desktop are set up first, and the desktop is
    // reset because tests count its alerts from zero.
    void SetUp() override
    {
        GUI::COSXNativeLayer::Install();
        Platform::Kit::NSApplicationLoad();
        D::Desktop::Get().Reset();
        auto owned = std::make_unique<CFakeSkinWindow>();
        // The raw pointer is taken before the move: the editor owns the window from then on, and
        // window is usable only as long as the editor lives.
        window = owned.get();
        editor = std::make_unique<CAudioPluginSkinGUI>(std::move(owned));
        editor->SetDataFolder("/data/Chorus data");
        connections.CopyFrom(&core.core.GetGUIConnections());
        char* text = nullptr;
        Defaults().GetDefaultSkinFile(&text);
        // The getter hands out an array the caller must free with delete[], so the path is copied
        // into a string before that. GlobalSkin does the same.
        factory = text;
        delete[] text;
        // Puts a known path in the settings before each test, so a path an earlier test stored
        // cannot decide the result.
        Defaults().SetSkinFile(global.c_str());
    }
    IAudioPluginDefaultSettings& Defaults() { return *core.core.GetGUIConnections().GetDefaultSettings(); }
    std::string GlobalSkin()
    {
        char* text = nullptr;
        Defaults().GetSkinFile(&text);
        std::string path = text;
        delete[] text;
        return path;
    }
    // Joins each alert's two texts with a colon and a space, so a message "Error" with the text
    // "Could not load skin." compares as "Error: Could not load skin." The vector also pins the
    // number and order of alerts.
    std::vector<std::string> AlertLines()
    {
        std::vector<std::string> lines;
        for (const D::AlertRecord& alert : D::Desktop::Get().GetAlerts())
            lines.push_back(alert.message + ": " + alert.informative);
        return lines;
    }
    // The preset skin the editor's state names: none when it follows the global skin.
    std::vector<std::string> StateSkin()
    {
        Serialization::CXmlDataObject state("GUI", Serialization::CXmlBaseDataObject::kElementLayout);
        // Goes through the editor's own Serialize, so the result is what a saved state would hold
        // and not what the window happens to show.
        editor->Serialize(state);
        bool useDefault = true;
        EXPECT_TRUE(state.ReadBool("useDefault", useDefault));
        char* text = nullptr;
        // The path is looked up only when useDefault is false. An empty vector therefore stands
        // for the global skin, while a preset skin gives exactly one element, even if that skin
        // cannot be loaded.
        if (useDefault || !state.ReadString("skinFile", text))
            return {};
        std::vector<std::string> skin{text};
        delete[] text;
        return skin;
    }
    // A state whose editor part names a preset skin (or the global one with null).
    void ReadState(const char* presetSkin)
    {
        Serialization::CXmlDataObject state("GUI", Serialization::CXmlBaseDataObject::kElementLayout);
        state.WriteBool("useDefault", presetSkin == nullptr);
        if (presetSkin)
            state.WriteString("skinFile", presetSkin);
        // Works on an open and on a closed editor: open, a changed skin is loaded at once; closed,
        // the choice waits for the next Open.
        editor->DeSerialize(state);
    }

    // Members are destroyed in reverse order, so the editor goes before the connections and the
    // core it is attached to. Keep it declared after them.
    SConnectedCore core;
    CGUIConnections connections;
    CFakeSkinWindow* window = nullptr;
    std::unique_ptr<CAudioPluginSkinGUI> editor;
    std::string factory;
    const std::string global = "/data/Chorus data/Skins/global.xml";
};

} // namespace

TEST_F(SkinEditor, GlobalSkinOpensWithoutMessagesAndIsStoredAgain)
{
    // Loading is decided by this set: a path in it loads in the fake window, any other path fails.
    window->validSkins = {global};
    editor->SetPlugin(&connections);
    // Attaching again must read the setting again, so the editor reports the new path without
    // having been opened.
    Defaults().SetSkinFile("/elsewhere.xml");
    editor->SetPlugin(&connections);
    EXPECT_EQ("/elsewhere.xml", editor->GetSkinPath());
    // The setting changes back after the last attach, and Open must still load it. A path
    // remembered from SetPlugin would be /elsewhere.xml, which is not in validSkins.
    Defaults().SetSkinFile(global.c_str());
    ASSERT_TRUE(editor->Open(kParent, Morvik::Core::CStopCheck::ReadWhole()));
    EXPECT_EQ(global, window->loaded);
    EXPECT_TRUE(editor->UsesGlobalSkin());
    EXPECT_EQ(global, GlobalSkin());
    EXPECT_TRUE(AlertLines().empty());
    EXPECT_EQ(kParent, editor->GetNativeView());
    EXPECT_EQ(window->size, window->rootSize);
    EXPECT_STREQ("", editor->GetTitle());
}

// The stop check the editor is handed as it opens ends its skin's loads while it answers yes: no other skin is tried,
// nothing is told or stored. The next opening's check is the one asked then.
TEST_F(SkinEditor, TheStopCheckItOpensWithEndsItsSkinsLoads)
{
    // Both skins would load if asked for, so an empty loaded path below can only come from the
    // stop check.
    window->validSkins = {global, "/skins/preset.xml"};
    editor->SetPlugin(&connections);
    bool stop = true;
    // The check carries the address of stop and is asked again in the state read below, so stop
    // has to stay alive until the editor is closed.
    const Morvik::Core::CStopCheck check([](void* flag) { return *static_cast<bool*>(flag); }, &stop);
    editor->Open(kParent, check);
    // The log ends after the first parse: the factory skin, which would be the next fallback, is
    // not tried.
    EXPECT_EQ((std::vector<std::string>{"create root", "parse " + global}), window->log);
    EXPECT_EQ("", window->loaded);
    ReadState("/skins/preset.xml");
    EXPECT_EQ("", window->loaded);
    EXPECT_TRUE(AlertLines().empty());
    EXPECT_EQ(global, GlobalSkin());
    editor->Close();

    ASSERT_TRUE(editor->Open(kParent, Morvik::Core::CStopCheck::ReadWhole()));
    // The state read during the stopped session was still taken: its preset skin is the one loaded
    // now.
    EXPECT_EQ("/skins/preset.xml", window->loaded);
    EXPECT_TRUE(AlertLines().empty());
}

TEST_F(SkinEditor, NullParentIsRefusedAndSecondOpenMovesWithoutReloading)
{
    window->validSkins = {global};
    editor->SetPlugin(&connections);
    EXPECT_FALSE(editor->Open(nullptr, Morvik::Core::CStopCheck::ReadWhole()));
    // An empty log shows the refusal comes before the root view is created, so a failed Open
    // leaves nothing to undo.
    EXPECT_TRUE(window->log.empty());
    ASSERT_TRUE(editor->Open(kParent, Morvik::Core::CStopCheck::ReadWhole()));
    const size_t parses = window->log.size();
    // Only the address of this variable matters; it serves as a second parent that differs from
    // kParent.
    int other = 0;
    ASSERT_TRUE(editor->Open(&other, Morvik::Core::CStopCheck::ReadWhole()));
    // An unchanged log size means neither a new root nor a new parse: the existing view is moved,
    // and the window's opacity is applied once more for the new parent.
    EXPECT_EQ(parses, window->log.size());
    EXPECT_EQ(&other, editor->GetNativeView());
    EXPECT_EQ(1, window->opacityReapplied);
}

TEST_F(SkinEditor, MissingPresetSkinShowsTheGlobalOneForTheOpeningAndStaysThePresets)
{
    // The preset's path is left out, so the load order is preset skin first, then the global one,
    // which succeeds.
    window->validSkins = {global};
    editor->SetPlugin(&connections);
    ReadState("/gone/preset.xml");
    ASSERT_TRUE(editor->Open(kParent, Morvik::Core::CStopCheck::ReadWhole()));
    EXPECT_EQ(global, window->loaded);
    EXPECT_FALSE(editor->UsesGlobalSkin());
    EXPECT_EQ("/gone/preset.xml", editor->GetSkinPath());
    EXPECT_EQ(std::vector<std::string>{"/gone/preset.xml"}, StateSkin());
    // Told a moment after the opening, over the editor's window: closed before, it tells at the next opening. An
    // away file has no parse report.
    EXPECT_TRUE(AlertLines().empty());
    EXPECT_TRUE(window->reportedParses.empty());
    editor->Close();
    // The tick comes while the editor is closed and must show nothing; the same tick after the
    // next Open shows the message.
    window->ownTimers.Tick();
    EXPECT_TRUE(AlertLines().empty());
    ASSERT_TRUE(editor->Open(kParent, Morvik::Core::CStopCheck::ReadWhole()));
    window->ownTimers.Tick();
    EXPECT_EQ((std::vector<std::string>{"Error: Could not load skin \"/gone/preset.xml\". Showing the global skin for "
                                        "now; the preset keeps the skin, which is tried again the next time the "
                                        "editor opens."}),
        AlertLines());
    // Back at the next opening.
    editor->Close();
    window->validSkins.insert("/gone/preset.xml");
    ASSERT_TRUE(editor->Open(kParent, Morvik::Core::CStopCheck::ReadWhole()));
    EXPECT_EQ("/gone/preset.xml", window->loaded);
    window->ownTimers.Tick();
    // Alerts add up over the whole test, so a count still at one means the successful opening told
    // nothing new.
    EXPECT_EQ(1u, AlertLines().size());
}

TEST_F(SkinEditor, MissingGlobalSkinShowsTheFactoryOneAndStaysInThePreferences)
{
    // Only the factory skin loads, so with no preset skin named the global path fails first and
    // the factory path follows.
    window->validSkins = {factory};
    editor->SetPlugin(&connections);
    for (int opening = 1; opening <= 2; ++opening) {
        ASSERT_TRUE(editor->Open(kParent, Morvik::Core::CStopCheck::ReadWhole()));
        EXPECT_EQ(factory, window->loaded);
        EXPECT_TRUE(editor->UsesGlobalSkin());
        // The path and the stored setting stay the missing skin's although the factory skin is on
        // screen. Storing the fallback would lose the user's choice.
        EXPECT_EQ(global, editor->GetSkinPath());
        EXPECT_EQ(global, GlobalSkin());
        EXPECT_EQ(std::vector<std::string>{}, StateSkin());
        window->ownTimers.Tick();
        // Each opening tries again, and tells again.
        ASSERT_EQ(size_t(opening), AlertLines().size());
        EXPECT_EQ("Error: Could not load skin \"" + global
                + "\". Showing the factory default skin for now; the global settings keep the skin, which is "
                  "tried again the next time the editor opens.",
            AlertLines().back());
        editor->Close();
    }
    // Nothing but the file's availability changes here: the setting was kept, so the third opening
    // finds the global skin by itself.
    window->validSkins.insert(global);
    ASSERT_TRUE(editor->Open(kParent, Morvik::Core::CStopCheck::ReadWhole()));
    EXPECT_EQ(global, window->loaded);
}

TEST_F(SkinEditor, EverySkinMissingEndsWithTheReinstallMessageAndAnEmptyEditor)
{
    // validSkins stays empty, so the preset, global and factory skins all fail in turn. Open still
    // answers true, and the one message names the preset skin, the first that failed.
    editor->SetPlugin(&connections);
    ReadState("/gone/preset.xml");
    EXPECT_TRUE(editor->Open(kParent, Morvik::Core::CStopCheck::ReadWhole()));
    window->ownTimers.Tick();
    EXPECT_EQ((std::vector<std::string>{"Error: Could not load skin \"/gone/preset.xml\". Could not load factory "
                                        "default skin. Please reinstall the software."}),
        AlertLines());
    EXPECT_FALSE(window->HasSkinView());
    EXPECT_EQ(global, GlobalSkin());
    EXPECT_EQ(std::vector<std::string>{"/gone/preset.xml"}, StateSkin());
}

TEST_F(SkinEditor, InvalidChoiceReopensTheDialogUntilAValidSkin)
{
    const std::string chosen = "/Users/u/Skins/mine.xml";
    window->validSkins = {global, chosen};
    editor->SetPlugin(&connections);
    ASSERT_TRUE(editor->Open(kParent, Morvik::Core::CStopCheck::ReadWhole()));
    // Panel answers are queued ahead because SetPresetSkin runs the dialog to its end before it
    // returns. The first answer fails to load, which brings up the dialog again for the second.
    Platform::Kit::PushPanelAnswer("/Users/u/notaskin.xml");
    Platform::Kit::PushPanelAnswer(chosen);
    editor->SetPresetSkin();
    // No tick is needed: unlike the message about a failed opening, this one is shown between the
    // two dialogs.
    EXPECT_EQ((std::vector<std::string>{"Error: Could not load skin. Please choose a valid skin file."}), AlertLines());
    EXPECT_EQ(chosen, window->loaded);
    EXPECT_EQ(std::vector<std::string>{chosen}, StateSkin());
}

TEST_F(SkinEditor, CancelledChoiceOverAnAwayPresetSkinShowsTheFallbackAgain)
{
    window->validSkins = {global};
    editor->SetPlugin(&connections);
    ReadState("/gone/preset.xml");
    ASSERT_TRUE(editor->Open(kParent, Morvik::Core::CStopCheck::ReadWhole()));
    // The failed choice comes before the cancel, so the editor has to bring the global skin back
    // and keep the missing preset path in its state, not the path just tried.
    Platform::Kit::PushPanelAnswer("/Users/u/notaskin.xml");
    Platform::Kit::PushPanelCancel();
    editor->SetPresetSkin();
    EXPECT_TRUE(window->HasSkinView());
    EXPECT_EQ(global, window->loaded);
    EXPECT_EQ(std::vector<std::string>{"/gone/preset.xml"}, StateSkin());
}

TEST_F(SkinEditor, StateKeepsThePresetSkinRelativeInsideTheDataFolder)
{
    struct Case
    {
        const char* skin;
        const char* saved;
    };
    const Case cases[] = {
        {"/data/Chorus data/Skins/blue.xml", "Skins/blue.xml"},
        {"/Users/u/red.xml", "/Users/u/red.xml"},
    };
    for (const Case& c : cases) {
        ReadState(c.skin);
        Serialization::CXmlDataObject state("GUI", Serialization::CXmlBaseDataObject::kElementLayout);
        ASSERT_TRUE(editor->Serialize(state));
        bool useDefault = true;
        char* text = nullptr;
        EXPECT_TRUE(state.ReadBool("useDefault", useDefault));
        EXPECT_FALSE(useDefault);
        ASSERT_TRUE(state.ReadString("skinFile", text));
        EXPECT_STREQ(c.saved, text);
        delete[] text;
        // Switches to the global skin first, so the path checked below has to come from the saved
        // state and not from what the editor still held.
        ReadState(nullptr);
        editor->DeSerialize(state);
        EXPECT_EQ(c.skin, editor->GetSkinPath());
    }
    ReadState(nullptr);
    Serialization::CXmlDataObject state("GUI", Serialization::CXmlBaseDataObject::kElementLayout);
    editor->Serialize(state);
    char* text = nullptr;
    // A state that follows the global skin carries no skinFile entry at all, not an empty one.
    EXPECT_FALSE(state.ReadString("skinFile", text));
    int version = 0;
    EXPECT_TRUE(state.ReadInt("version", version));
    EXPECT_EQ(2, version);
}

TEST_F(SkinEditor, OpenStateReadReloadsOnlyAChangedSkinAndKeepsOneThatDoesNotLoad)
{
    const std::string blue = "/data/Chorus data/Skins/blue.xml";
    window->validSkins = {global, blue};
    editor->SetPlugin(&connections);
    ASSERT_TRUE(editor->Open(kParent, Morvik::Core::CStopCheck::ReadWhole()));
    size_t events = window->log.size();
    ReadState(nullptr);
    // The state names the skin already shown, so the window logs no further load.
    EXPECT_EQ(events, window->log.size());
    ReadState(blue.c_str());
    EXPECT_EQ(blue, window->loaded);
    // A broken preset skin in a session: the global skin shows, the preset keeps its skin (a save writes it),
    // no parse report, one box a moment later.
    ReadState("/gone/preset.xml");
    EXPECT_EQ(global, window->loaded);
    EXPECT_FALSE(editor->UsesGlobalSkin());
    EXPECT_EQ("/gone/preset.xml", editor->GetSkinPath());
    EXPECT_EQ(std::vector<std::string>{"/gone/preset.xml"}, StateSkin());
    EXPECT_TRUE(window->HasSkinView());
    EXPECT_TRUE(AlertLines().empty());
    window->ownTimers.Tick();
    EXPECT_EQ(1u, AlertLines().size());
    EXPECT_TRUE(window->reportedParses.empty());
    // The same skin again (an undo step back and forth) is not told again.
    ReadState(blue.c_str());
    ReadState("/gone/preset.xml");
    window->ownTimers.Tick();
    EXPECT_EQ(1u, AlertLines().size());
    // The global skin broken as well: the factory one.
    ReadState(blue.c_str());
    // Replaces the whole set while blue.xml is shown. The loaded skin stays, but the next read
    // finds neither other.xml nor the global skin and ends at the factory one.
    window->validSkins = {factory};
    ReadState("/gone/other.xml");
    EXPECT_EQ(factory, window->loaded);
    EXPECT_FALSE(editor->UsesGlobalSkin());
    EXPECT_EQ(std::vector<std::string>{"/gone/other.xml"}, StateSkin());
    EXPECT_TRUE(window->reportedParses.empty());
    EXPECT_TRUE(window->showParseMessages);
    // Counts the ReadState calls made since Open: null, blue, gone, blue, gone, blue, other. The
    // first one loaded no skin and is still passed on to the window.
    EXPECT_EQ(7, window->stateReads);
    // Opening still reports what fails in a file that is there.
    editor->Close();
    const CTempFolder folder("skin-editor");
    // A real file on disk that is not in validSkins: it exists but does not load. That is what
    // sets it apart from the /gone paths, which get no parse report.
    const std::string broken = folder.Write("broken.xml", "<SKIN>");
    ReadState(broken.c_str());
    ASSERT_TRUE(editor->Open(kParent, Morvik::Core::CStopCheck::ReadWhole()));
    EXPECT_EQ(std::vector<std::string>{broken}, window->reportedParses);
}

// A fallback shown for a skin that does not load stands in for it (the skin window keeps the state the skin's), the
// skin the state names is shown as itself.
TEST_F(SkinEditor, AFallbackIsLoadedAsAStandInAndTheNamedSkinAsItself)
{
    const std::string blue = "/data/Chorus data/Skins/blue.xml";
    window->validSkins = {global, blue};
    editor->SetPlugin(&connections);
    ASSERT_TRUE(editor->Open(kParent, Morvik::Core::CStopCheck::ReadWhole()));
    ReadState(blue.c_str());
    EXPECT_EQ("show " + blue, window->log.back());
    ReadState("/gone/preset.xml");
    EXPECT_EQ("show stand-in " + global, window->log.back());
    window->validSkins = {factory};
    ReadState("/gone/other.xml");
    EXPECT_EQ("show stand-in " + factory, window->log.back());
}

// The open editor answers a state read as not taken when its skin window kept its own (past the charge of its load):
// the rest of the state is the host's, the answer says the skin's is not.
TEST_F(SkinEditor, AStateTheSkinWindowKeptItsOwnOverIsAnsweredAsNotTaken)
{
    window->validSkins = {global};
    editor->SetPlugin(&connections);
    ASSERT_TRUE(editor->Open(kParent, Morvik::Core::CStopCheck::ReadWhole()));
    Serialization::CXmlDataObject state("GUI", Serialization::CXmlBaseDataObject::kElementLayout);
    state.WriteBool("useDefault", true);
    EXPECT_TRUE(editor->DeSerialize(state));
    // The same state is read twice and only this flag differs, so the changed answer comes from
    // the window alone.
    window->stateKept = true;
    EXPECT_FALSE(editor->DeSerialize(state));
}

TEST_F(SkinEditor, ClosedStateReadLoadsNothingUntilTheNextOpen)
{
    const std::string blue = "/data/Chorus data/Skins/blue.xml";
    // The global skin is left out on purpose: only the preset path can load, so a match below
    // shows the state was kept until Open.
    window->validSkins = {blue};
    editor->SetPlugin(&connections);
    ReadState(blue.c_str());
    EXPECT_TRUE(window->log.empty());
    ASSERT_TRUE(editor->Open(kParent, Morvik::Core::CStopCheck::ReadWhole()));
    EXPECT_EQ(blue, window->loaded);
}

TEST_F(SkinEditor, OpenStateGoesThroughTheGUIThread)
{
    window->validSkins = {global};
    editor->SetPlugin(&connections);
    ASSERT_TRUE(editor->Open(kParent, Morvik::Core::CStopCheck::ReadWhole()));
    // The fake invoker runs synchronous calls at once; the stack command must see the stream.
    Serialization::CXmlDataObject state("GUI", Serialization::CXmlBaseDataObject::kElementLayout);
    ASSERT_TRUE(editor->Serialize(state));
    // Starts as the opposite of the expected value, so the check passes only if the state really
    // wrote it.
    bool useDefault = false;
    EXPECT_TRUE(state.ReadBool("useDefault", useDefault));
    EXPECT_TRUE(useDefault);
}

TEST_F(SkinEditor, AttachingTwiceKeepsOneUndoActionAndDetachingDropsIt)
{
    editor->SetPlugin(&connections);
    editor->SetPlugin(&connections);
    ASSERT_NE(nullptr, editor->FindAction("Undo"));
    EXPECT_STREQ("Undo", editor->FindAction("Undo")->GetInfo().GetName());
    EXPECT_NE(nullptr, editor->FindAction("Redo"));
    EXPECT_NE(nullptr, editor->FindAction("LoadPreset"));
    EXPECT_EQ(&core.core.GetHistory(), window->history);
    window->validSkins = {global};
    ASSERT_TRUE(editor->Open(kParent, Morvik::Core::CStopCheck::ReadWhole()));
    // Detaching an open editor also closes it, which is why the native view is null below.
    editor->SetPlugin(nullptr);
    // Covers both attaches: an Undo action left over from either would still be found here.
    EXPECT_EQ(nullptr, editor->FindAction("Undo"));
    EXPECT_EQ(nullptr, editor->FindAction("LoadPreset"));
    EXPECT_EQ(nullptr, window->history);
    EXPECT_EQ(nullptr, editor->GetNativeView());
}

TEST_F(SkinEditor, SkinGetsOnlyTheActionsItRefersTo)
{
    window->validSkins = {global};
    // One name for each case: OpenMenu needs no core, Undo and SavePreset exist only with full
    // connections, and Unknown matches no action and must never be exposed.
    window->referredNames = {"OpenMenu", "Undo", "SavePreset", "Unknown"};
    CGUIConnections bare;
    // These connections carry nothing but the default settings, enough to find a skin but not to
    // offer undo or preset actions.
    bare.m_defaultSettings = connections.GetDefaultSettings();
    editor->SetPlugin(&bare);
    ASSERT_TRUE(editor->Open(kParent, Morvik::Core::CStopCheck::ReadWhole()));
    ASSERT_EQ(1u, window->exposed.size());
    EXPECT_STREQ("OpenMenu", window->exposed[0].first);
    editor->SetPlugin(&connections);
    ASSERT_TRUE(editor->Open(kParent, Morvik::Core::CStopCheck::ReadWhole()));
    // The list keeps growing over both openings: OpenMenu stays at index 0 and is not exposed a
    // second time, then Undo and SavePreset follow.
    ASSERT_EQ(3u, window->exposed.size());
    EXPECT_STREQ("Undo", window->exposed[1].first);
    EXPECT_STREQ("SavePreset", window->exposed[2].first);
}

TEST_F(SkinEditor, MenuOpensAfterTheEventAndNotAfterTheEditorIsGone)
{
    window->validSkins = {global};
    editor->SetPlugin(&connections);
    ASSERT_TRUE(editor->Open(kParent, Morvik::Core::CStopCheck::ReadWhole()));
    // The menu count is not reset by the fixture, so the test compares against a count taken
    // beforehand.
    const int before = Platform::Kit::MenusShown();
    window->contextClick->Execute();
    // The click itself only queues the menu; it opens once the invoker runs, after the event has
    // been handled.
    EXPECT_EQ(before, Platform::Kit::MenusShown());
    window->invoker.RunQueued();
    EXPECT_EQ(before + 1, Platform::Kit::MenusShown());
}

TEST(SkinEditorQueue, QueuedMenuOfADestroyedEditorDoesNothing)
{
    // Declared before the editor, so the queue outlives it and still holds the menu call when the
    // editor is gone. The window's own invoker would be destroyed along with the window.
    EditorTests::CQueueInvoker queue;
    auto window = std::make_unique<CFakeSkinWindow>();
    window->outerInvoker = &queue;
    CFakeSkinWindow* fake = window.get();
    auto editor = std::make_unique<CAudioPluginSkinGUI>(std::move(window));
    fake->contextClick->Execute();
    // Destroys the fake window too, since the editor owns it; fake must not be used past this
    // point.
    editor.reset();
    const int before = Platform::Kit::MenusShown();
    queue.RunQueued();
    EXPECT_EQ(before, Platform::Kit::MenusShown());
}

TEST_F(SkinEditor, SizeChangeIsAnnouncedFromTheGUIThreadQueue)
{
    window->validSkins = {global};
    editor->SetPlugin(&connections);
    ASSERT_TRUE(editor->Open(kParent, Morvik::Core::CStopCheck::ReadWhole()));
    EditorTests::CCounter resized;
    editor->GetSizeChangedEventProvider().AddListener(resized);
    window->SetSize(Core::C2DSize(400, 300));
    // The root view already has the new size while listeners have heard nothing: they are told
    // only when the queue runs.
    EXPECT_EQ(0, resized.count);
    EXPECT_EQ(Core::C2DSize(400, 300), window->rootSize);
    window->invoker.RunQueued();
    EXPECT_EQ(1, resized.count);
    editor->Close();
    // After Close the window may still change size, but no announcement reaches the listeners, so
    // the count stays at one.
    window->SetSize(Core::C2DSize(10, 10));
    window->invoker.RunQueued();
    EXPECT_EQ(1, resized.count);
}

TEST_F(SkinEditor, UndoAfterAPresetSkinSwitchesBack)
{
    // A core that owns an editor of its own, so its state and history carry the skin choice.
    auto owned = std::make_unique<CFakeSkinWindow>();
    CFakeSkinWindow* fake = owned.get();
    const std::string blue = "/Users/u/blue.xml";
    fake->validSkins = {global, blue};
    // The raw pointer goes to the core built next, which owns the editor; own and fake are valid
    // only while withEditor lives. The fixture's own editor plays no part here.
    auto* own = new CAudioPluginSkinGUI(std::move(owned));
    CAudioPluginInternals withEditor(
        SConnectedCore::MakeChorus(), nullptr, 20.0, own, nullptr, Morvik::Core::CStopCheck::ReadWhole());
    PluginTestSupport::CCaptures captures(withEditor.GetInputParamInfos());
    withEditor.ConnectGUI(&captures, nullptr, nullptr, Morvik::Core::CStopCheck::ReadWhole());
    ASSERT_TRUE(own->Open(kParent, Morvik::Core::CStopCheck::ReadWhole()));
    // Records the state with the global skin before the change, giving Undo something to return
    // to.
    withEditor.GetHistory().TakeSnapshot();
    Platform::Kit::PushPanelAnswer(blue);
    own->SetPresetSkin();
    EXPECT_EQ(blue, fake->loaded);
    EXPECT_FALSE(own->UsesGlobalSkin());
    ASSERT_NE(nullptr, own->FindAction("Undo"));
    own->FindAction("Undo")->Execute();
    // Undo takes effect on the editor through the queue, so the skin is checked only after it has
    // run.
    fake->invoker.RunQueued();
    EXPECT_EQ(global, fake->loaded);
    EXPECT_TRUE(own->UsesGlobalSkin());
}

TEST_F(SkinEditor, UseGlobalSkinDoesNothingWhenAlreadyGlobal)
{
    window->validSkins = {global};
    editor->SetPlugin(&connections);
    ASSERT_TRUE(editor->Open(kParent, Morvik::Core::CStopCheck::ReadWhole()));
    const size_t events = window->log.size();
    editor->UseGlobalSkin();
    // An unchanged log shows the call returns without parsing or showing the global skin again.
    EXPECT_EQ(events, window->log.size());
}

TEST_F(SkinEditor, AboutBoxNamesTheProductAndTheSkin)
{
    window->information.name = "Factory";
    window->information.engineVersion = "1.0";
    editor->SetPlugin(&connections);
    // Called on an editor that is attached but not open: the box takes the skin's name from the
    // window's information and needs no view.
    editor->DisplayAbout();
    ASSERT_EQ(1u, D::Desktop::Get().GetAlerts().size());
    // A find result of 0 means the message starts with "About "; the product name that follows is
    // left unchecked.
    EXPECT_EQ(0u, D::Desktop::Get().GetAlerts()[0].message.find("About "));
    EXPECT_NE(std::string::npos, D::Desktop::Get().GetAlerts()[0].informative.find("\nSkin: Factory"));
}

TEST_F(SkinEditor, ReopeningAfterAttachAnnouncesASizeChangeOnce)
{
    window->validSkins = {global};
    editor->SetPlugin(&connections);
    ASSERT_TRUE(editor->Open(kParent, Morvik::Core::CStopCheck::ReadWhole()));
    editor->SetPlugin(&connections);
    ASSERT_TRUE(editor->Open(kParent, Morvik::Core::CStopCheck::ReadWhole()));
    EditorTests::CCounter resized;
    editor->GetSizeChangedEventProvider().AddListener(resized);
    window->SetSize(Core::C2DSize(500, 250));
    window->invoker.RunQueued();
    // Attaching and opening twice must leave a single hook on the window's size change; a second
    // one would raise the count to 2.
    EXPECT_EQ(1, resized.count);
}
