#pragma once

#include "framework/datamodel/controls/CStringControl.h"
#include "framework/graphics/CTextDrawer.h"
#include "framework/gui/CLightWidget.h"

#include <memory>

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

class CGUISysStringFineEditDialog;

// A string as text: a click opens the string fine edit dialog at the mouse,
// the right button puts the string back to its default text.
class CGUIStringEditableViewer : public GUI::CLightWidget
{
public:
    // Edits text (which must outlive it or be replaced through the control).
    CGUIStringEditableViewer(Controls::IString& text, bool transparent);
    // Leaves the drawer and the input forwarder.
    ~CGUIStringEditableViewer() override;

    // The text drawer.
    Graphics::I2DGraphics& GetGraphics() override { return m_drawer; }
    using GUI::CLightWidget::GetGraphics;
    // The string control.
    Controls::CStringControl& GetControl() { return m_control; }
    // The text drawer (font, format, auto size).
    Graphics::CTextDrawer& GetTextDrawer() { return m_drawer; }

    // The mouse of the editable viewer.
    class CMouseEvents : public GUI::CMouseTarget
    {
    public:
        // For widget (its owner).
        explicit CMouseEvents(CGUIStringEditableViewer& widget);
        // Deletes the dialog it still holds.
        ~CMouseEvents() override;
        // Opens the dialog at the click, deleting the previous one.
        void OnLeftClick(const GUI::IMouseEvent& event) override;
        // Passed on only: its first click opened the dialog.
        void OnLeftDoubleClick(const GUI::IMouseEvent& event) override;
        // Sets the default text inside one edit; not passed on.
        void OnRightButtonDown(const GUI::IMouseEvent& event) override;
        // The dialog opened last, or null.
        CGUISysStringFineEditDialog* GetDialog() const { return m_dialog.get(); }

    private:
        CGUIStringEditableViewer& m_widget;
        std::unique_ptr<CGUISysStringFineEditDialog> m_dialog;
    };

private:
    Controls::CStringControl m_control;
    Graphics::CTextDrawer m_drawer;
    CMouseEvents m_mouse;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
