// Every element of the skin language in the editor on the offscreen desktop, driven only through the
// desktop's input injection; each gesture is checked in the saved state and in the window's pixels.
#include "editor/tests/EditorOnDesktopFixture.h"

#include "Source/Common/Morvik/SkinEngine/Model/ModelObjectFinders.h"
#include "Source/Common/Morvik/SkinEngine/Window/CGUISkinWindow.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/RunLoop.h"
#include "platform/desktop/Window.h"

#include "platform/kit/Kit.h"
#include "testsupport/core/CTempFolder.h"
#include "testsupport/desktop/CScriptedPump.h"
#include "testsupport/kit/KitFind.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace Morvik;
namespace D = Platform::Desktop;

namespace {

// The kitchen-sink skin beside the factory skin's pictures; empty when it could not be put there.
const std::string& KitchenSinkFile()
{
    static const std::string path = [] {
        if (EditorTests::FactorySkinFile().empty())
            return std::string();
        const std::string copy
            = std::filesystem::path(EditorTests::FactorySkinFile()).parent_path().string() + "/kitchen_sink.xml";
        std::error_code error;
        std::filesystem::copy_file(
            KITCHEN_SINK_SKIN_FILE, copy, std::filesystem::copy_options::overwrite_existing, error);
        return error ? std::string() : copy;
    }();
    return path;
}

// Lets 200 ms pass: what the input queued runs, and model changes reach the model on its ticks.
void Wait()
{
    for (int tick = 0; tick < 10; ++tick) {
        D::ManualClock::Advance(20);
        D::RunLoop::Current()->RunPending();
    }
}

// The editor over the kitchen-sink skin in an 800 x 500 window at (100, 100), which passes on the keys its views
// leave, as a plug-in's window hands them to the host's.
struct KitchenSink : ::testing::Test, EditorTests::SEditorOnDesktop
{
    KitchenSink() : EditorTests::SEditorOnDesktop(Core::C2DSize(800, 500))
    {
        core.GetGUIConnections().GetDefaultSettings()->SetSkinFile(KitchenSinkFile().c_str());
        window.m_passesKeysOn = true;
    }
    void Open()
    {
        ASSERT_FALSE(KitchenSinkFile().empty());
        ASSERT_TRUE(editor->Open(Content(), Morvik::Core::CStopCheck::ReadWhole()));
        editor->Show(true);
        Settle();
    }
    // Runs what the gestures queued and draws the window.
    void Settle()
    {
        Wait();
        Desktop()->DisplayAll();
    }
    // The text of a string of the skin's model in the saved state; empty when there is none.
    std::string SavedText(const std::string& key) { return SavedEntry(SavedState(), key); }
    // A value of the saved state: "bypass", "paramN" (a chorus parameter) or the name of a skin parameter;
    // NaN when the state has none.
    float Saved(const std::string& key)
    {
        const std::string state = SavedState();
        const bool chorus = key == "bypass" || key.compare(0, 5, "param") == 0;
        const std::string open = chorus ? "<" + key + ">" : "<name>" + key + "</name><value>";
        const size_t at = state.find(open);
        if (at == std::string::npos)
            return NAN;
        return std::stof(state.substr(at + open.size()));
    }
    // The value of a parameter of the skin's model now; NaN when there is none.
    float Live(const std::string& key)
    {
        SkinEngine::ISkinUI* ui = skinWindow->GetSkinWindow().GetSkinUI();
        const SkinEngine::ParamObject* param
            = SkinEngine::LookupModelObject<SkinEngine::ParamObject>(ui->GetModel().GetObjects(), key.c_str(), false);
        return param ? param->GetValue() : NAN;
    }
    // The visible windows of the desktop but tooltips.
    int VisibleWindows()
    {
        int count = 0;
        for (const D::Window* window : D::Desktop::Get().GetWindows())
            count += window->IsVisible() && window->GetKind() != D::kWindowKindTooltip;
        return count;
    }
    // Saves the window where KITCHEN_SINK_SNAPSHOTS names a folder, to look at.
    void Snapshot(const std::string& name)
    {
        if (const char* folder = std::getenv("KITCHEN_SINK_SNAPSHOTS"))
            Desktop()->SaveToPNG(std::string(folder) + "/" + name + ".png");
    }
    // The lengths of the runs of equal pixels along a row of the skin from x to x + width.
    std::vector<int> Runs(int x, int y, int width)
    {
        std::vector<int> runs;
        uint32_t last = 0;
        for (int i = 0; i < width; ++i) {
            const uint32_t pixel = Desktop()->GetPixel(D::Point{x + i, y});
            if (i == 0 || pixel != last)
                runs.push_back(0);
            ++runs.back();
            last = pixel;
        }
        return runs;
    }
    // The pixels of the 100 x 100 cell at column c and row r.
    std::vector<uint32_t> Cell(int c, int r) { return DrawnPixels(D::Rect{100 * c, 100 * r, 100, 100}); }
};

} // namespace

