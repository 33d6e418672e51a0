#include "Source/Common/Morvik/SkinEngine/Model/CPluginSkinModelLoader.h"

#include <memory>

#include "Source/Common/Morvik/SkinEngine/Model/CSkinModel.h"
#include "Source/Common/Morvik/SkinEngine/Model/ModelPublishing.h"
#include "Source/Common/Morvik/SkinEngine/Model/PluginObjects.h"

namespace Morvik {
namespace SkinEngine {

namespace {
// Keeps the model only when its load logged no error.
Audio::Plugin::IPluginSkinModel* Keep(std::unique_ptr<CSkinModel> model, const CoreUtilities::CMemMessageLog& log)
{
    if (log.CountMessages(Core::IMessageLog::kError) > 0)
        return nullptr;
    model->SetMessageLog(nullptr);
    return model.release();
}
} // namespace

Audio::Plugin::IPluginSkinModel* CPluginSkinModelLoader::LoadSharedModel(
    const char* path, System::ITimerProvider* timer, System::IThreadInvoker* invoker)
{
    CoreUtilities::CMemMessageLog log;
    auto model = std::make_unique<CSkinModel>(timer, invoker, &log);
    LoadModelFile(path, model.get(), &log);
    return Keep(std::move(model), log);
}

Audio::Plugin::IPluginSkinModel* CPluginSkinModelLoader::LoadPluginModel(const char* path,
    System::ITimerProvider* timer, System::IThreadInvoker* invoker, Audio::Plugin::IPluginGUIConnections* connections,
    Core::ICommand* first, Core::ICommand* second, Audio::Plugin::IPluginSkinModel* shared)
{
    CoreUtilities::CMemMessageLog log;
    auto model = std::make_unique<CSkinModel>(timer, invoker, &log);
    LoadPluginModelFile(path, model.get(), connections, &log, first, second, dynamic_cast<ISkinModel*>(shared));
    return Keep(std::move(model), log);
}

void CPluginSkinModelLoader::Install()
{
    static CPluginSkinModelLoader loader;
    Audio::Plugin::SetPluginSkinModelLoader(&loader);
}

} // namespace SkinEngine
} // namespace Morvik
