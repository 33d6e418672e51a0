#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "Source/Common/Morvik/SkinEngine/Model/CSkinModel.h"
#include "Source/Common/Morvik/SkinEngine/Model/ModelPublishing.h"
#include "Source/Common/Morvik/SkinEngine/Model/tests/ModelTestSupport.h"
#include "framework/foundation/core/CMemMessageLog.h"

namespace Morvik {
namespace SkinEngine {
namespace Testing {

// A folder of this test process for the model files it writes, removed at exit.
inline const std::string& ModelFolder()
{
    struct SFolder
    {
        SFolder()
        {
            char pattern[] = "/tmp/skinmodelXXXXXX";
            if (mkdtemp(pattern))
                path = pattern;
        }
        ~SFolder()
        {
            std::error_code ignored;
            if (!path.empty())
                std::filesystem::remove_all(path, ignored);
        }
        std::string path;
    };
    static const SFolder folder;
    return folder.path;
}

// Writes text as the model file name and answers its path.
inline std::string WriteModelFile(const std::string& name, const std::string& text)
{
    const std::string path = ModelFolder() + "/" + name;
    std::ofstream(path) << text;
    return path;
}

// A model on a driven timer, loaded from a MODEL text.
struct SLoadedModel
{
    explicit SLoadedModel(const std::string& body, const char* name = "test.model") : model(&timer, nullptr, &log)
    {
        path = WriteModelFile(name, "<MODEL id=\"test\">" + body + "</MODEL>");
        loaded = LoadModelFile(path.c_str(), &model, &log);
    }

    CManualTimer timer;
    CoreUtilities::CMemMessageLog log;
    CSkinModel model;
    std::string path;
    bool loaded = false;
};

} // namespace Testing
} // namespace SkinEngine
} // namespace Morvik
