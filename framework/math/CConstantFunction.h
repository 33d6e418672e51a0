#pragma once

#include "framework/math/IFunction.h"
#include "framework/math/TStoredValue.h"

namespace Morvik {
namespace Math {

// A stored value seen as a function of one variable.
class CConstantFunction : public TStoredValue<IFunction>
{
public:
    // Holds value (0 by default).
    explicit CConstantFunction(float value = 0.0f);

    // The class identifier.
    const char* GetTypeId() const override;
    // The value, whatever x.
    float Evaluate(float x) const override;
    // A new object holding the same value.
    IFunction* Clone() const override;
};

} // namespace Math
} // namespace Morvik

MORVIK_RUNTIME_IDENTIFIER(Morvik::Runtime::ClassIds::CConstantFunction, Morvik::Math::CConstantFunction)
