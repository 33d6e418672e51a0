// Undo and Redo in an editor whose skin keeps values of its own (a parameter of its model, one of a
// collection item and the collection's count) beside the plug-in's and beside a value of the plug-in model's
// own: an edit of any of them is one step, which Undo and Redo move alone, also while a glide the edit began still
// runs, and an Undo across a skin switch brings the skin back with the values it held. Driven through the
// desktop's input injection; each step is checked in the values and in the state written after it.
#include "editor/tests/EditorOnDesktopFixture.h"
#include "editor/tests/FactorySkinPlaces.h"

#include "Source/Common/Morvik/SkinEngine/Model/CPluginSkinModelLoader.h"
#include "Source/Common/Morvik/SkinEngine/Model/ModelObjectFinders.h"
#include "framework/audio/CAudioPluginModel.h"
#include "framework/foundation/serialization/CXmlDataObject.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/RunLoop.h"
#include "platform/kit/Kit.h"
#include "testsupport/audio/CModelFilesDataPath.h"
#include "testsupport/core/CTempFolder.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace Morvik;
namespace D = Platform::Desktop;

namespace {

// Longer than the period of the skin model's proxies of the parameters.
const uint64_t kOwnValuesTimerMs = 100;
// The capture of Wet ("Bypass" comes first) and its key in the state.
const int kOwnWet = 3;
const char kWetKey[] = "param2";
// The skin's own values, their defaults and their keys in its model and in the state.
const char kLevel[] = "level";
const float kLevelDefault = 25.0f;
const char kPan[] = "voices[0].pan";
const float kPanDefault = 40.0f;
const char kCount[] = "voices.count";
const float kCountDefault = 1.0f;
// The plug-in model's own value: its key in the skin's model, in the plug-in model and in the state.
const char kTrim[] = "chorus.trim";
const char kTrimKey[] = "trim";
const float kTrimDefault = 10.0f;
// The skin's value coupled to Gain, and Gain's capture and key in the state.
const char kGain[] = "gain";
const int kOwnGain = 1;
const char kGainKey[] = "param0";
// The first item's wanted count of the collection whose items glide its count to what they want, and that count.
const char kWant[] = "glides[0].want";
const char kGlideCount[] = "glides.count";
const float kGlideCountDefault = 2.0f;
// The glides' length (the skin's duration_ms): a glide a row's typing begins still runs at its step unless the row
// waits it out.
const uint64_t kGlideMs = 60000;

// The plug-in model the tests give the chorus: one value of its own that a skin may show.
const char kOwnValuesPluginModel[] = R"(<?xml version="1.0" encoding="utf-8"?>
<MODEL id="chorus">
  <PARAM id="trim" max="100" default="10" persistent="true" exposed="true"/>
</MODEL>
)";

