#pragma once
// The tests' one scratch folder: a fresh folder under the system's temporary
// folder, removed with everything in it when the object goes.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

class CTempFolder
{
public:
    /** Creates "<temp>/<prefix>-XXXXXX"; Path() is empty when that fails. */
    explicit CTempFolder(const char* prefix = "morvik-test")
    {
        std::error_code error;
        std::string pattern
            = (std::filesystem::temp_directory_path(error) / (std::string(prefix) + "-XXXXXX")).string();
        if (!error && mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~CTempFolder()
    {
        std::error_code ignored;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ignored);
    }
    CTempFolder(const CTempFolder&) = delete;
    CTempFolder& operator=(const CTempFolder&) = delete;

    /** The folder, or an empty text when it could not be made. */
    const std::string& Path() const { return m_path; }
    /** A path inside the folder. */
    std::string Path(const std::string& relative) const { return (std::filesystem::path(m_path) / relative).string(); }

private:
    std::string m_path;
};
