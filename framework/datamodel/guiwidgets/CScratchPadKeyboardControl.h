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

// Keyboard of the scratch pad and the joystick: arrows and page keys step x
// and y, "+" and "-" step z (honouring its reversal), "d" resets, "e" opens
// the fine edit dialog of z. Each accepted key up ends the edits, as does the
// loss of the focus when the key up goes elsewhere.
class CScratchPadKeyboardControl : public GUI::CKeyboardTarget
{
public:
    // Edits x, y and z for widget (none owned).
    CScratchPadKeyboardControl(GUI::IKeyboardTarget* forward, GUI::CLightWidget& widget, Controls::IParamControl& x,
        Controls::IParamControl& y, Controls::IParamControl& z);
    ~CScratchPadKeyboardControl() override;

    // Steps an axis (opening its edit), resets or opens the dialog.
    void OnKeyDown(const GUI::IKeyEvent& event) override;
    // Ends the edits of an accepted key.
    void OnKeyUp(const GUI::IKeyEvent& event) override;
    // "+", "-", "d", "D", "e", "E", arrows and page keys; else the forward target's answer.
    bool AcceptsKey(const GUI::IKeyEvent& event) override;
    // Ends the edits a key began, and the fine mode.
    void OnFocusLost(const GUI::IEvent& event) override;

    // Key step bases of the axes.
    void SetXPixelRange(int range) { m_xPixelRange = static_cast<float>(range); }
    void SetYPixelRange(int range) { m_yPixelRange = static_cast<float>(range); }
    void SetZPixelRange(int range) { m_zPixelRange = static_cast<float>(range); }
    // Whether "e" opens the dialog of z.
    void SetFineEditEnabled(bool enabled) { m_fineEditEnabled = enabled; }

private:
    static bool IsPadKey(const GUI::IKeyEvent& event);
    // Begins the axis' edit and moves it by steps of range.
    void Step(Controls::IParamControl& axis, float range, float steps);

    GUI::CLightWidget& m_widget;
    Controls::IParamControl& m_x;
    Controls::IParamControl& m_y;
    Controls::IParamControl& m_z;
    float m_xPixelRange = 40.0f;
    float m_yPixelRange = 40.0f;
    float m_zPixelRange = 40.0f;
    bool m_fineEditEnabled = true;
    // Whether a key down began the edits now open.
    bool m_keyEdit = false;
    CParamFineEditDialogHolder m_dialog;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