// Its cells are 100 x 100, the widget in the middle of each: the menu, Undo and Redo buttons and the knob of the
// skin's gain in the first row, the knobs of Wet, the skin's level, the collection's count and the plug-in model's
// trim in the second, the knob of each collection item's pan in the third, centred. The gain
// is connected to Gain, and raised it lowers the count of taps, whose items' links hold that count where it is:
// the items it takes away end their links' edits of the count within the gain's change. In the fourth row, left
// aligned, a box of the level and one of each glide's wanted count, to which its animated link glides the count of
// glides over a minute, holding the count's edit open until it arrives.
const char kOwnValuesSkin[] = R"(<?xml version="1.0" encoding="utf-8"?>
<SKIN name="Own Values" author="Zandor" font_face="DejaVu Sans" font_size="10" background_color="#202428">
  <MODEL>
    <PARAM id="level" max="100" default="25" persistent="true"/>
    <COLLECTION id="voices" count="1" min_count="1" max_count="4" persistent="true">
      <PARAM id="$item_id$.pan" max="100" default="40" persistent="true"/>
    </COLLECTION>
    <PARAM id="gain" min="-20" max="20" persistent="true"/>
    <PARAM_CONNECTION id1="gain" id2="dsp.input1"/>
    <COLLECTION id="taps" count="3" min_count="1" max_count="4" persistent="true">
      <FORMULA_PARAM id="$item_id$.held" formula="taps.count"/>
      <PARAM_LINK from="$item_id$.held" to="taps.count"/>
    </COLLECTION>
    <PARAM_LINK from="gain" to="taps.count" formula="3-x"/>
    <COLLECTION id="glides" count="2" min_count="1" max_count="3" persistent="true">
      <PARAM id="$item_id$.want" type="integer" min="1" max="3" default="2" persistent="true"/>
      <PARAM_ANIMATED_LINK from="$item_id$.want" to="glides.count" duration_ms="60000"/>
    </COLLECTION>
  </MODEL>
  <DEFINE>
    <OWN_CELL base_type="CELL" width="100" height="100"/>
    <OWN_KNOB base_type="IMAGE_PARAM_KNOB" image="knob.png" images_count="64" positions_count="-1"/>
    <OWN_BUTTON base_type="IMAGE_ACTION_BUTTON" image="button.png" image_hover="button_hover.png"
                image_pushed="button_pushed.png"/>
  </DEFINE>
  <COLUMN>
    <ROW>
      <OWN_CELL><OWN_BUTTON action="OpenMenu"/></OWN_CELL>
      <OWN_CELL><OWN_BUTTON action="Undo"/></OWN_CELL>
      <OWN_CELL><OWN_BUTTON action="Redo"/></OWN_CELL>
      <OWN_CELL><OWN_KNOB param_id="gain"/></OWN_CELL>
    </ROW>
    <ROW>
      <OWN_CELL><OWN_KNOB param_id="dsp.input3"/></OWN_CELL>
      <OWN_CELL><OWN_KNOB param_id="level"/></OWN_CELL>
      <OWN_CELL><OWN_KNOB param_id="voices.count"/></OWN_CELL>
      <OWN_CELL><OWN_KNOB param_id="chorus.trim"/></OWN_CELL>
    </ROW>
    <ROW>
      <FOREACH collection_id="voices">
        <OWN_CELL><OWN_KNOB param_id="$voices_item_id$.pan"/></OWN_CELL>
      </FOREACH>
    </ROW>
    <ROW h_align="left">
      <OWN_CELL><PARAM_TEXT_EDIT_BOX param_id="level" width="90" height="20"/></OWN_CELL>
      <FOREACH collection_id="glides">
        <OWN_CELL><PARAM_TEXT_EDIT_BOX param_id="$glides_item_id$.want" width="90" height="20"/></OWN_CELL>
      </FOREACH>
    </ROW>
  </COLUMN>
</SKIN>
)";

const D::Point kOwnMenuButton{50, 50};
const D::Point kOwnUndoButton{150, 50};
const D::Point kOwnRedoButton{250, 50};
// The boxes of the fourth row: the level's, then the first glide's wanted count.
const D::Point kLevelBox{50, 350};
const D::Point kFirstWantBox{150, 350};

// The kinds of value and what a user types into each one's fine edit.
enum class EKind
{
    eDSP,
    eSkin,
    eItem,
    eCount,
    ePlugin,
    eCoupled,
    // The first glide's wanted count typed into its box, up or down: the count glides there.
    eGlideUp,
    eGlideDown
};

struct SKnob
{
    D::Point at;
    const char* typed;
    float value;
};

SKnob KnobOf(EKind kind)
{
    switch (kind) {
    case EKind::eDSP: return SKnob{{50, 150}, "33", 33.0f};
    case EKind::eSkin: return SKnob{{150, 150}, "55", 55.0f};
    case EKind::eCount: return SKnob{{250, 150}, "3", 3.0f};
    case EKind::ePlugin: return SKnob{{350, 150}, "77", 77.0f};
    case EKind::eCoupled: return SKnob{{350, 50}, "5", 5.0f};
    case EKind::eGlideUp: return SKnob{kFirstWantBox, "3", 3.0f};
    case EKind::eGlideDown: return SKnob{kFirstWantBox, "1", 1.0f};
    case EKind::eItem: break;
    }
    // The first item while the collection holds one.
    return SKnob{{200, 250}, "66", 66.0f};
}

// The kinds edited before the one a row moves: those whose edits leave every widget where it is.
const EKind kEditedFirst[] = {EKind::eDSP, EKind::eSkin, EKind::eItem, EKind::ePlugin};

