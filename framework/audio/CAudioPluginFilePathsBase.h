#pragma once

#include "framework/audio/IAudioPluginDataPath.h"
#include "framework/foundation/core/CCharString.h"

namespace Morvik {
namespace Audio {
namespace Plugin {

// The six data-file paths as plain texts, all empty until a derived class
// (or a test) fills them.
class CAudioPluginFilePathsBase : public virtual IAudioPluginDataPath
{
public:
    // Six empty paths.
    CAudioPluginFilePathsBase() = default;
    ~CAudioPluginFilePathsBase() override = default;

    const char* GetModelFilePath() const override { return m_model.GetString(); }
    const char* GetSharedModelFilePath() const override { return m_sharedModel.GetString(); }
    const char* GetManualFilePath() const override { return m_manual.GetString(); }
    const char* GetGlobalSettingsFilePath() const override { return m_globalSettings.GetString(); }
    const char* GetDefaultSkinFilePath() const override { return m_defaultSkin.GetString(); }
    const char* GetFactoryPresetsFilePath() const override { return m_factoryPresets.GetString(); }

protected:
    Core::CCharString m_model;
    Core::CCharString m_sharedModel;
    Core::CCharString m_manual;
    Core::CCharString m_globalSettings;
    Core::CCharString m_defaultSkin;
    Core::CCharString m_factoryPresets;
};

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
