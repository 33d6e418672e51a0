#pragma once

#include "framework/foundation/core/IEnable.h"

namespace Morvik {
namespace Audio {
namespace Plugin {

// Whether an output parameter is written to host automation.
class IAutomationSetting : public virtual Core::IEnable
{
public:
    // Destroys the setting.
    ~IAutomationSetting() override { }
    // The event fired when the setting changes.
    virtual Core::IEventProvider& GetChangedEvent() = 0;
};

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
