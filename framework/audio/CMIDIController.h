#pragma once

#include "framework/audio/CAutomationSetting.h"
#include "framework/audio/CMIDICCMessage.h"
#include "framework/audio/CMIDICCSetting.h"
#include "framework/audio/IMIDIController.h"
#include "framework/foundation/containers/TDynamicCollection.h"
#include "framework/foundation/core/CEventProvider.h"

namespace Morvik {
namespace Audio {
namespace Plugin {

// The plain MIDI controller of a plug-in core: three settings collections,
// the last message and an event provider.
class CMIDIController : public virtual IMIDIController
{
public:
    // The MIDI CC settings of one direction.
    typedef CoreUtilities::TDynamicCollection<CMIDICCSetting, IMIDICCSetting> MIDICCCollection;
    // The automation settings.
    typedef CoreUtilities::TDynamicCollection<CAutomationSetting, IAutomationSetting> AutomationCollection;

    // Empty collections, a message of zeros.
    CMIDIController() = default;
    ~CMIDIController() override = default;
    CMIDIController(const CMIDIController&) = delete;
    CMIDIController& operator=(const CMIDIController&) = delete;

    const MIDICCSettings& GetMIDIInputSettings() const override { return m_input; }
    MIDICCSettings& GetMIDIInputSettings() override { return m_input; }
    const MIDICCSettings& GetMIDIOutputSettings() const override { return m_output; }
    MIDICCSettings& GetMIDIOutputSettings() override { return m_output; }
    const AutomationSettings& GetAutomationOutputSettings() const override { return m_automation; }
    AutomationSettings& GetAutomationOutputSettings() override { return m_automation; }
    IMIDICCMessage& GetLastMessage() override { return m_lastMessage; }
    // The controller's event provider.
    Core::CEventProvider& GetEventProvider() { return m_events; }

    // The collections themselves, for their owner to size and serialize.
    MIDICCCollection& GetInputCollection() { return m_input; }
    MIDICCCollection& GetOutputCollection() { return m_output; }
    AutomationCollection& GetAutomationCollection() { return m_automation; }
    const MIDICCCollection& GetInputCollection() const { return m_input; }
    const MIDICCCollection& GetOutputCollection() const { return m_output; }
    const AutomationCollection& GetAutomationCollection() const { return m_automation; }

private:
    MIDICCCollection m_input;
    MIDICCCollection m_output;
    AutomationCollection m_automation;
    CMIDICCMessage m_lastMessage;
    Core::CEventProvider m_events;
};

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
