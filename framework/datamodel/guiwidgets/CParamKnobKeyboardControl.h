#pragma once

#include "framework/datamodel/controls/IParamControl.h"
#include "framework/datamodel/guiwidgets/CParamFineEditDialogHolder.h"
#include "framework/gui/CKeyboardTarget.h"

namespace Morvik {
namespace GUI {
class CLightWidget;
} // namespace GUI
namespace DataModel {
namespace GUIWidgets {

// Steps a parameter with the keyboard: "+" and "-" (honouring reversal),
// arrows, page keys, "d" to the default, "e" for the fine edit dialog; Shift
// is fine mode. Each accepted key down is closed by its key up, or by the
// loss of the focus when the key up goes elsewhere.
class CParamKnobKeyboardControl : public GUI::CKeyboardTarget
{
public:
    // Edits control for widget (neither owned); forward gets every event after it.
    CParamKnobKeyboardControl(
        GUI::IKeyboardTarget* forward, Controls::IParamControl& control, GUI::CLightWidget& widget);
    // Deletes the dialog it holds.
    ~CParamKnobKeyboardControl() override;

    // Steps the value (opening an edit) or opens the dialog.
    void OnKeyDown(const GUI::IKeyEvent& event) override;
    // Ends the edit of an accepted key.
    void OnKeyUp(const GUI::IKeyEvent& event) override;
    // The knob's keys and a Shift press; else the forward target's answer.
    bool AcceptsKey(const GUI::IKeyEvent& event) override;
    // Ends the edit a key began, and the fine mode.
    void OnFocusLost(const GUI::IEvent& event) override;

    // Pixels per whole range for continuous parameters.
    void SetPixelRange(float range) { m_pixelRange = range; }
    // The pixel range.
    float GetPixelRange() const { return m_pixelRange; }
    // One step: 1 / (positions - 1), else fine scale / pixel range, else 0.
    float GetKeyStep() const;

private:
    // Whether the knob handles the key itself.
    static bool IsKnobKey(const GUI::IKeyEvent& event);
    // Begins an edit and moves the value by steps.
    void Step(float steps);

    Controls::IParamControl& m_control;
    float m_pixelRange = 60.0f;
    // Whether a key down began the edit now open.
    bool m_keyEdit = false;
    CParamFineEditDialogHolder m_dialog;
    GUI::CLightWidget& m_widget;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
