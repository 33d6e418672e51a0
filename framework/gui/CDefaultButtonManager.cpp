/*
 * Moves the default mark between buttons as focus changes. SetDefaultButton hooks a command to a
 * button it has not met, and that command calls SetDefaultButton again, so focus and direct calls
 * share one path. The destructor reaches into each registered button, so the buttons must outlive
 * the manager.
 */
#include "framework/gui/CDefaultButtonManager.h"

namespace Morvik {
namespace GUI {

CDefaultButtonManager::CButtonFocusCommand::CButtonFocusCommand(CDefaultButtonManager& manager, IButton& button)
    : m_manager(manager), m_button(button)
{
}

void CDefaultButtonManager::CButtonFocusCommand::Execute()
{
    m_manager.SetDefaultButton(&m_button);
}

CDefaultButtonManager::CDefaultButtonManager() : m_current(nullptr)
{
}

CDefaultButtonManager::~CDefaultButtonManager()
{
    for (CRegistration& r : m_registered)
        r.button->GetFocusEventProvider().RemoveListener(r.command, true);
}

void CDefaultButtonManager::SetDefaultButton(IButton* button)
{
    if (!button) {
        m_current = nullptr;
        return;
    }
    bool known = false;
    for (const CRegistration& r : m_registered)
        known = known || r.button == button;
    if (!known) {
        std::unique_ptr<Core::ICommand> command(new CButtonFocusCommand(*this, *button));
        button->GetFocusEventProvider().AddListener(command.get());
        m_registered.push_back(CRegistration{button, command.release()});
    }
    // Clearing first matters when the button is already current: it ends up set, not cleared.
    if (m_current)
        m_current->SetDefault(false);
    button->SetDefault(true);
    m_current = button;
}

} // namespace GUI
} // namespace Morvik
