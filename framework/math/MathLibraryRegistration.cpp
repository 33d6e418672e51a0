/*
 * Makes the concrete function and constant classes of the math library known to an objects
 * factory, each paired with the interface it is registered under: IFunction for one variable,
 * IBinaryFunction for two, IConstant for none. Objects behind these interfaces are saved and
 * re-created by class identifier, which is why the classes are listed by type here. One function
 * does the work and reports the outcome, and the other wraps it for callers that want no result.
 */
#include "framework/math/MathLibraryRegistration.h"

#include "framework/foundation/runtime/CObjectsFactory.h"
#include "framework/math/CBinaryFunctionComposition.h"
#include "framework/math/CBinaryFunctionProxy.h"
#include "framework/math/CBinaryFunctionsCombination.h"
#include "framework/math/CConstant.h"
#include "framework/math/CConstantBinaryFunction.h"
#include "framework/math/CConstantComposition.h"
#include "framework/math/CConstantFunction.h"
#include "framework/math/CConstantsCombination.h"
#include "framework/math/CFunctionProxy.h"
#include "framework/math/CFunctionsCombination.h"
#include "framework/math/CFunctionsComposition.h"
#include "framework/math/CSweptCurvesFunction.h"
#include "framework/math/CSweptValues.h"
#include "framework/math/TBinaryFunction.h"
#include "framework/math/TFunction.h"
#include "framework/math/TFunctionsOperation.h"

