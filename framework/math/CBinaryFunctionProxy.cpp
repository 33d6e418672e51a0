/*
 * Forwards evaluation to a function that can be replaced while the proxy stays in place. The
 * constructor and DeSerialize go through SetFunction, which turns null into the shared default, so
 * the other methods use the target without a null test.
 */
#include "framework/math/CBinaryFunctionProxy.h"

#include <utility>

#include "framework/math/TBinaryFunction.h"
#include "framework/math/TypedObjects.h"

namespace Morvik {
namespace Math {

CBinaryFunctionProxy::CBinaryFunctionProxy(const IBinaryFunction* function, int32_t owned)
{
    SetFunction(function, owned);
}

// Whether the target is shared or cloned is decided by the copy of m_function; Clone comes through
// here too.
CBinaryFunctionProxy::CBinaryFunctionProxy(const CBinaryFunctionProxy& other)
    : IBinaryFunction(other), m_function(other.m_function)
{
}

CBinaryFunctionProxy::~CBinaryFunctionProxy() = default;

bool CBinaryFunctionProxy::Serialize(Serialization::IWriteDataStream& stream) const
{
    return WriteTypedObject(stream, "value", m_function.Get());
}

bool CBinaryFunctionProxy::DeSerialize(const Serialization::IReadDataStream& stream)
{
    IBinaryFunction* function = nullptr;
    const bool ok = ReadTypedObject(stream, "value", function);
    // Runs after a failed read as well, so the earlier function is dropped either way.
    SetFunction(function, 1);
    // A stored null leaves nothing to evaluate: refused, the default stands in.
    return ok && function != nullptr;
}

const char* CBinaryFunctionProxy::GetTypeId() const
{
    return Runtime::TIdentifier<CBinaryFunctionProxy>::Value;
}

float CBinaryFunctionProxy::Evaluate(float x, float y) const
{
    return m_function.Get()->Evaluate(x, y);
}

IBinaryFunction* CBinaryFunctionProxy::Clone() const
{
    return new CBinaryFunctionProxy(*this);
}

void CBinaryFunctionProxy::SetFunction(const IBinaryFunction* function, int32_t owned)
{
    if (function == nullptr)
        m_function.Set(&TBinaryFunction<&FunctionsLibrary::Average>::Instance(), 0);
    else
        m_function.Set(function, owned);
}

void CBinaryFunctionProxy::ShareFunction(std::shared_ptr<const IBinaryFunction> function)
{
    // No null test is made here, unlike in SetFunction; a null would break the next Evaluate.
    m_function.Share(std::move(function));
}

const IBinaryFunction* CBinaryFunctionProxy::GetFunction() const
{
    return m_function.Get();
}

double CBinaryFunctionProxy::GetEvaluationCost() const
{
    return 1.0 + m_function.GetCost();
}

} // namespace Math
} // namespace Morvik
