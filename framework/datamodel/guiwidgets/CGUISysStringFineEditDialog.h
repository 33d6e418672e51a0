#pragma once

#include "framework/datamodel/controls/StringTypes.h"
#include "framework/datamodel/guiwidgets/CGUISysFineEditDialogBase.h"
#include "framework/datamodel/guiwidgets/CGUISysStringEditBox.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// The panel in which the user edits a string, every keystroke written into
// it; the title is the string's name.
class CGUISysStringFineEditDialog : public CGUISysFineEditDialogBase
{
public:
    // For text (not owned; it outlives the dialog).
    explicit CGUISysStringFineEditDialog(Controls::IString& text);
    // Ends an edit still running and closes the panel.
    ~CGUISysStringFineEditDialog() override;

    // The text field.
    CGUISysStringEditBox& GetEditBox() { return m_editBox; }

protected:
    // The value field.
    GUI::Widgets::CTextEditBoxBase& GetField() override { return m_editBox; }
    // Return released in the field.
    Core::IEventProvider& GetFieldReturnEvent() override { return m_editBox.GetReturnKeyEvent(); }
    // The string's name.
    const char* GetEditTitle() override { return m_text.GetInfo().GetName(); }
    // The text field alone.
    Core::C2DSize BuildContent(GUI::IWidget& root) override;

private:
    CGUISysStringEditBox m_editBox;
    Controls::IString& m_text;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
