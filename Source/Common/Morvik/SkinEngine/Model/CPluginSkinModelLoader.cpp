#include "Source/Common/Morvik/SkinEngine/Model/CPluginSkinModelLoader.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "Source/Common/Morvik/SkinEngine/Model/CSkinModel.h"
#include "Source/Common/Morvik/SkinEngine/Model/ModelPublishing.h"
#include "Source/Common/Morvik/SkinEngine/Model/PluginObjects.h"

namespace Morvik {
namespace SkinEngine {

namespace {
// Keeps the model only when its load logged no error and no stop cut it short. A refused model says why in one line
// on stderr (its first error, which names the file when the file itself was refused), as nobody sees its report
// otherwise; one the host's ending cut short is no fault of the file.
Audio::Plugin::IPluginSkinModel* Keep(std::unique_ptr<CSkinModel> model, const CoreUtilities::CMemMessageLog& log,
    const char* path, const Core::CStopCheck& stop)
{
    if (stop.IsAsked())
        return nullptr;
    for (int i = 0; i < log.GetMessageCount(); ++i) {
        if (log.GetMessage(i).severity != Core::IMessageLog::kError)
            continue;
        const std::string error = log.GetMessage(i).text.GetString();
        const bool named = error.compare(0, std::strlen(path), path) == 0;
        std::fprintf(stderr, "model not loaded: %s%s%s\n", named ? "" : path, named ? "" : ": ", error.c_str());
        return nullptr;
    }
    model->SetMessageLog(nullptr);
    return model.release();
}
} // namespace

Audio::Plugin::IPluginSkinModel* CPluginSkinModelLoader::LoadSharedModel(
    const char* path, System::ITimerProvider* timer, System::IThreadInvoker* invoker, const Core::CStopCheck& stop)
{
    CoreUtilities::CMemMessageLog log;
    auto model = std::make_unique<CSkinModel>(timer, invoker, &log);
    LoadModelFile(path, model.get(), &log, stop);
    return Keep(std::move(model), log, path, stop);
}

Audio::Plugin::IPluginSkinModel* CPluginSkinModelLoader::LoadPluginModel(const char* path,
    System::ITimerProvider* timer, System::IThreadInvoker* invoker, Audio::Plugin::IPluginGUIConnections* connections,
    Core::ICommand* first, Core::ICommand* second, Audio::Plugin::IPluginSkinModel* shared,
    const Core::CStopCheck& stop)
{
    CoreUtilities::CMemMessageLog log;
    auto model = std::make_unique<CSkinModel>(timer, invoker, &log);
    LoadPluginModelFile(path, model.get(), connections, &log, first, second, dynamic_cast<ISkinModel*>(shared), stop);
    return Keep(std::move(model), log, path, stop);
}

void CPluginSkinModelLoader::Install()
{
    static CPluginSkinModelLoader loader;
    Audio::Plugin::SetPluginSkinModelLoader(&loader);
}

} // namespace SkinEngine
} // namespace Morvik
