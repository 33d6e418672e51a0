/*
 * Turns an operator text into a new object that combines functions with the matching library
 * function. The whole text must match, so "+ " gives null just as an unknown operator does, and
 * callers have to test for that.
 */
#include "framework/math/FunctionsOperations.h"

#include <cstring>

#include "framework/math/TFunctionsOperation.h"

namespace Morvik {
namespace Math {

TNFunctionsAggregate<IFunction>* CreateFunctionsOperation(const char* name)
{
    // strcmp must not be given a null pointer.
    if (name == nullptr)
        return nullptr;
    if (std::strcmp(name, "+") == 0)
        return new TFunctionsOperation<&FunctionsLibrary::Sum>();
    if (std::strcmp(name, "-") == 0)
        return new TFunctionsOperation<&FunctionsLibrary::Difference>();
    if (std::strcmp(name, "*") == 0)
        return new TFunctionsOperation<&FunctionsLibrary::Product>();
    if (std::strcmp(name, "/") == 0)
        return new TFunctionsOperation<&FunctionsLibrary::Division>();
    return nullptr;
}

} // namespace Math
} // namespace Morvik
