/*
 * Puts the marking template behind the IMarkedParams interface, so a render can set inputs without
 * knowing their adapters.
 */
#include "host/adapter/CMarkedInputParams.h"

namespace MorvikExt {
namespace RTASPlugin {

const Morvik::DataModel::Objects::IConstParamInfo& CMarkedInputParams::GetInfo(int index) const
{
    return m_adapters.GetAt(index).GetInfo();
}

void CMarkedInputParams::MarkValue(int index, float value)
{
    Mark(index, value);
}

void CMarkedInputParams::Publish()
{
    // Accepts each index, as inputs have no automation setting to consult.
    PublishMarks([](int) { return true; });
}

} // namespace RTASPlugin
} // namespace MorvikExt
