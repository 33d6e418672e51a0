#pragma once

#include "framework/math/IFunction.h"
#include "framework/math/TNFunctionsAggregate.h"

namespace Morvik {
namespace Math {

// A chain of functions, each applied to the result of the one before it:
// fn-1(...f1(f0(x))...). Null entries pass the value on; an empty chain is
// the identity.
class CFunctionsComposition : public TNFunctionsAggregate<IFunction>
{
public:
    // count null entries for the creator to fill; owned tells whether the
    // chain deletes its entries.
    explicit CFunctionsComposition(int count = 0, bool owned = false);

    // The class identifier.
    const char* GetTypeId() const override;
    // The chain applied to x.
    float Evaluate(float x) const override;
    // A copy owning clones of the entries.
    IFunction* Clone() const override;
    // A copy owning clones of the entries.
    CFunctionsComposition* CreateCopy() const override;

protected:
    // Owns clones of the other's entries.
    CFunctionsComposition(const CFunctionsComposition& other) = default;
};

} // namespace Math
} // namespace Morvik

MORVIK_RUNTIME_IDENTIFIER(Morvik::Runtime::ClassIds::CFunctionsComposition, Morvik::Math::CFunctionsComposition)
