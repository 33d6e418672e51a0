#pragma once

#include "framework/datamodel/controls/CParamControl.h"
#include "framework/foundation/core/TCommand.h"
#include "framework/gui/osx/CDropDownListWidgetBase.h"
#include "framework/gui/osx/IDropDownListEventsHandler.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// A system pop-up list whose selected item shows and sets a stepped
// parameter: n items map onto the normalized range in n equal steps.
class CGUISysParamDropDownList : public GUI::Widgets::CDropDownListWidgetBase
{
public:
    // Shows and edits param (which must outlive it or be replaced through the control).
    explicit CGUISysParamDropDownList(Controls::IParam& param);
    // Stops listening to the control.
    ~CGUISysParamDropDownList() override;

    // Selects the item of the value, then redraws.
    void Invalidate() override;
    using GUI::Widgets::CDropDownListWidgetBase::Invalidate;
    // The choice handler.
    IDropDownListEventsHandler& GetEventsHandler() override { return m_handler; }
    // The parameter control.
    Controls::CParamControl& GetControl() { return m_control; }

    // Writes the chosen item's position into the parameter, inside one edit.
    class CGUISysParamDropDownListEventsHandler : public IDropDownListEventsHandler
    {
    public:
        // For list (its owner).
        explicit CGUISysParamDropDownListEventsHandler(CGUISysParamDropDownList& list) : m_list(list) { }
        // Begins the edit.
        void OnSelectionBegin() override;
        // Sets the item's position and ends the edit.
        void OnSelectionChanged(int position) override;
        // Ends the edit (a second end is ignored).
        void OnSelectionEnd(int position) override;

    private:
        CGUISysParamDropDownList& m_list;
    };

private:
    void OnValueChanged();

    std::unique_ptr<Core::TCommand<CGUISysParamDropDownList>> m_valueListener;
    CGUISysParamDropDownListEventsHandler m_handler;
    Controls::CParamControl m_control;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
