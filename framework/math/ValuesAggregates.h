#pragma once

#include "framework/foundation/containers/TIConstIterator.h"
#include "framework/foundation/core/TIConstValue.h"

namespace Morvik {
namespace Math {

// A walk over observable float values, one per source of a multiple link.
typedef Containers::TIConstIterator<Core::TIConstValue<float>> ValuesIterator;

// What a multiple parameter link combines its sources with. The function
// moves the iterator it is given; it keeps and deletes nothing.
typedef float (*ValuesAggregateFunction)(ValuesIterator& values);

// The largest value (a later equal value, or a NaN, replaces the running
// one); +0 for no value.
float MaxOfValues(ValuesIterator& values);
// The smallest value, by the same rule; +0 for no value.
float MinOfValues(ValuesIterator& values);
// The sum of the values divided by their number; +0 for no value.
float MeanOfValues(ValuesIterator& values);
// MaxOfValues with its sign bit inverted.
float NegMaxOfValues(ValuesIterator& values);
// MinOfValues with its sign bit inverted.
float NegMinOfValues(ValuesIterator& values);
// MeanOfValues with its sign bit inverted.
float NegMeanOfValues(ValuesIterator& values);

// The order tests give 1 or +0. They stop at the first pair that fails and
// need at least one value; with none they give +0.

// 1 when every value is below the next (a pair with a NaN passes).
float AreIncreasing(ValuesIterator& values);
// 1 when no value is above the next (a pair with a NaN passes).
float AreNonDecreasing(ValuesIterator& values);
// 1 when every value is above the next (a pair with a NaN fails).
float AreDecreasing(ValuesIterator& values);
// 1 when every value is at least the next (a pair with a NaN fails).
float AreNonIncreasing(ValuesIterator& values);
// 1 when no value is below or above the next (a pair with a NaN passes).
float AreEqual(ValuesIterator& values);

// The aggregate that a "mux_function" text names ("max", "min", "mean",
// "-max", "-min", "-mean", "<", "<=", ">", ">=", "="), compared exactly;
// MeanOfValues for any other text and for null.
ValuesAggregateFunction FindValuesAggregate(const char* name);

} // namespace Math
} // namespace Morvik