// The step taken after the three edits.
enum class EStep
{
    eUndo,
    eUndoThenRedo,
    eSwitchSkinThenUndo
};

struct SCase
{
    const char* name;
    // Edited last, after the other two: the one the step moves.
    EKind last;
    EStep step;
    // Whether that edit is a drag of its knob (many values in one gesture) instead of a typed value.
    bool dragged = false;
    // The driven clock's wait after the edits, before the step.
    uint64_t waitMs = 0;
    // The level typed into its box after that edit, one step each (11, 22, ...): the step moves the last.
    int levelsTyped = 0;
};

const SCase kCases[] = {
    {"DSP value, undo", EKind::eDSP, EStep::eUndo},
    {"DSP value, undo then redo", EKind::eDSP, EStep::eUndoThenRedo},
    {"DSP value, switch skin then undo", EKind::eDSP, EStep::eSwitchSkinThenUndo},
    {"skin value, undo", EKind::eSkin, EStep::eUndo},
    {"skin value, undo then redo", EKind::eSkin, EStep::eUndoThenRedo},
    {"skin value, switch skin then undo", EKind::eSkin, EStep::eSwitchSkinThenUndo},
    {"collection item value, undo", EKind::eItem, EStep::eUndo},
    {"collection item value, undo then redo", EKind::eItem, EStep::eUndoThenRedo},
    {"collection item value, switch skin then undo", EKind::eItem, EStep::eSwitchSkinThenUndo},
    {"DSP value dragged, undo", EKind::eDSP, EStep::eUndo, true},
    {"skin value dragged, undo", EKind::eSkin, EStep::eUndo, true},
    {"skin value dragged, undo then redo", EKind::eSkin, EStep::eUndoThenRedo, true},
    {"collection item value dragged, undo", EKind::eItem, EStep::eUndo, true},
    {"collection count, undo", EKind::eCount, EStep::eUndo},
    {"collection count, undo then redo", EKind::eCount, EStep::eUndoThenRedo},
    {"collection count, switch skin then undo", EKind::eCount, EStep::eSwitchSkinThenUndo},
    {"collection count dragged, undo", EKind::eCount, EStep::eUndo, true},
    {"plug-in model value, undo", EKind::ePlugin, EStep::eUndo},
    {"plug-in model value, undo then redo", EKind::ePlugin, EStep::eUndoThenRedo},
    {"plug-in model value, switch skin then undo", EKind::ePlugin, EStep::eSwitchSkinThenUndo},
    {"plug-in model value dragged, undo", EKind::ePlugin, EStep::eUndo, true},
    {"value coupled to Gain dragged, items it takes away ending edits, undo", EKind::eCoupled, EStep::eUndo, true},
    {"value coupled to Gain dragged, items it takes away ending edits, undo then redo", EKind::eCoupled,
        EStep::eUndoThenRedo, true},
    {"Undo while a glide the musician's typing began runs, then Redo", EKind::eGlideUp, EStep::eUndoThenRedo, false,
        500},
    {"Undo while a glide down the musician's typing began runs", EKind::eGlideDown, EStep::eUndo, false, 500},
    {"Undo after the glide the musician's typing began arrived, then Redo", EKind::eGlideUp, EStep::eUndoThenRedo,
        false, kGlideMs + 1000},
    {"three values typed during a long glide, one Undo, one Redo", EKind::eGlideUp, EStep::eUndoThenRedo, false, 0, 3},
    {"three values typed during a long glide, one Undo", EKind::eGlideUp, EStep::eUndo, false, 0, 3},
};

// Test names show the case's name (not the bytes of the record).
void PrintTo(const SCase& c, std::ostream* out)
{
    *out << c.name;
}

struct SOwnValues
{
    float wet;
    float level;
    float pan;
    float count;
    float trim;
    // The skin's gain, and Gain: the two sides of one connection.
    float gain;
    float pluginGain;
    // The first glide's wanted count, and the count of glides.
    float want;
    float glideCount;

    float& Of(EKind kind)
    {
        switch (kind) {
        case EKind::eDSP: return wet;
        case EKind::eSkin: return level;
        case EKind::eItem: return pan;
        case EKind::eCount: return count;
        case EKind::eCoupled: return gain;
        case EKind::eGlideUp:
        case EKind::eGlideDown: return want;
        case EKind::ePlugin: break;
        }
        return trim;
    }
};

