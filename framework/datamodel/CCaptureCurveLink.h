#pragma once

#include "framework/datamodel/IConstCurveInfo.h"
#include "framework/datamodel/TCaptureObjectLink.h"
#include "framework/datamodel/TICaptureObject.h"
#include "framework/math/IFunction.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

// Copies a curve into a writable curve whenever the source curve changes.
typedef TCaptureObjectLink<TIConstCaptureObject<const Math::IFunction&, IConstCurveInfo>,
    TICaptureObject<const Math::IFunction&, IConstCurveInfo>>
    CCaptureCurveLink;

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
