#pragma once

#include "Source/Common/Morvik/SkinEngine/Model/ModelObjectTypes.h"
#include "Source/Common/Morvik/SkinEngine/Model/TCaptureValueWrapper.h"
#include "framework/datamodel/CEnumToText.h"
#include "framework/datamodel/CParamInfo.h"
#include "framework/foundation/containers/ICount.h"
#include "framework/foundation/core/CEventProvider.h"
#include "framework/foundation/core/IEnable.h"
#include "framework/foundation/core/IRefreshTime.h"

// The property parameters of model objects: parameters that read and write
// one property of another object through its getter and setter.
namespace Morvik {
namespace SkinEngine {

// A two-state description named name with the value texts ("a;b") and default.
DataModel::Objects::CParamInfo* NewBoolPropertyInfo(const char* name, const char* texts, bool value);

// A boolean property of object (getter and setter members of T or its bases),
// relaying changed (may be null), described by name and texts.
template <class T, class G, class S>
ParamWrapper* CreateBoolProperty(T* object, bool (G::*getter)() const, void (S::*setter)(bool),
    Core::IEventProvider* changed, const char* name, const char* texts)
{
    typedef DataModel::TCaptureValueWrapper<T, DataModel::Objects::IConstParamInfo, DataModel::Objects::CParamInfo,
        bool, bool, Core::CEventProvider>
        Wrapper;
    Wrapper* wrapper = new Wrapper(object, getter, setter, changed);
    DataModel::Objects::CParamInfo* info = NewBoolPropertyInfo(name, texts, wrapper->GetValue() != 0.0f);
    wrapper->GetParamInfo().CopyFrom(*info);
    delete info;
    return wrapper;
}

// "<id>.enabled": the enabled state of object.
ParamWrapper* CreateEnableProperty(Core::IEnable& object, const char* name);
// "<id>.refresh_time_ms": the period of object, described with defaultValue;
// writes below 1 ms are raised to 1 ms.
ParamWrapper* CreateRefreshTimeProperty(Core::IRefreshTime& object, const char* name, int defaultValue);
// "<id>.count" of a collection: range min to max (never below 0), default
// value, following changed.
ParamWrapper* CreateCountProperty(
    Containers::ICount& object, Core::IEventProvider* changed, const char* name, int min, int max, int value);
// The read-only "<id>.count" of a followed collection.
ConstParamWrapper* CreateConstCountProperty(
    Containers::IConstCount& object, Core::IEventProvider* changed, const char* name);
// "alive": the enabled state of a model.
ConstParamWrapper* CreateAliveProperty(Core::IConstEnable& model);

} // namespace SkinEngine
} // namespace Morvik