namespace Morvik {
namespace Math {

// Goes through the whole list and returns true only when every registration succeeded. A failure
// neither ends the pass nor takes back the classes registered before it, so after false the
// registry may hold part of the list.
bool RegisterMathLibraryClasses(Runtime::CObjectsFactory& registry)
{
    using Runtime::RegisterClass;
    bool ok = true;
    // The call stands to the left of "&& ok" so that it runs whatever ok holds; the other way
    // round, one failure would skip every registration after it. If the third call fails, the
    // fourth still runs and ok stays false.
    ok = RegisterClass<CBinaryFunctionComposition, IBinaryFunction>(registry) && ok;
    // The library function is a template argument, so each of these lines registers a class of its
    // own. A function added to FunctionsLibrary is not picked up by itself: it needs its own line
    // here to be registered with the rest.
    ok = RegisterClass<TBinaryFunction<&FunctionsLibrary::Average>, IBinaryFunction>(registry) && ok;
    ok = RegisterClass<TBinaryFunction<&FunctionsLibrary::Max>, IBinaryFunction>(registry) && ok;
    ok = RegisterClass<TBinaryFunction<&FunctionsLibrary::Min>, IBinaryFunction>(registry) && ok;
    ok = RegisterClass<TBinaryFunction<&FunctionsLibrary::Sum>, IBinaryFunction>(registry) && ok;
    ok = RegisterClass<TBinaryFunction<&FunctionsLibrary::Difference>, IBinaryFunction>(registry) && ok;
    ok = RegisterClass<TBinaryFunction<&FunctionsLibrary::Product>, IBinaryFunction>(registry) && ok;
    ok = RegisterClass<TBinaryFunction<&FunctionsLibrary::Power>, IBinaryFunction>(registry) && ok;
    ok = RegisterClass<TBinaryFunction<&FunctionsLibrary::Division>, IBinaryFunction>(registry) && ok;
    ok = RegisterClass<TBinaryFunction<&FunctionsLibrary::Module>, IBinaryFunction>(registry) && ok;
    ok = RegisterClass<TBinaryFunction<&FunctionsLibrary::Distance>, IBinaryFunction>(registry) && ok;
    // From here to Or the functions answer 1 or 0 as a float, so they fit the same interface as
    // the arithmetic ones.
    ok = RegisterClass<TBinaryFunction<&FunctionsLibrary::Equality>, IBinaryFunction>(registry) && ok;
    ok = RegisterClass<TBinaryFunction<&FunctionsLibrary::NotEqual>, IBinaryFunction>(registry) && ok;
    ok = RegisterClass<TBinaryFunction<&FunctionsLibrary::LowerThan>, IBinaryFunction>(registry) && ok;
    ok = RegisterClass<TBinaryFunction<&FunctionsLibrary::LowerThanEqual>, IBinaryFunction>(registry) && ok;
    ok = RegisterClass<TBinaryFunction<&FunctionsLibrary::GreaterThan>, IBinaryFunction>(registry) && ok;
    ok = RegisterClass<TBinaryFunction<&FunctionsLibrary::GreaterThanEqual>, IBinaryFunction>(registry) && ok;
    ok = RegisterClass<TBinaryFunction<&FunctionsLibrary::And>, IBinaryFunction>(registry) && ok;
    ok = RegisterClass<TBinaryFunction<&FunctionsLibrary::Or>, IBinaryFunction>(registry) && ok;
    // X and Y each ignore one argument, which lets a plain variable stand where an IBinaryFunction
    // is expected.
    ok = RegisterClass<TBinaryFunction<&FunctionsLibrary::X>, IBinaryFunction>(registry) && ok;
    ok = RegisterClass<TBinaryFunction<&FunctionsLibrary::Y>, IBinaryFunction>(registry) && ok;
    ok = RegisterClass<CBinaryFunctionProxy, IBinaryFunction>(registry) && ok;
    ok = RegisterClass<CBinaryFunctionsCombination, IBinaryFunction>(registry) && ok;
    ok = RegisterClass<CConstant, IConstant>(registry) && ok;
    // The interface follows from how the object is evaluated, not from the word Constant in its
    // name: this class takes two variables, CConstantFunction takes one, and CConstantComposition
    // takes none.
    ok = RegisterClass<CConstantBinaryFunction, IBinaryFunction>(registry) && ok;
    ok = RegisterClass<CConstantComposition, IConstant>(registry) && ok;
    ok = RegisterClass<CConstantFunction, IFunction>(registry) && ok;
    ok = RegisterClass<CConstantsCombination, IConstant>(registry) && ok;
    // The functions of one variable start here, wrapped by TFunction in the same way and
    // registered under IFunction.
    ok = RegisterClass<TFunction<&FunctionsLibrary::Identity>, IFunction>(registry) && ok;
    ok = RegisterClass<TFunction<&FunctionsLibrary::Negate>, IFunction>(registry) && ok;
    ok = RegisterClass<TFunction<&FunctionsLibrary::Square>, IFunction>(registry) && ok;
    ok = RegisterClass<TFunction<&FunctionsLibrary::SquareRoot>, IFunction>(registry) && ok;
    ok = RegisterClass<TFunction<&FunctionsLibrary::Exp>, IFunction>(registry) && ok;
    ok = RegisterClass<TFunction<&FunctionsLibrary::Log>, IFunction>(registry) && ok;
    // The Norm functions are listed in pairs, so both a mapping and its inverse are registered.
    ok = RegisterClass<TFunction<&FunctionsLibrary::NormExp>, IFunction>(registry) && ok;
    ok = RegisterClass<TFunction<&FunctionsLibrary::NormLog>, IFunction>(registry) && ok;
    ok = RegisterClass<TFunction<&FunctionsLibrary::NormExp1>, IFunction>(registry) && ok;
    ok = RegisterClass<TFunction<&FunctionsLibrary::NormLog1>, IFunction>(registry) && ok;
    ok = RegisterClass<TFunction<&FunctionsLibrary::NormExp2>, IFunction>(registry) && ok;
    ok = RegisterClass<TFunction<&FunctionsLibrary::NormLog2>, IFunction>(registry) && ok;
    ok = RegisterClass<TFunction<&FunctionsLibrary::NormExp3>, IFunction>(registry) && ok;
    ok = RegisterClass<TFunction<&FunctionsLibrary::NormLog3>, IFunction>(registry) && ok;
    ok = RegisterClass<TFunction<&FunctionsLibrary::TodB>, IFunction>(registry) && ok;
    ok = RegisterClass<TFunction<&FunctionsLibrary::FromdB>, IFunction>(registry) && ok;
    ok = RegisterClass<TFunction<&FunctionsLibrary::Not>, IFunction>(registry) && ok;
    ok = RegisterClass<TFunction<&FunctionsLibrary::Cos>, IFunction>(registry) && ok;
    ok = RegisterClass<TFunction<&FunctionsLibrary::Sin>, IFunction>(registry) && ok;
    ok = RegisterClass<TFunction<&FunctionsLibrary::Tan>, IFunction>(registry) && ok;
    ok = RegisterClass<TFunction<&FunctionsLibrary::Cosh>, IFunction>(registry) && ok;
    ok = RegisterClass<TFunction<&FunctionsLibrary::Sinh>, IFunction>(registry) && ok;
    ok = RegisterClass<TFunction<&FunctionsLibrary::Tanh>, IFunction>(registry) && ok;
    ok = RegisterClass<TFunction<&FunctionsLibrary::Floor>, IFunction>(registry) && ok;
    ok = RegisterClass<TFunction<&FunctionsLibrary::Ceil>, IFunction>(registry) && ok;
    ok = RegisterClass<TFunction<&FunctionsLibrary::Round>, IFunction>(registry) && ok;
    ok = RegisterClass<TFunction<&FunctionsLibrary::Abs>, IFunction>(registry) && ok;
    ok = RegisterClass<CFunctionProxy, IFunction>(registry) && ok;
    ok = RegisterClass<CFunctionsCombination, IFunction>(registry) && ok;
    ok = RegisterClass<CFunctionsComposition, IFunction>(registry) && ok;
    // These are the four classes CreateFunctionsOperation can return, so an operator added there
    // needs a line here too if it is to be registered. They differ from the TBinaryFunction
    // classes built on the same library functions: those take two numbers, while these aggregate
    // functions and are themselves functions of one variable.
    ok = RegisterClass<TFunctionsOperation<&FunctionsLibrary::Difference>, IFunction>(registry) && ok;
    ok = RegisterClass<TFunctionsOperation<&FunctionsLibrary::Product>, IFunction>(registry) && ok;
    ok = RegisterClass<TFunctionsOperation<&FunctionsLibrary::Division>, IFunction>(registry) && ok;
    ok = RegisterClass<TFunctionsOperation<&FunctionsLibrary::Sum>, IFunction>(registry) && ok;
    ok = RegisterClass<CSweptCurvesFunction, IBinaryFunction>(registry) && ok;
    // A default-constructed CSweptValues has no ring and holds 0 as its default value; DeSerialize
    // then fills in the recorded points.
    ok = RegisterClass<CSweptValues, IFunction>(registry) && ok;
    return ok;
}

// Does the same registration but drops the result, so a caller that must know about a failure has
// to use RegisterMathLibraryClasses.
void RegisterMathLibraryUnit(Runtime::CObjectsFactory& registry)
{
    RegisterMathLibraryClasses(registry);
}

} // namespace Math
} // namespace Morvik
