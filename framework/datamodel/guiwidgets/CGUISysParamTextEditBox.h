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
// that gives the field the keys (a double click's first) selects its whole
// text, as the fine edit panel's field is when it opens: a number typed then
// replaces the value's text instead of joining it.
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

    // Notes whether the keys come with a press, whose caret follows.
    void OnBecomeFirstResponder(GUI::Private::COSXNativeBoolReturnEvent& event) override;
    // The field's handling; then the press that gave the keys selects the whole text.
    void OnNativeEvent(GUI::Private::COSXNativeNSEvent& event) override;

private:
    // The field took the keys with the left button held: its next press is the one that gave them.
    bool m_focusingPress = false;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
