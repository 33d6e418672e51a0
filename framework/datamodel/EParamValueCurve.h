#pragma once

#include <cstdint>

namespace Morvik {
namespace DataModel {
namespace Objects {

// How a normalized control value (0 to 1) maps onto a parameter: the "Log"
// types give more resolution near 0, the "Exp" types near 1.
enum EParamValueCurve : int32_t
{
    eCurveLog3 = 0,
    eCurveLog2 = 1,
    eCurveLog1 = 2,
    eCurveLog0 = 3,
    eCurveSquareRoot = 4,
    eCurveLog = 5,
    eCurveLinear = 6,
    eCurveExp = 7,
    eCurveSquare = 8,
    eCurveExp0 = 9,
    eCurveExp1 = 10,
    eCurveExp2 = 11,
    eCurveExp3 = 12,
};

// The number of response types.
const int32_t kResponseCurveCount = 13;

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
