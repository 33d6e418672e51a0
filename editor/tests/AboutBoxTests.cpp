/*
 * Checks the title and text that BuildAboutBox puts together from product and skin information,
 * and what the link commands hand to the document launcher. The box tests compare the whole text,
 * so the order of lines and the blank lines between them count too. The link tests swap in a
 * launcher that only records its arguments, so no browser or viewer starts, and put the former one
 * back afterwards.
 */
#include "EditorTestSupport.h"
#include "editor/AboutBox.h"

#include "framework/audio/IAudioPluginDataPath.h"
#include "framework/datamodel/CProductInfo.h"
#include "framework/gui/osx/SystemFolders.h"

#include <gtest/gtest.h>

using namespace Morvik::Audio::Plugin;

namespace {

// The end of each expected text. Its two leading line breaks make the blank line after the engine
// version.
const char kLicence[] = "\n\nThis software uses the Xercesc XML parser under the Apache licence,\navailable at "
                        "https://www.apache.org/licenses/LICENSE-2.0";

// Records what would have been started.
class CRecordingLauncher : public Morvik::GUI::IDocumentLauncher
{
public:
    int Run(const std::vector<std::string>& arguments) override
    {
        runs.push_back(arguments);
        return 0;
    }
    std::vector<std::vector<std::string>> runs;
};

// Installs the recording launcher for one test.
class LinksTest : public ::testing::Test
{
protected:
    // The launcher is shared by the whole program. The call returns the one it replaces, which has
    // to be kept for TearDown.
    void SetUp() override { m_previous = Morvik::GUI::SetDocumentLauncher(&launcher); }
    // GoogleTest also runs this after a failed ASSERT. Without it the program would keep a pointer
    // to the fixture's launcher after the fixture is gone.
    void TearDown() override { Morvik::GUI::SetDocumentLauncher(m_previous); }
    CRecordingLauncher launcher;

private:
    Morvik::GUI::IDocumentLauncher* m_previous = nullptr;
};

// The manual's path holds spaces, a semicolon and a tilde, which a shell would split and expand.
// It shows whether the path reaches the launcher as it stands.
class CShellManualPaths : public IAudioPluginDataPath
{
public:
    const char* GetModelFilePath() const override { return ""; }
    const char* GetSharedModelFilePath() const override { return ""; }
    const char* GetManualFilePath() const override { return "/data/manual.pdf; rm -rf ~"; }
    const char* GetGlobalSettingsFilePath() const override { return ""; }
    const char* GetDefaultSkinFilePath() const override { return ""; }
    const char* GetFactoryPresetsFilePath() const override { return ""; }
};

using EditorTests::Repeat;

} // namespace

// Without a product the title and first line fall back to "This Plug-in" with no version, and the
// skin fields left unset give no lines at all.
TEST(AboutBox, WithoutProductInformationNamesThisPlugin)
{
    SSkinInformation skin;
    skin.engineVersion = "1.0";
    SAboutBox box = BuildAboutBox(nullptr, skin);
    EXPECT_EQ("About This Plug-in", box.title);
    EXPECT_EQ(std::string("This Plug-in\nby Zandor (https://www.zandor-audio.example)\n\nSkinning engine version: 1.0")
            + kLicence,
        box.text);
}

TEST(AboutBox, ProductVersionAndEverySkinLine)
{
    Morvik::DataModel::Objects::CProductInfo product("Zandor's Chorus (Mono)", "3.63", "", "");
    // In the order name, design, comment, required engine version, running engine version, as the
    // expected lines below show.
    SSkinInformation skin{"Factory", "Zandor", "Plain", "1.0", "1.2"};
    SAboutBox box = BuildAboutBox(&product, skin);
    EXPECT_EQ("About Zandor's Chorus (Mono)", box.title);
    EXPECT_EQ(std::string("Zandor's Chorus (Mono) (v3.63)\nby Zandor (https://www.zandor-audio.example)\n"
                          "\nSkin: Factory\nSkin design: Zandor\nSkin comment: Plain"
                          "\nSkin requires engine version: 1.0\nSkinning engine version: 1.2")
            + kLicence,
        box.text);
}

