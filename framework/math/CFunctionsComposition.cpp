/*
 * Runs a value through the entries held by the base class in index order, and copies itself
 * through CreateCopy and the copy constructor.
 */
#include "framework/math/CFunctionsComposition.h"

namespace Morvik {
namespace Math {

CFunctionsComposition::CFunctionsComposition(int count, bool owned) : TNFunctionsAggregate<IFunction>(count, owned)
{
}

const char* CFunctionsComposition::GetTypeId() const
{
    return Runtime::TIdentifier<CFunctionsComposition>::Value;
}

float CFunctionsComposition::Evaluate(float x) const
{
    // With entries that double, are null and add 1, x = 3 becomes 6, stays 6 and ends at 7.
    float value = x;
    for (int i = 0; i < GetCount(); ++i) {
        if (const IFunction* function = GetAt(i))
            value = function->Evaluate(value);
    }
    return value;
}

IFunction* CFunctionsComposition::Clone() const
{
    return CreateCopy();
}

CFunctionsComposition* CFunctionsComposition::CreateCopy() const
{
    return new CFunctionsComposition(*this);
}

} // namespace Math
} // namespace Morvik
