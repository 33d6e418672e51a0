/*
 * Registers run-time classes with the Objective-C runtime and records them by name in one map,
 * which the destructor empties by disposing of the classes. The lock guards the map, not the
 * runtime's own registration.
 */
#include "framework/gui/osx/CObjCClassRegistry.h"

#include "framework/foundation/core/CAutoLock.h"

#include <vector>

namespace Morvik {
namespace GUI {

using namespace Platform::ObjC;

CObjCClassRegistry& CObjCClassRegistry::GetInstance()
{
    static CObjCClassRegistry registry;
    return registry;
}

CObjCClassRegistry::CObjCClassRegistry()
{
    m_classes.reserve(100);
}

CObjCClassRegistry::~CObjCClassRegistry()
{
    Core::CAutoLock hold(&m_lock);
    // A class is disposed of only after every recorded subclass of it.
    std::vector<Class> left;
    for (const auto& entry : m_classes)
        left.push_back(entry.second);
    // Each pass disposes of the classes that no remaining class derives from. With C under B under
    // A, the passes take C, then B, then A; superclass chains have no cycles, so every pass finds
    // a leaf.
    while (!left.empty()) {
        std::vector<Class> leaves;
        std::vector<Class> next;
        for (Class cls : left) {
            bool hasSubclass = false;
            for (Class other : left)
                hasSubclass = hasSubclass || class_getSuperclass(other) == cls;
            (hasSubclass ? next : leaves).push_back(cls);
        }
        for (Class cls : leaves)
            objc_disposeClassPair(cls);
        left.swap(next);
    }
    m_classes.clear();
}

bool CObjCClassRegistry::Register(Class cls)
{
    if (!cls)
        return false;
    objc_registerClassPair(cls);
    Core::CAutoLock hold(&m_lock);
    m_classes.insert_or_assign(std::string(class_getName(cls)), cls);
    return true;
}

int CObjCClassRegistry::GetCount()
{
    Core::CAutoLock hold(&m_lock);
    return int(m_classes.size());
}

} // namespace GUI
} // namespace Morvik
