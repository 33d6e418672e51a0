#pragma once

#include "framework/datamodel/controls/IParamControl.h"
#include "framework/datamodel/guiwidgets/CGUIParamTextWidget.h"
#include "framework/datamodel/guiwidgets/CGUISysFineEditDialogBase.h"
#include "framework/datamodel/guiwidgets/CGUISysParamTextEditBox.h"
#include "framework/foundation/core/TCommand.h"
#include "framework/gui/hosted/CLightWidgetAdapter.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// The panel in which the user types an exact value of the parameter of the
// control that opened it: the value field shows the bare number (a float
// parameter's to the six significant digits a float keeps, not rounded to
// its display), the label beside it the unit, the title the name.
class CGUISysParamFineEditDialog : public CGUISysFineEditDialogBase
{
public:
    // For control (not owned; it outlives the dialog).
    explicit CGUISysParamFineEditDialog(Controls::IParamControl& control);
    // Ends an edit still running, closes the panel, stops listening.
    ~CGUISysParamFineEditDialog() override;

    // The value field.
    CGUISysParamTextEditBox& GetEditBox() { return m_editBox; }
    // The unit label.
    CGUIParamTextWidget& GetUnitLabel() { return m_unit; }

protected:
    // The value field.
    GUI::Widgets::CTextEditBoxBase& GetField() override { return m_editBox; }
    // Return released in the field.
    Core::IEventProvider& GetFieldReturnEvent() override { return m_editBox.GetReturnKeyEvent(); }
    // The parameter's name.
    const char* GetEditTitle() override;
    // The value field, then the unit, in a row.
    Core::C2DSize BuildContent(GUI::IWidget& root) override;

private:
    void OnParamInfoChanged();

    CGUISysParamTextEditBox m_editBox;
    CGUIParamTextWidget m_unit;
    GUI::CLightWidgetAdapter m_labelHost;
    Core::TCommand<CGUISysParamFineEditDialog> m_paramInfoListener;
    Controls::IParamControl& m_control;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
