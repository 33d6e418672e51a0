#pragma once

#include "framework/datamodel/IConstParamInfo.h"
#include "framework/math/IFunction.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

// The value that a link or connection writes into "to" for the value x of
// "from": through f, in normalised units when normalized (clamped to to's
// range), and mirrored within to's range when reverse.
float MapParamValue(float x, const Math::IFunction& f, const IConstParamInfo& from, const IConstParamInfo& to,
    bool normalized, bool reverse);

// value limited to info's range: the maximum above it, the minimum below it
// (and for a NaN).
float ClampToParamRange(float value, const IConstParamInfo& info);

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
