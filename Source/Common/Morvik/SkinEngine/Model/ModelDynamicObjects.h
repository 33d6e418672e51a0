#pragma once

#include "Source/Common/Morvik/SkinEngine/Core/ICollection.h"
#include "Source/Common/Morvik/SkinEngine/Model/ModelObjectTypes.h"
#include "framework/datamodel/IConstAction.h"
#include "framework/foundation/core/TOwnership.h"
#include "framework/foundation/containers/IDynamicObjectsDictionary.h"
#include "framework/foundation/runtime/CDynamicObject.h"

#include <memory>

namespace Morvik {
namespace SkinEngine {

// Adds a member that holds object (not owned) under the interface identifier id.
template <class T>
void AddModelMember(Runtime::CDynamicObject& dynamic, T* object, const char* id)
{
    dynamic.AddMember(new Core::TOwnership<T>(object, 0), id);
}

// Calls visit(id, object) for every entry of dictionary, ids and objects
// walked side by side; the dictionary must not change meanwhile.
template <class F>
void ForEachModelEntry(Runtime::IDynamicObjectsDictionary& dictionary, F visit)
{
    std::unique_ptr<Containers::TIIterator<Runtime::IDynamicObject>> objects(dictionary.GetObjectsIterator());
    std::unique_ptr<Containers::TIConstValueIterator<const char*>> ids(dictionary.GetIdsIterator());
    if (!objects || !ids)
        return;
    objects->First();
    ids->First();
    while (!objects->IsAtEnd() && !ids->IsAtEnd()) {
        visit(ids->Get(), objects->Get());
        objects->Next();
        ids->Next();
    }
}

// The dynamic objects of registered model objects: each a new object for the
// caller, offering the object's value-changed event and read-only interface.
Runtime::CDynamicObject* CreateParamObject(ConstParamObject* param);
Runtime::CDynamicObject* CreateCurveObject(ConstCurveObject* curve);
Runtime::CDynamicObject* CreateSurfaceObject(ConstSurfaceObject* surface);
Runtime::CDynamicObject* CreateStringObject(ConstStringObject* string);
// Offers only the collection's read-only interface.
Runtime::CDynamicObject* CreateCollectionObject(DataModel::IConstCollection* collection);
// Offers only the action.
Runtime::CDynamicObject* CreateActionObject(DataModel::Objects::IConstAction* action);

} // namespace SkinEngine
} // namespace Morvik
