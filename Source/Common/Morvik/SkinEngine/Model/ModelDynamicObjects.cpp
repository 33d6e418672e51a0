/*
 * Wraps model objects in new dynamic objects, so that a lookup can ask them for an interface by
 * its identifier. The four value kinds go through one template, which files the same object twice;
 * collections and actions get a single member. The members do not own the object, so it must
 * outlive the dynamic object made for it.
 */
#include "Source/Common/Morvik/SkinEngine/Model/ModelDynamicObjects.h"

#include "framework/foundation/runtime/Identifiers.h"

namespace Morvik {
namespace SkinEngine {

namespace {
template <class T>
Runtime::CDynamicObject* CreateValueObject(T* object, const char* id)
{
    Runtime::CDynamicObject* dynamic = new Runtime::CDynamicObject();
    // The interface is named explicitly so that the pointer is converted to it before it is
    // stored: a lookup casts the member straight back to the type its identifier stands for.
    AddModelMember<Core::IValueChangedEventProvider>(*dynamic, object, Runtime::MemberIds::IValueChangedEventProvider);
    AddModelMember<T>(*dynamic, object, id);
    return dynamic;
}
} // namespace

Runtime::CDynamicObject* CreateParamObject(ConstParamObject* param)
{
    return CreateValueObject(param, Runtime::MemberIds::ConstParam);
}

Runtime::CDynamicObject* CreateCurveObject(ConstCurveObject* curve)
{
    return CreateValueObject(curve, Runtime::MemberIds::ConstCurve);
}

Runtime::CDynamicObject* CreateSurfaceObject(ConstSurfaceObject* surface)
{
    return CreateValueObject(surface, Runtime::MemberIds::ConstSurface);
}

Runtime::CDynamicObject* CreateStringObject(ConstStringObject* string)
{
    return CreateValueObject(string, Runtime::MemberIds::ConstString);
}

Runtime::CDynamicObject* CreateCollectionObject(DataModel::IConstCollection* collection)
{
    Runtime::CDynamicObject* dynamic = new Runtime::CDynamicObject();
    AddModelMember(*dynamic, collection, Runtime::MemberIds::IConstCollection);
    return dynamic;
}

Runtime::CDynamicObject* CreateActionObject(DataModel::Objects::IConstAction* action)
{
    Runtime::CDynamicObject* dynamic = new Runtime::CDynamicObject();
    AddModelMember(*dynamic, action, Runtime::MemberIds::IConstAction);
    return dynamic;
}

} // namespace SkinEngine
} // namespace Morvik
