/*
 * Evaluates a function of one variable at the result of a function of two. The constructor and
 * DeSerialize both install the parts through the two setters, which replace null by a shared
 * default. That is why evaluation, cost and writing use the parts without a null test.
 */
#include "framework/math/CBinaryFunctionComposition.h"

#include "framework/math/TBinaryFunction.h"
#include "framework/math/TFunction.h"
#include "framework/math/TypedObjects.h"

namespace Morvik {
namespace Math {

CBinaryFunctionComposition::CBinaryFunctionComposition(
    const IFunction* function, const IBinaryFunction* binaryFunction, int32_t owned)
{
    SetFunction(function, owned);
    SetBinaryFunction(binaryFunction, owned);
}

CBinaryFunctionComposition::CBinaryFunctionComposition(const CBinaryFunctionComposition& other)
    : IBinaryFunction(other), m_function(other.m_function), m_binaryFunction(other.m_binaryFunction)
{
}

CBinaryFunctionComposition::~CBinaryFunctionComposition() = default;

bool CBinaryFunctionComposition::Serialize(Serialization::IWriteDataStream& stream) const
{
    // Both writes run before their results are combined, so a failure in the first does not skip
    // the second.
    const bool functionWritten = WriteTypedObject(stream, "function", m_function.Get());
    const bool binaryWritten = WriteTypedObject(stream, "binaryFunction", m_binaryFunction.Get());
    return functionWritten && binaryWritten;
}

bool CBinaryFunctionComposition::DeSerialize(const Serialization::IReadDataStream& stream)
{
    IFunction* function = nullptr;
    // A stored null can read successfully, hence the second test.
    const bool functionRead = ReadTypedObject(stream, "function", function) && function != nullptr;
    // The old part is replaced even when reading failed, so a false result still leaves a usable
    // but changed object.
    SetFunction(function, 1);
    IBinaryFunction* binaryFunction = nullptr;
    const bool binaryRead = ReadTypedObject(stream, "binaryFunction", binaryFunction) && binaryFunction != nullptr;
    SetBinaryFunction(binaryFunction, 1);
    return functionRead && binaryRead;
}

const char* CBinaryFunctionComposition::GetTypeId() const
{
    return Runtime::TIdentifier<CBinaryFunctionComposition>::Value;
}

float CBinaryFunctionComposition::Evaluate(float x, float y) const
{
    const float t = m_binaryFunction.Get()->Evaluate(x, y);
    // If the binary part adds and the unary part doubles, x = 2 and y = 3 give t = 5 and a result
    // of 10.
    return m_function.Get()->Evaluate(t);
}

IBinaryFunction* CBinaryFunctionComposition::Clone() const
{
    return new CBinaryFunctionComposition(*this);
}

double CBinaryFunctionComposition::GetEvaluationCost() const
{
    return 1.0 + m_function.Get()->GetEvaluationCost() + m_binaryFunction.Get()->GetEvaluationCost();
}

void CBinaryFunctionComposition::SetFunction(const IFunction* function, int32_t owned)
{
    // The caller's flag is ignored for null, because the shared instance must not be deleted;
    // DeSerialize relies on this when it passes 1 with a null.
    if (function == nullptr)
        m_function.Set(&TFunction<&FunctionsLibrary::Identity>::Instance(), 0);
    else
        m_function.Set(function, owned);
}

void CBinaryFunctionComposition::SetBinaryFunction(const IBinaryFunction* binaryFunction, int32_t owned)
{
    if (binaryFunction == nullptr)
        m_binaryFunction.Set(&TBinaryFunction<&FunctionsLibrary::Average>::Instance(), 0);
    else
        m_binaryFunction.Set(binaryFunction, owned);
}

const IFunction* CBinaryFunctionComposition::GetFunction() const
{
    return m_function.Get();
}

const IBinaryFunction* CBinaryFunctionComposition::GetBinaryFunction() const
{
    return m_binaryFunction.Get();
}

} // namespace Math
} // namespace Morvik
