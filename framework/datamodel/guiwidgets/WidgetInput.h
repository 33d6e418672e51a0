#pragma once

#include "framework/gui/CLightWidget.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// Points the widget's input forwarders at its user controls (null for none):
// widgets do it once built and undo it before their controls go.
inline void SetUserControls(GUI::CLightWidget& widget, GUI::IMouseTarget* mouse, GUI::IKeyboardTarget* keys)
{
    widget.GetMouseForwarder().SetTarget(mouse);
    widget.GetKeyboardForwarder().SetTarget(keys);
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
