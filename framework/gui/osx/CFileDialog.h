#pragma once

#include "framework/foundation/core/CCharString.h"
#include "framework/gui/IWidget.h"
#include "framework/gui/osx/ObjCTypes.h"

namespace Morvik {
namespace GUI {
namespace Dialogs {

// Asks for a file with an application-modal open or save panel.
class CFileDialog
{
public:
    // Releases the panel and the type list.
    virtual ~CFileDialog();
    CFileDialog(const CFileDialog&) = delete;
    CFileDialog& operator=(const CFileDialog&) = delete;

    // The panel's title (UTF-8; null for none).
    void SetTitle(const char* title);
    // Allows one more extension (without the dot); the description is not shown.
    void AddFileType(const char* description, const char* extension);
    // The path the panel starts at (normalised); null clears it.
    void SetStartPath(const char* path);
    // The extension added to a chosen file name that has none.
    void SetDefaultExtension(const char* extension);
    // Runs the panel; true and a new[] path (the caller deletes it) when
    // confirmed, false and null when cancelled. The parent is not used.
    bool Run(IWidget* parent, char** chosenPath);

protected:
    // Takes over the panel (one reference).
    explicit CFileDialog(id panel);
    // The concrete modal run; true when confirmed.
    virtual bool RunModal() = 0;
    // The folder (through its last "/") and file name of the start path.
    void SplitStartPath(Core::CCharString& folder, Core::CCharString& file) const;
    // Runs the panel with the start folder and file as strings; true when it answered OK.
    template <class F>
    bool RunWithStartPath(F run)
    {
        Core::CCharString folder;
        Core::CCharString file;
        SplitStartPath(folder, file);
        const id folderText = MakeString(folder.GetString());
        const id fileText = MakeString(file.GetString());
        const int answer = run(folderText, fileText);
        ReleaseString(folderText);
        ReleaseString(fileText);
        return answer == 1;
    }

    // A string object of the text (retained).
    static id MakeString(const char* text);
    // Releases a string made by MakeString.
    static void ReleaseString(id text);

    id m_panel;
    id m_fileTypes;
    Core::CCharString m_startPath;
    Core::CCharString m_defaultExtension;
};

} // namespace Dialogs
} // namespace GUI
} // namespace Morvik
