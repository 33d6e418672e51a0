/*
 * Fills a pop-up menu once, in the constructor, and leaves Popup only to show it. Some entries
 * call straight back into the IEditorMenuTarget; the others are actions lent by the caller and
 * skipped when null. The connections decide what else appears, as they stand at construction. The
 * menu refers to members, target and lent actions without owning them, so these must outlive its
 * use.
 */
#include "editor/CEditorMenu.h"

#include "framework/audio/IAudioPluginDataPath.h"
#include "framework/audio/IPluginGUIConnections.h"
#include "framework/audio/IPreset.h"
#include "framework/datamodel/CAction.h"
#include "framework/foundation/core/TArgCommand.h"
#include "framework/foundation/core/TArgCommandWrapper.h"

#include <sys/stat.h>

namespace Morvik {
namespace Audio {
namespace Plugin {

namespace {
typedef Core::TArgCommandWrapper<Core::TArgCommand<IEditorMenuTarget, int>> CPresetCommand;

// Whether a regular file exists at the path.
bool FileExists(const char* path)
{
    struct stat status;
    // A null or empty path is turned down before stat; a directory fails the S_ISREG test.
    return path && *path && stat(path, &status) == 0 && S_ISREG(status.st_mode);
}

// Adds the action, not owned, when there is one.
void AddIfPresent(GUI::CPopupMenu& menu, DataModel::Objects::IConstAction* action)
{
    if (action)
        menu.AddItem(action, false);
}
} // namespace

CEditorMenu::CEditorMenu(IEditorMenuTarget& target, const IPluginGUIConnections& connections,
    const SEditorMenuActions& actions, bool useGlobalSkin)
    : m_skinsWebsite(&target, &IEditorMenuTarget::OpenSkinsWebsite)
    , m_presetSkin(&target, &IEditorMenuTarget::SetPresetSkin)
    , m_useGlobalSkin(&target, &IEditorMenuTarget::UseGlobalSkin)
    , m_presetSettings(&target, &IEditorMenuTarget::ShowPresetSettings)
    , m_globalSettings(&target, &IEditorMenuTarget::ShowGlobalSettings)
    , m_useGlobalSkinIndex(1)
{
    m_skinsWebsite.GetInfo().SetName("Get More Skins");
    m_presetSkin.GetInfo().SetName("Set Preset Skin...");
    m_useGlobalSkin.GetInfo().SetName("Use Global Skin");
    m_presetSettings.GetInfo().SetName("Preset Settings...");
    m_globalSettings.GetInfo().SetName("Global Settings...");
    // Only a preset with its own skin can go back to the global one.
    m_useGlobalSkin.Enable(!useGlobalSkin);

    IPluginGUIConnections::Presets* bank = connections.GetPresets();
    if (bank && bank->GetCount() > 0) {
        m_factoryPresets = std::make_unique<GUI::CMenu>("Factory Presets");
        for (int i = 0; i < bank->GetCount(); ++i) {
            // Each entry carries its own index, so choosing the third preset calls
            // SelectFactoryPreset(2). The menu takes the entry over, unlike the member actions
            // added with false.
            auto* entry = new DataModel::Objects::CAction(
                new CPresetCommand(
                    Core::TArgCommand<IEditorMenuTarget, int>(&target, &IEditorMenuTarget::SelectFactoryPreset), i),
                true);
            entry->GetInfo().SetName(bank->GetAt(i).GetName());
            m_factoryPresets->AddItem(entry, true);
        }
        // Not owned by m_menu: m_factoryPresets is declared before it and so is destroyed after
        // it.
        m_menu.AddSubMenu(m_factoryPresets.get(), false);
        m_menu.AddSeparator();
        // Separators count as items: the submenu is 0, the separator 1, "Set Preset Skin..." 2 and
        // this entry 3; without presets it is 1. Adding an item above it means changing both
        // values.
        m_useGlobalSkinIndex = 3;
    }
    m_menu.AddItem(&m_presetSkin, false);
    m_menu.AddItem(&m_useGlobalSkin, false);
    m_menu.AddSeparator();
    AddIfPresent(m_menu, actions.undo);
    AddIfPresent(m_menu, actions.redo);
    m_menu.AddSeparator();
    if (connections.GetState()) {
        AddIfPresent(m_menu, actions.loadPreset);
        AddIfPresent(m_menu, actions.savePreset);
    }
    m_menu.AddItem(&m_presetSettings, false);
    m_menu.AddItem(&m_globalSettings, false);
    m_menu.AddSeparator();
    const IAudioPluginDataPath* paths = connections.GetDataPath();
    if (paths && FileExists(paths->GetManualFilePath()))
        AddIfPresent(m_menu, actions.openManual);
    AddIfPresent(m_menu, actions.openWebsite);
    m_menu.AddItem(&m_skinsWebsite, false);
    AddIfPresent(m_menu, actions.displayAbout);
    // Goes by position, so it comes after the items are added. With the global skin in use the
    // entry is both checked and disabled.
    m_menu.SetItemChecked(m_useGlobalSkinIndex, useGlobalSkin);
}

int CEditorMenu::Popup(GUI::IWidget* widget, const Core::C2DPoint& position)
{
    return m_menu.Popup(widget, position);
}

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
