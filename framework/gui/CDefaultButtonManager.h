#pragma once

#include <list>
#include <memory>

#include "framework/foundation/core/ICommand.h"
#include "framework/gui/IButton.h"

namespace Morvik {
namespace GUI {

// Keeps a window's default button: the most recently focused registered button.
class CDefaultButtonManager
{
public:
    // No default button.
    CDefaultButtonManager();
    // Takes its commands off the buttons' focus events.
    virtual ~CDefaultButtonManager();
    CDefaultButtonManager(const CDefaultButtonManager&) = delete;
    CDefaultButtonManager& operator=(const CDefaultButtonManager&) = delete;

    // The default button, or null.
    IButton* GetDefaultButton() const { return m_current; }
    // Makes the button the default (registering it once); null only clears the current one.
    void SetDefaultButton(IButton* button);

    // Makes its button the default when the button's focus changes.
    class CButtonFocusCommand : public virtual Core::ICommand
    {
    public:
        // For that manager and button.
        CButtonFocusCommand(CDefaultButtonManager& manager, IButton& button);
        // Makes the button the manager's default.
        void Execute() override;

    private:
        CDefaultButtonManager& m_manager;
        IButton& m_button;
    };

private:
    struct CRegistration
    {
        IButton* button;
        Core::ICommand* command;
    };

    IButton* m_current;
    std::list<CRegistration> m_registered;
};

} // namespace GUI
} // namespace Morvik
