#pragma once

namespace Morvik {
namespace Audio {
namespace Plugin {

// The editor's handlers that only its pop-up menu offers.
class IEditorMenuTarget
{
public:
    // "Get More Skins": the maker's skins page.
    virtual void OpenSkinsWebsite() = 0;
    // "Set Preset Skin...": a skin file of the current preset's own.
    virtual void SetPresetSkin() = 0;
    // "Use Global Skin": back to the global skin.
    virtual void UseGlobalSkin() = 0;
    // "Preset Settings...": the current preset's settings dialog.
    virtual void ShowPresetSettings() = 0;
    // "Global Settings...": the global settings dialog.
    virtual void ShowGlobalSettings() = 0;
    // An entry of "Factory Presets": applies the bank's preset at the index.
    virtual void SelectFactoryPreset(int index) = 0;
    virtual ~IEditorMenuTarget() { }
};

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
