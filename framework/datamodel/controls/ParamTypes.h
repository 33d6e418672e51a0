#pragma once

#include "framework/datamodel/IConstParamInfo.h"
#include "framework/datamodel/TICaptureObject.h"
#include "framework/datamodel/TIConstCaptureObject.h"

namespace Morvik {
namespace DataModel {
namespace Controls {

// A read-only observable float parameter.
typedef TIConstCaptureObject<float, Objects::IConstParamInfo> IConstParam;
// A writable observable float parameter with begin and end of edits.
typedef TICaptureObject<float, Objects::IConstParamInfo> IParam;

} // namespace Controls
} // namespace DataModel
} // namespace Morvik
