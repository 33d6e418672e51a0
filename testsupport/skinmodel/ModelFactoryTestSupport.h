#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "Source/Common/Morvik/SkinEngine/Model/CSkinModel.h"
#include "Source/Common/Morvik/SkinEngine/Model/ModelObjectFinders.h"
#include "Source/Common/Morvik/SkinEngine/Model/ModelPublishing.h"
#include "testsupport/datamodel/ModelTestSupport.h"
#include "framework/foundation/core/CMemMessageLog.h"
#include "testsupport/core/CTempFolder.h"

namespace Morvik {
namespace SkinEngine {
namespace Testing {

// The folder of this test process for the model files it writes, made on first use.
inline const CTempFolder& ModelFiles()
{
    static const CTempFolder folder("skinmodel");
    return folder;
}

// The path of that folder.
inline const std::string& ModelFolder()
{
    return ModelFiles().Path();
}

// Writes text as the model file name and answers its path.
inline std::string WriteModelFile(const std::string& name, const std::string& text)
{
    return ModelFiles().Write(name, text);
}

// A model on a driven timer, loaded from a MODEL text.
struct SLoadedModel
{
    explicit SLoadedModel(const std::string& body, const char* name = "test.model") : model(&timer, nullptr, &log)
    {
        path = WriteModelFile(name, "<MODEL id=\"test\">" + body + "</MODEL>");
        loaded = LoadModelFile(path.c_str(), &model, &log, Core::CStopCheck::ReadWhole());
    }

    CManualTimer timer;
    CoreUtilities::CMemMessageLog log;
    CSkinModel model;
    std::string path;
    bool loaded = false;
};

// The loaded model's parameter id, or null.
inline ParamObject* Param(SLoadedModel& loaded, const char* id)
{
    return FindParam(loaded.model.GetObjects(), id, false);
}

} // namespace Testing
} // namespace SkinEngine
} // namespace Morvik
