#pragma once

#include "framework/datamodel/controls/IParamControl.h"
#include "framework/datamodel/guiwidgets/CGUIParamTextWidget.h"
#include "framework/datamodel/guiwidgets/CGUISysParamTextEditBox.h"
#include "framework/foundation/core/TCommand.h"
#include "framework/gui/IWidgetEventsTarget.h"
#include "framework/gui/hosted/CLightWidgetAdapter.h"
#include "framework/gui/osx/CWindow.h"

#include <memory>

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// The utility panel in which the user types an exact value of the parameter
// of the control that opened it: one edit from its creation to its closing.
// The value field shows the bare number ("%f" for float parameters), the
// label beside it the unit. Escape, the release of Return, a focus change of
// the field and the panel no longer being key close it.
class CGUISysParamFineEditDialog : public GUI::CWindow, public virtual GUI::IWidgetEventsTarget
{
public:
    // For control (not owned; it outlives the dialog).
    explicit CGUISysParamFineEditDialog(Controls::IParamControl& control);
    // Ends the edit of a dialog deleted while open, then stops listening.
    ~CGUISysParamFineEditDialog() override;

    // A utility panel over parent.
    bool CreateNativeWindowHook(Platform::ObjC::id parent) override;
    // The dialog is its own events target.
    GUI::IWidgetEventsTarget* GetEventsTarget() override { return this; }

    // Begins the edit and builds the content; false without a content widget.
    bool OnCreate(const GUI::IWindowCreateEvent& event) override;
    // Ends the edit.
    void OnDestroy(const GUI::IEvent& event) override;
    void OnSize(const GUI::ISizeEvent&) override { }
    void OnMove(const GUI::IPositionEvent&) override { }
    void OnEnable(const GUI::IEnableEvent&) override { }
    void OnReservedEvent(const GUI::IEvent&) override { }
    void OnWindowChanged(const GUI::IEvent&) override { }

    // Closes the panel (which ends the edit); a closed dialog stays closed.
    void Close();
    // Whether the edit runs (created and not closed).
    bool IsOpen() const { return m_editing; }
    // The value field.
    CGUISysParamTextEditBox& GetEditBox() { return m_editBox; }
    // The unit label.
    CGUIParamTextWidget& GetUnitLabel() { return m_unit; }

private:
    void EndEdit();
    void OnKeyWindowChanged();
    void OnParamInfoChanged();
    void RemoveListeners();

    CGUISysParamTextEditBox m_editBox;
    CGUIParamTextWidget m_unit;
    GUI::CLightWidgetAdapter m_labelHost;
    Core::TCommand<CGUISysParamFineEditDialog> m_keyWindowListener;
    Core::TCommand<CGUISysParamFineEditDialog> m_closeListener;
    Core::TCommand<CGUISysParamFineEditDialog> m_paramInfoListener;
    Controls::IParamControl& m_control;
    bool m_editing = false;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
