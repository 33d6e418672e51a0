// The fine edit panel in plughost editor sessions, with the host's window around the editor: it opens at the
// pointer on a double click (or on the key "e"), takes the typed value with Return, keeps the old one on Escape or
// on a click elsewhere, and leaves the keys with the control it was opened from.
#include "PlugHostRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

namespace PlugHost {
namespace {

// Every widget that opens a fine edit panel, one to a 100 x 100 cell of a row; the fifth cell is empty.
const char* const kSkin = R"(<?xml version="1.0" encoding="utf-8"?>
<SKIN name="Fine Edit" font_face="DejaVu Sans" font_size="10" text_color="#D2D6DC" background_color="#202428">
  <MODEL>
    <STRING id="name" default="Chorus" persistent="true"/>
  </MODEL>
  <ROW>
    <CELL width="100" height="100">
      <IMAGE_PARAM_KNOB param_id="dsp.input6" image="knob.png" images_count="64" positions_count="-1"/>
    </CELL>
    <CELL width="100" height="100">
      <IMAGE_PARAM_SLIDER param_id="dsp.input1" orientation="horizontal" image="button.png"
                          image_selected="button_pushed.png" thumb_image="button_hover.png" width="90"/>
    </CELL>
    <CELL width="100" height="100">
      <XYZ_PARAM_SCRATCH_PAD z_param_id="dsp.input4" width="90" height="90"/>
    </CELL>
    <CELL width="100" height="100">
      <PARAM_TEXT_CONTROL param_id="dsp.input5" width="90" height="20"/>
    </CELL>
    <CELL width="100" height="100"/>
    <CELL width="100" height="100">
      <TEXT_FIELD string_id="name" width="90" height="20"/>
    </CELL>
  </ROW>
</SKIN>
)";

// Nothing there to click: a click takes the key from the panel and changes nothing.
const char* const kElsewhere = "click 450 50\n";

// One widget of the skin and an exact value typed into its panel.
struct SFineEditWidget
{
    const char* name;
    int x, y; // the widget's middle, from the editor's corner
    const char* param; // the saved parameter it edits
    const char* typed;
    double value; // what the typed text sets
    const char* step; // a key that moves the value up once the widget has the keys again
};

void PrintTo(const SFineEditWidget& widget, std::ostream* out)
{
    *out << widget.name;
}

const SFineEditWidget kWidgets[] = {
    {"Knob", 50, 50, "param5", "12", 12.0, "press Up"},
    {"Slider", 150, 50, "param0", "-6", -6.0, "press Up"},
    {"ScratchPadZ", 250, 50, "param3", "12.5", 12.5, "text +"},
    {"TextControl", 350, 50, "param4", "33", 33.0, "press Up"},
};

// plughost editor showing the skin above.
class FineEditSession : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!kZandorDeliverables[0])
            GTEST_SKIP() << "the deliverables are not part of this build";
        // The skin's pictures are the factory skin's.
        const std::string folder = scratch.Path("skin");
        std::filesystem::create_directories(folder);
        for (const auto& entry :
            std::filesystem::directory_iterator(ZandorDataFolder(kZandorDeliverables[0]) + "/Skins"))
            if (entry.path().extension() == ".png")
                std::filesystem::copy_file(entry.path(), folder + "/" + entry.path().filename().string(),
                    std::filesystem::copy_options::overwrite_existing);
        m_skin = folder + "/fine_edit.xml";
        std::ofstream(m_skin) << kSkin;
    }
    // Plays the script on the editor; the state it saved.
    std::string Session(const std::string& script)
    {
        const std::string events = scratch.Path("events.txt");
        const std::string state = scratch.Path("state.xml");
        std::ofstream(events) << script << "wait 100\n";
        std::filesystem::remove(state);
        const SProgramRun run = RunPlugHostProgram(scratch,
            {"editor", "--plugin", kZandorDeliverables[0], "--skin", m_skin, "--events", events, "--state-out", state});
        EXPECT_EQ(0, run.exitCode) << run.err;
        return ReadFileText(state);
    }
    static std::string Type(const char* text) { return std::string("text ") + text + "\n"; }

    CScratchFolder scratch;
    std::string m_skin;
};

