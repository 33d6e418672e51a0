#pragma once

#include "framework/foundation/system/CCriticalSection.h"
#include "framework/gui/osx/ObjCTypes.h"

#include <string>
#include <unordered_map>

namespace Morvik {
namespace GUI {

// The run-time classes that this image registered; they are disposed of when
// the image is unloaded (when the registry's static is destroyed).
class CObjCClassRegistry
{
public:
    // The image's registry, made on first use.
    static CObjCClassRegistry& GetInstance();

    // Registers the class with the runtime and records it; false for nil.
    bool Register(Class cls);
    // Number of classes recorded.
    int GetCount();

    CObjCClassRegistry(const CObjCClassRegistry&) = delete;
    CObjCClassRegistry& operator=(const CObjCClassRegistry&) = delete;

private:
    CObjCClassRegistry();
    // Disposes of every recorded class, subclasses before their superclasses.
    ~CObjCClassRegistry();

    System::CCriticalSection m_lock;
    std::unordered_map<std::string, Class> m_classes;
};

} // namespace GUI
} // namespace Morvik
