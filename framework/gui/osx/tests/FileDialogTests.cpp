/*
 * Drives the save and open dialogs without a user. A test sets up a dialog, queues the panel's
 * answer or a cancel, runs it through RunDialog, and then reads from LastPanelRun what the panel
 * was given. The answer has to be queued before the run, and LastPanelRun describes the latest
 * run, so it is read before the next dialog starts.
 */
#include "framework/gui/osx/CFileOpenDialog.h"
#include "framework/gui/osx/CFileSaveDialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Morvik::GUI::Dialogs;
using Platform::Kit::LastPanelRun;
using Platform::Kit::PushPanelAnswer;
using Platform::Kit::PushPanelCancel;

namespace {

// Runs the dialog; the chosen path or "<cancel>".
std::string RunDialog(CFileDialog& dialog)
{
    // Starts as a non-null junk value, so the null check after a cancel proves that Run itself
    // cleared it.
    char* path = reinterpret_cast<char*>(1);
    const bool confirmed = dialog.Run(nullptr, &path);
    if (!confirmed) {
        EXPECT_EQ(path, nullptr);
        return "<cancel>";
    }
    // The path comes back as a new[] array owned by the caller, so it is copied before being
    // freed.
    std::string text(path);
    delete[] path;
    return text;
}

TEST(FileSaveDialog, DefaultExtensionIsAddedOnlyToAFileNameWithoutOne)
{
    struct Case
    {
        const char* chosen;
        const char* result;
    };
    // In the third case the dot belongs to a folder, so "Warm" still counts as having no
    // extension.
    const Case cases[] = {
        {"/Users/u/Presets/Warm", "/Users/u/Presets/Warm.preset"},
        {"/Users/u/Presets/Warm.preset", "/Users/u/Presets/Warm.preset"},
        {"/Users/u/My.Presets/Warm", "/Users/u/My.Presets/Warm.preset"},
        {"Warm", "Warm.preset"},
    };
    for (const Case& c : cases) {
        CFileSaveDialog dialog;
        dialog.SetTitle("Save Preset As");
        dialog.AddFileType("Presets Files (*.preset)", "preset");
        dialog.SetDefaultExtension("preset");
        PushPanelAnswer(c.chosen);
        EXPECT_EQ(RunDialog(dialog), c.result);
        EXPECT_EQ(LastPanelRun().title, "Save Preset As");
        EXPECT_EQ(LastPanelRun().types, std::vector<std::string>{"preset"});
    }
}

TEST(FileOpenDialog, StartPathIsSplitIntoFolderAndFileName)
{
    CFileOpenDialog dialog;
    dialog.SetTitle("Choose global skin");
    dialog.AddFileType("Skin Files (*.xml)", "xml");
    dialog.SetStartPath("/Users/u/Skins/default.xml");
    PushPanelAnswer("/Users/u/Skins/other.xml");
    EXPECT_EQ(RunDialog(dialog), "/Users/u/Skins/other.xml");
    EXPECT_EQ(LastPanelRun().kind, 0);
    EXPECT_EQ(LastPanelRun().directory, "/Users/u/Skins/");
    EXPECT_EQ(LastPanelRun().file, "default.xml");
}

TEST(FileDialogs, WithoutTypesEveryFileIsAllowedAndCancelGivesNull)
{
    CFileOpenDialog open;
    PushPanelCancel();
    EXPECT_EQ(RunDialog(open), "<cancel>");
    EXPECT_FALSE(LastPanelRun().typesGiven);
    EXPECT_EQ(LastPanelRun().directory, "");
    CFileSaveDialog save;
    save.SetStartPath("C:\\presets\\\\old.preset");
    // Null must discard the path set just before; otherwise the panel would receive old.preset as
    // its file name.
    save.SetStartPath(nullptr);
    PushPanelCancel();
    EXPECT_EQ(RunDialog(save), "<cancel>");
    EXPECT_FALSE(LastPanelRun().typesGiven);
    EXPECT_EQ(LastPanelRun().file, "");
}

TEST(FileDialogs, StartPathIsNormalised)
{
    CFileSaveDialog save;
    // The string holds two backslashes and then two slashes; both pairs must come out as one
    // slash.
    save.SetStartPath("presets\\\\user//warm.preset");
    PushPanelCancel();
    RunDialog(save);
    EXPECT_EQ(LastPanelRun().directory + LastPanelRun().file, "presets/user/warm.preset");
}

} // namespace
