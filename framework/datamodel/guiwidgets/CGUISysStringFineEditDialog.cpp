#include "framework/datamodel/guiwidgets/CGUISysStringFineEditDialog.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

CGUISysStringFineEditDialog::CGUISysStringFineEditDialog(Controls::IString& text) : m_text(text)
{
}

CGUISysStringFineEditDialog::~CGUISysStringFineEditDialog()
{
    // A dialog deleted while open would otherwise leave its edit begun.
    Close();
}

bool CGUISysStringFineEditDialog::Create(GUI::IWidget* parent)
{
    m_text.BeginCapture();
    m_open = true;
    // The toolkit has no utility panel to show the field in yet: like a
    // window without content, the dialog closes at once.
    (void)parent;
    Close();
    return false;
}

void CGUISysStringFineEditDialog::Close()
{
    if (!m_open)
        return;
    m_open = false;
    m_text.EndCapture();
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
