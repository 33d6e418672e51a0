#include "host/adapter/CMarkedInputParams.h"

namespace MorvikExt {
namespace RTASPlugin {

const Morvik::DataModel::Objects::IConstParamInfo& CMarkedInputParams::GetInfo(int index) const
{
    return m_adapters.GetAt(index).GetInfo();
}

void CMarkedInputParams::MarkValue(int index, float value)
{
    m_adapters.Adapter(index).MarkValue(value);
    m_marked.store(true, std::memory_order_release);
}

void CMarkedInputParams::Publish()
{
    if (!m_marked.exchange(false, std::memory_order_acq_rel))
        return;
    for (int i = 0; i < m_adapters.GetCount(); ++i)
        m_adapters.Adapter(i).PublishMark();
}

} // namespace RTASPlugin
} // namespace MorvikExt
