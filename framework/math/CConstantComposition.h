#pragma once

#include <cstdint>

#include "framework/foundation/core/TOwnershipWithClone.h"
#include "framework/math/IConstant.h"
#include "framework/math/IFunction.h"

namespace Morvik {
namespace Math {

// A function of one variable applied to a constant:
// function(constFunction.GetValue()). Neither part is ever null.
class CConstantComposition : public virtual IConstant
{
public:
    // Owns a clone of the shared Identity and a constant 0.
    CConstantComposition();
    // Holds both parts with the same ownership (1 = owned); a null function
    // is replaced by the shared Identity, a null constant by an owned constant 0.
    CConstantComposition(const IFunction* function, const IConstant* constFunction, int32_t owned);
    // Owns clones of the other's parts.
    CConstantComposition(const CConstantComposition& other);
    // Releases the constant, then the function (each deleted when owned).
    ~CConstantComposition() override;

    CConstantComposition& operator=(const CConstantComposition&) = delete;

    // Writes "function" and "constFunction" as nested typed objects.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    // Reads both parts, owned; a part that cannot be read, or is stored as
    // null, falls back on the shared Identity or a constant 0, and the result
    // is false.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;
    // The class identifier.
    const char* GetTypeId() const override;
    // The function at the constant's value.
    float GetValue() const override;
    // A composition owning clones of both parts.
    IConstant* Clone() const override;
    // One operation and those of both parts.
    double GetEvaluationCost() const override;

private:
    // Holds function, or the shared Identity (not owned) for null.
    void SetFunction(const IFunction* function, int32_t owned);
    // Holds constant, or an owned constant 0 for null.
    void SetConstant(const IConstant* constant, int32_t owned);

    Core::TOwnershipWithClone<const IFunction> m_function;
    Core::TOwnershipWithClone<const IConstant> m_constFunction;
};

} // namespace Math
} // namespace Morvik

MORVIK_RUNTIME_IDENTIFIER(Morvik::Runtime::ClassIds::CConstantComposition, Morvik::Math::CConstantComposition)
