#pragma once

#include <cstdint>
#include <memory>

#include "framework/math/IBinaryFunction.h"
#include "framework/math/TProxyTarget.h"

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
    // Shares the other's function when owned, holds an owned clone of it otherwise.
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
    // A proxy sharing the held function when owned (it never changes), owning a clone of it otherwise.
    IBinaryFunction* Clone() const override;

    // Replaces the held function (the previous one deleted when owned); null
    // holds the shared Average, not owned.
    void SetFunction(const IBinaryFunction* function, int32_t owned);
    // Holds function (never null) together with every other holder of it.
    void ShareFunction(std::shared_ptr<const IBinaryFunction> function);
    // The held function, never null.
    const IBinaryFunction* GetFunction() const;
    // One operation and those of the held function.
    double GetEvaluationCost() const override;

private:
    TProxyTarget<IBinaryFunction> m_function;
};

} // namespace Math
} // namespace Morvik

MORVIK_RUNTIME_IDENTIFIER(Morvik::Runtime::ClassIds::CBinaryFunctionProxy, Morvik::Math::CBinaryFunctionProxy)
