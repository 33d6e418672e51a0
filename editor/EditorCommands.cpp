/*
 * Carries out the editor's preset and MIDI settings actions: loading and saving preset files,
 * choosing a factory preset, and resetting or applying controller settings. The functions hold no
 * state of their own; they reach the plug-in through the connections passed in and return without
 * effect when the object they need is null. A change is made first and its undo step taken
 * afterwards, so the snapshot holds the finished result. Failures with something to tell are shown
 * in a message box over the given parent view.
 */
#include "editor/EditorCommands.h"

#include "editor/PresetFiles.h"
#include "framework/audio/IAudioPluginDefaultSettings.h"
#include "framework/audio/IAutomationSetting.h"
#include "framework/audio/IMIDICCSetting.h"
#include "framework/audio/IMIDIController.h"
#include "framework/audio/IPluginGUIConnections.h"
#include "framework/audio/IPreset.h"
#include "framework/audio/MIDICCSettingsCopy.h"
#include "framework/foundation/core/IBool.h"
#include "framework/foundation/serialization/IHistoryManager.h"
#include "framework/foundation/serialization/ISerializable.h"
#include "framework/gui/GUIUtilities.h"
#include "framework/gui/osx/CFileOpenDialog.h"
#include "framework/gui/osx/CFileSaveDialog.h"

#include <algorithm>
#include <memory>

