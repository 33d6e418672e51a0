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

// A folder of this test process whose name starts with prefix, removed at exit.
class CTestFolder
{
public:
    explicit CTestFolder(const std::string& prefix)
    {
        std::string pattern = "/tmp/" + prefix + "XXXXXX";
        if (mkdtemp(&pattern[0]))
            m_path = pattern;
    }
    ~CTestFolder()
    {
        std::error_code ignored;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ignored);
    }
    CTestFolder(const CTestFolder&) = delete;
    CTestFolder& operator=(const CTestFolder&) = delete;

    // The folder's path, empty when it could not be made.
    const std::string& GetPath() const { return m_path; }

    // Writes text as the file name of this folder and answers its path.
    std::string WriteFile(const std::string& name, const std::string& text) const
    {
        const std::string path = m_path + "/" + name;
        std::ofstream(path) << text;
        return path;
    }

private:
    std::string m_path;
};

// The folder of this test process for the model files it writes, made on first use.
inline const CTestFolder& ModelFiles()
{
    static const CTestFolder folder("skinmodel");
    return folder;
}

// The path of that folder, empty when it could not be made.
inline const std::string& ModelFolder()
{
    return ModelFiles().GetPath();
}

// Writes text as the model file name and answers its path.
inline std::string WriteModelFile(const std::string& name, const std::string& text)
{
    return ModelFiles().WriteFile(name, text);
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
