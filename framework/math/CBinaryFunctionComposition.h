#pragma once

#include <cstdint>

#include "framework/foundation/core/TOwnershipWithClone.h"
#include "framework/math/IBinaryFunction.h"
#include "framework/math/IFunction.h"

namespace Morvik {
namespace Math {

// A function of one variable applied to the value of a function of two:
// function(binaryFunction(x, y)). Each part has its own ownership flag and
// is never null.
class CBinaryFunctionComposition : public virtual IBinaryFunction
{
public:
    // Holds both parts with the same ownership (1 = owned); a null part is
    // replaced by its shared default (Identity, Average), not owned. The
    // default is Identity of Average.
    explicit CBinaryFunctionComposition(
        const IFunction* function = nullptr, const IBinaryFunction* binaryFunction = nullptr, int32_t owned = 0);
    // Owns clones of the other's parts.
    CBinaryFunctionComposition(const CBinaryFunctionComposition& other);
    // Releases the binary part, then the unary part (each deleted when owned).
    ~CBinaryFunctionComposition() override;

    CBinaryFunctionComposition& operator=(const CBinaryFunctionComposition&) = delete;

    // Writes "function" and "binaryFunction" as nested typed objects.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    // Reads both parts, owned; a part that cannot be read, or is stored as
    // null, becomes its shared default and the result is false.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;
    // The class identifier.
    const char* GetTypeId() const override;
    // function(binaryFunction(x, y)), the binary part first.
    float Evaluate(float x, float y) const override;
    // A composition owning clones of both parts.
    IBinaryFunction* Clone() const override;
    // One operation and those of both parts.
    double GetEvaluationCost() const override;

    // Replaces the unary part (null gives the shared Identity, not owned).
    void SetFunction(const IFunction* function, int32_t owned);
    // Replaces the binary part (null gives the shared Average, not owned).
    void SetBinaryFunction(const IBinaryFunction* binaryFunction, int32_t owned);
    // The unary part.
    const IFunction* GetFunction() const;
    // The binary part.
    const IBinaryFunction* GetBinaryFunction() const;

private:
    Core::TOwnershipWithClone<const IFunction> m_function;
    Core::TOwnershipWithClone<const IBinaryFunction> m_binaryFunction;
};

} // namespace Math
} // namespace Morvik

MORVIK_RUNTIME_IDENTIFIER(
    Morvik::Runtime::ClassIds::CBinaryFunctionComposition, Morvik::Math::CBinaryFunctionComposition)
