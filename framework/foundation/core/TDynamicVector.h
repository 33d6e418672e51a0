#pragma once

#include "framework/foundation/core/CExpGrowthStrategy.h"
#include "framework/foundation/core/CStepGrowthStrategy.h"
#include "framework/foundation/core/TEqualOperatorCopier.h"
#include "framework/foundation/core/TMemoryCopier.h"
#include "framework/foundation/core/TNCDynamicVector.h"

namespace Morvik {
namespace Core {

// Growable array whose reallocation keeps the elements that were in use
// before the call and still fit, moved with TCopier.
template <class T, class TGrowthStrategy = CStepGrowthStrategy, class TCopier = TEqualOperatorCopier<T>>
class TDynamicVector : public TNCDynamicVector<T, TGrowthStrategy>
{
    typedef TNCDynamicVector<T, TGrowthStrategy> Base;

public:
    // An empty vector without a block.
    TDynamicVector() = default;

    // Releases the block and every element in it.
    ~TDynamicVector() override = default;

    // Sets the count to `count` and adapts the capacity, keeping the first
    // min(old count, new capacity) elements.
    void Resize(int count, bool allowShrink) override
    {
        const int oldCount = this->m_count;
        int newCapacity = 0;
        if (!this->PrepareResize(count, allowShrink, newCapacity))
            return;
        T* block = Base::Allocate(newCapacity);
        if (this->m_data) {
            const int kept = oldCount < newCapacity ? oldCount : newCapacity;
            TCopier::Copy(block, this->m_data, kept);
            delete[] this->m_data;
        }
        this->m_data = block;
    }
};

} // namespace Core
} // namespace Morvik
