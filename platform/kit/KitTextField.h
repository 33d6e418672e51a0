#pragma once
// NSTextField: a text field's colours, border and selection.
#include "platform/desktop/Event.h"
#include "platform/kit/KitControl.h"
#include "platform/kit/KitTextEditing.h"

namespace Platform {
namespace Kit {
namespace Detail {

// A text field's state: its look, the edited line and how far it is scrolled.
class CTextFieldData : public CControlData
{
public:
    bool bordered = false;
    bool editing = false;
    bool editable = true;
    bool drawsBackground = true;
    id textColor = nil;
    id backgroundColor = nil;
    CTextEditing edit;
    double scrollX = 0;

    ~CTextFieldData() override;

    // Labels are neither editable nor bordered nor drawing a background.
    bool IsLabel() const { return !editable && !bordered && !drawsBackground; }

    // What a key did to the line.
    enum class EKey
    {
        kNotTaken,
        kMoved,
        kChanged
    };
    // Applies a key that moves or edits; keys the field leaves to the window are not taken.
    EKey ApplyKey(const D::Event& event);

    // Scrolls the least that keeps the caret at offset caret inside a text box of the width.
    void ScrollToCaret(double caret, double width);
};

// Registers NSTextField.
void RegisterTextField();

} // namespace Detail
} // namespace Kit
} // namespace Platform
