/*
 * Supplies the save panel and its modal run to CFileDialog, which owns the panel from construction
 * on.
 */
#include "framework/gui/osx/CFileSaveDialog.h"

#include "framework/gui/osx/OSXGUIUtilities.h"

namespace Morvik {
namespace GUI {
namespace Dialogs {

using namespace Platform::ObjC;
using Platform::Kit::KitClass;
using Platform::Kit::Selector;

CFileSaveDialog::CFileSaveDialog()
    : CFileDialog(objc_msgSend<id>(objc_msgSendClass<id>(KitClass("NSSavePanel"), Selector("alloc")), Selector("init")))
{
}

bool CFileSaveDialog::RunModal()
{
    // The run message below has no types argument, so the list goes to the panel first, on each
    // run.
    objc_msgSend(m_panel, Selector("setAllowedFileTypes:"), m_fileTypes);
    return RunWithStartPath([this](id folder, id file) {
        return objc_msgSend<int>(m_panel, Selector("runModalForDirectory:file:"), folder, file);
    });
}

} // namespace Dialogs
} // namespace GUI
} // namespace Morvik
