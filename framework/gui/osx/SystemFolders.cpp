#include "framework/gui/osx/SystemFolders.h"

#include "framework/foundation/core/StringFunctions.h"
#include "framework/foundation/system/PreferencesFolder.h"
#include "framework/gui/osx/COSXAutoreleasePool.h"
#include "framework/gui/osx/CDetachedLauncher.h"

#include <atomic>
#include <cstring>
#include <string>

namespace Morvik {
namespace GUI {

namespace {

CDetachedLauncher g_desktopLauncher;
std::atomic<IDocumentLauncher*> g_launcher{&g_desktopLauncher};

} // namespace

void GetPreferencesFolder(char** folder)
{
    COSXAutoreleasePool pool;
    *folder = nullptr;
    char* found = nullptr;
    System::GetPreferencesFolder(&found);
    if (!found)
        return;
    std::string path(found);
    delete[] found;
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    *folder = Core::CopyText(path.c_str());
}

bool OpenWithDefaultApplication(const char* target)
{
    if (!target)
        return false;
    // A target quoted for a shell loses its quotes: it goes to the program
    // as one argument, so nothing in it is interpreted.
    std::string argument(target);
    if (argument.size() >= 2 && argument.front() == '"' && argument.back() == '"')
        argument = argument.substr(1, argument.size() - 2);
    // A relative path that begins with "-" would be read as an option.
    if (!argument.empty() && argument.front() == '-')
        argument = "./" + argument;
    return g_launcher.load()->Run({"xdg-open", argument}) == 0;
}

IDocumentLauncher* SetDocumentLauncher(IDocumentLauncher* launcher)
{
    return g_launcher.exchange(launcher ? launcher : &g_desktopLauncher);
}

} // namespace GUI
} // namespace Morvik
