/*
 * Creates enable wrappers and fills in parameter infos, so that flags and whole-number fields can
 * serve as parameters of widgets and links.
 */
#include "editor/settings/SettingWrappers.h"

namespace Morvik {
namespace Audio {
namespace Plugin {
namespace SettingWrappers {

CEnableWrapper* NewEnableWrapper(Core::IEnable& owner)
{
    auto* wrapper = new CEnableWrapper(&owner, &Core::IConstEnable::IsEnabled, &Core::IEnable::Enable, nullptr);
    SetTwoStateInfo(wrapper->GetParamInfo());
    return wrapper;
}

void SetTwoStateInfo(CParamInfo& info)
{
    info.CopyFrom(CParamInfo(2, 0.0f, 1.0f, 0.0f));
    // Set after CopyFrom, which would otherwise leave type code 2 in place.
    info.SetType(0);
}

void SetIntegerInfo(CParamInfo& info, float min, float max, float defaultValue)
{
    info.CopyFrom(CParamInfo(1, min, max, defaultValue));
}

} // namespace SettingWrappers
} // namespace Plugin
} // namespace Audio
} // namespace Morvik