namespace Morvik {
namespace Audio {
namespace Plugin {

namespace {
const char kPresetFileType[] = "Presets Files (*.preset)";
const char kPresetExtension[] = "preset";
const char kLoadPresetErrorPrefix[] = "Could not load preset. ";

// Records an undo step when there is a history.
void AddUndoStep(const IPluginGUIConnections& connections)
{
    // A null history makes this do nothing, so callers need not check for one.
    if (Serialization::IHistoryManager* history = connections.GetHistory())
        history->TakeSnapshot();
}

// Runs the dialog; the chosen path, or empty when cancelled.
std::string RunFileDialog(GUI::Dialogs::CFileDialog& dialog)
{
    char* chosen = nullptr;
    if (!dialog.Run(nullptr, &chosen) || !chosen)
        return std::string();
    // Run hands over an array that this function must free; owning it before the copy frees it
    // even if building the string throws.
    std::unique_ptr<char[]> owned(chosen);
    return std::string(chosen);
}
} // namespace

// The undo step comes only after a successful load; a cancelled dialog or a failed load leaves the
// history as it was.
void LoadPresetCommand(const IPluginGUIConnections& connections, GUI::NativeView parent, const Core::CStopCheck& stop)
{
    Serialization::ISerializable* state = connections.GetState();
    if (!state)
        return;
    GUI::Dialogs::CFileOpenDialog dialog;
    dialog.SetTitle("Load Preset");
    dialog.AddFileType(kPresetFileType, kPresetExtension);
    const std::string path = RunFileDialog(dialog);
    if (path.empty())
        return;
    SPresetFileError error;
    if (!LoadPresetFile(path.c_str(), *state, &error, stop)) {
        // The state was put back: nothing to record, and nothing to tell of a load the host's ending cut short.
        if (error.title)
            GUI::ShowErrorMessageBox(parent, error.text.c_str(), error.title);
        return;
    }
    AddUndoStep(connections);
}

void SavePresetCommand(const IPluginGUIConnections& connections, GUI::NativeView parent)
{
    const Serialization::ISerializable* state = connections.GetState();
    if (!state)
        return;
    // A save that fails goes back to the panel with the name as typed, as desktop save panels do.
    std::string path;
    // Leaves the loop on a successful save or a cancelled dialog. A failure shows its error and
    // goes round again, with path still holding the last choice for the next dialog to start from.
    for (;;) {
        GUI::Dialogs::CFileSaveDialog dialog;
        dialog.SetTitle("Save Preset As");
        dialog.AddFileType(kPresetFileType, kPresetExtension);
        dialog.SetDefaultExtension(kPresetExtension);
        if (!path.empty())
            dialog.SetStartPath(path.c_str());
        path = RunFileDialog(dialog);
        if (path.empty())
            return;
        SPresetFileError error;
        if (SavePresetFile(path.c_str(), *state, &error))
            return;
        GUI::ShowErrorMessageBox(parent, error.text.c_str(), error.title);
    }
}

void SelectFactoryPreset(
    const IPluginGUIConnections& connections, GUI::NativeView parent, int index, const Core::CStopCheck& stop)
{
    IPluginGUIConnections::Presets* bank = connections.GetPresets();
    // With 3 presets, indices 0 to 2 pass, while -1 and 3 are ignored without a message.
    if (!bank || index < 0 || index >= bank->GetCount())
        return;
    IPreset& preset = bank->GetAt(index);
    if (preset.Apply(stop)) {
        AddUndoStep(connections);
        return;
    }
    // Refused or cut short by the host's ending, the state was put back: nothing to record.
    const std::string refusal = preset.GetRefusal();
    // Three ways on from a false result: a refusal text is shown and no step taken; an empty text
    // with a stop asked ends quietly; an empty text without a stop still takes a step.
    if (!refusal.empty())
        GUI::ShowErrorMessageBox(parent, (kLoadPresetErrorPrefix + refusal).c_str(), kLoadPresetErrorTitle);
    else if (!stop.IsAsked())
        AddUndoStep(connections);
}

// Overwrites the controller's input and output CC settings with the defaults, then raises the
// matching flags. Both the controller and the defaults must exist before anything is written, so
// the settings are never reset halfway for want of one. Automation settings are left alone.
void ResetPresetMIDISettings(const IPluginGUIConnections& connections)
{
    IMIDIController* controller = connections.GetMIDIController();
    IAudioPluginDefaultSettings* defaults = connections.GetDefaultSettings();
    if (!controller || !defaults)
        return;
    defaults->GetInputCCSettings(controller->GetMIDIInputSettings());
    defaults->GetOutputCCSettings(controller->GetMIDIOutputSettings());
    if (DataModel::IBool* flag = connections.GetUseDefaultMIDIInput())
        flag->SetValue(true);
    if (DataModel::IBool* flag = connections.GetUseDefaultMIDIOutput())
        flag->SetValue(true);
    AddUndoStep(connections);
}

// For each kind of setting the global choice wins over a list passed in; with neither, the
// controller keeps what it has, though the flag still becomes false. Takes no undo step itself,
// unlike ResetPresetMIDISettings.
void ApplyPresetSettings(const IPluginGUIConnections& connections, const SPresetSettingsChoice& choice,
    const Containers::TIConstVector<IMIDICCSetting>* midiInput,
    const Containers::TIConstVector<IMIDICCSetting>* midiOutput,
    const Containers::TIConstVector<IAutomationSetting>* automation)
{
    IMIDIController* controller = connections.GetMIDIController();
    IAudioPluginDefaultSettings* defaults = connections.GetDefaultSettings();
    if (!controller || !defaults)
        return;
    if (choice.useGlobalMIDIInput)
        defaults->GetInputCCSettings(controller->GetMIDIInputSettings());
    else if (midiInput)
        CopyMIDICCSettings(*midiInput, controller->GetMIDIInputSettings());
    if (choice.useGlobalMIDIOutput)
        defaults->GetOutputCCSettings(controller->GetMIDIOutputSettings());
    else if (midiOutput)
        CopyMIDICCSettings(*midiOutput, controller->GetMIDIOutputSettings());
    IMIDIController::AutomationSettings& presetAutomation = controller->GetAutomationOutputSettings();
    if (choice.useGlobalAutomationOutput) {
        defaults->GetAutomationSettings(presetAutomation);
    } else if (automation) {
        // The two lists may differ in length, so only the shared part is copied: with 8 entries in
        // the controller and 5 passed in, entries 0 to 4 are set and 5 to 7 keep their state.
        const int count = std::min(presetAutomation.GetCount(), automation->GetCount());
        for (int i = 0; i < count; ++i)
            presetAutomation.GetAt(i).Enable(automation->GetAt(i).IsEnabled());
    }
    // The flags are written after the settings, so they end at the choice even if a listener to
    // the copies above changed them.
    if (DataModel::IBool* flag = connections.GetUseDefaultMIDIInput())
        flag->SetValue(choice.useGlobalMIDIInput);
    if (DataModel::IBool* flag = connections.GetUseDefaultMIDIOutput())
        flag->SetValue(choice.useGlobalMIDIOutput);
    if (DataModel::IBool* flag = connections.GetUseDefaultAutomationOutput())
        flag->SetValue(choice.useGlobalAutomationOutput);
}

// An edit means the settings no longer follow the global ones, so the flag drops. Changes arriving
// while skinLoaded is false do not count as edits and leave it as it is.
void MarkMIDISettingsEdited(DataModel::IBool* useGlobal, bool skinLoaded)
{
    if (useGlobal && skinLoaded)
        useGlobal->SetValue(false);
}

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
