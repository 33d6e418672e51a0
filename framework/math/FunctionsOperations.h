#pragma once

#include "framework/math/TNFunctionsAggregate.h"
#include "framework/math/IFunction.h"

namespace Morvik {
namespace Math {

// A new empty, non-owning function operation for a "mux_function" text:
// "+" the sum, "-" the difference, "*" the product, "/" the quotient
// (compared exactly); null for any other text and for null. The caller owns it.
TNFunctionsAggregate<IFunction>* CreateFunctionsOperation(const char* name);

} // namespace Math
} // namespace Morvik
