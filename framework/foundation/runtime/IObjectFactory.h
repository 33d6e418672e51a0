#pragma once

namespace Morvik {
namespace Runtime {

// Makes objects whose class is only known at run time, by class and
// interface identifier.
class IObjectFactory
{
public:
    // A new object of the class classId as its interface interfaceId, owned by
    // the caller; null when this factory does not make that pair.
    virtual void* Create(const char* classId, const char* interfaceId) = 0;
    // Create(id, id): the class as itself.
    virtual void* Create(const char* id) = 0;
    // Destroys the factory.
    virtual ~IObjectFactory() { }
};

} // namespace Runtime
} // namespace Morvik