namespace {

// A drag with the left button from the pointer's place by steps of (dx, dy).
void Drag(D::Point from, const std::vector<D::Point>& steps)
{
    D::Desktop& desktop = D::Desktop::Get();
    desktop.MouseMove(from);
    desktop.MouseDown(0);
    for (const D::Point& step : steps)
        desktop.MouseMove(D::Point{from.x + step.x, from.y + step.y});
    desktop.MouseUp(0);
}

// One gesture on the widget of a cell, and what it leaves in the saved state and the cell's pixels.
struct SGesture
{
    const char* name;
    int column, row;
    // What the user does; the argument is the centre of the cell on the screen.
    std::function<void(D::Point)> act;
    const char* key;
    float expected;
    float tolerance;
    // Whether the cell looks different afterwards.
    bool redrawn;
    // Whether the value is read from the skin's model rather than the saved state: what the state does not hold.
    bool live = false;
    // The text the string of that name is expected to hold instead of a value, or null.
    const char* text = nullptr;
};

// Test names show the gesture's name (not the bytes of the record).
void PrintTo(const SGesture& gesture, std::ostream* out)
{
    *out << gesture.name;
}

void Click(D::Point at)
{
    D::Desktop::Get().Click(at);
}

// Presses the left button there and holds it.
void Press(D::Point at)
{
    D::Desktop::Get().MouseMove(at);
    D::Desktop::Get().MouseDown(0);
}

// Clicks into a text field, selects its whole text with Command-A, types and presses Return.
std::function<void(D::Point)> TypeInto(const char* text)
{
    return [text](D::Point at) {
        Click(at);
        D::Desktop::Get().SetModifiers(D::kModifierCommand);
        D::Desktop::Get().PressKey(0, u'a');
        D::Desktop::Get().SetModifiers(0);
        D::Desktop::Get().Type(text);
        D::Desktop::Get().PressKey("Return");
    };
}

// Clicks there, types into what the click opened and presses the key.
std::function<void(D::Point)> ClickTypeAndPress(const char* text, const char* key)
{
    return [text, key](D::Point at) {
        Click(at);
        D::Desktop::Get().Type(text);
        D::Desktop::Get().PressKey(key);
    };
}

// Double-clicks there, types the value into the fine edit dialog that opens and presses Return.
void FineEdit(D::Point at, const char* value)
{
    Click(at);
    Click(at);
    D::Desktop::Get().Type(value);
    D::Desktop::Get().PressKey("Return");
}

// A click there once the last has passed out of a double click's time.
void ClickApart(D::Point at, int32_t button = 0)
{
    D::RunLoop::Current()->AdvanceAndRun(D::Desktop::kDoubleClickMs + 100);
    D::Desktop::Get().Click(at, button);
}

// Presses the keys by name (one character alone is typed).
void Keys(const std::vector<const char*>& keys)
{
    for (const char* key : keys) {
        if (key[1] == 0)
            D::Desktop::Get().Type(key);
        else
            D::Desktop::Get().PressKey(key);
    }
}

// Clicks into the box the offset away and presses the keys.
std::function<void(D::Point)> ClickThenKeys(D::Point offset, std::vector<const char*> keys)
{
    return [offset, keys](D::Point at) {
        Click(D::Point{at.x + offset.x, at.y + offset.y});
        Keys(keys);
    };
}

// The visible menu window, or null.
D::Window* ShownMenu()
{
    for (D::Window* window : D::Desktop::Get().GetWindows())
        if (window->IsVisible() && window->GetKind() == D::kWindowKindMenu)
            return window;
    return nullptr;
}

// What a person does with the editor's menu between two edits of a box.
enum class EMenuPick
{
    eNoMenu,
    eNothing,
    eSavePreset
};

// Right-clicks the skin's background there and picks the item of the menu that shows (a file panel it opens
// answered with path), or presses Escape when item is null.
void FromTheMenu(D::Point at, const char* item, const std::string& path)
{
    CScriptedPump pump;
    D::Desktop::Get().SetModalPump(&pump);
    pump.Then([item, &path] {
        D::Window* menu = ShownMenu();
        ASSERT_NE(nullptr, menu) << "no menu shows";
        if (!item) {
            D::Desktop::Get().PressKey("Escape");
            return;
        }
        const D::Rect found = KitTest::FindMenuItem(*menu, item);
        ASSERT_GT(found.width, 0) << "the menu has no " << item;
        Platform::Kit::PushPanelAnswer(path);
        D::Desktop::Get().Click(KitTest::CentreOf(found));
    });
    ClickApart(at, 1);
    // The item's action waits for the events in hand.
    D::RunLoop::Current()->AdvanceAndRun(200);
    D::Desktop::Get().SetModalPump(nullptr);
    EXPECT_TRUE(pump.Finished()) << "no menu ran";
}

// Types 11 into the box there and presses Return; the menu of a right click on the skin's background above the box
// shows, and nothing or "Save Preset..." (a file answered) is picked, or no menu shows; then a click into the box
// again, 22 and Return.
std::function<void(D::Point)> TypedAgain(EMenuPick pick)
{
    return [pick](D::Point at) {
        Click(at);
        Keys({"1", "1", "Return"});
        if (pick == EMenuPick::eNoMenu) {
            ClickApart(at);
            Keys({"2", "2", "Return"});
            return;
        }
        const CTempFolder folder("kitchen-sink-menu");
        const std::string preset = folder.Path("Typed.preset");
        FromTheMenu(D::Point{at.x, at.y - 40}, pick == EMenuPick::eSavePreset ? "Save Preset..." : nullptr, preset);
        EXPECT_EQ(pick == EMenuPick::eSavePreset, std::filesystem::exists(preset))
            << "a preset written is not what was picked";
        ClickApart(at);
        Keys({"2", "2", "Return"});
    };
}

// Clicks (which focuses the widget) and turns the wheel.
std::function<void(D::Point)> ClickAndWheel(float lines)
{
    return [lines](D::Point at) {
        Click(at);
        D::Desktop::Get().Wheel(lines);
    };
}

const SGesture kGestures[] = {
    // Rate (0 .. 20 Hz, 0.4 Hz) on a continuous film-strip knob: 60 pixels for the range.
    {"KnobDragUp", 0, 0,
        [](D::Point at) {
            Drag(at, {{0, -10}, {0, -30}});
        },
        "param5", 10.4f, 0.01f, true},
    {"KnobPixelThereAndBack", 0, 0,
        [](D::Point at) {
            Drag(at, {{0, -1}, {0, 0}});
        },
        "param5", 0.4f, 1e-6f, false},
    {"KnobPixel", 0, 0,
        [](D::Point at) {
            Drag(at, {{0, -1}});
        },
        "param5", 0.4f + 20.0f / 60.0f, 1e-4f, true},
    {"KnobWheelOfNoLine", 0, 0, ClickAndWheel(0.4f), "param5", 0.4f, 0.0f, false},
    {"KnobWheelOfOneLine", 0, 0, ClickAndWheel(1.0f), "param5", 0.4f + 20.0f / 60.0f, 1e-4f, true},
    {"KnobFineEdit", 0, 0, [](D::Point at) { FineEdit(at, "12"); }, "param5", 12.0f, 1e-4f, true},
    // Escape closes the dialog without the typed value.
    {"KnobFineEditEscape", 0, 0,
        [](D::Point at) {
            Click(at);
            Click(at);
            D::Desktop::Get().Type("12");
            D::Desktop::Get().PressKey("Escape");
        },
        "param5", 0.4f, 1e-6f, false},
    // A click in the editor takes the key status from the dialog, which closes after the click.
    {"KnobFineEditClickOutside", 0, 0,
        [](D::Point at) {
            Click(at);
            Click(at);
            D::Desktop::Get().Type("12");
            Click(D::Point{at.x - 45, at.y + 45});
        },
        "param5", 0.4f, 1e-6f, false},
    {"ParamButton", 1, 0, Click, "param7", 1.0f, 0.0f, true},
    // Momentary switches: on while held.
    {"ToggleSwitchHeld", 2, 0, Press, "bypass", 1.0f, 0.0f, false},
    {"InvisibleToggleSwitchHeld", 3, 0, Press, "flag", 1.0f, 0.0f, false, true},
    // The button shows its hover state afterwards, and no menu.
    {"MenuOfAMillionValuesOpensNone", 7, 0, Click, "wide", 0.0f, 0.0f, true},
    {"InvisibleMenu", 0, 1,
        [](D::Point at) {
            Platform::Kit::PushMenuAnswer({1});
            Click(at);
        },
        "param7", 1.0f, 0.0f, false},
    {"PadX", 3, 1,
        [](D::Point at) {
            D::Desktop::Get().MouseMove(D::Point{at.x + 20, at.y});
        },
        "pad.x", 0.72f, 0.02f, false},
    {"PadY", 3, 1,
        [](D::Point at) {
            D::Desktop::Get().MouseMove(D::Point{at.x, at.y - 20});
        },
        "pad.y", 0.72f, 0.02f, false},
    {"ZoomSelection", 4, 1,
        [](D::Point at) {
            Drag(D::Point{at.x - 20, at.y - 20}, {{20, 20}, {40, 40}});
        },
        "view.x_zoom", 91.0f / 40.0f, 1e-4f, false},
    {"ZoomTracking", 4, 1,
        [](D::Point at) {
            D::Desktop::Get().MouseMove(D::Point{at.x + 20, at.y});
        },
        "view.x", 0.72f, 0.02f, false},
    {"InvisibleButton", 7, 1, Click, "param7", 1.0f, 0.0f, false},
    // Delay (0 .. 30 ms, 20 ms) as a text dragged upwards.
    {"TextControlDrag", 0, 2,
        [](D::Point at) {
            Drag(at, {{0, -3}, {0, -6}});
        },
        "param3", 23.0f, 0.01f, true},
    {"TextControlFineEdit", 0, 2, [](D::Point at) { FineEdit(at, "12.5"); }, "param3", 12.5f, 1e-4f, true},
    // Gain (-20 .. 20 dB, 0 dB): the bar's usable length is 19 pixels.
    {"SliderDrag", 4, 0,
        [](D::Point at) {
            Drag(at, {{2, 0}, {4, 0}});
        },
        "param0", 40.0f * 4.0f / 19.0f, 1e-4f, true},
    // The scratch pad draws nothing; 40 pixels for the range of each axis.
    {"ScratchPadDragRight", 1, 1,
        [](D::Point at) {
            Drag(at, {{10, -5}, {20, -10}});
        },
        "scratch.x", 0.5f, 1e-6f, false},
    {"ScratchPadDragUp", 1, 1,
        [](D::Point at) {
            Drag(at, {{10, -5}, {20, -10}});
        },
        "scratch.y", 0.25f, 1e-6f, false},
    // The thumb, in the middle, follows the pointer over the joystick's 90 pixels.
    {"JoystickDragRight", 2, 1,
        [](D::Point at) {
            Drag(at, {{2, 0}, {5, -3}});
        },
        "joy.x", 0.5f + 5.0f / 90.0f, 1e-6f, true},
    {"JoystickDragUp", 2, 1,
        [](D::Point at) {
            Drag(at, {{2, 0}, {5, -3}});
        },
        "joy.y", 0.5f + 3.0f / 90.0f, 1e-6f, true},
    // Dry (0 .. 100 %, 100 %).
    {"ParamEditBoxTyping", 6, 1, TypeInto("50"), "param1", 50.0f, 0.0f, true},
    {"ParamEditBoxTypingBeyondTheRange", 6, 1, TypeInto("250"), "param1", 100.0f, 0.0f, true},
    {"ParamEditBoxTypingNoNumber", 6, 1, TypeInto("lots"), "param1", 100.0f, 0.0f, true},
    // Boxes side by side on "amount" (0 .. 100, 7, no unit) and the taps' count (4, at most 64): digits typed at the
    // end of the text join the number.
    {"ParamEditBoxEndThenDigits", 6, 4, ClickThenKeys({0, 0}, {"End", "5", "Return"}), "amount", 7.005f, 1e-5f, true},
    {"ParamEditBoxEndThenDigitsOnACount", 7, 4, ClickThenKeys({0, 0}, {"End", "5", "Return"}), "taps.count", 45.0f,
        0.0f, true},
    // Tab ends the first box's edit and gives the keys to the box beside, whose text the digits then replace.
    {"ParamEditBoxTabThenDigitsTheFirst", 6, 4, ClickThenKeys({0, 0}, {"1", "1", "Tab", "2", "2", "Return"}), "amount",
        11.0f, 0.0f, true},
    {"ParamEditBoxTabThenDigitsTheNext", 7, 4, ClickThenKeys({-100, 0}, {"1", "1", "Tab", "2", "2", "Return"}),
        "taps.count", 22.0f, 0.0f, true},
    // An edit ended by Return; whatever held the keys since, the next click into the box begins a new edit.
    {"ParamEditBoxTypedAgain", 6, 4, TypedAgain(EMenuPick::eNoMenu), "amount", 22.0f, 0.0f, true},
    {"ParamEditBoxTypedAgainAfterAMenuOfNothingPicked", 6, 4, TypedAgain(EMenuPick::eNothing), "amount", 22.0f, 0.0f,
        true},
    {"ParamEditBoxTypedAgainAfterSavePresetFromAMenu", 6, 4, TypedAgain(EMenuPick::eSavePreset), "amount", 22.0f, 0.0f,
        true},
    // A click on the text opens its fine edit dialog, which writes every keystroke.
    {"TextFieldTyping", 2, 2, ClickTypeAndPress("Flanger", "Return"), "name", 0.0f, 0.0f, true, false, "Flanger"},
    // Escape closes the dialog with what it wrote.
    {"TextFieldTypingThenEscape", 2, 2, ClickTypeAndPress("Flanger", "Escape"), "name", 0.0f, 0.0f, true, false,
        "Flanger"},
    {"TextEditBoxTyping", 3, 2, TypeInto("Ensemble"), "name", 0.0f, 0.0f, true, false, "Ensemble"},
    // A drag to the right turns the scene about its vertical axis (the scene follows the pointer).
    {"View3DDrag", 6, 3,
        [](D::Point at) {
            Drag(at, {{10, 0}, {20, 0}});
        },
        "view3d.transform.ry", -26.71f, 0.05f, true, true},
    {"UndoButton", 4, 2,
        [](D::Point at) {
            Drag(D::Point{at.x - 400, at.y - 200}, {{0, -30}});
            Click(at);
        },
        "param5", 0.4f, 1e-6f, false},
    // The knob dragged, undone with the button beside, redone: the buttons run their actions queued.
    {"RedoButton", 5, 2,
        [](D::Point at) {
            Drag(D::Point{at.x - 500, at.y - 200}, {{0, -30}});
            Click(D::Point{at.x - 100, at.y});
            Wait();
            Click(at);
        },
        "param5", 10.4f, 0.01f, false},
};

class KitchenSinkGesture : public KitchenSink, public ::testing::WithParamInterface<SGesture>
{
};

} // namespace

