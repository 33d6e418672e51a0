#pragma once

#include "framework/datamodel/controls/IParamControl.h"
#include "framework/foundation/core/C2DPoint.h"

#include <memory>

namespace Morvik {
namespace GUI {
class CLightWidget;
} // namespace GUI
namespace DataModel {
namespace GUIWidgets {

class CGUISysParamFineEditDialog;

// The fine edit dialog a user control opened last; opening another or
// destroying the holder deletes it.
class CParamFineEditDialogHolder
{
public:
    CParamFineEditDialogHolder();
    // Deletes the dialog still held (which ends its edit).
    ~CParamFineEditDialogHolder();
    CParamFineEditDialogHolder(const CParamFineEditDialogHolder&) = delete;
    CParamFineEditDialogHolder& operator=(const CParamFineEditDialogHolder&) = delete;

    // Deletes the previous dialog, then opens one for control in the window
    // of widget, at point (widget coordinates). Nothing while widget is detached.
    void Open(GUI::CLightWidget& widget, Controls::IParamControl& control, const Core::C2DPoint& point);
    // The dialog held, or null.
    CGUISysParamFineEditDialog* Get() const { return m_dialog.get(); }

private:
    std::unique_ptr<CGUISysParamFineEditDialog> m_dialog;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
