/*
 * Puts one string edit box into the fine edit panel and reports that box's size as the content
 * size.
 */
#include "framework/datamodel/guiwidgets/CGUISysStringFineEditDialog.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

CGUISysStringFineEditDialog::CGUISysStringFineEditDialog(Controls::IString& text)
    : CGUISysFineEditDialogBase(text), m_editBox(text), m_text(text)
{
}

CGUISysStringFineEditDialog::~CGUISysStringFineEditDialog()
{
    // Runs here because m_editBox and this class's overrides are gone by the time the base
    // destructor runs.
    Shutdown();
}

Core::C2DSize CGUISysStringFineEditDialog::BuildContent(GUI::IWidget& root)
{
    m_editBox.Create(root);
    m_editBox.SetPosition(Core::C2DPoint(0, 0));
    return m_editBox.GetSize();
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
