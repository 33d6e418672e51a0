#pragma once

#include "framework/audio/CAudioPluginDefaultSettings.h"
#include "framework/audio/CAudioPluginInternalsBase.h"

namespace Morvik {
namespace Audio {
namespace Plugin {

// The shared configuration of the loaded plug-in: the data-file paths of type
// Paths and the default settings built over them. Its first Init hands the
// parameter infos to the settings and loads the stored global settings.
template <class Paths>
class TAudioPluginConfig : public virtual CAudioPluginInternalsBase::IStaticSettings
{
public:
    // Computes the paths; the settings are empty until Init.
    TAudioPluginConfig() : m_defaultSettings(&m_paths) { }
    ~TAudioPluginConfig() override = default;
    TAudioPluginConfig(const TAudioPluginConfig&) = delete;
    TAudioPluginConfig& operator=(const TAudioPluginConfig&) = delete;

    // Only the first call that reads the settings whole acts: one a stop cut
    // short leaves the next to read them.
    void Init(const CAudioPluginInternalsBase::ParamInfos& inputInfos,
        const CAudioPluginInternalsBase::ParamInfos& outputInfos, const Core::CStopCheck& stop) override
    {
        if (m_initialised)
            return;
        m_defaultSettings.SetParamInfos(inputInfos, outputInfos);
        m_initialised = m_defaultSettings.Load(stop);
    }
    CAudioPluginDefaultSettings& GetDefaultSettings() override { return m_defaultSettings; }
    IAudioPluginDataPath& GetDataPath() override { return m_paths; }

private:
    bool m_initialised = false;
    Paths m_paths;
    CAudioPluginDefaultSettings m_defaultSettings;
};

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
