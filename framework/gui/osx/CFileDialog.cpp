/*
 * Holds what the open and save panels share. Title, extensions and start path are gathered first,
 * then Run shows the panel through the derived class's RunModal and turns the answer into a path
 * the caller owns. RunModal comes back through RunWithStartPath, which uses SplitStartPath to seed
 * the folder and file name.
 */
#include "framework/gui/osx/CFileDialog.h"

#include "framework/foundation/system/CFilePath.h"
#include "framework/gui/osx/COSXAutoreleasePool.h"
#include "framework/gui/osx/OSXGUIUtilities.h"

#include <cstring>

namespace Morvik {
namespace GUI {
namespace Dialogs {

using namespace Platform::ObjC;
using Platform::Kit::KitClass;
using Platform::Kit::Selector;

// The type list stays nil until AddFileType is given an extension; the panels read nil as no
// restriction.
CFileDialog::CFileDialog(id panel) : m_panel(panel), m_fileTypes(nullptr)
{
}

CFileDialog::~CFileDialog()
{
    objc_msgSend(m_panel, Selector("release"));
    objc_msgSend(m_fileTypes, Selector("release"));
}

void CFileDialog::SetTitle(const char* title)
{
    COSXAutoreleasePool pool;
    const id text = title ? CreateNSStringFromUTF8(title) : nil;
    objc_msgSend(m_panel, Selector("setTitle:"), text);
    objc_msgSend(text, Selector("release"));
}

void CFileDialog::AddFileType(const char*, const char* extension)
{
    COSXAutoreleasePool pool;
    if (!extension)
        return;
    // Three is only a starting capacity; the array grows past it.
    if (!m_fileTypes)
        m_fileTypes = objc_msgSend<id>(
            objc_msgSendClass<id>(KitClass("NSMutableArray"), Selector("alloc")), Selector("initWithCapacity:"), 3u);
    const id text = CreateNSStringFromUTF8(extension);
    objc_msgSend(m_fileTypes, Selector("addObject:"), text);
    objc_msgSend(text, Selector("release"));
}

void CFileDialog::SetStartPath(const char* path)
{
    if (!path) {
        m_startPath.Clear();
        return;
    }
    System::CFilePath normalized(path);
    normalized.Normalize();
    m_startPath = normalized.GetString();
}

void CFileDialog::SetDefaultExtension(const char* extension)
{
    m_defaultExtension = extension ? extension : "";
}

id CFileDialog::MakeString(const char* text)
{
    return CreateNSStringFromUTF8(text);
}

void CFileDialog::ReleaseString(id text)
{
    objc_msgSend(text, Selector("release"));
}

void CFileDialog::SplitStartPath(Core::CCharString& folder, Core::CCharString& file) const
{
    folder.Clear();
    file.Clear();
    if (m_startPath.GetLength() == 0)
        return;
    // For "/docs/a.txt" the slash is at 5, so the folder becomes "/docs/" and the file "a.txt"; a
    // path ending in "/" gives an empty file name.
    const int slash = m_startPath.ReverseFindChar('/');
    if (slash >= 0) {
        folder.AssignLeft(m_startPath, slash + 1);
        file = m_startPath.GetString() + slash + 1;
    } else {
        file = m_startPath;
    }
}

bool CFileDialog::Run(IWidget*, char** chosenPath)
{
    COSXAutoreleasePool pool;
    *chosenPath = nullptr;
    // Lets the user walk into bundles and pick a file inside one.
    objc_msgSend(m_panel, Selector("setTreatsFilePackagesAsDirectories:"), static_cast<BOOL>(YES));
    if (!RunModal())
        return false;
    Core::CCharString path(
        objc_msgSend<const char*>(objc_msgSend<id>(m_panel, Selector("filename")), Selector("UTF8String")));
    if (m_defaultExtension.GetLength() > 0) {
        // Only the file name decides: a dot in a folder name is not an extension.
        const int slash = path.ReverseFindChar('/');
        const char* name = path.GetString() + (slash >= 0 ? slash + 1 : 0);
        // With the default "txt", "/v1.2/notes" becomes "/v1.2/notes.txt", while "/v1.2/notes.old"
        // is kept as it is.
        if (!std::strchr(name, '.')) {
            path.Append(".");
            path.Append(m_defaultExtension);
        }
    }
    *chosenPath = path.Duplicate();
    return true;
}

} // namespace Dialogs
} // namespace GUI
} // namespace Morvik
