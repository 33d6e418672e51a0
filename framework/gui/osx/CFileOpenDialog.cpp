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
    Core::CCharString folder;
    Core::CCharString file;
    SplitStartPath(folder, file);
    const id folderText = CreateNSStringFromUTF8(folder.GetString());
    const id fileText = CreateNSStringFromUTF8(file.GetString());
    const int answer
        = objc_msgSend<int>(m_panel, Selector("runModalForDirectory:file:types:"), folderText, fileText, m_fileTypes);
    objc_msgSend(folderText, Selector("release"));
    objc_msgSend(fileText, Selector("release"));
    return answer == 1;
}

} // namespace Dialogs
} // namespace GUI
} // namespace Morvik
