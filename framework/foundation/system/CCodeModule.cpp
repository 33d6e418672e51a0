#include "framework/foundation/system/CCodeModule.h"

#include "framework/foundation/core/StringFunctions.h"

#include "platform/codemodule/CodeModule.h"

#include <cstdint>
#include <cstring>
#include <dlfcn.h>
#include <link.h>

namespace Morvik {
namespace System {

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
            m_path = Core::CopyText(info.dli_fname);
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
