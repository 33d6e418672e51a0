// Every test program keeps its preferences in a config folder of its own, made before main and removed when it
// ends: CTest runs the cases of one program side by side, and a shared folder would let one case read back what
// another saved. Programs a test starts inherit the folder through the environment.
#include "testsupport/core/CTempFolder.h"

#include <cstdlib>
#include <memory>
#include <unistd.h>

namespace {

class COwnConfigFolder
{
public:
    // A folder that cannot be made throws, which ends the program: going on with the shared folder would mix the
    // preferences of cases run side by side.
    COwnConfigFolder() : m_folder(new CTempFolder("morvik-config"))
    {
        setenv("XDG_CONFIG_HOME", m_folder->Path().c_str(), 1);
    }
    ~COwnConfigFolder()
    {
        // A forked child that ends through exit() leaves its parent's folder alone.
        if (getpid() != m_owner)
            m_folder.release();
    }
    COwnConfigFolder(const COwnConfigFolder&) = delete;
    COwnConfigFolder& operator=(const COwnConfigFolder&) = delete;

private:
    std::unique_ptr<CTempFolder> m_folder;
    const pid_t m_owner = getpid();
};

const COwnConfigFolder g_ownConfigFolder;

} // namespace