// The plug-in model file above in a folder of its own; it outlives the chorus that reads it.
struct SOwnValuesPluginModelFile
{
    SOwnValuesPluginModelFile() : paths(folder.Path("model.model"))
    {
        std::ofstream(paths.GetModelFilePath(), std::ios::trunc) << kOwnValuesPluginModel;
    }

    CTempFolder folder{"own-values-model"};
    PluginTestSupport::CModelFilesDataPath paths;
};

// The editor on the desktop with the skin above beside the factory skin's pictures, over a chorus whose
// plug-in model is the one above.
struct SOwnValuesEditor : SOwnValuesPluginModelFile, EditorTests::SEditorOnDesktop
{
    SOwnValuesEditor()
    {
        SkinEngine::CPluginSkinModelLoader::Install();
        Audio::Plugin::CGUIConnections withModel;
        withModel.CopyFrom(&core.GetGUIConnections());
        withModel.m_dataPath = &paths;
        if (auto* model = dynamic_cast<Audio::Plugin::CAudioPluginModel*>(core.GetGUIConnections().GetModel()))
            model->SetGUIConnections(&withModel, Morvik::Core::CStopCheck::ReadWhole());
    }
    // The plug-in model goes with the chorus's GUI connections; no other chorus of the program loads one.
    ~SOwnValuesEditor() { Audio::Plugin::SetPluginSkinModelLoader(nullptr); }
    // The skin beside the factory skin's pictures; empty when it could not be written.
    static std::string WriteOwnValuesSkin()
    {
        if (EditorTests::FactorySkinFile().empty())
            return std::string();
        const std::string path
            = (std::filesystem::path(EditorTests::FactorySkinFile()).parent_path() / "own_values.xml").string();
        std::ofstream(path, std::ios::trunc) << kOwnValuesSkin;
        return path;
    }
    void Settle()
    {
        D::Desktop::Get().MouseMove(D::Point{5, 5});
        D::RunLoop::Current()->RunPending();
        D::RunLoop::Current()->AdvanceAndRun(kOwnValuesTimerMs);
    }
    void Click(D::Point p)
    {
        D::Desktop::Get().Click(OnScreen(p));
        Settle();
    }
    // Double-clicks the knob, types into the fine edit dialog that opens and presses Return; a box is typed into as a
    // person types into it.
    void Type(EKind kind)
    {
        if (kind == EKind::eGlideUp || kind == EKind::eGlideDown) {
            TypeInto(kFirstWantBox, KnobOf(kind).typed);
            return;
        }
        TypeUnconfirmed(kind);
        D::Desktop::Get().PressKey("Return");
        Settle();
    }
    // A number typed into the box at that point: a click apart from the last one, Home, Deletes, the number, Return.
    void TypeInto(D::Point box, const std::string& number)
    {
        D::RunLoop::Current()->AdvanceAndRun(D::Desktop::kDoubleClickMs + 100);
        D::Desktop& desktop = D::Desktop::Get();
        desktop.Click(OnScreen(box));
        desktop.PressKey("Home");
        for (int i = 0; i < 8; ++i)
            desktop.PressKey("Delete");
        desktop.Type(number);
        desktop.PressKey("Return");
        Settle();
    }
    // Opens the editor on the factory skin, then sets the skin of the preset from its menu ("Set Preset
    // Skin...").
    void OpenWithPresetSkin(const std::string& skin)
    {
        ASSERT_TRUE(editor->Open(Content(), Morvik::Core::CStopCheck()));
        editor->Show(true);
        Settle();
        Platform::Kit::PushPanelAnswer(skin);
        Choose(EditorTests::kMenuButton, 2);
    }
    // Double-clicks the knob and types into the fine edit dialog that opens, without confirming.
    void TypeUnconfirmed(EKind kind)
    {
        const SKnob knob = KnobOf(kind);
        D::Desktop::Get().Click(OnScreen(knob.at));
        D::Desktop::Get().Click(OnScreen(knob.at));
        D::Desktop::Get().Type(knob.typed);
        D::RunLoop::Current()->RunPending();
    }
    // Drags the knob up by ten steps of three pixels, as a user's pointer does.
    void Drag(EKind kind)
    {
        const D::Point knob = KnobOf(kind).at;
        D::Desktop& desktop = D::Desktop::Get();
        desktop.MouseMove(OnScreen(knob));
        desktop.MouseDown(0);
        for (int step = 1; step <= 10; ++step)
            desktop.MouseMove(OnScreen(D::Point{knob.x, knob.y - 3 * step}));
        desktop.MouseUp(0);
        Settle();
    }
    // Chooses a menu entry from the shown skin's menu button.
    void Choose(D::Point menuButton, int entry)
    {
        Platform::Kit::PushMenuAnswer({entry});
        Click(menuButton);
    }
    // The count of glides.
    SkinEngine::ParamObject& GlideCount()
    {
        SkinEngine::ISkinUI* ui = skinWindow->GetSkinWindow().GetSkinUI();
        return *SkinEngine::LookupModelObject<SkinEngine::ParamObject>(ui->GetModel().GetObjects(), kGlideCount, false);
    }
    // A value of the shown skin's model; NaN when it has none.
    float Live(const char* id)
    {
        SkinEngine::ISkinUI* ui = skinWindow->GetSkinWindow().GetSkinUI();
        const SkinEngine::ParamObject* param
            = SkinEngine::LookupModelObject<SkinEngine::ParamObject>(ui->GetModel().GetObjects(), id, false);
        return param ? param->GetValue() : NAN;
    }
    SOwnValues LiveValues()
    {
        return SOwnValues{captures.GetAt(kOwnWet).GetValue(), Live(kLevel), Live(kPan), Live(kCount), Live(kTrim),
            Live(kGain), captures.GetAt(kOwnGain).GetValue(), Live(kWant), Live(kGlideCount)};
    }
    // A value of the saved state: a chorus parameter's key, or a name of the skin's; NaN when it has none.
    static float Saved(const std::string& state, const std::string& key, bool chorus)
    {
        const std::string open = chorus ? "<" + key + ">" : "<name>" + key + "</name><value>";
        const size_t at = state.find(open);
        return at == std::string::npos ? NAN : std::stof(state.substr(at + open.size()));
    }
    static SOwnValues SavedValues(const std::string& state)
    {
        return SOwnValues{Saved(state, kWetKey, true), Saved(state, kLevel, false), Saved(state, kPan, false),
            Saved(state, kCount, false), Saved(state, kTrimKey, false), Saved(state, kGain, false),
            Saved(state, kGainKey, true), Saved(state, kWant, false), Saved(state, kGlideCount, false)};
    }
};

