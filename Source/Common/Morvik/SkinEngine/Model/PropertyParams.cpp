/*
 * Exposes an enabled flag, a refresh period or an element count of another object as a float
 * parameter. Each function allocates a wrapper over the object's accessors, copies a description
 * into it and returns it without keeping a reference. The wrapper holds plain pointers to the
 * object and any change event, so both must stay alive until it is disconnected or destroyed.
 */
#include "Source/Common/Morvik/SkinEngine/Model/PropertyParams.h"

#include <memory>

namespace Morvik {
namespace SkinEngine {

using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstParamInfo;

namespace {
template <class T, class V, class A>
using TWrapper = DataModel::TCaptureValueWrapper<T, IConstParamInfo, CParamInfo, V, A, Core::CEventProvider>;
template <class T, class V>
using TConstWrapper = DataModel::TConstCaptureValueWrapper<T, IConstParamInfo, CParamInfo, V, Core::CEventProvider>;
} // namespace

// The caller owns the result and deletes it once its contents are copied into a wrapper.
CParamInfo* NewBoolPropertyInfo(const char* name, const char* texts, bool value)
{
    return new CParamInfo(0, 0.0f, 1.0f, value ? 1.0f : 0.0f, name, nullptr, nullptr,
        new DataModel::Objects::CEnumToText(texts, 0), true);
}

ParamWrapper* CreateEnableProperty(Core::IEnable& object, const char* name)
{
    // The state at creation becomes the default, which is what the wrapper reads after a
    // disconnect.
    return CreateBoolProperty<Core::IEnable>(&object, &Core::IConstEnable::IsEnabled, &Core::IEnable::Enable,
        &object.EnabledChangedEvent(), name, "disabled;enabled");
}

ParamWrapper* CreateRefreshTimeProperty(Core::IRefreshTime& object, const char* name, int defaultValue)
{
    // With no change event to relay, the wrapper announces each write itself; changes made
    // directly on the object go unnoticed.
    auto* wrapper = new TWrapper<Core::IRefreshTime, int32_t, int32_t>(
        &object, &Core::IRefreshTime::GetRefreshTime, &Core::IRefreshTime::SetRefreshTime, nullptr);
    const CParamInfo info(1, 0.0f, 1000000.0f, static_cast<float>(defaultValue), name, "ms");
    wrapper->GetParamInfo().CopyFrom(info);
    // The limit applies before truncation, so writing 0.4 sets 1, not 0.
    wrapper->SetArgumentRange(1.0f, 1000000.0f);
    return wrapper;
}

ParamWrapper* CreateCountProperty(
    Containers::ICount& object, Core::IEventProvider* changed, const char* name, int min, int max, int value)
{
    auto* wrapper = new TWrapper<Containers::ICount, int, int>(
        &object, &Containers::IConstCount::GetCount, &Containers::ICount::SetCount, changed);
    const CParamInfo info(1, static_cast<float>(min), static_cast<float>(max), static_cast<float>(value), name);
    wrapper->GetParamInfo().CopyFrom(info);
    // Negative bounds become 0: min -1 and max 16 let 0 to 16 through.
    wrapper->SetArgumentRange(static_cast<float>(min < 0 ? 0 : min), static_cast<float>(max < 0 ? 0 : max));
    return wrapper;
}

ConstParamWrapper* CreateConstCountProperty(
    Containers::IConstCount& object, Core::IEventProvider* changed, const char* name)
{
    auto* wrapper = new TConstWrapper<Containers::IConstCount, int>(
        &object, &Containers::IConstCount::GetCount, changed, nullptr, nullptr);
    // The upper bound is 2^31 because a float cannot hold 2147483647 exactly.
    const CParamInfo info(1, 0.0f, 2147483648.0f, static_cast<float>(object.GetCount()), name);
    wrapper->GetParamInfo().CopyFrom(info);
    return wrapper;
}

ConstParamWrapper* CreateAliveProperty(Core::IConstEnable& model)
{
    auto* wrapper = new TConstWrapper<Core::IConstEnable, bool>(
        &model, &Core::IConstEnable::IsEnabled, &model.EnabledChangedEvent(), nullptr, nullptr);
    std::unique_ptr<CParamInfo> info(NewBoolPropertyInfo("alive", "asleep;alive", false));
    wrapper->GetParamInfo().CopyFrom(*info);
    return wrapper;
}

} // namespace SkinEngine
} // namespace Morvik
