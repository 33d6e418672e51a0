#pragma once

#include "framework/foundation/runtime/Identifiers.h"
#include "framework/foundation/runtime/TIdentifier.h"
#include "framework/foundation/serialization/ITypeSerializable.h"

namespace Morvik {
namespace Math {

// A value without argument, saved and re-created by class identifier.
class IConstant : public virtual Serialization::ITypeSerializable
{
public:
    // Destroys the constant.
    ~IConstant() override { }
    // The value.
    virtual float GetValue() const = 0;
    // An independent deep copy, owned by the caller.
    virtual IConstant* Clone() const = 0;
    // About how many operations one GetValue takes (see IFunction).
    virtual double GetEvaluationCost() const { return 1.0; }
};

} // namespace Math
} // namespace Morvik

MORVIK_RUNTIME_IDENTIFIER(Morvik::Runtime::InterfaceIds::IConstant, Morvik::Math::IConstant)
