#pragma once
// The factory skin as the deliverables carry it: the generator's pictures and default.xml in a
// folder of this process.
#include "testsupport/core/CTempFolder.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace EditorTests {

// Runs the picture generator into folder and copies the skin beside the pictures; false on failure.
inline bool WriteFactorySkin(const std::string& folder)
{
    std::filesystem::create_directories(folder);
    const std::string program = ZANDOR_SKINGEN;
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(folder.c_str()), nullptr};
    pid_t pid = 0;
    int status = -1;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0 || waitpid(pid, &status, 0) != pid
        || status != 0)
        return false;
    std::error_code error;
    std::filesystem::copy_file(
        ZANDOR_FACTORY_SKIN_FILE, folder + "/default.xml", std::filesystem::copy_options::overwrite_existing, error);
    return !error;
}

// The factory skin file of this process, written once; empty when it could not be made.
inline const std::string& FactorySkinFile()
{
    static const CTempFolder folder("editor-skin");
    static const std::string path = WriteFactorySkin(folder.Path()) ? folder.Path("default.xml") : std::string();
    return path;
}

// The factory skin with model (a MODEL section) added, written beside the factory skin's pictures under name; empty
// when it could not be written.
inline std::string FactorySkinWithModel(const std::string& model, const char* name)
{
    std::ifstream in(FactorySkinFile());
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t end = text.rfind("</SKIN>");
    if (end == std::string::npos)
        return std::string();
    text.insert(end, model + "\n");
    const std::string path = (std::filesystem::path(FactorySkinFile()).parent_path() / name).string();
    std::ofstream(path, std::ios::trunc) << text;
    return path;
}

} // namespace EditorTests
