/*
 * Shows a string through its control and edits it by mouse: the left click hands that control to a
 * dialog, the right button writes the default directly. The mouse object owns the dialog and is
 * the last member, so both are destroyed before the control they refer to.
 */
#include "framework/datamodel/guiwidgets/CGUIStringEditableViewer.h"

#include "framework/datamodel/guiwidgets/CGUISysStringFineEditDialog.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

CGUIStringEditableViewer::CGUIStringEditableViewer(Controls::IString& text, bool transparent)
    : m_control(text), m_drawer(m_control), m_mouse(*this)
{
    m_drawer.SetTransparent(transparent);
    SetMouseSensitive(true);
    GetMouseForwarder().SetTarget(&m_mouse);
    ConnectGraphics();
}

CGUIStringEditableViewer::~CGUIStringEditableViewer()
{
    DisconnectGraphics();
    GetMouseForwarder().SetTarget(nullptr);
}

CGUIStringEditableViewer::CMouseEvents::CMouseEvents(CGUIStringEditableViewer& widget) : m_widget(widget)
{
}

CGUIStringEditableViewer::CMouseEvents::~CMouseEvents() = default;

void CGUIStringEditableViewer::CMouseEvents::OnLeftClick(const GUI::IMouseEvent& event)
{
    // The old dialog goes even when there is no host and no new one can open.
    m_dialog.reset();
    if (GUI::IWidget* host = m_widget.GetHostWidget()) {
        m_dialog.reset(new CGUISysStringFineEditDialog(m_widget.GetControl()));
        // Kept hidden until it is created and placed. If Create fails it is never shown, yet
        // GetDialog still returns it until the next click.
        m_dialog->SetVisible(false);
        if (m_dialog->Create(*host))
            m_dialog->ShowAt(m_widget, event.GetPosition());
    }
    GUI::CMouseTarget::OnLeftClick(event);
}

void CGUIStringEditableViewer::CMouseEvents::OnLeftDoubleClick(const GUI::IMouseEvent& event)
{
    GUI::CMouseTarget::OnLeftDoubleClick(event);
}

void CGUIStringEditableViewer::CMouseEvents::OnRightButtonDown(const GUI::IMouseEvent&)
{
    Controls::CStringControl& control = m_widget.GetControl();
    control.BeginCapture();
    control.SetValue(control.GetInfo().GetDefault());
    control.EndCapture();
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
