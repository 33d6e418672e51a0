#pragma once

#include "editor/IEditorMenuTarget.h"
#include "editor/TActionWrapper.h"
#include "framework/foundation/core/C2DPoint.h"
#include "framework/gui/osx/CMenu.h"
#include "framework/gui/osx/CPopupMenu.h"

#include <memory>

namespace Morvik {
namespace GUI {
class IWidget;
}
namespace Audio {
namespace Plugin {

class IPluginGUIConnections;

// The editor's own actions that the menu shows; null ones are left out (undo and redo exist only
// with a history, the preset file entries only with a plug-in state).
struct SEditorMenuActions
{
    DataModel::Objects::IConstAction* undo = nullptr;
    DataModel::Objects::IConstAction* redo = nullptr;
    DataModel::Objects::IConstAction* loadPreset = nullptr;
    DataModel::Objects::IConstAction* savePreset = nullptr;
    DataModel::Objects::IConstAction* openManual = nullptr;
    DataModel::Objects::IConstAction* openWebsite = nullptr;
    DataModel::Objects::IConstAction* displayAbout = nullptr;
};

// The editor's pop-up menu, built anew for each opening: the factory presets, skin choice, undo
// and redo, preset files, settings, manual, web pages and about box.
class CEditorMenu
{
public:
    // Builds the entries for the target, the connections and the editor's actions (none owned).
    CEditorMenu(IEditorMenuTarget& target, const IPluginGUIConnections& connections, const SEditorMenuActions& actions,
        bool useGlobalSkin);
    CEditorMenu(const CEditorMenu&) = delete;
    CEditorMenu& operator=(const CEditorMenu&) = delete;

    // The built menu.
    GUI::CPopupMenu& GetMenu() { return m_menu; }
    // The index of "Use Global Skin", the item that carries the check mark.
    int GetUseGlobalSkinIndex() const { return m_useGlobalSkinIndex; }
    // Pops the menu up at a point over the widget; the chosen entry has run (or is queued).
    int Popup(GUI::IWidget* widget, const Core::C2DPoint& position);

private:
    DataModel::Objects::TActionWrapper<IEditorMenuTarget> m_skinsWebsite;
    DataModel::Objects::TActionWrapper<IEditorMenuTarget> m_presetSkin;
    DataModel::Objects::TActionWrapper<IEditorMenuTarget> m_useGlobalSkin;
    DataModel::Objects::TActionWrapper<IEditorMenuTarget> m_presetSettings;
    DataModel::Objects::TActionWrapper<IEditorMenuTarget> m_globalSettings;
    std::unique_ptr<GUI::CMenu> m_factoryPresets;
    GUI::CPopupMenu m_menu;
    int m_useGlobalSkinIndex;
};

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
