#pragma once

#include "framework/audio/IPluginSkinModel.h"
#include "framework/foundation/core/CStopCheck.h"
#include "framework/foundation/core/ICommand.h"
#include "framework/foundation/system/IThreadInvoker.h"
#include "framework/foundation/system/ITimerProvider.h"

namespace Morvik {
namespace Audio {
namespace Plugin {

class IPluginGUIConnections;

// Loads model files into skin models for the plug-in model. Installed by the
// skin engine (SetPluginSkinModelLoader) so that this layer needs nothing of it.
class IPluginSkinModelLoader
{
public:
    // A new skin model living on invoker's thread, filled from the model file
    // at path; null when the load reported an error (said on stderr) or was
    // cut short once stop answered yes (said nowhere).
    virtual IPluginSkinModel* LoadSharedModel(
        const char* path, System::ITimerProvider* timer, System::IThreadInvoker* invoker, const Core::CStopCheck& stop)
        = 0;
    // A new skin model filled from the plug-in's own model file with the
    // plug-in's objects published into it, the exposed objects of shared (may
    // be null) visible and first and second (may be null) told of the
    // plug-in's value changes; null as for LoadSharedModel.
    virtual IPluginSkinModel* LoadPluginModel(const char* path, System::ITimerProvider* timer,
        System::IThreadInvoker* invoker, IPluginGUIConnections* connections, Core::ICommand* first,
        Core::ICommand* second, IPluginSkinModel* shared, const Core::CStopCheck& stop)
        = 0;
    // Destroys the loader.
    virtual ~IPluginSkinModelLoader() { }
};

// Installs the loader every plug-in model uses (not owned; null uninstalls).
void SetPluginSkinModelLoader(IPluginSkinModelLoader* loader);
// The installed loader, or null: without one no model file is loaded.
IPluginSkinModelLoader* GetPluginSkinModelLoader();

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
