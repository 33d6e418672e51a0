#include "framework/foundation/system/CCodeModule.h"

#include "framework/foundation/core/StringFunctions.h"

#include "platform/codemodule/CodeModule.h"

#include <cstdint>
#include <climits>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <link.h>
#include <string>

namespace Morvik {
namespace System {

namespace {

// The path of the file mapped at the address, as /proc/self/maps tells it; empty when unknown.
std::string MappedFilePath(const void* address)
{
    std::FILE* maps = std::fopen("/proc/self/maps", "re");
    if (!maps)
        return std::string();
    const unsigned long at = reinterpret_cast<unsigned long>(address);
    std::string path;
    char line[PATH_MAX + 256];
    while (path.empty() && std::fgets(line, sizeof(line), maps)) {
        unsigned long start = 0, end = 0;
        int name = 0;
        if (std::sscanf(line, "%lx-%lx %*s %*s %*s %*s %n", &start, &end, &name) == 2 && name > 0 && start <= at
            && at < end && line[name] == '/') {
            path = line + name;
            if (!path.empty() && path.back() == '\n')
                path.pop_back();
        }
    }
    std::fclose(maps);
    return path;
}

} // namespace

CCodeModule CCodeModule::FromAddress(const void* address)
{
    if (!address)
        address = reinterpret_cast<const void*>(&CCodeModule::FromAddress);
    Dl_info info;
    if (dladdr(address, &info) == 0)
        return CCodeModule(nullptr);
    return CCodeModule(info.dli_fbase);
}

CCodeModule::CCodeModule(const void* address) : m_baseAddress(address), m_path(nullptr)
{
    Dl_info info;
    link_map* image = nullptr;
    if (address && dladdr1(address, &info, reinterpret_cast<void**>(&image), RTLD_DL_LINKMAP) != 0) {
        m_baseAddress = info.dli_fbase;
        // For the main program the Linux loader answers argv[0], which may be
        // relative or a bare name: ask for the executable's path instead.
        const bool mainProgram = image && image->l_name && image->l_name[0] == '\0';
        if (!mainProgram) {
            // The loader answers the path the image was loaded by, which may be
            // relative (and begin with "-"); the kernel's map of the process
            // names the file absolutely, whatever the working folder is now.
            const std::string mapped = info.dli_fname[0] == '/' ? std::string() : MappedFilePath(info.dli_fbase);
            m_path = Core::CopyText(mapped.empty() ? info.dli_fname : mapped.c_str());
            return;
        }
    }
    // Not inside any loaded image, or inside the main program.
    uint32_t size = 0;
    Platform::GetExecutablePath(nullptr, &size);
    if (size == 0)
        return;
    uint32_t capacity = size + 1;
    m_path = new char[capacity];
    if (Platform::GetExecutablePath(m_path, &capacity) != 0)
        Destroy();
}

CCodeModule::~CCodeModule()
{
    Destroy();
}

const char* CCodeModule::GetPath() const
{
    return m_path ? m_path : "";
}

const void* CCodeModule::GetBaseAddress() const
{
    return m_baseAddress;
}

const char* CCodeModule::GetFileName() const
{
    if (!m_path)
        return "";
    const char* slash = std::strrchr(m_path, '/');
    return slash ? slash + 1 : m_path;
}

void CCodeModule::Destroy()
{
    delete[] m_path;
    m_path = nullptr;
}

} // namespace System
} // namespace Morvik
