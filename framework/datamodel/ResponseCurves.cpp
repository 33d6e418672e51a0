/*
 * Maps response types to curve functions and stored names to response types. The two text tables
 * and the enum share one order, so a table index is also a type value. SelectResponseCurve gets a
 * curve and its inverse from a single switch and hands out their addresses, while
 * ResponseCurveFromName searches the name table and casts the index it finds.
 */
#include "framework/datamodel/ResponseCurves.h"

#include "framework/math/FunctionsLibrary.h"
#include "framework/math/TFunction.h"

#include <cstring>

namespace Morvik {
namespace DataModel {
namespace Objects {

// The position of a name is its type value, so moving an entry changes what a stored name selects.
const char* const kResponseCurveNames[kResponseCurveCount] = {
    "Log3",
    "Log2",
    "Log1",
    "Log0",
    "Square Root",
    "Log",
    "Linear",
    "Exp",
    "Square",
    "Exp0",
    "Exp1",
    "Exp2",
    "Exp3",
};

// Runs parallel to kResponseCurveNames: index 4 is "Square Root" there and "Fast 1" here.
const char* const kResponseCurveLabels[kResponseCurveCount] = {
    "Fast 5",
    "Fast 4",
    "Fast 3",
    "Fast 2",
    "Fast 1",
    "Fast",
    "Linear",
    "Slow",
    "Slow 1",
    "Slow 2",
    "Slow 3",
    "Slow 4",
    "Slow 5",
};

namespace {

using Math::TFunction;
namespace FL = Math::FunctionsLibrary;

// Holds references only, so copying or dropping a pair leaves the functions themselves untouched.
struct SCurvePair
{
    const Math::IFunction& curve;
    const Math::IFunction& inverse;
};

// Opposite types use the same two functions with the roles swapped: eCurveLog3 has NormLog3 as
// curve and NormExp3 as inverse, eCurveExp3 the reverse.
SCurvePair PairOf(uint32_t type)
{
    switch (type) {
    case eCurveLog3: return {TFunction<&FL::NormLog3>::Instance(), TFunction<&FL::NormExp3>::Instance()};
    case eCurveLog2: return {TFunction<&FL::NormLog2>::Instance(), TFunction<&FL::NormExp2>::Instance()};
    case eCurveLog1: return {TFunction<&FL::NormLog1>::Instance(), TFunction<&FL::NormExp1>::Instance()};
    case eCurveSquareRoot: return {TFunction<&FL::SquareRoot>::Instance(), TFunction<&FL::Square>::Instance()};
    case eCurveLog: return {TFunction<&FL::NormLog>::Instance(), TFunction<&FL::NormExp>::Instance()};
    case eCurveExp: return {TFunction<&FL::NormExp>::Instance(), TFunction<&FL::NormLog>::Instance()};
    case eCurveSquare: return {TFunction<&FL::Square>::Instance(), TFunction<&FL::SquareRoot>::Instance()};
    case eCurveExp1: return {TFunction<&FL::NormExp1>::Instance(), TFunction<&FL::NormLog1>::Instance()};
    case eCurveExp2: return {TFunction<&FL::NormExp2>::Instance(), TFunction<&FL::NormLog2>::Instance()};
    case eCurveExp3: return {TFunction<&FL::NormExp3>::Instance(), TFunction<&FL::NormLog3>::Instance()};
    default:
        // Log0, Linear, Exp0 and every unknown type.
        return {TFunction<&FL::Identity>::Instance(), TFunction<&FL::Identity>::Instance()};
    }
}

} // namespace

void SelectResponseCurve(uint32_t type, const Math::IFunction*& curve, const Math::IFunction*& inverse)
{
    const SCurvePair pair = PairOf(type);
    // Takes the address of the shared function the reference is bound to, not of the local pair,
    // so the pointer outlives this call.
    curve = &pair.curve;
    inverse = &pair.inverse;
}

bool ResponseCurveFromName(const char* name, EParamValueCurve& type)
{
    if (!name)
        return false;
    for (int32_t i = 0; i < kResponseCurveCount; ++i) {
        if (std::strcmp(name, kResponseCurveNames[i]) == 0) {
            // The index is the type: "Log" matches at i = 5 and gives type 5.
            type = static_cast<EParamValueCurve>(i);
            return true;
        }
    }
    return false;
}

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
