#pragma once
// A plug-in data folder that holds only model files, for tests that load a plug-in model of their own.
#include "framework/audio/IAudioPluginDataPath.h"

#include <string>

namespace PluginTestSupport {

// The plug-in's model file and the shared one (empty: none); no other file.
class CModelFilesDataPath : public virtual Morvik::Audio::Plugin::IAudioPluginDataPath
{
public:
    explicit CModelFilesDataPath(std::string model, std::string shared = "")
        : m_model(std::move(model)), m_shared(std::move(shared))
    {
    }
    const char* GetModelFilePath() const override { return m_model.c_str(); }
    const char* GetSharedModelFilePath() const override { return m_shared.c_str(); }
    const char* GetManualFilePath() const override { return ""; }
    const char* GetGlobalSettingsFilePath() const override { return ""; }
    const char* GetDefaultSkinFilePath() const override { return ""; }
    const char* GetFactoryPresetsFilePath() const override { return ""; }

private:
    std::string m_model;
    std::string m_shared;
};

} // namespace PluginTestSupport
