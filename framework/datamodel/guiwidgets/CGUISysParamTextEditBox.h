#pragma once

#include "framework/datamodel/controls/CParamTextControl.h"
#include "framework/foundation/core/Limits.h"
#include "framework/foundation/core/TRefHolder.h"
#include "framework/gui/osx/CTextEditBoxBase.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// A system text field editing a parameter as text: the typed number is set
// when the edit ends, then the field shows the formatted value. The press
// that gives the field the keys selects its whole text, so that a number
// typed then replaces the value's.
class CGUISysParamTextEditBox : public Core::TRefHolder<Controls::CParamTextControl, 0>,
                                public GUI::Widgets::CTextEditBoxBase
{
public:
    // Bytes a parameter's text may take: a number with its unit.
    static constexpr int kMaxLength = Limits::kParamTextBytes;
    // Edits param (which must outlive it or be replaced through the control).
    explicit CGUISysParamTextEditBox(Controls::IParam& param);

    // The parameter text control (connection, formatter).
    Controls::CParamTextControl& GetControl() { return Get(); }
    // Fired when Return is released in the field.
    Core::IEventProvider& GetReturnKeyEvent() { return m_returnEvent; }
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
