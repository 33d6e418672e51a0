#include "framework/foundation/system/FileSystem.h"

#include "framework/foundation/system/CFilePath.h"

#include <cerrno>
#include <initializer_list>
#include <sys/stat.h>
#include <unistd.h>

namespace Morvik {
namespace System {

bool CreateFolder(const char* path)
{
    if (!path)
        return false;
    return mkdir(path, 0700) == 0 || errno == EEXIST;
}

bool FileExists(const char* path)
{
    return path && access(path, F_OK) == 0;
}

void BuildFolderPath(const char* root, const char* first, const char* second, char** out)
{
    CFilePath path(root);
    CreateFolder(path.GetString());
    for (const char* element : {first, second}) {
        if (!element)
            continue;
        path.AppendElement(element);
        CreateFolder(path.GetString());
    }
    *out = path.Detach();
}

} // namespace System
} // namespace Morvik
