#pragma once

#include "framework/foundation/containers/TIConstValueVector.h"

namespace Morvik {
namespace Audio {
namespace DSP {

// Two value vectors seen as one, first then second; owns neither.
class CConstParamsValuesMux : public virtual Containers::TIConstValueVector<float>
{
public:
    // Joins first and second.
    CConstParamsValuesMux(
        const Containers::TIConstValueVector<float>* first, const Containers::TIConstValueVector<float>* second);
    // Points the view at two other vectors.
    void SetSources(
        const Containers::TIConstValueVector<float>* first, const Containers::TIConstValueVector<float>* second);

    // Sum of both counts.
    int GetCount() const override;
    // The first's value at index, or the second's past the first's count.
    float GetAt(int index) const override;

private:
    const Containers::TIConstValueVector<float>* m_first;
    const Containers::TIConstValueVector<float>* m_second;
};

} // namespace DSP
} // namespace Audio
} // namespace Morvik
