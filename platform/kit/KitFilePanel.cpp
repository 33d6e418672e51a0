/*
 * Runs the open and save panel as a modal window made of kit controls. Run builds the window,
 * fills the list and then blocks in the modal session, while the controls send their actions to a
 * small target object that forwards them to the CFilePanel methods. Show is the one place that
 * changes the folder, the entries and the rows, so a row number can be used as an index into
 * m_entries. A chosen file ends in Finish, which stores the result and stops the session with kOk;
 * Cancel stops it directly with kCancel. The last folder used is shared by the panels of the
 * process.
 */
#include "platform/kit/KitFilePanel.h"

#include "platform/desktop/Window.h"
#include "platform/kit/KitApplication.h"
#include "platform/kit/KitDialogParts.h"
#include "platform/kit/KitListView.h"
#include "platform/kit/KitStyle.h"
#include "platform/nativegraphics/NativeFont.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace Platform {
namespace Kit {
namespace Detail {

namespace fs = std::filesystem;

namespace {

// Codes of the panel's modal run, as the system's panels answer.
const int kOk = 1;
const int kCancel = 0;

const double kWidth = 520;
const double kMargin = 20;

// The object the panel's controls send their actions to.
class CTargetData : public CKitData
{
public:
    // Borrowed, not owned. The panel's destructor sets it to null, after which an action that
    // still reaches the target does nothing.
    CFilePanel* panel = nullptr;
};

// A bordered field for a path or a file name: it takes no more than the longest path the system opens, so a paste
// repeated over and over stops there.
id AddPathField(id window, const CBox& place)
{
    const id field = AddDialogView(window, "NSTextField", place);
    objc_msgSend(field, S("setBordered:"), static_cast<BOOL>(YES));
    objc_msgSend(field, S("setMaximumLength:"), PATH_MAX);
    return field;
}

CFilePanel* PanelOf(id target)
{
    CTargetData* data = Data<CTargetData>(target);
    return data ? data->panel : nullptr;
}

// Makes one method implementation for each CFilePanel action named as the template argument. The
// sender is ignored, since the panel knows its own controls.
template <void (CFilePanel::*Action)()>
void Forward(id self, SEL, id)
{
    if (CFilePanel* panel = PanelOf(self))
        (panel->*Action)();
}

Class TargetClass()
{
    // The static makes the class once, when the first panel is built; later panels share it.
    static const Class cls = [] {
        const Class c = DefineClass("KitFilePanelTarget", nullptr, true);
        AddMethod(c, "goUp:", Forward<&CFilePanel::GoUp>);
        AddMethod(c, "rowSelected:", Forward<&CFilePanel::RowSelected>);
        AddMethod(c, "rowOpened:", Forward<&CFilePanel::RowOpened>);
        AddMethod(c, "pathEntered:", Forward<&CFilePanel::PathEntered>);
        AddMethod(c, "confirm:", Forward<&CFilePanel::Confirm>);
        return c;
    }();
    return cls;
}

std::string Lower(std::string text)
{
    // The lambda takes unsigned char because tolower is undefined for the negative values a plain
    // char can hold for bytes from 0x80 up.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

std::string FieldText(id field)
{
    return Utf8Of(objc_msgSend<id>(field, S("stringValue")));
}

// A name as its row shows it: bytes that are not UTF-8 as "\xNN" (text is drawn only from UTF-8).
std::string ShownName(const std::string& name)
{
    if (NativeTextIsValid(name.c_str()))
        return name;
    std::string shown;
    for (size_t at = 0; at < name.size();) {
        const unsigned char lead = static_cast<unsigned char>(name[at]);
        // The length the lead byte promises, checked below before it is believed. For "a\xFFb" the
        // byte 0xFF promises 4 bytes but only 2 are left, so it is written as the four characters
        // \xFF, and the scan goes on at the very next byte, which keeps the "b".
        const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        const std::string piece = name.substr(at, length);
        if (piece.size() == length && NativeTextIsValid(piece.c_str())) {
            shown += piece;
            at += length;
        } else {
            char code[8];
            std::snprintf(code, sizeof(code), "\\x%02X", lead);
            shown += code;
            ++at;
        }
    }
    return shown;
}

// A folder's path without "." and ".." elements and without a closing separator.
fs::path Tidy(const fs::path& folder)
{
    fs::path tidy = folder.lexically_normal();
    // A closing separator leaves an empty file name, so "/a/b/" becomes "/a/b". The root has no
    // relative part and stays as it is instead of being cut down.
    return tidy.has_relative_path() && tidy.filename().empty() ? tidy.parent_path() : tidy;
}

// The folder of the file last opened or saved through a panel in this process.
fs::path g_lastFolder;

// The folder to start in: the given one when it exists (a caller that names one means it), else the one last used
// when it still exists, else the home folder, else the working folder.
fs::path StartFolder(const std::string& folder)
{
    std::error_code error;
    // The error code overload makes a folder that cannot be examined count as missing instead of
    // throwing. The path is made absolute so that it does not depend on a later change of the
    // working folder.
    if (!folder.empty() && fs::is_directory(folder, error))
        return Tidy(fs::absolute(folder, error));
    if (!g_lastFolder.empty() && fs::is_directory(g_lastFolder, error))
        return g_lastFolder;
    const char* home = std::getenv("HOME");
    if (home && fs::is_directory(home, error))
        return fs::path(home);
    return fs::current_path(error);
}

// The name a panel proposes. When the folder given is not there the panel shows another one, where the name alone
// would save what the user asked to save elsewhere, or open a file of that name there: a save proposes the whole
// path, an open no name.
std::string ProposedName(bool save, const std::string& folder, const std::string& file)
{
    std::error_code error;
    if (folder.empty() || file.empty() || fs::is_directory(folder, error))
        return file;
    // With a missing folder "/gone" and the file "a.txt", a save proposes "/gone/a.txt", which
    // Confirm accepts as an absolute name.
    return save ? (fs::absolute(folder, error) / file).string() : std::string();
}

} // namespace

// Only settles the texts and the start folder; the window and its controls do not exist until Run
// calls Build.
CFilePanel::CFilePanel(bool save, const std::string& title, const std::string& folder, const std::string& file,
    const std::vector<std::string>& types)
    : m_save(save)
    , m_title(title.empty() ? (save ? "Save" : "Open") : title)
    , m_file(ProposedName(save, folder, file))
    , m_types(types)
    , m_folder(StartFolder(folder))
{
}

CFilePanel::~CFilePanel()
{
    if (m_window) {
        objc_msgSend(m_window, S("close"));
        Release(m_window);
    }
    // The target is cut off from the panel before it is released, because a control may still hold
    // a reference to it and send an action. The list and the fields are not released here: they
    // belong to the window's views.
    if (CTargetData* data = Data<CTargetData>(m_target))
        data->panel = nullptr;
    Release(m_target);
}

// Places the controls from the top down, each row's place derived from the one above. The name row
// exists only when saving and moves the buttons down: they start at 358 in a window 403 high for a
// save, and at 326 in one 371 high for an open.
void CFilePanel::Build()
{
    m_target = AllocInit(TargetClass());
    EnsureData<CTargetData>(m_target).panel = this;
    const double listTop = 48;
    const double listHeight = 240;
    const double filterTop = listTop + listHeight + 8;
    const double nameTop = filterTop + 28;
    const double buttonsTop = (m_save ? nameTop + 34 : filterTop + 30);
    const double height = buttonsTop + 25 + kMargin;
    m_window = NewDialogWindow(m_title, kWidth, height, D::kWindowKindPanel);

    AddActionButton(m_window, CBox{kMargin, 14, 60, 24}, "Up", m_target, S("goUp:"));
    m_pathField = AddPathField(m_window, CBox{kMargin + 70, 15, kWidth - 2 * kMargin - 70, 22});
    objc_msgSend(m_pathField, S("setTarget:"), m_target);
    objc_msgSend(m_pathField, S("setAction:"), S("pathEntered:"));

    const id scroll = AddDialogView(m_window, "NSScrollView", CBox{kMargin, listTop, kWidth - 2 * kMargin, listHeight});
    objc_msgSend(scroll, S("setHasVerticalScroller:"), static_cast<BOOL>(YES));
    objc_msgSend(scroll, S("setAutohidesScrollers:"), static_cast<BOOL>(YES));
    objc_msgSend(scroll, S("setBorderType:"), 1);
    // Narrower than the scroll view by the scroller's width and 2 more, so that the rows are not
    // covered when the scroller shows.
    m_list = objc_msgSend<id>(objc_msgSendClass<id>(objc_getClass("NSTableView"), S("alloc")), S("initWithFrame:"),
        NSRect{{0, 0}, {float(kWidth - 2 * kMargin - Style::kScrollerWidth - 2), float(listHeight - 2)}});
    objc_msgSend(scroll, S("setDocumentView:"), m_list);
    // Gives up the reference from alloc. From here the scroll view keeps the list alive, and
    // m_list is a borrowed pointer that is good as long as the window's views are.
    Release(m_list);
    objc_msgSend(m_list, S("setTarget:"), m_target);
    objc_msgSend(m_list, S("setAction:"), S("rowSelected:"));
    objc_msgSend(m_list, S("setDoubleAction:"), S("rowOpened:"));

    std::string filter = "Files of type:";
    // Comparing addresses finds the first type, which gets no comma: "wav" and "aif" give "Files
    // of type: *.wav, *.aif".
    for (const std::string& type : m_types)
        filter += (&type == &m_types.front() ? " *." : ", *.") + type;
    AddLabel(
        m_window, CBox{kMargin, filterTop, kWidth - 2 * kMargin, 22}, m_types.empty() ? "All files" : filter, nullptr);
    if (m_save) {
        AddLabel(m_window, CBox{kMargin, nameTop, 70, 22}, "Save As:", nullptr);
        m_nameField = AddPathField(m_window, CBox{kMargin + 75, nameTop, kWidth - 2 * kMargin - 75, 22});
        SendString(m_nameField, "setStringValue:", m_file);
    }
    const std::string ok = m_save ? "Save" : "Open";
    // The buttons are placed from the right edge leftwards, Cancel 12 to the left of the
    // confirming one.
    double right = kWidth - kMargin - ButtonWidth(ok);
    const id okButton
        = AddActionButton(m_window, CBox{right, buttonsTop, ButtonWidth(ok), 25}, ok, m_target, S("confirm:"));
    objc_msgSend(m_window, S("setDefaultButtonCell:"), objc_msgSend<id>(okButton, S("cell")));
    right -= ButtonWidth("Cancel") + 12;
    // Cancel does not go through the target: it stops the modal run itself, so m_result stays
    // empty and Run answers false.
    AddStopButton(m_window, CBox{right, buttonsTop, ButtonWidth("Cancel"), 25}, "Cancel", kCancel, "\x1b");
}

// Meant for one call per panel, as Build makes a new window and target each time without releasing
// earlier ones. The path is written only when a file was confirmed.
bool CFilePanel::Run(std::string& path)
{
    Build();
    // Checked before anything is put on the screen, so a false answer ends the run without waiting
    // for a user.
    if (!PumpServes(m_window))
        return false;
    Show(m_folder);
    objc_msgSend(m_window, S("makeKeyAndOrderFront:"), static_cast<id>(nil));
    objc_msgSend<BOOL>(m_window, S("makeFirstResponder:"), m_save ? m_nameField : m_list);
    // An open panel selects the proposed file if the folder lists it. The real name is compared,
    // not the one shown in the row.
    if (!m_save && !m_file.empty())
        for (size_t i = 0; i < m_entries.size(); ++i)
            if (!m_entries[i].folder && m_entries[i].name == m_file)
                ListSelectRow(m_list, int(i));
    // Blocks here until Finish or the Cancel button stops the session; meanwhile the actions call
    // back into this object.
    const int answer = RunModalSession(m_window);
    if (answer != kOk)
        return false;
    path = m_result;
    return true;
}

bool CFilePanel::Allowed(const fs::path& file) const
{
    if (m_types.empty())
        return true;
    // The extension carries its dot and only the last one counts: "Take.WAV" gives ".wav" and
    // matches the type "wav", while "Warm.v2" gives ".v2".
    const std::string extension = Lower(file.extension().string());
    for (const std::string& type : m_types)
        if (extension == "." + Lower(type))
            return true;
    return false;
}

void CFilePanel::Show(const fs::path& folder)
{
    std::error_code error;
    std::vector<CEntry> folders;
    std::vector<CEntry> files;
    // Stops at the first error and keeps what was read so far, so a folder that cannot be read
    // shows as an empty list.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.')
            continue;
        // A separate code, because an entry whose kind cannot be read must not end the loop
        // through error.
        std::error_code kindError;
        if (it->is_directory(kindError))
            folders.push_back(CEntry{name, true});
        else if (Allowed(it->path()))
            files.push_back(CEntry{name, false});
    }
    const auto byName = [](const CEntry& a, const CEntry& b) { return Lower(a.name) < Lower(b.name); };
    std::sort(folders.begin(), folders.end(), byName);
    std::sort(files.begin(), files.end(), byName);
    // The argument can be m_folder itself, as in Run, so it must not be read after this
    // assignment.
    m_folder = Tidy(folder);
    m_entries = folders;
    m_entries.insert(m_entries.end(), files.begin(), files.end());
    std::vector<CListRow> rows;
    // Rows are made in the order of m_entries, which the row handlers rely on. Only the row gets
    // the readable form; the entry keeps the name's exact bytes, which are needed to open the
    // file.
    for (const CEntry& entry : m_entries)
        rows.push_back(CListRow{ShownName(entry.name), entry.folder});
    ListSetRows(m_list, rows);
    SendString(m_pathField, "setStringValue:", m_folder.string());
}

void CFilePanel::GoUp()
{
    // The root is its own parent, so the comparison makes "Up" do nothing there.
    if (m_folder.has_parent_path() && m_folder.parent_path() != m_folder)
        Show(m_folder.parent_path());
}

void CFilePanel::RowSelected()
{
    const int row = ListSelectedRow(m_list);
    if (m_save && row >= 0 && !m_entries[size_t(row)].folder)
        SendString(m_nameField, "setStringValue:", m_entries[size_t(row)].name);
}

void CFilePanel::RowOpened()
{
    const int row = ListSelectedRow(m_list);
    if (row < 0)
        return;
    if (m_entries[size_t(row)].folder)
        Show(m_folder / m_entries[size_t(row)].name);
    else
        Confirm();
}

void CFilePanel::PathEntered()
{
    const fs::path typed = Tidy(FieldText(m_pathField));
    std::error_code error;
    if (fs::is_directory(typed, error)) {
        Show(typed);
    } else if (!m_save && fs::is_regular_file(typed, error)) {
        // Opening an existing file by its path finishes at once. When saving, such a path falls to
        // the next case instead and only fills the name field, so nothing is replaced without
        // passing through Confirm.
        Finish(typed);
    } else if (m_save && typed.has_parent_path() && fs::is_directory(typed.parent_path(), error)) {
        // A new file in an existing folder: the folder is shown and the name proposed.
        Show(typed.parent_path());
        SendString(m_nameField, "setStringValue:", typed.filename().string());
    }
}

// Returning without Finish leaves the panel open: this happens for a blank name, no selected row,
// a folder, or a refused replacement.
void CFilePanel::Confirm()
{
    fs::path file;
    if (m_save) {
        // Blanks typed around a name are no part of it: "Lead " saves as "Lead.preset", not "Lead .preset".
        std::string name = FieldText(m_nameField);
        const size_t first = name.find_first_not_of(" \t");
        if (first == std::string::npos)
            return;
        // For " Lead " the first kept character is at 1 and the last at 4, so 4 characters are
        // taken from 1.
        name = name.substr(first, name.find_last_not_of(" \t") - first + 1);
        // A whole path is used as typed; anything else is taken relative to the folder shown.
        file = fs::path(name).is_absolute() ? fs::path(name) : m_folder / name;
        std::error_code error;
        if (fs::is_directory(file, error)) {
            Show(file);
            return;
        }
        // The name is completed before anything looks for the file, so the question comes wherever one would be
        // replaced.
        if (!Allowed(file)) {
            // There is a first type here, since Allowed accepts everything when the list is empty.
            // += joins the text to the name without a separator, whereas / would make a new path
            // element.
            file += "." + m_types.front();
            SendString(m_nameField, "setStringValue:", name + "." + m_types.front());
        }
        // Asked again because the completed name is a different path and may itself be a folder.
        if (fs::is_directory(file, error)) {
            Show(file);
            return;
        }
        if (fs::exists(file, error) && !AskToReplace(file))
            return;
    } else {
        const int row = ListSelectedRow(m_list);
        if (row < 0)
            return;
        if (m_entries[size_t(row)].folder) {
            Show(m_folder / m_entries[size_t(row)].name);
            return;
        }
        file = m_folder / m_entries[size_t(row)].name;
    }
    Finish(file);
}

bool CFilePanel::AskToReplace(const fs::path& file) const
{
    const id alert = AllocInit(objc_getClass("NSAlert"));
    const std::string message = "\"" + file.filename().string() + "\" already exists. Do you want to replace it?";
    const std::string informative = "A file with the same name already exists in \"" + file.parent_path().string()
        + "\". Replacing it will overwrite its current contents.";
    SendString(alert, "setMessageText:", message);
    SendString(alert, "setInformativeText:", informative);
    objc_msgSend(alert, S("setAlertStyle:"), 0);
    objc_msgSend<id>(alert, S("addButtonWithTitle:"), ConstantString("Replace"));
    objc_msgSend<id>(alert, S("addButtonWithTitle:"), ConstantString("Cancel"));
    const int answer = objc_msgSend<int>(alert, S("runModal"));
    Release(alert);
    // The alert's buttons answer 1000, 1001 and so on in the order they were added, so only
    // "Replace" gives true and Cancel must stay the second one.
    return answer == 1000;
}

void CFilePanel::Finish(const fs::path& file)
{
    // The result is stored before the session is stopped, because Run reads it as soon as the
    // modal run returns.
    m_result = file.string();
    std::error_code error;
    // Reached only for a confirmed file, so a cancelled panel does not change where the next one
    // starts.
    g_lastFolder = Tidy(fs::absolute(file.parent_path(), error));
    const id app = objc_msgSendClass<id>(objc_getClass("NSApplication"), S("sharedApplication"));
    objc_msgSend(app, S("stopModalWithCode:"), kOk);
}

} // namespace Detail
} // namespace Kit
} // namespace Platform
