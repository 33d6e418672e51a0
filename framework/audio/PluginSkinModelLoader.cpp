/*
 * Holds the one process-wide pointer to the installed skin model loader.
 */
#include "framework/audio/IPluginSkinModelLoader.h"

#include <atomic>

namespace Morvik {
namespace Audio {
namespace Plugin {

namespace {
// Atomic for the pointer alone: the installer must keep the loader alive while it is in use.
std::atomic<IPluginSkinModelLoader*> g_loader{nullptr};
}

void SetPluginSkinModelLoader(IPluginSkinModelLoader* loader)
{
    g_loader.store(loader);
}

IPluginSkinModelLoader* GetPluginSkinModelLoader()
{
    return g_loader.load();
}

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
