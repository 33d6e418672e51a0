#include "framework/audio/SharedFactoryBank.h"

#include <string>

#include "framework/foundation/core/CAutoLock.h"
#include "framework/foundation/core/CStopPhase.h"
#include "framework/foundation/system/CCriticalSection.h"

namespace Morvik {
namespace Audio {
namespace Plugin {

using Serialization::CXmlDataObject;

std::shared_ptr<const CXmlDataObject> ReadSharedFactoryBank(const char* path, const Core::CStopCheck& stop)
{
    const Core::CStopPhase phase(stop, Core::EStopPhase::kPreset);
    // Reading the file is cheap beside parsing it, and comparing its bytes
    // keeps a bank changed on disk from being taken for the one parsed.
    std::string bytes;
    if (path == nullptr || *path == '\0' || !CXmlDataObject::ReadFile(path, bytes, stop))
        return nullptr;
    // The bank parsed last: a plug-in has one.
    static System::CCriticalSection lock;
    static std::string parsedBytes;
    static std::shared_ptr<const CXmlDataObject> parsed;
    Core::CAutoLock hold(&lock);
    if (parsed && bytes == parsedBytes)
        return parsed;
    auto bank = std::make_shared<CXmlDataObject>("Presets", CXmlDataObject::kElementLayout);
    if (!bank->LoadFromFileBytes(bytes, stop))
        return nullptr;
    parsed = bank;
    parsedBytes.swap(bytes);
    return parsed;
}

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
