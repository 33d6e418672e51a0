#pragma once

#include "Source/Common/Morvik/SkinEngine/Model/TConstCaptureValueWrapper.h"
#include "framework/datamodel/CParamInfo.h"
#include "framework/datamodel/TICaptureObjectWrapper.h"
#include "framework/foundation/core/CEventProvider.h"

#include <cmath>
#include <functional>

namespace Morvik {
namespace SkinEngine {

// A writable float parameter over an enumeration property (alignments,
// layout types): a write is truncated and limited to the range of the
// wrapper's description before it becomes an enumerator, so a skin can never
// hand the target a value outside its enumeration.
template <class T, class E>
class TEnumCaptureValueWrapper
    : public DataModel::TConstCaptureValueWrapper<T, DataModel::Objects::IConstParamInfo,
          DataModel::Objects::CParamInfo, E, Core::CEventProvider>,
      public virtual DataModel::TICaptureObjectWrapper<float, DataModel::Objects::IConstParamInfo>
{
    typedef DataModel::TConstCaptureValueWrapper<T, DataModel::Objects::IConstParamInfo, DataModel::Objects::CParamInfo,
        E, Core::CEventProvider>
        Base;

public:
    // Over target, its getter and setter (members of T or its bases); no
    // change event: every write is announced by the wrapper.
    template <class G, class S>
    TEnumCaptureValueWrapper(T* target, E (G::*getter)() const, void (S::*setter)(E))
        : Base(target, getter, nullptr, nullptr, nullptr)
        , m_setter([setter](T& object, E value) { (object.*setter)(value); })
    {
    }

    // Sets the enumerator nearest below value within the description's range.
    void SetValue(float value) override
    {
        T* target = this->Target();
        if (target && !std::isnan(value)) {
            const DataModel::Objects::IConstParamInfo& info = this->GetInfo();
            double limited = std::trunc(static_cast<double>(value));
            limited = limited < info.GetMin() ? info.GetMin() : limited;
            limited = limited > info.GetMax() ? info.GetMax() : limited;
            m_setter(*target, static_cast<E>(static_cast<int>(limited)));
        }
        this->NotifyValueChanged();
    }
    // No capture functions: the wrapper keeps its own capture state.
    void BeginCapture() override { this->MarkCaptureBegun(); }
    void EndCapture() override { this->MarkCaptureEnded(); }

private:
    std::function<void(T&, E)> m_setter;
};

} // namespace SkinEngine
} // namespace Morvik
