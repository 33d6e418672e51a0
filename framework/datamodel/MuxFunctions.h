#pragma once

#include "framework/foundation/containers/TIConstIterator.h"
#include "framework/foundation/core/TIConstValue.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

// The values a mux function combines, in source order.
typedef Containers::TIConstIterator<Core::TIConstValue<float>> FloatValues;
// Combines a sequence of values into one.
typedef float (*MuxFunction)(FloatValues& values);

// The largest value; none gives 0.
float MuxMax(FloatValues& values);
// The smallest value; none gives 0.
float MuxMin(FloatValues& values);
// The mean (summed in float); none gives 0.
float MuxMean(FloatValues& values);
// The negated largest value; none gives -0.
float MuxNegatedMax(FloatValues& values);
// The negated smallest value; none gives -0.
float MuxNegatedMin(FloatValues& values);
// The negated mean; none gives -0.
float MuxNegatedMean(FloatValues& values);
// 1 when strictly increasing (a pair with a NaN passes), else 0.
float MuxIncreasing(FloatValues& values);
// 1 when never decreasing (a pair with a NaN passes), else 0.
float MuxNonDecreasing(FloatValues& values);
// 1 when strictly decreasing (a pair with a NaN fails), else 0.
float MuxDecreasing(FloatValues& values);
// 1 when never increasing (a pair with a NaN fails), else 0.
float MuxNonIncreasing(FloatValues& values);
// 1 when all values are equal (a pair with a NaN passes), else 0.
float MuxEqual(FloatValues& values);

// The mux function of a skin name ("max", "min", "mean", "-max", "-min",
// "-mean", "<", "<=", ">", ">=", "="); null for any other text or null.
MuxFunction MuxFunctionFromName(const char* name);

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
