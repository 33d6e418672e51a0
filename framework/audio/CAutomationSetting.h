#pragma once

#include "framework/audio/IAutomationSetting.h"
#include "framework/foundation/serialization/ISerializable.h"
#include "framework/foundation/system/CMTEventProvider.h"

namespace Morvik {
namespace Audio {
namespace Plugin {

// The automation output switch of one output parameter, saved as
// "version" and "enabled". Its events may be used from several threads.
class CAutomationSetting : public virtual IAutomationSetting, public virtual Serialization::ISerializable
{
public:
    // Enabled.
    CAutomationSetting();
    // The other's flag, with events of its own.
    CAutomationSetting(const CAutomationSetting& other);
    // The other's flag (through IsEnabled), with events of its own.
    explicit CAutomationSetting(const IAutomationSetting& other);
    // Drops the listeners without telling them.
    ~CAutomationSetting() override;
    // Takes the other's flag without firing events.
    CAutomationSetting& operator=(const CAutomationSetting& other);
    // Takes the other's flag without firing events.
    CAutomationSetting& operator=(const IAutomationSetting& other);

    // Whether the output parameter is written to automation.
    bool IsEnabled() const override;
    // The event fired when the flag changes.
    Core::IEventProvider& EnabledChangedEvent() override;
    // When the flag differs: stores it, fires the enabled event, then the changed event.
    void Enable(bool enabled) override;
    // The event fired when the setting changes.
    Core::IEventProvider& GetChangedEvent() override;

    // Writes "version" 1 and "enabled"; true when both writes succeeded.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    // Reads "version" and "enabled" (a missing flag keeps the current one),
    // firing the events when the flag changed; true when both were read.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

private:
    bool m_enabled;
    System::CMTEventProvider m_enabledEvent;
    System::CMTEventProvider m_changedEvent;
};

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