class FineEditProgram : public FineEditSession, public ::testing::WithParamInterface<SFineEditWidget>
{
protected:
    // Plays the script; the value the widget's parameter was saved with.
    double Play(const std::string& script)
    {
        const std::string value = StateValue(Session(script), GetParam().param);
        EXPECT_FALSE(value.empty());
        return value.empty() ? 0.0 : std::stod(value);
    }
    // A double click on the widget.
    std::string Double() const
    {
        return "double " + std::to_string(GetParam().x) + " " + std::to_string(GetParam().y) + "\n";
    }
    // A click that gives the widget the keys, then the key "e".
    std::string KeyE() const
    {
        return "click " + std::to_string(GetParam().x) + " " + std::to_string(GetParam().y) + "\nkey 0 e\n";
    }
};

} // namespace

TEST_P(FineEditProgram, ReturnSetsTheTypedValueOpenedByADoubleClickOrTheKeyE)
{
    const double untouched = Play("");
    ASSERT_NE(GetParam().value, untouched);
    EXPECT_DOUBLE_EQ(GetParam().value, Play(Double() + Type(GetParam().typed) + "press Return\n"));
    EXPECT_DOUBLE_EQ(GetParam().value, Play(KeyE() + Type(GetParam().typed) + "press Return\n"));
}

TEST_P(FineEditProgram, EscapeOrAClickElsewhereClosesThePanelWithoutTheTypedValue)
{
    const double untouched = Play("");
    EXPECT_DOUBLE_EQ(
        untouched, Play(Double() + Type(GetParam().typed) + "press Escape\n" + Type("9") + "press Return\n"));
    EXPECT_DOUBLE_EQ(
        untouched, Play(KeyE() + Type(GetParam().typed) + "press Escape\n" + Type("9") + "press Return\n"));
    // Where the panel's field was, after the click elsewhere: the editor, which takes no typed number.
    const std::string field
        = "click " + std::to_string(GetParam().x + 10) + " " + std::to_string(GetParam().y + 30) + "\n";
    EXPECT_DOUBLE_EQ(
        untouched, Play(Double() + Type(GetParam().typed) + kElsewhere + field + Type("9") + "press Return\n"));
}

TEST_P(FineEditProgram, ThePanelOpensAtThePointer)
{
    // A click on the panel's title bar, right of and below the pointer, leaves it open and key.
    const std::string title
        = "click " + std::to_string(GetParam().x + 10) + " " + std::to_string(GetParam().y + 5) + "\n";
    EXPECT_DOUBLE_EQ(GetParam().value, Play(Double() + title + Type(GetParam().typed) + "press Return\n"));
}

TEST_P(FineEditProgram, TheKeysGoBackToTheWidgetAfterTheValueIsSet)
{
    EXPECT_GT(Play(Double() + Type(GetParam().typed) + "press Return\n" + GetParam().step + "\n"), GetParam().value);
    EXPECT_GT(Play(KeyE() + Type(GetParam().typed) + "press Return\n" + GetParam().step + "\n"), GetParam().value);
}

TEST_F(FineEditSession, TheTextOfAClickedTextFieldIsWhatIsTypedIntoItsPanel)
{
    // Every keystroke reaches the string; the panel stays for the keys that come later.
    const std::string state = Session("click 550 50\n" + Type("Flan") + "wait 100\n" + Type("ger") + "press Return\n");
    EXPECT_NE(std::string::npos, state.find("<name>name</name><value>Flanger<")) << state;
}

// A paste repeated over and over into a panel's field stops at the field's limit: 64 characters of a parameter's
// value (a 7 typed into the full field is not taken), 4096 of a string.
TEST_F(FineEditSession, PastesIntoThePanelsStopAtTheLimitOfTheirField)
{
    const std::string knob = Session("double 50 50\n" + PasteOverAndOver("0", 5) + Type("7") + "press Return\n");
    EXPECT_EQ(0.0, std::stod("0" + StateValue(knob, "param5"))) << StateValue(knob, "param5");
    const std::string text = Session("click 550 50\n" + PasteOverAndOver("x", 8) + "press Return\n");
    EXPECT_NE(std::string::npos, text.find("<name>name</name><value>" + std::string(4096, 'x') + "<"));
}

INSTANTIATE_TEST_SUITE_P(Widgets, FineEditProgram, ::testing::ValuesIn(kWidgets),
    [](const ::testing::TestParamInfo<SFineEditWidget>& info) { return std::string(info.param.name); });

} // namespace PlugHost
