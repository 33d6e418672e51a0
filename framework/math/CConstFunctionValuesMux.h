#pragma once

#include "framework/foundation/containers/TIConstValueVector.h"
#include "framework/math/IFunction.h"

namespace Morvik {
namespace Math {

// Two read-only vectors of functions seen as one: the first vector's entries
// followed by the second's. Neither vector is owned; both must outlive the
// multiplexer or be re-pointed (a null vector counts as empty). Indices are
// not checked.
class CConstFunctionValuesMux : public virtual Containers::TIConstValueVector<const IFunction&>
{
public:
    // A vector over first then second (not owned).
    CConstFunctionValuesMux(const Containers::TIConstValueVector<const IFunction&>* first,
        const Containers::TIConstValueVector<const IFunction&>* second);

    // Re-points both vectors; returns this multiplexer.
    CConstFunctionValuesMux& SetVectors(const Containers::TIConstValueVector<const IFunction&>* first,
        const Containers::TIConstValueVector<const IFunction&>* second);

    // The first vector's count plus the second's, asked at each call.
    int GetCount() const override;
    // Entry index of the first vector when it has one, else entry
    // index - (first's count) of the second.
    const IFunction& GetAt(int index) const override;

private:
    const Containers::TIConstValueVector<const IFunction&>* m_first;
    const Containers::TIConstValueVector<const IFunction&>* m_second;
};

} // namespace Math
} // namespace Morvik
