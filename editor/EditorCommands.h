#pragma once
// The editor's preset and settings commands over the core's connections; any
// connection may be missing, and then the command does nothing.
#include "framework/foundation/containers/TIVector.h"
#include "framework/foundation/core/CStopCheck.h"
#include "framework/gui/NativeHandles.h"

namespace Morvik {
namespace DataModel {
class IBool;
}
namespace Audio {
namespace Plugin {

class IPluginGUIConnections;
class IMIDICCSetting;
class IAutomationSetting;

// "Load Preset...": asks for a ".preset" file and loads it into the plug-in state. A file that
// does not load shows "Load Preset Error" and leaves the state and the history as they were; a
// loaded one becomes an undo step. A load stop cut short leaves them as they were, quietly.
void LoadPresetCommand(const IPluginGUIConnections& connections, GUI::NativeView parent, const Core::CStopCheck& stop);

// "Save Preset...": asks for a file (".preset" added when the name has no extension) and saves
// the plug-in state into it; a failure shows "Save Preset Error" with the reason, then asks again
// starting at the path that failed.
void SavePresetCommand(const IPluginGUIConnections& connections, GUI::NativeView parent);

// Applies the factory preset at index (ignored out of range) as one undo step, asking stop while its values are
// applied: one the stop cut short leaves the state as it was, and no step. One refused (its values would take the
// load past its budget, or the state refused them) leaves them so too, and shows "Load Preset Error" saying why.
void SelectFactoryPreset(
    const IPluginGUIConnections& connections, GUI::NativeView parent, int index, const Core::CStopCheck& stop);

// Puts the preset's MIDI input and output mappings back to the global ones, marks both as
// global and records one undo step.
void ResetPresetMIDISettings(const IPluginGUIConnections& connections);

// The values confirmed in "Current Preset Settings", applied to the preset.
struct SPresetSettingsChoice
{
    bool useGlobalMIDIInput = true;
    bool useGlobalMIDIOutput = true;
    bool useGlobalAutomationOutput = true;
};

// Applies confirmed preset settings: each group takes the global settings when its flag is set,
// else the working copy's; then the three flags. Null copies leave their group alone.
void ApplyPresetSettings(const IPluginGUIConnections& connections, const SPresetSettingsChoice& choice,
    const Containers::TIConstVector<IMIDICCSetting>* midiInput,
    const Containers::TIConstVector<IMIDICCSetting>* midiOutput,
    const Containers::TIConstVector<IAutomationSetting>* automation);

// A MIDI mapping edited in a loaded skin makes the preset use its own mappings (the flag goes
// false); with no skin loaded nothing changes.
void MarkMIDISettingsEdited(DataModel::IBool* useGlobal, bool skinLoaded);

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
