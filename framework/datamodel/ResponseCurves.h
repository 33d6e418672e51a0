#pragma once

#include "framework/datamodel/EParamValueCurve.h"
#include "framework/math/IFunction.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

// The names under which settings store each response type, in type order.
extern const char* const kResponseCurveNames[kResponseCurveCount];
// The labels that lists show for each response type, in type order.
extern const char* const kResponseCurveLabels[kResponseCurveCount];

// Writes the shared curve of a response type and its inverse; a type above
// 12 selects the identity for both. The functions are never to be deleted.
void SelectResponseCurve(uint32_t type, const Math::IFunction*& curve, const Math::IFunction*& inverse);

// The type whose stored name equals name exactly (first match in type
// order); false and type unchanged when none does or name is null.
bool ResponseCurveFromName(const char* name, EParamValueCurve& type);

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
