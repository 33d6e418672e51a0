#pragma once

#include <cstdint>

#include "framework/foundation/core/TOwnershipWithClone.h"
#include "framework/math/IFunction.h"

namespace Morvik {
namespace Math {

// A function of one variable that forwards to a replaceable function; it
// always holds one, the shared Identity when nothing else is given.
class CFunctionProxy : public virtual IFunction
{
public:
    // Holds function with the ownership given (1 = owned); null holds the
    // shared Identity, not owned.
    explicit CFunctionProxy(const IFunction* function = nullptr, int32_t owned = 0);
    // Holds an owned clone of the other's function.
    CFunctionProxy(const CFunctionProxy& other);
    // Deletes the held function when owned.
    ~CFunctionProxy() override;

    CFunctionProxy& operator=(const CFunctionProxy&) = delete;

    // Writes the held function as the nested typed object "value".
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    // Reads "value" and holds what it gives, owned; a stored null gives the
    // shared Identity (true), a failed read too (false).
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;
    // The class identifier.
    const char* GetTypeId() const override;
    // The held function at x.
    float Evaluate(float x) const override;
    // A proxy owning a clone of the held function.
    IFunction* Clone() const override;

    // Replaces the held function (the previous one deleted when owned); null
    // holds the shared Identity, not owned.
    void SetFunction(const IFunction* function, int32_t owned);
    // The held function, never null.
    const IFunction* GetFunction() const;

private:
    Core::TOwnershipWithClone<const IFunction> m_function;
};

} // namespace Math
} // namespace Morvik

MORVIK_RUNTIME_IDENTIFIER(Morvik::Runtime::ClassIds::CFunctionProxy, Morvik::Math::CFunctionProxy)
