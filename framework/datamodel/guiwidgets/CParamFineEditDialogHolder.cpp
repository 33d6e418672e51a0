/*
 * Keeps at most one fine edit dialog, created hidden in the widget's host window and then shown at
 * the requested point.
 */
#include "framework/datamodel/guiwidgets/CParamFineEditDialogHolder.h"

#include "framework/datamodel/guiwidgets/CGUISysParamFineEditDialog.h"
#include "framework/gui/CLightWidget.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

CParamFineEditDialogHolder::CParamFineEditDialogHolder() = default;

// Defined here because the header only forward declares the dialog, and unique_ptr needs the
// complete type to delete it.
CParamFineEditDialogHolder::~CParamFineEditDialogHolder() = default;

void CParamFineEditDialogHolder::Open(
    GUI::CLightWidget& widget, Controls::IParamControl& control, const Core::C2DPoint& point)
{
    // Comes before the host check, so a call for a detached widget still closes the old dialog.
    m_dialog.reset();
    GUI::IWidget* host = widget.GetHostWidget();
    if (!host)
        return;
    m_dialog.reset(new CGUISysParamFineEditDialog(control));
    m_dialog->SetVisible(false);
    // A dialog whose Create fails is not shown but stays held until the next Open or the
    // destructor.
    if (m_dialog->Create(*host))
        m_dialog->ShowAt(widget, point);
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
