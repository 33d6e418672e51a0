#pragma once

#include "framework/foundation/core/ICommand.h"
#include "framework/gui/IChildCreate.h"
#include "framework/gui/ILightWidget.h"
#include "framework/gui/IWidget.h"

namespace Morvik {
namespace SkinEngine {

// Creates a widget's native view inside its parent (a native widget or a
// light container) at the end of a skin, then puts it above the anchor.
template <class TParent>
class TOpenWidgetCommand : public Core::ICommand
{
public:
    // None of the three is owned; anchor may be null.
    TOpenWidgetCommand(GUI::IWidget* widget, TParent* parent, GUI::IWidget* anchor)
        : m_widget(widget), m_parent(parent), m_anchor(anchor)
    {
    }

    // Creates the native side, then orders it above the anchor.
    void Execute() override
    {
        auto* creator = dynamic_cast<GUI::IChildCreate*>(m_widget);
        if (!creator || !m_parent)
            return;
        if (Create(*creator, *m_parent) && m_anchor && m_anchor != m_widget)
            m_widget->PlaceAbove(*m_anchor);
    }

private:
    static bool Create(GUI::IChildCreate& creator, GUI::ILightWidget& parent)
    {
        return creator.CreateInContext(parent);
    }
    static bool Create(GUI::IChildCreate& creator, GUI::IWidget& parent) { return creator.Create(parent); }

    GUI::IWidget* m_widget;
    TParent* m_parent;
    GUI::IWidget* m_anchor;
};

} // namespace SkinEngine
} // namespace Morvik