TEST_P(KitchenSinkGesture, ShowsInTheSavedStateAndTheWindow)
{
    const SGesture& g = GetParam();
    Open();
    core.GetHistory().TakeSnapshot();
    const std::vector<uint32_t> before = Cell(g.column, g.row);
    const int menus = Platform::Kit::MenusShown();
    const int windows = VisibleWindows();
    g.act(OnScreen(D::Point{100 * g.column + 50, 100 * g.row + 50}));
    Settle();
    Snapshot(g.name);
    if (g.text)
        EXPECT_EQ(g.text, SavedText(g.key));
    else
        EXPECT_NEAR(g.expected, g.live ? Live(g.key) : Saved(g.key), g.tolerance) << SavedState();
    EXPECT_EQ(g.redrawn, before != Cell(g.column, g.row));
    // Menus and dialogs the gesture opened are closed.
    EXPECT_EQ(windows, VisibleWindows());
    if (std::string(g.key) == "wide") {
        EXPECT_EQ(menus, Platform::Kit::MenusShown());
    }
    EXPECT_TRUE(D::Desktop::Get().GetAlerts().empty());
    D::Desktop::Get().MouseUp(0);
}

INSTANTIATE_TEST_SUITE_P(EveryWidgetKind, KitchenSinkGesture, ::testing::ValuesIn(kGestures),
    [](const ::testing::TestParamInfo<SGesture>& info) { return std::string(info.param.name); });

