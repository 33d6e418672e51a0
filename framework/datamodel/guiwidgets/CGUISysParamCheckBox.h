#pragma once

#include "framework/datamodel/controls/CParamControl.h"
#include "framework/foundation/core/TCommand.h"
#include "framework/gui/osx/CCheckBoxBase.h"
#include "framework/gui/osx/IButtonEventsHandler.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// A system check box showing and setting a two-state parameter: ticked
// above the middle position; each click is one edit.
class CGUISysParamCheckBox : public GUI::Widgets::CCheckBoxBase
{
public:
    // Shows and edits param (which must outlive it or be replaced through the control).
    explicit CGUISysParamCheckBox(Controls::IParam& param);
    // Stops listening to the control.
    ~CGUISysParamCheckBox() override;

    // Ticks the box by the value, then redraws.
    void Invalidate() override;
    using GUI::Widgets::CCheckBoxBase::Invalidate;
    // The click handler.
    GUI::IButtonEventsHandler& GetEventsHandler() override { return m_handler; }
    // The parameter control.
    Controls::CParamControl& GetControl() { return m_control; }

    // Writes the box's state into the parameter on a click.
    class CGUISysParamCheckBoxEventsHandler : public GUI::IButtonEventsHandler
    {
    public:
        // For box (its owner).
        explicit CGUISysParamCheckBoxEventsHandler(CGUISysParamCheckBox& box) : m_box(box) { }
        // One edit: the old value again, then 1 when ticked, 0 when clear.
        void OnClick() override;

    private:
        CGUISysParamCheckBox& m_box;
    };

private:
    void OnValueChanged();

    Controls::CParamControl m_control;
    Core::TCommand<CGUISysParamCheckBox> m_valueListener;
    CGUISysParamCheckBoxEventsHandler m_handler;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
