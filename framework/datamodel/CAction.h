#pragma once

#include "framework/datamodel/CActionInfo.h"
#include "framework/datamodel/IAction.h"
#include "framework/foundation/core/CEventProvider.h"
#include "framework/foundation/core/TOwnership.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

// An action that runs a command while enabled.
class CAction : public virtual IAction
{
public:
    // Unnamed, enabled; holds command with owned.
    explicit CAction(Core::ICommand* command = nullptr, bool owned = false);
    // Deletes an owned command.
    ~CAction() override;

    CAction(const CAction&) = delete;
    CAction& operator=(const CAction&) = delete;

    // Whether Execute runs the command.
    bool IsEnabled() const override;
    // Notified when the enabled state changed.
    Core::IEventProvider& EnabledChangedEvent() override;
    // The description, for naming the action.
    IActionInfo& GetInfo() override;
    // Enables or disables; notifies on change.
    void Enable(bool enabled) override;
    // Runs the command when enabled and present.
    void Execute() override;

private:
    CActionInfo m_info;
    Core::TOwnership<Core::ICommand> m_command;
    Core::CEventProvider m_enabledChanged;
    bool m_enabled;
};

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
