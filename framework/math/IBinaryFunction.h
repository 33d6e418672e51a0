#pragma once

#include "framework/foundation/runtime/Identifiers.h"
#include "framework/foundation/runtime/TIdentifier.h"
#include "framework/foundation/serialization/ITypeSerializable.h"

namespace Morvik {
namespace Math {

// A function of two variables, saved and re-created by class identifier.
class IBinaryFunction : public virtual Serialization::ITypeSerializable
{
public:
    // Destroys the function.
    ~IBinaryFunction() override { }
    // The value at (x, y).
    virtual float Evaluate(float x, float y) const = 0;
    // An independent deep copy, owned by the caller.
    virtual IBinaryFunction* Clone() const = 0;
    // About how many operations one Evaluate takes (see IFunction).
    virtual double GetEvaluationCost() const { return 1.0; }
};

} // namespace Math
} // namespace Morvik

MORVIK_RUNTIME_IDENTIFIER(Morvik::Runtime::InterfaceIds::IBinaryFunction, Morvik::Math::IBinaryFunction)
