#pragma once
// The tests' one scratch folder: a fresh folder under the system's temporary
// folder, removed with everything in it when the object goes. A folder that
// cannot be made throws: a test must never fall back to a shared folder it
// would then remove.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

class CTempFolder
{
public:
    // Creates "<temp>/<prefix>-XXXXXX"; throws std::runtime_error when that fails.
    explicit CTempFolder(const char* prefix = "morvik-test")
    {
        std::error_code error;
        const std::filesystem::path temp = std::filesystem::temp_directory_path(error);
        if (error)
            throw std::runtime_error("no temporary folder: " + error.message());
        std::string pattern = (temp / (std::string(prefix) + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a scratch folder from " + pattern);
        m_path = pattern;
    }
    ~CTempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    CTempFolder(const CTempFolder&) = delete;
    CTempFolder& operator=(const CTempFolder&) = delete;

    // The folder.
    const std::string& Path() const { return m_path; }
    // A path inside the folder.
    std::string Path(const std::string& relative) const { return (std::filesystem::path(m_path) / relative).string(); }
    // Writes content to a file inside the folder and returns its path.
    std::string Write(const std::string& relative, const std::string& content) const
    {
        const std::string path = Path(relative);
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

private:
    std::string m_path;
};
