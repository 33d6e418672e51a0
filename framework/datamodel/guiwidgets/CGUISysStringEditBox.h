#pragma once

#include "framework/datamodel/controls/CStringControl.h"
#include "framework/foundation/core/TRefHolder.h"
#include "framework/gui/osx/CTextEditBoxBase.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// A system text field editing a string: every keystroke is written.
class CGUISysStringEditBox : public Core::TRefHolder<Controls::CStringControl, 0>, public GUI::Widgets::CTextEditBoxBase
{
public:
    // Edits text (which must outlive it or be replaced through the control).
    explicit CGUISysStringEditBox(Controls::IString& text);

    // The string control (connection).
    Controls::CStringControl& GetControl() { return Get(); }
    // Fired when Return is released in the field.
    Core::IEventProvider& GetReturnKeyEvent() { return m_returnEvent; }
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
