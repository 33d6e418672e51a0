#pragma once

#include "editor/settings/CSettingsPane.h"
#include "framework/datamodel/CCaptureText.h"
#include "framework/foundation/core/TCommand.h"
#include "framework/gui/osx/CButton.h"
#include "framework/gui/osx/CTextEditBoxBase.h"

namespace Morvik {
namespace Audio {
namespace Plugin {

// The "Skin" tab: the skin file's path in an edit box with "Browse..." for XML skins and, in
// preset mode, "Use global skin".
class CSkinSettingsPane : public CSettingsPane
{
public:
    // Edits skinPath (not owned); useGlobal is null in global mode.
    CSkinSettingsPane(DataModel::CCaptureText& skinPath, DataModel::IBool* useGlobal);
    // Stops listening to the button and tears the content down.
    ~CSkinSettingsPane() override;

    // The use-global row, the path label, the edit box and "Browse...".
    bool CreateContent() override;
    // Tears it down; the edit box and the button stay for the next build.
    void DestroyContent() override;
    // Asks for a skin file and puts its path into the text; cancelling keeps the text.
    void OnBrowse();

    // The path edit box and the browse button.
    GUI::Widgets::CTextEditBoxBase& GetPathEditBox() { return m_pathEditBox; }
    GUI::Widgets::CButton& GetBrowseButton() { return m_browseButton; }

private:
    DataModel::CCaptureText& m_skinPath;
    GUI::Widgets::CTextEditBoxBase m_pathEditBox;
    GUI::Widgets::CButton m_browseButton;
    Core::TCommand<CSkinSettingsPane> m_browseListener;
};

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
