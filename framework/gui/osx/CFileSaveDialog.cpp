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
    Core::CCharString folder;
    Core::CCharString file;
    SplitStartPath(folder, file);
    objc_msgSend(m_panel, Selector("setAllowedFileTypes:"), m_fileTypes);
    const id folderText = CreateNSStringFromUTF8(folder.GetString());
    const id fileText = CreateNSStringFromUTF8(file.GetString());
    const int answer = objc_msgSend<int>(m_panel, Selector("runModalForDirectory:file:"), folderText, fileText);
    objc_msgSend(folderText, Selector("release"));
    objc_msgSend(fileText, Selector("release"));
    return answer == 1;
}

} // namespace Dialogs
} // namespace GUI
} // namespace Morvik
