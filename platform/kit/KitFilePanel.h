#pragma once
// The open and save panel on the screen, built from the kit's own controls:
// the folder's path in a field (typing a folder and Return goes there), an
// "Up" button, the folder's entries (folders first, files of the allowed
// types), the types shown as the filter, a name field when saving, Cancel and
// Open or Save. A name saved without one of the allowed types gets the first
// ("Warm" and "Warm.v2" save as "Warm.preset" and "Warm.v2.preset"); saving
// over a file asks first. It starts in the folder given, else in the one last
// used; given a folder that is not there, a save proposes the whole path and
// an open no name. Its modal run waits in the desktop's pump.
#include "platform/kit/KitCommon.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Platform {
namespace Kit {
namespace Detail {

class CFilePanel
{
public:
    // A panel for opening (save false) or saving, starting in the folder with the file name proposed.
    CFilePanel(bool save, const std::string& title, const std::string& folder, const std::string& file,
        const std::vector<std::string>& types);
    // Closes the window.
    ~CFilePanel();
    CFilePanel(const CFilePanel&) = delete;
    CFilePanel& operator=(const CFilePanel&) = delete;

    // Shows the panel and waits; answers whether a file was confirmed, its path in path.
    bool Run(std::string& path);

    // Shows the folder above the current one.
    void GoUp();
    // A row was selected: a file's name goes into the name field when saving.
    void RowSelected();
    // A row was opened (double click, Return): a folder is entered, a file confirmed.
    void RowOpened();
    // Return in the path field: a folder is entered, a file confirmed.
    void PathEntered();
    // The Open or Save button: the chosen file is confirmed (after asking, to replace one).
    void Confirm();

    // The folder shown.
    const std::filesystem::path& GetFolder() const { return m_folder; }

private:
    struct CEntry
    {
        std::string name;
        bool folder;
    };

    void Build();
    void Show(const std::filesystem::path& folder);
    bool Allowed(const std::filesystem::path& file) const;
    bool AskToReplace(const std::filesystem::path& file) const;
    void Finish(const std::filesystem::path& file);

    bool m_save;
    std::string m_title;
    std::string m_file;
    std::vector<std::string> m_types;
    std::filesystem::path m_folder;
    std::vector<CEntry> m_entries;
    std::string m_result;
    id m_target = nil;
    id m_window = nil;
    id m_pathField = nil;
    id m_list = nil;
    id m_nameField = nil;
};

} // namespace Detail
} // namespace Kit
} // namespace Platform
