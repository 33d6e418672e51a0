/*
 * Lets the user type a skin path or browse for one; both ways end in the same text object,
 * m_skinPath. The edit box, the button and the click listener live as long as the pane, while the
 * label, links and wrappers are made anew by each CreateContent.
 */
#include "editor/settings/CSkinSettingsPane.h"

#include "framework/foundation/system/FileSystem.h"
#include "framework/gui/osx/CFileOpenDialog.h"

#include <climits>
#include <memory>

namespace Morvik {
namespace Audio {
namespace Plugin {

CSkinSettingsPane::CSkinSettingsPane(DataModel::CCaptureText& skinPath, DataModel::IBool* useGlobal)
    : CSettingsPane(useGlobal)
    , m_skinPath(skinPath)
    , m_pathEditBox(skinPath)
    , m_browseListener(this, &CSkinSettingsPane::OnBrowse)
{
    m_browseButton.SetTitle("Browse...");
    m_browseButton.GetClickEventProvider().AddListener(m_browseListener);
}

CSkinSettingsPane::~CSkinSettingsPane()
{
    m_browseButton.GetClickEventProvider().RemoveListener(&m_browseListener);
    // Called here because the base destructor can no longer reach this class's override, and the
    // links must go before the two member controls they target.
    DestroyContent();
}

bool CSkinSettingsPane::CreateContent()
{
    BeginContent(5, "Use global skin");
    if (m_useGlobal)
        AddEmptyCell(*m_outer);
    AddLightCell(*m_outer, AddLabel("Skin file path:", eBodyFont), LeftOptions());
    auto* row = new Layout::CGroupLayoutCell(0, 0, 0, 0, 10, Layout::eHorizontal);
    m_pathEditBox.SetSize(Core::C2DSize(450, 20));
    // A path holds at most PATH_MAX bytes.
    m_pathEditBox.SetMaxLength(PATH_MAX);
    m_pathEditBox.Create(m_background);
    m_pathEditBox.Invalidate();
    m_browseButton.Create(m_background);
    // A title shows only when given to the native button.
    m_browseButton.SetTitle("Browse...");
    AddWidgetCell(*row, &m_pathEditBox, CentredOptions());
    AddWidgetCell(*row, &m_browseButton, CentredOptions());
    AddUseGlobalTarget(m_pathEditBox);
    AddUseGlobalTarget(m_browseButton);
    m_outer->AddCell(row, LeftOptions(), 1);
    EndContent();
    return true;
}

void CSkinSettingsPane::DestroyContent()
{
    DestroyOwned();
    m_pathEditBox.DestroyNativeView();
    m_browseButton.DestroyNativeView();
}

void CSkinSettingsPane::OnBrowse()
{
    GUI::Dialogs::CFileOpenDialog dialog;
    dialog.AddFileType("Skin Files (*.xml)", "xml");
    const char* current = m_skinPath.GetValue();
    // An empty path or one whose file is gone leaves the dialog at its default start.
    if (current && *current && System::FileExists(current))
        dialog.SetStartPath(current);
    char* chosen = nullptr;
    if (!dialog.Run(this, &chosen) || !chosen)
        return;
    // Frees the array handed out by Run with delete[] on leaving, after SetValue has read it.
    std::unique_ptr<char[]> owned(chosen);
    m_skinPath.SetValue(chosen);
}

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