TEST_F(KitchenSink, OpensWithoutMessages)
{
    Open();
    EXPECT_TRUE(D::Desktop::Get().GetAlerts().empty());
    for (const auto& alert : D::Desktop::Get().GetAlerts())
        ADD_FAILURE() << alert.message << " " << alert.informative;
    EXPECT_NE(std::string::npos, SavedState().find("<name>view.x_zoom</name><value>1</value>"));
}

TEST_F(KitchenSink, SteppedColourScaleAndSurfaceMapShowBands)
{
    Open();
    Snapshot("ColourScale");
    // Black to white over 0 .. 4 in a bar 90 pixels wide, centred in its cell.
    EXPECT_EQ((std::vector<int>{18, 18, 18, 18, 18}), Runs(5, 350, 90));
    // The surface map: x over 4 positions, y over 3, z = x y; its top row shows x.
    EXPECT_EQ((std::vector<int>{23, 22, 23, 22}), Runs(505, 306, 90));
}

TEST_F(KitchenSink, WordBreakingTextWrapsBetweenWordsInItsWidth)
{
    Open();
    // "Chorus voices drift slowly around the dry signal", top-left in 90 x 90 at (105, 205), in a font of
    // 10 pixels: three lines of ink, none of it against the right edge.
    const uint32_t background = Desktop()->GetPixel(D::Point{100, 200});
    int firstInk = -1, lastInk = -1, inkAtTheEdge = 0;
    for (int y = 205; y < 295; ++y) {
        for (int x = 105; x < 195; ++x) {
            if (Desktop()->GetPixel(D::Point{x, y}) != background) {
                firstInk = firstInk < 0 ? y : firstInk;
                lastInk = y;
            }
        }
        inkAtTheEdge += Desktop()->GetPixel(D::Point{194, y}) != background;
    }
    EXPECT_GT(lastInk - firstInk, 18);
    EXPECT_LT(lastInk - firstInk, 36);
    EXPECT_EQ(0, inkAtTheEdge);
}

