#pragma once

#include "framework/foundation/runtime/Identifiers.h"
#include "framework/foundation/runtime/TIdentifier.h"
#include "framework/foundation/serialization/ITypeSerializable.h"

namespace Morvik {
namespace Math {

// A function of one variable, saved and re-created by class identifier.
class IFunction : public virtual Serialization::ITypeSerializable
{
public:
    // Destroys the function.
    ~IFunction() override { }
    // The value at x.
    virtual float Evaluate(float x) const = 0;
    // An independent deep copy, owned by the caller.
    virtual IFunction* Clone() const = 0;
    // About how many operations one Evaluate takes: a compiled formula counts
    // its nodes, so that a caller can tell the cost of many evaluations first.
    virtual double GetEvaluationCost() const { return 1.0; }
};

} // namespace Math
} // namespace Morvik

MORVIK_RUNTIME_IDENTIFIER(Morvik::Runtime::InterfaceIds::IFunction, Morvik::Math::IFunction)
