#pragma once

#include <cstdint>

#include "framework/foundation/core/TOwnershipWithClone.h"
#include "framework/math/IBinaryFunction.h"

namespace Morvik {
namespace Math {

// A function of two variables that forwards to a replaceable function; it
// always holds one, the shared Average when nothing else is given.
class CBinaryFunctionProxy : public virtual IBinaryFunction
{
public:
    // Holds function with the ownership given (1 = owned); null holds the
    // shared Average, not owned.
    explicit CBinaryFunctionProxy(const IBinaryFunction* function = nullptr, int32_t owned = 0);
    // Holds an owned clone of the other's function.
    CBinaryFunctionProxy(const CBinaryFunctionProxy& other);
    // Deletes the held function when owned.
    ~CBinaryFunctionProxy() override;

    CBinaryFunctionProxy& operator=(const CBinaryFunctionProxy&) = delete;

    // Writes the held function as the nested typed object "value".
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    // Reads "value" and holds what it gives, owned; a failed read or a
    // stored null gives the shared Average and false.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;
    // The class identifier.
    const char* GetTypeId() const override;
    // The held function at (x, y).
    float Evaluate(float x, float y) const override;
    // A proxy owning a clone of the held function.
    IBinaryFunction* Clone() const override;

    // Replaces the held function (the previous one deleted when owned); null
    // holds the shared Average, not owned.
    void SetFunction(const IBinaryFunction* function, int32_t owned);
    // The held function, never null.
    const IBinaryFunction* GetFunction() const;

private:
    Core::TOwnershipWithClone<const IBinaryFunction> m_function;
};

} // namespace Math
} // namespace Morvik

MORVIK_RUNTIME_IDENTIFIER(Morvik::Runtime::ClassIds::CBinaryFunctionProxy, Morvik::Math::CBinaryFunctionProxy)