// Blank lines would only fill the box: those at either end go, a run of them inside shows as one, and the
// ellipsis marks only a cut, after the last word shown.
TEST(AboutBox, SkinTextsLoseTheirBlankLinesAndShowACutOnly)
{
    // The numbers 1 to 20 on a line each, without a break at the end: exactly the most lines a
    // comment may show.
    const std::string lines = [] {
        std::string text = "1";
        for (int i = 2; i <= 20; ++i)
            text += "\n" + std::to_string(i);
        return text;
    }();
    const std::string credits = "Skin by Ada Example, after the studio's hardware chorus of 1982.\n"
                                "Knobs photographed by Bo Sample; panel scans by Cy Placeholder.\n"
                                "Fonts: Dejavu Sans (free licence), drawn again at small sizes by Di Test.\n"
                                "Thanks to the beta testers of the forum, to Ed for the meter ballistics,\n"
                                "and to everyone who sent the bug reports that made the second version.\n"
                                "Free to share unchanged; ask before changing it or selling it.";
    // The limits at work are 20 lines, 64 characters for a word and 800 for the text. In the last
    // case 160 times "word " makes 800 characters; the space at the end goes, so 799 stay before
    // the ellipsis. The bytes E2 80 A6 are the ellipsis in UTF-8.
    const struct
    {
        const char* what;
        std::string comment;
        std::string shown; // what follows "Skin comment: " ("" when the line is left out)
    } cases[] = {
        {"line breaks only", std::string(12000, '\n'), ""},
        {"spaces, tabs and returns only", " \t\r\n \r\n\t", ""},
        {"blank lines at both ends", "\n\n \nPlain\n\t\n\n", "Plain"},
        {"a run of blank lines inside", "First\n\n \n\r\n\nSecond", "First\n\nSecond"},
        {"single breaks kept", "a\nb\n\nc", "a\nb\n\nc"},
        {"an ordinary credits list, not cut", credits, credits},
        {"twenty lines after blank ones, not cut", "\n\n\n\n\n\n\n\n" + lines + "\n\n\n\n", lines},
        {"a twenty-first line cut", lines + "\n\n\n21", lines + "\xE2\x80\xA6"},
        {"a twenty-first line right after the twentieth cut", lines + "\n21", lines + "\xE2\x80\xA6"},
        {"a long word cut", std::string(70, 'w'), std::string(64, 'w') + "\xE2\x80\xA6"},
        {"cut after a gap: the ellipsis follows the word", Repeat("word ", 250),
            Repeat("word ", 160).substr(0, 799) + "\xE2\x80\xA6"},
    };
    for (const auto& c : cases) {
        SSkinInformation skin;
        skin.comment = c.comment;
        skin.engineVersion = "1.0";
        const std::string text = BuildAboutBox(nullptr, skin).text;
        // A comment with nothing to show drops its whole line, label included, not just the text
        // after the label.
        const std::string expected = std::string("This Plug-in\nby Zandor (https://www.zandor-audio.example)\n")
            + (c.shown.empty() ? "" : "\nSkin comment: " + c.shown) + "\nSkinning engine version: 1.0" + kLicence;
        EXPECT_EQ(expected, text) << c.what;
    }
}

// The skin's name, designer and engine version are short lines: two lines and 120 characters, the version
// one line of 64.
TEST(AboutBox, SkinNameDesignAndVersionStayShort)
{
    SSkinInformation skin;
    skin.name = Repeat("word ", 70);
    skin.design = Repeat("line\n", 12);
    skin.requiredEngineVersion = "1.0\n2.0";
    skin.engineVersion = "1.0";
    // The cut at 120 characters falls after 24 times "word "; without the last space 119 remain.
    const std::string name = Repeat("word ", 24).substr(0, 119) + "\xE2\x80\xA6";
    // Two lines of the twelve stay: "line", a break and "line" make 9 characters, and the ellipsis
    // follows the word and not the break.
    const std::string design = Repeat("line\n", 2).substr(0, 9) + "\xE2\x80\xA6";
    EXPECT_EQ(std::string("This Plug-in\nby Zandor (https://www.zandor-audio.example)\n\nSkin: ") + name
            + "\nSkin design: " + design + "\nSkin requires engine version: 1.0\xE2\x80\xA6"
            + "\nSkinning engine version: 1.0" + kLicence,
        BuildAboutBox(nullptr, skin).text);
}

TEST_F(LinksTest, PagesAndManualGoToTheLauncherAsOneArgument)
{
    CShellManualPaths paths;
    OpenPluginWebPage();
    OpenSkinsWebPage();
    OpenManualDocument(&paths);
    // Without a path source the launcher is still called, hence four runs below and not three.
    OpenManualDocument(nullptr);
    using Args = std::vector<std::string>;
    // An ASSERT, because the checks below index the runs and must not go on with fewer.
    ASSERT_EQ(4u, launcher.runs.size());
    // Comparing the whole list shows that nothing was split off: each run is the program and
    // exactly one argument, also for the path with spaces.
    EXPECT_EQ((Args{"xdg-open", "https://www.zandor-audio.example/?plugin"}), launcher.runs[0]);
    EXPECT_EQ((Args{"xdg-open", "https://www.zandor-audio.example/Skins/?plugin"}), launcher.runs[1]);
    EXPECT_EQ((Args{"xdg-open", "/data/manual.pdf; rm -rf ~"}), launcher.runs[2]);
    EXPECT_EQ((Args{"xdg-open", ""}), launcher.runs[3]);
}