class SkinOwnValuesUndo : public ::testing::TestWithParam<SCase>, public SOwnValuesEditor
{
};

void ExpectValues(const SOwnValues& expected, const SOwnValues& actual, const std::string& where)
{
    EXPECT_FLOAT_EQ(expected.wet, actual.wet) << "Wet, " << where;
    EXPECT_FLOAT_EQ(expected.level, actual.level) << "the skin's level, " << where;
    EXPECT_FLOAT_EQ(expected.pan, actual.pan) << "the collection item's pan, " << where;
    EXPECT_FLOAT_EQ(expected.count, actual.count) << "the collection's count, " << where;
    EXPECT_FLOAT_EQ(expected.trim, actual.trim) << "the plug-in model's trim, " << where;
    EXPECT_FLOAT_EQ(expected.gain, actual.gain) << "the skin's gain, " << where;
    EXPECT_FLOAT_EQ(expected.gain, actual.pluginGain) << "Gain, connected to the skin's gain, " << where;
    EXPECT_FLOAT_EQ(expected.want, actual.want) << "the first glide's wanted count, " << where;
    if (!std::isnan(expected.glideCount)) {
        EXPECT_FLOAT_EQ(expected.glideCount, actual.glideCount) << "the count of glides, " << where;
    }
}

// The values but the count of glides, which a glide may be moving.
SOwnValues WithoutGlideCount(SOwnValues values)
{
    values.glideCount = NAN;
    return values;
}

