#pragma once

#include <cstdint>
#include <memory>

#include "framework/math/IFunction.h"
#include "framework/math/TProxyTarget.h"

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
    // Shares the other's function when owned, holds an owned clone of it otherwise.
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
    // A proxy sharing the held function when owned (it never changes), owning a clone of it otherwise.
    IFunction* Clone() const override;

    // Replaces the held function (the previous one deleted when owned); null
    // holds the shared Identity, not owned.
    void SetFunction(const IFunction* function, int32_t owned);
    // Holds function (never null) together with every other holder of it.
    void ShareFunction(std::shared_ptr<const IFunction> function);
    // The held function, never null.
    const IFunction* GetFunction() const;
    // One operation and those of the held function.
    double GetEvaluationCost() const override;

private:
    TProxyTarget<IFunction> m_function;
};

} // namespace Math
} // namespace Morvik

MORVIK_RUNTIME_IDENTIFIER(Morvik::Runtime::ClassIds::CFunctionProxy, Morvik::Math::CFunctionProxy)
