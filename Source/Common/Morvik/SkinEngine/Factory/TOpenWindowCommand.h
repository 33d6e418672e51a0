#pragma once

#include "framework/foundation/core/ICommand.h"
#include "framework/gui/IChildCreate.h"
#include "framework/gui/ILightWidget.h"
#include "framework/gui/IWidget.h"

#include <memory>
#include <utility>

namespace Morvik {
namespace SkinEngine {

// Creates a window of its own, such as a tooltip, over its parent (a
// native widget or a light container) at the end of a skin.
template <class TParent>
class TOpenWindowCommand : public Core::ICommand
{
public:
    // Neither is owned; the window is used only while alive has not expired
    // (a collection item may take it away before the skin is complete).
    TOpenWindowCommand(GUI::IChildCreate* window, TParent* parent, std::weak_ptr<const void> alive)
        : m_window(window), m_parent(parent), m_alive(std::move(alive))
    {
    }

    // Creates the window over the parent.
    void Execute() override
    {
        if (m_window && m_parent && !m_alive.expired())
            Create(*m_window, *m_parent);
    }

private:
    static void Create(GUI::IChildCreate& window, GUI::ILightWidget& parent) { window.CreateInContext(parent); }
    static void Create(GUI::IChildCreate& window, GUI::IWidget& parent) { window.Create(parent); }

    GUI::IChildCreate* m_window;
    TParent* m_parent;
    std::weak_ptr<const void> m_alive;
};

} // namespace SkinEngine
} // namespace Morvik
