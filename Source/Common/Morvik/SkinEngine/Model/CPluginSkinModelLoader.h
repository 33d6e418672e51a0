#pragma once

#include "framework/audio/IPluginSkinModelLoader.h"

namespace Morvik {
namespace SkinEngine {

// Loads the plug-in model's files into skin models: what the plug-in model
// uses once the skin engine has installed it.
class CPluginSkinModelLoader : public virtual Audio::Plugin::IPluginSkinModelLoader
{
public:
    Audio::Plugin::IPluginSkinModel* LoadSharedModel(const char* path, System::ITimerProvider* timer,
        System::IThreadInvoker* invoker, const Core::CStopCheck& stop) override;
    Audio::Plugin::IPluginSkinModel* LoadPluginModel(const char* path, System::ITimerProvider* timer,
        System::IThreadInvoker* invoker, Audio::Plugin::IPluginGUIConnections* connections, Core::ICommand* first,
        Core::ICommand* second, Audio::Plugin::IPluginSkinModel* shared, const Core::CStopCheck& stop) override;

    // Installs the one loader of the program for every plug-in model.
    static void Install();
};

} // namespace SkinEngine
} // namespace Morvik
