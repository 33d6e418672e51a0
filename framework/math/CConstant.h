#pragma once

#include "framework/math/IConstant.h"
#include "framework/math/TStoredValue.h"

namespace Morvik {
namespace Math {

// A stored value seen as a constant.
class CConstant : public TStoredValue<IConstant>
{
public:
    // Holds value (0 by default).
    explicit CConstant(float value = 0.0f);

    // The class identifier.
    const char* GetTypeId() const override;
    // The value.
    float GetValue() const override;
    // A new object holding the same value.
    IConstant* Clone() const override;
};

} // namespace Math
} // namespace Morvik

MORVIK_RUNTIME_IDENTIFIER(Morvik::Runtime::ClassIds::CConstant, Morvik::Math::CConstant)
