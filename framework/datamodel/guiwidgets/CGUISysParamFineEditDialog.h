#pragma once

#include "framework/datamodel/controls/CParamTextControl.h"
#include "framework/datamodel/controls/CParamTextViewer.h"
#include "framework/datamodel/controls/IParamControl.h"
#include "framework/foundation/core/C2DPoint.h"
#include "framework/foundation/core/TCommand.h"

namespace Morvik {
namespace GUI {
class IWidget;
} // namespace GUI
namespace DataModel {
namespace GUIWidgets {

// The panel in which the user types an exact value of the parameter of the
// control that opened it: one edit from its creation to its closing. The
// value field shows the bare number ("%f" for float parameters), the label
// beside it the unit.
class CGUISysParamFineEditDialog
{
public:
    // For control (not owned; it outlives the dialog).
    explicit CGUISysParamFineEditDialog(Controls::IParamControl& control);
    // Ends the edit of a dialog deleted while open, then stops listening.
    ~CGUISysParamFineEditDialog();
    CGUISysParamFineEditDialog(const CGUISysParamFineEditDialog&) = delete;
    CGUISysParamFineEditDialog& operator=(const CGUISysParamFineEditDialog&) = delete;

    // Begins the edit and builds the content in a panel over parent; false,
    // and closed again at once, when no panel can be made.
    bool Create(GUI::IWidget* parent);
    // Places the panel at a screen point.
    void SetPosition(const Core::C2DPoint& screen) { m_position = screen; }
    // Where the panel is placed.
    Core::C2DPoint GetPosition() const { return m_position; }
    // Closes the panel and ends the edit; a closed dialog stays closed.
    void Close();
    // Whether the panel is open (created and not closed).
    bool IsOpen() const { return m_open; }
    // Commits a typed text as the value field does when its editing ends.
    void CommitText(const char* text);

    // The value field's binding (the bare number).
    Controls::CParamTextControl& GetValueText() { return m_value; }
    // The unit label's binding.
    Controls::CParamTextViewer& GetUnitText() { return m_unit; }
    // The title: the parameter's name.
    const char* GetTitle() const;

private:
    void OnParamInfoChanged();

    Controls::CParamTextControl m_value;
    Controls::CParamTextViewer m_unit;
    Core::TCommand<CGUISysParamFineEditDialog> m_paramInfoListener;
    Controls::IParamControl& m_control;
    Core::C2DPoint m_position;
    bool m_open = false;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