// The editor closed as a host closes it and opened again in the same process draws its texts as the first open
// did, in the skin's font of 10 pixels.
TEST_F(KitchenSink, TextsKeepTheirSizeWhenTheEditorOpensAgain)
{
    const struct
    {
        const char* name;
        D::Rect box;
    } texts[] = {
        {"the word-breaking text", {105, 205, 90, 90}},
        {"a parameter's text", {5, 240, 90, 20}},
        {"a text in a box", {605, 140, 90, 20}},
        {"a label", {5, 440, 90, 20}},
    };
    Open();
    std::vector<std::vector<uint32_t>> first;
    for (const auto& text : texts)
        first.push_back(DrawnPixels(text.box));
    editor->Close();
    Open();
    Snapshot("OpenedAgain");
    for (size_t i = 0; i < std::size(texts); ++i)
        EXPECT_EQ(first[i], DrawnPixels(texts[i].box)) << texts[i].name;
    EXPECT_TRUE(D::Desktop::Get().GetAlerts().empty());
}

// The text above the taps' box shows the count as it stands whatever set it last: a number typed into the box, the
// Undo button taking it back, the Redo button bringing it again, a preset loaded from the menu. The text shows the
// same picture for a count each time, and another for each other count.
TEST_F(KitchenSink, ACountsTextShowsTheCountWhateverSetIt)
{
    Open();
    core.GetHistory().TakeSnapshot();
    const D::Rect text{705, 420, 90, 20};
    const D::Point box = OnScreen(D::Point{750, 450});
    const D::Point background = OnScreen(D::Point{650, 410});
    const CTempFolder folder("kitchen-sink-count");
    const std::string preset = folder.Path("Nine.preset");
    const struct
    {
        const char* name;
        std::function<void()> act;
        int count;
    } steps[] = {
        {"typed", [&] { TypeInto("9")(box); }, 9},
        {"undone",
            [&] {
                Click(OnScreen(D::Point{450, 250}));
            },
            4},
        {"redone",
            [&] {
                Click(OnScreen(D::Point{550, 250}));
            },
            9},
        {"saved as a preset and typed again",
            [&] {
                FromTheMenu(background, "Save Preset...", preset);
                TypeInto("12")(box);
            },
            12},
        {"the preset loaded", [&] { FromTheMenu(background, "Load Preset...", preset); }, 9},
    };
    std::map<int, std::vector<uint32_t>> shown{{4, DrawnPixels(text)}};
    for (const auto& step : steps) {
        step.act();
        Settle();
        ASSERT_EQ(float(step.count), Live("taps.count")) << step.name;
        const std::vector<uint32_t> now = DrawnPixels(text);
        for (const auto& [count, pixels] : shown)
            EXPECT_EQ(count == step.count, pixels == now) << step.name << ": the picture of " << count;
        shown[step.count] = now;
    }
    EXPECT_TRUE(D::Desktop::Get().GetAlerts().empty());
}
