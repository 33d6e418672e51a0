#pragma once

#include <string>

#include "Source/Common/Morvik/SkinEngine/Core/ICollection.h"
#include "Source/Common/Morvik/SkinEngine/Core/ISkinDynamicObjectsDictionary.h"
#include "Source/Common/Morvik/SkinEngine/Model/ModelObjectTypes.h"
#include "framework/datamodel/IConstAction.h"
#include "framework/foundation/runtime/Identifiers.h"

namespace Morvik {
namespace SkinEngine {

// What a typed lookup asks a dynamic object for: the member identifier of
// interface I and the word that names its kind in error messages.
template <class I>
struct TModelObjectKind;

#define MORVIK_MODEL_OBJECT_KIND(Interface, memberId, kindWord)                                                        \
    template <>                                                                                                        \
    struct TModelObjectKind<Interface>                                                                                 \
    {                                                                                                                  \
        static constexpr const char* MemberId = memberId;                                                              \
        static constexpr const char* Word = kindWord;                                                                  \
    };

MORVIK_MODEL_OBJECT_KIND(ParamObject, Runtime::MemberIds::Param, "parameter")
MORVIK_MODEL_OBJECT_KIND(CurveObject, Runtime::MemberIds::Curve, "curve")
MORVIK_MODEL_OBJECT_KIND(SurfaceObject, Runtime::MemberIds::Surface, "surface")
MORVIK_MODEL_OBJECT_KIND(StringObject, Runtime::MemberIds::String, "string")
MORVIK_MODEL_OBJECT_KIND(DataModel::ICollection, Runtime::MemberIds::ICollection, "collection")
MORVIK_MODEL_OBJECT_KIND(ConstParamObject, Runtime::MemberIds::ConstParam, "read only parameter")
MORVIK_MODEL_OBJECT_KIND(ConstCurveObject, Runtime::MemberIds::ConstCurve, "read only curve")
MORVIK_MODEL_OBJECT_KIND(ConstStringObject, Runtime::MemberIds::ConstString, "read only string")
MORVIK_MODEL_OBJECT_KIND(ConstSurfaceObject, Runtime::MemberIds::ConstSurface, "read only surface")
MORVIK_MODEL_OBJECT_KIND(DataModel::IConstCollection, Runtime::MemberIds::IConstCollection, "read only collection")
MORVIK_MODEL_OBJECT_KIND(DataModel::Objects::IConstParamInfo, Runtime::MemberIds::IConstParamInfo, "parameter info")
MORVIK_MODEL_OBJECT_KIND(DataModel::Objects::IConstAction, Runtime::MemberIds::IConstAction, "action")

#undef MORVIK_MODEL_OBJECT_KIND

// object as interface I, or null when it is not one.
template <class I>
I* ModelObjectAs(Runtime::IDynamicObject& object)
{
    return static_cast<I*>(object.GetMember(TModelObjectKind<I>::MemberId));
}

// The object under id as interface I, or null. With logErrors and a message
// log in the dictionary, an absent id and an object without I are reported
// as errors. Shared by the model and the element factory.
template <class I>
I* LookupModelObject(ISkinDynamicObjectsDictionary& dictionary, const char* id, bool logErrors)
{
    Runtime::IDynamicObject* object = id ? dictionary.Find(id) : nullptr;
    Core::IMessageLog* log = logErrors ? dictionary.GetMessageLog() : nullptr;
    if (!object) {
        if (log) {
            std::string text = id ? id : "";
            text += ": Unknown identifier (object does not exist).";
            log->AddMessage(Core::IMessageLog::kError, text.c_str(), 0);
        }
        return nullptr;
    }
    I* member = ModelObjectAs<I>(*object);
    if (!member && log) {
        std::string text = id;
        text += ": Unknown ";
        text += TModelObjectKind<I>::Word;
        text += " identifier (wrong object type).";
        log->AddMessage(Core::IMessageLog::kError, text.c_str(), 0);
    }
    return member;
}

// The writable parameter under id, or null (reported as above).
inline ParamObject* FindParam(ISkinDynamicObjectsDictionary& dictionary, const char* id, bool logErrors)
{
    return LookupModelObject<ParamObject>(dictionary, id, logErrors);
}

// The writable curve under id, or null.
inline CurveObject* FindCurve(ISkinDynamicObjectsDictionary& dictionary, const char* id, bool logErrors)
{
    return LookupModelObject<CurveObject>(dictionary, id, logErrors);
}

// The writable surface under id, or null.
inline SurfaceObject* FindSurface(ISkinDynamicObjectsDictionary& dictionary, const char* id, bool logErrors)
{
    return LookupModelObject<SurfaceObject>(dictionary, id, logErrors);
}

// The writable string under id, or null.
inline StringObject* FindString(ISkinDynamicObjectsDictionary& dictionary, const char* id, bool logErrors)
{
    return LookupModelObject<StringObject>(dictionary, id, logErrors);
}

// The writable collection under id, or null.
inline DataModel::ICollection* FindCollection(ISkinDynamicObjectsDictionary& dictionary, const char* id, bool logErrors)
{
    return LookupModelObject<DataModel::ICollection>(dictionary, id, logErrors);
}

// The read-only collection under id, or null.
inline DataModel::IConstCollection* FindConstCollection(
    ISkinDynamicObjectsDictionary& dictionary, const char* id, bool logErrors)
{
    return LookupModelObject<DataModel::IConstCollection>(dictionary, id, logErrors);
}

} // namespace SkinEngine
} // namespace Morvik
