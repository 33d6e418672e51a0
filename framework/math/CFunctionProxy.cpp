/*
 * Forwards evaluation to a function that can be swapped at run time, with the target and its
 * ownership kept in m_function. The constructor, SetFunction and DeSerialize all turn null into
 * the shared Identity, so Evaluate calls the target without a check. ShareFunction bypasses that
 * substitution and needs a non-null function.
 */
#include "framework/math/CFunctionProxy.h"

#include <utility>

#include "framework/math/TFunction.h"
#include "framework/math/TypedObjects.h"

namespace Morvik {
namespace Math {

CFunctionProxy::CFunctionProxy(const IFunction* function, int32_t owned)
{
    SetFunction(function, owned);
}

CFunctionProxy::CFunctionProxy(const CFunctionProxy& other) : IFunction(other), m_function(other.m_function)
{
}

CFunctionProxy::~CFunctionProxy() = default;

bool CFunctionProxy::Serialize(Serialization::IWriteDataStream& stream) const
{
    return WriteTypedObject(stream, "value", m_function.Get());
}

bool CFunctionProxy::DeSerialize(const Serialization::IReadDataStream& stream)
{
    // Starts null so that, if the read leaves it unset, SetFunction falls back to Identity.
    IFunction* function = nullptr;
    const bool ok = ReadTypedObject(stream, "value", function);
    SetFunction(function, 1);
    return ok;
}

const char* CFunctionProxy::GetTypeId() const
{
    return Runtime::TIdentifier<CFunctionProxy>::Value;
}

float CFunctionProxy::Evaluate(float x) const
{
    return m_function.Get()->Evaluate(x);
}

IFunction* CFunctionProxy::Clone() const
{
    return new CFunctionProxy(*this);
}

void CFunctionProxy::SetFunction(const IFunction* function, int32_t owned)
{
    // The shared instance is held with 0 whatever owned says, because it must not be deleted here.
    if (function == nullptr)
        m_function.Set(&TFunction<&FunctionsLibrary::Identity>::Instance(), 0);
    else
        m_function.Set(function, owned);
}

void CFunctionProxy::ShareFunction(std::shared_ptr<const IFunction> function)
{
    m_function.Share(std::move(function));
}

const IFunction* CFunctionProxy::GetFunction() const
{
    return m_function.Get();
}

double CFunctionProxy::GetEvaluationCost() const
{
    return 1.0 + m_function.GetCost();
}

} // namespace Math
} // namespace Morvik