// The least and the greatest value a parameter takes from now on.
class CValueRange : public Morvik::Core::ICommand
{
public:
    explicit CValueRange(SkinEngine::ParamObject& param)
        : m_param(param), m_lowest(param.GetValue()), m_highest(param.GetValue())
    {
        m_param.GetValueChangedEvents().AddListener(this);
    }
    ~CValueRange() override { m_param.GetValueChangedEvents().RemoveListener(this); }
    CValueRange(const CValueRange&) = delete;
    CValueRange& operator=(const CValueRange&) = delete;

    void Execute() override
    {
        m_lowest = std::min(m_lowest, m_param.GetValue());
        m_highest = std::max(m_highest, m_param.GetValue());
    }
    float GetLowest() const { return m_lowest; }
    float GetHighest() const { return m_highest; }

private:
    SkinEngine::ParamObject& m_param;
    float m_lowest;
    float m_highest;
};

} // namespace

TEST_P(SkinOwnValuesUndo, EachEditIsOneStepThatUndoAndRedoMoveAlone)
{
    const SCase& c = GetParam();
    const std::string skin = WriteOwnValuesSkin();
    ASSERT_FALSE(skin.empty());
    OpenWithPresetSkin(skin);
    ASSERT_EQ(skin, editor->GetSkinPath());
    SOwnValues before = LiveValues();
    ASSERT_FLOAT_EQ(kLevelDefault, before.level);
    ASSERT_FLOAT_EQ(kPanDefault, before.pan);
    ASSERT_FLOAT_EQ(kCountDefault, before.count);
    ASSERT_FLOAT_EQ(kTrimDefault, before.trim);
    ASSERT_FLOAT_EQ(0.0f, before.gain);
    ASSERT_FLOAT_EQ(3.0f, Live("taps.count"));
    ASSERT_FLOAT_EQ(kGlideCountDefault, before.glideCount);

    // The others first, then the one the step moves.
    for (EKind kind : kEditedFirst) {
        if (kind == c.last)
            continue;
        Type(kind);
        before.Of(kind) = KnobOf(kind).value;
    }
    // A step holds the count of glides as it was when the step was taken: a typed value's before its glide moved it.
    SOwnValues edited = before;
    if (c.dragged) {
        ASSERT_NE(KnobOf(c.last).value, before.Of(c.last));
        Drag(c.last);
        edited.Of(c.last) = LiveValues().Of(c.last);
        ASSERT_NE(before.Of(c.last), edited.Of(c.last)) << "the drag moves the knob";
        if (c.last == EKind::eCoupled) {
            ASSERT_LT(Live("taps.count"), 3.0f) << "the gain's change takes taps away";
        }
    } else {
        ASSERT_NE(KnobOf(c.last).value, before.Of(c.last));
        Type(c.last);
        edited.Of(c.last) = KnobOf(c.last).value;
    }
    const bool glides = c.last == EKind::eGlideUp || c.last == EKind::eGlideDown;
    // A whole count is reached at the glide's end going up, at its first tick going down.
    if (c.last == EKind::eGlideUp) {
        ASSERT_TRUE(GlideCount().IsCapturing()) << "the typed value began no glide";
    }
    ExpectValues(WithoutGlideCount(edited), LiveValues(), "edited");
    ASSERT_FALSE(HasFailure());
    for (int typed = 1; typed <= c.levelsTyped; ++typed) {
        before = edited;
        edited.glideCount = Live(kGlideCount);
        TypeInto(kLevelBox, std::to_string(11 * typed));
        edited.level = float(11 * typed);
        ExpectValues(WithoutGlideCount(edited), LiveValues(), "the level typed " + std::to_string(typed) + " times");
        ASSERT_TRUE(GlideCount().IsCapturing()) << "the glide ended before the level was typed";
    }
    D::RunLoop::Current()->AdvanceAndRun(c.waitMs);

    SOwnValues expected = edited;
    switch (c.step) {
    case EStep::eUndo:
        Click(kOwnUndoButton);
        expected = before;
        break;
    case EStep::eUndoThenRedo:
        Click(kOwnUndoButton);
        ExpectValues(before, LiveValues(), "after the Undo");
        ExpectValues(before, SavedValues(SavedState()), "in the state written after the Undo");
        Click(kOwnRedoButton);
        break;
    case EStep::eSwitchSkinThenUndo: {
        // "Use Global Skin": the factory skin shows; its Undo brings this skin back.
        Choose(kOwnMenuButton, 3);
        ASSERT_NE(skin, editor->GetSkinPath());
        Click(EditorTests::kUndoButton);
        ASSERT_EQ(skin, editor->GetSkinPath());
        break;
    }
    }
    EXPECT_EQ(skin, editor->GetSkinPath()) << "the skin chosen before the edits went with the step";
    ExpectValues(expected, LiveValues(), "after the step");
    ExpectValues(expected, SavedValues(SavedState()), "in the state written after the step");
    if (glides) {
        // From the step on the count goes where the first glide's restored value leads, and no further: a glide the
        // step took back ended with it, one it brought back goes on (the items it builds may pull it back again).
        const CValueRange range(GlideCount());
        D::RunLoop::Current()->AdvanceAndRun(kGlideMs + 1000);
        EXPECT_FLOAT_EQ(std::min(expected.glideCount, expected.want), range.GetLowest())
            << "the least count in a glide's length after the step";
        EXPECT_FLOAT_EQ(std::max(expected.glideCount, expected.want), range.GetHighest())
            << "the greatest count in a glide's length after the step";
        EXPECT_FALSE(GlideCount().IsCapturing()) << "the count's edit stayed open a glide's length after the step";
        ExpectValues(WithoutGlideCount(expected), LiveValues(), "a glide's length after the step");
    }
}

