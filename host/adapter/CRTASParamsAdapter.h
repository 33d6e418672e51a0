#pragma once
// The parameter adapters of one instance, seen as a vector of captures:
// CRTASParamsAdapter for the input parameters, CConstRTASParamsAdapter for
// the output parameters. The adapters never move once built.
#include "host/adapter/CRTASParamAdapter.h"
#include "framework/foundation/containers/TIVector.h"

#include <atomic>
#include <memory>
#include <vector>

namespace MorvikExt {
namespace RTASPlugin {

template <class I>
class TRTASParamsAdapter : public Morvik::Containers::TIVector<I>
{
public:
    // One adapter per info; adapter i drives control first + i.
    void Build(CProcess* process, const CRTASParamAdapter::InfoList* infos, int32_t firstControl)
    {
        m_adapters.clear();
        const int n = infos ? infos->GetCount() : 0;
        m_values = std::make_unique<std::atomic<float>[]>(size_t(n));
        // Each adapter moves its value into its slot when bound.
        for (int i = 0; i < n; ++i) {
            m_adapters.push_back(std::make_unique<CRTASParamAdapter>());
            m_adapters.back()->Bind(process, infos, i, firstControl + i, &m_values[size_t(i)], &m_changeCount);
        }
    }
    // The adapters' values side by side, in adapter order (null before Build): the render road
    // reads every value each block without reaching each adapter.
    const std::atomic<float>* GetValues() const { return m_values.get(); }
    // Values stored so far by any adapter (wrapping): read before the values, an unchanged count
    // means no value changed since (acquire: the values stored before the count are seen).
    uint32_t GetChangeCount() const { return m_changeCount.load(std::memory_order_acquire); }
    // Number of adapters.
    int GetCount() const override { return int(m_adapters.size()); }
    // The capture of parameter index.
    const I& GetAt(int index) const override { return *m_adapters[size_t(index)]; }
    I& GetAt(int index) override { return *m_adapters[size_t(index)]; }
    // The adapter itself.
    CRTASParamAdapter& Adapter(int index) { return *m_adapters[size_t(index)]; }

private:
    // Declared first so that it outlives the adapters bound to it.
    std::unique_ptr<std::atomic<float>[]> m_values;
    std::atomic<uint32_t> m_changeCount{0};
    std::vector<std::unique_ptr<CRTASParamAdapter>> m_adapters;
};

typedef TRTASParamsAdapter<Morvik::DataModel::TICaptureObject<float, Morvik::DataModel::Objects::IConstParamInfo>>
    CRTASParamsAdapter;
typedef TRTASParamsAdapter<Morvik::DataModel::TIConstCaptureObject<float, Morvik::DataModel::Objects::IConstParamInfo>>
    CConstRTASParamsAdapter;

} // namespace RTASPlugin
} // namespace MorvikExt
