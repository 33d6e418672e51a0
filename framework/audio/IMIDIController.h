#pragma once

#include "framework/foundation/containers/TIVector.h"

namespace Morvik {
namespace Audio {
namespace Plugin {

class IMIDICCSetting;
class IAutomationSetting;
class IMIDICCMessage;

// The MIDI and automation settings of one plug-in instance and the last
// control change it received.
class IMIDIController
{
public:
    // One MIDI CC setting per parameter.
    typedef Containers::TIVector<IMIDICCSetting> MIDICCSettings;
    // One automation setting per output parameter.
    typedef Containers::TIVector<IAutomationSetting> AutomationSettings;

    // One setting per input parameter, "Bypass" included.
    virtual const MIDICCSettings& GetMIDIInputSettings() const = 0;
    // One setting per input parameter, modifiable.
    virtual MIDICCSettings& GetMIDIInputSettings() = 0;
    // One setting per output parameter.
    virtual const MIDICCSettings& GetMIDIOutputSettings() const = 0;
    // One setting per output parameter, modifiable.
    virtual MIDICCSettings& GetMIDIOutputSettings() = 0;
    // One automation flag per output parameter.
    virtual const AutomationSettings& GetAutomationOutputSettings() const = 0;
    // One automation flag per output parameter, modifiable.
    virtual AutomationSettings& GetAutomationOutputSettings() = 0;
    // The last control change received.
    virtual IMIDICCMessage& GetLastMessage() = 0;
    virtual ~IMIDIController() { }
};

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