INSTANTIATE_TEST_SUITE_P(Editor, SkinOwnValuesUndo, ::testing::ValuesIn(kCases),
    [](const ::testing::TestParamInfo<SCase>& info) { return EditorTests::CaseName(info.param.name); });

namespace {

class SkinOwnValuesEditCut : public ::testing::TestWithParam<EKind>, public SOwnValuesEditor
{
};

} // namespace

// A session the host reads while a fine edit is open takes the edit's skin away: the edit it cuts short is no
// step, so the state read leaves the history as it was (the step undone can be redone) and records nothing
// half read.
TEST_P(SkinOwnValuesEditCut, AnEditAStateReadCutsShortIsNoStep)
{
    const std::string skin = WriteOwnValuesSkin();
    ASSERT_FALSE(skin.empty());
    Serialization::CXmlDataObject session("Preset", Serialization::CXmlBaseDataObject::kElementLayout);
    ASSERT_TRUE(core.Serialize(session));
    OpenWithPresetSkin(skin);
    ASSERT_EQ(skin, editor->GetSkinPath());
    Type(EKind::eSkin);
    Click(kOwnUndoButton);
    ASSERT_FLOAT_EQ(kLevelDefault, Live(kLevel));
    ASSERT_TRUE(core.GetHistory().CanRedo());

    TypeUnconfirmed(GetParam());
    ASSERT_TRUE(core.DeSerialize(session));
    Settle();
    ASSERT_NE(skin, editor->GetSkinPath()) << "the session's skin shows";
    EXPECT_TRUE(core.GetHistory().CanRedo()) << "the step undone is kept";
    Click(EditorTests::kRedoButton);
    EXPECT_EQ(skin, editor->GetSkinPath());
    EXPECT_FLOAT_EQ(KnobOf(EKind::eSkin).value, Live(kLevel));
}

INSTANTIATE_TEST_SUITE_P(Editor, SkinOwnValuesEditCut,
    ::testing::Values(EKind::eDSP, EKind::eSkin, EKind::eItem, EKind::eCount, EKind::ePlugin),
    [](const ::testing::TestParamInfo<EKind>& info) {
        switch (info.param) {
        case EKind::eDSP: return std::string("DSPValue");
        case EKind::eSkin: return std::string("SkinValue");
        case EKind::eItem: return std::string("ItemValue");
        case EKind::eCount: return std::string("CollectionCount");
        case EKind::eCoupled: return std::string("CoupledValue");
        case EKind::eGlideUp: return std::string("GlideUp");
        case EKind::eGlideDown: return std::string("GlideDown");
        case EKind::ePlugin: break;
        }
        return std::string("PluginModelValue");
    });
