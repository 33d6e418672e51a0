// Every test program keeps its preferences in a config folder of its own, made before main and removed when it
// ends: CTest runs the cases of one program side by side, and a shared folder would let one case read back what
// another saved. Programs a test starts inherit the folder through the environment.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

class COwnConfigFolder
{
public:
    COwnConfigFolder()
    {
        std::error_code error;
        const std::filesystem::path temp = std::filesystem::temp_directory_path(error);
        std::string pattern = ((error ? std::filesystem::path("/tmp") : temp) / "morvik-config-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            // Going on with the shared folder would mix the preferences of cases run side by side.
            std::fprintf(stderr, "cannot make a config folder from %s\n", pattern.c_str());
            std::abort();
        }
        m_path = pattern;
        setenv("XDG_CONFIG_HOME", m_path.c_str(), 1);
    }
    ~COwnConfigFolder()
    {
        // A forked child that ends through exit() leaves its parent's folder alone.
        if (getpid() != m_owner)
            return;
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    COwnConfigFolder(const COwnConfigFolder&) = delete;
    COwnConfigFolder& operator=(const COwnConfigFolder&) = delete;

private:
    std::string m_path;
    const pid_t m_owner = getpid();
};

const COwnConfigFolder g_ownConfigFolder;

} // namespace
