/*
 * Supplies the open panel and its modal run to CFileDialog, which releases the panel and handles
 * the path.
 */
#include "framework/gui/osx/CFileOpenDialog.h"

#include "framework/gui/osx/OSXGUIUtilities.h"

namespace Morvik {
namespace GUI {
namespace Dialogs {

using namespace Platform::ObjC;
using Platform::Kit::KitClass;
using Platform::Kit::Selector;

CFileOpenDialog::CFileOpenDialog()
    : CFileDialog(objc_msgSend<id>(objc_msgSendClass<id>(KitClass("NSOpenPanel"), Selector("alloc")), Selector("init")))
{
}

bool CFileOpenDialog::RunModal()
{
    return RunWithStartPath([this](id folder, id file) {
        // An answer of 1 means confirmed; RunWithStartPath makes that test.
        return objc_msgSend<int>(m_panel, Selector("runModalForDirectory:file:types:"), folder, file, m_fileTypes);
    });
}

} // namespace Dialogs
} // namespace GUI
} // namespace Morvik
