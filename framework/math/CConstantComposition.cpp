/*
 * Yields a constant computed by passing another constant through a function of one variable.
 * Nothing is cached: GetValue asks both parts each time. The constructors that take parts or none,
 * and DeSerialize, install them through the private setters, which keep either part from being
 * null.
 */
#include "framework/math/CConstantComposition.h"

#include "framework/math/CConstant.h"
#include "framework/math/TFunction.h"
#include "framework/math/TypedObjects.h"

namespace Morvik {
namespace Math {

CConstantComposition::CConstantComposition()
{
    // A clone is taken because the flag 1 makes this object delete it, which the shared instance
    // must not suffer.
    SetFunction(TFunction<&FunctionsLibrary::Identity>::Instance().Clone(), 1);
    SetConstant(new CConstant(0.0f), 1);
}

CConstantComposition::CConstantComposition(const IFunction* function, const IConstant* constFunction, int32_t owned)
{
    SetFunction(function, owned);
    SetConstant(constFunction, owned);
}

CConstantComposition::CConstantComposition(const CConstantComposition& other)
    : IConstant(other), m_function(other.m_function), m_constFunction(other.m_constFunction)
{
}

CConstantComposition::~CConstantComposition() = default;

bool CConstantComposition::Serialize(Serialization::IWriteDataStream& stream) const
{
    // The names must match those DeSerialize asks for; both parts are written even if the first
    // one fails.
    const bool functionWritten = WriteTypedObject(stream, "function", m_function.Get());
    const bool constantWritten = WriteTypedObject(stream, "constFunction", m_constFunction.Get());
    return functionWritten && constantWritten;
}

bool CConstantComposition::DeSerialize(const Serialization::IReadDataStream& stream)
{
    IFunction* function = nullptr;
    const bool functionRead = ReadTypedObject(stream, "function", function) && function != nullptr;
    // Set before the second read, so one unreadable part does not stop the other from being
    // restored.
    SetFunction(function, 1);
    IConstant* constant = nullptr;
    const bool constantRead = ReadTypedObject(stream, "constFunction", constant) && constant != nullptr;
    SetConstant(constant, 1);
    return functionRead && constantRead;
}

const char* CConstantComposition::GetTypeId() const
{
    return Runtime::TIdentifier<CConstantComposition>::Value;
}

float CConstantComposition::GetValue() const
{
    // With a constant 3 and a function that squares, this gives 9.
    return m_function.Get()->Evaluate(m_constFunction.Get()->GetValue());
}

IConstant* CConstantComposition::Clone() const
{
    return new CConstantComposition(*this);
}

double CConstantComposition::GetEvaluationCost() const
{
    return 1.0 + m_function.Get()->GetEvaluationCost() + m_constFunction.Get()->GetEvaluationCost();
}

void CConstantComposition::SetFunction(const IFunction* function, int32_t owned)
{
    if (function == nullptr)
        m_function.Set(&TFunction<&FunctionsLibrary::Identity>::Instance(), 0);
    else
        m_function.Set(function, owned);
}

void CConstantComposition::SetConstant(const IConstant* constant, int32_t owned)
{
    // The replacement is a new object, so it is held with flag 1 whatever the caller passed;
    // otherwise nobody would delete it.
    if (constant == nullptr)
        m_constFunction.Set(new CConstant(0.0f), 1);
    else
        m_constFunction.Set(constant, owned);
}

} // namespace Math
} // namespace Morvik
