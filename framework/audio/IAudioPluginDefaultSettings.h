#pragma once

#include "framework/foundation/containers/TIVector.h"
#include "framework/foundation/core/CStopCheck.h"
#include "framework/foundation/core/IEventProvider.h"

namespace Morvik {
namespace Audio {
namespace Plugin {

class IMIDICCSetting;
class IAutomationSetting;

// The global default settings shared by every instance of the plug-in: the
// editor's skin, the default MIDI CC mappings for input and output and the
// default automation output flags, kept in the global settings file.
class IAudioPluginDefaultSettings
{
public:
    // A vector of MIDI CC settings.
    typedef Containers::TIVector<IMIDICCSetting> MIDICCSettings;
    // A read-only vector of MIDI CC settings.
    typedef Containers::TIConstVector<IMIDICCSetting> ConstMIDICCSettings;
    // A vector of automation settings.
    typedef Containers::TIVector<IAutomationSetting> AutomationSettings;
    // A read-only vector of automation settings.
    typedef Containers::TIConstVector<IAutomationSetting> ConstAutomationSettings;

    // Resets everything to the defaults, then reads the global settings file,
    // the reading ending early once stop answers yes: the defaults then stand
    // in, quietly (no fault of the file, which stays as it is), and false is
    // answered, so that a later Load reads it again.
    virtual bool Load(const Core::CStopCheck& stop) = 0;
    // Writes what changed into the global settings file; false when it could not be written (what
    // changed stays to be written by the next Save).
    virtual bool Save() = 0;
    // Takes what the global settings file holds now (another instance may have saved since) for each value not
    // changed here since the file was last read or written; the values changed here stay to be saved. A reading
    // stop cut short changes nothing.
    virtual void Update(const Core::CStopCheck& stop) = 0;
    // The editor's global skin file becomes a copy of path.
    virtual void SetSkinFile(const char* path) = 0;
    // Takes the input mappings of source (for the smaller count); fires its event.
    virtual void SetInputCCSettings(const ConstMIDICCSettings& source) = 0;
    // Takes the output mappings of source; fires its event.
    virtual void SetOutputCCSettings(const ConstMIDICCSettings& source) = 0;
    // Takes the automation flags of source; fires its event.
    virtual void SetAutomationSettings(const ConstAutomationSettings& source) = 0;
    // *out = an array-new copy of the skin file, freed by the caller.
    virtual void GetSkinFile(char** out) = 0;
    // Copies the input mappings into target (for the smaller count).
    virtual void GetInputCCSettings(MIDICCSettings& target) = 0;
    // Copies the output mappings into target.
    virtual void GetOutputCCSettings(MIDICCSettings& target) = 0;
    // Copies the automation flags into target.
    virtual void GetAutomationSettings(AutomationSettings& target) = 0;
    // *out = an array-new copy of the default skin file, freed by the caller.
    virtual void GetDefaultSkinFile(char** out) = 0;
    // Resets v against the input parameter infos.
    virtual void ResetInputCCSettings(MIDICCSettings& v) = 0;
    // Resets v against the output parameter infos.
    virtual void ResetOutputCCSettings(MIDICCSettings& v) = 0;
    // Disables the automation flags of v.
    virtual void ResetAutomationSettings(AutomationSettings& v) = 0;
    // Fired by SetInputCCSettings.
    virtual Core::IEventProvider& GetInputCCSettingsChangedEvent() = 0;
    // Fired by SetOutputCCSettings.
    virtual Core::IEventProvider& GetOutputCCSettingsChangedEvent() = 0;
    // Fired by SetAutomationSettings.
    virtual Core::IEventProvider& GetAutomationSettingsChangedEvent() = 0;
    // A fourth event, never fired.
    virtual Core::IEventProvider& GetFourthChangedEvent() = 0;
    virtual ~IAudioPluginDefaultSettings() { }
};

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
