#pragma once

#include "framework/datamodel/controls/StringTypes.h"
#include "framework/foundation/core/C2DPoint.h"

namespace Morvik {
namespace GUI {
class IWidget;
} // namespace GUI
namespace DataModel {
namespace GUIWidgets {

// The panel in which the user edits a string: one edit from its creation to
// its closing, every keystroke written into the string.
class CGUISysStringFineEditDialog
{
public:
    // For text (not owned; it outlives the dialog).
    explicit CGUISysStringFineEditDialog(Controls::IString& text);
    // Ends the edit of a dialog deleted while open.
    ~CGUISysStringFineEditDialog();
    CGUISysStringFineEditDialog(const CGUISysStringFineEditDialog&) = delete;
    CGUISysStringFineEditDialog& operator=(const CGUISysStringFineEditDialog&) = delete;

    // Begins the edit and builds the panel over parent; false, and closed
    // again at once, when no panel can be made.
    bool Create(GUI::IWidget* parent);
    // Places the panel at a screen point.
    void SetPosition(const Core::C2DPoint& screen) { m_position = screen; }
    // Where the panel is placed.
    Core::C2DPoint GetPosition() const { return m_position; }
    // Closes the panel and ends the edit; a closed dialog stays closed.
    void Close();
    // Whether the panel is open.
    bool IsOpen() const { return m_open; }
    // Writes a typed text into the string, as each keystroke does.
    void CommitText(const char* text) { m_text.SetValue(text); }
    // The title: the string's name.
    const char* GetTitle() const { return m_text.GetInfo().GetName(); }

private:
    Controls::IString& m_text;
    Core::C2DPoint m_position;
    bool m_open = false;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
