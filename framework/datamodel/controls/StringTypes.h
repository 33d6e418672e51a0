#pragma once

#include "framework/datamodel/IConstStringInfo.h"
#include "framework/datamodel/TICaptureObject.h"
#include "framework/datamodel/TIConstCaptureObject.h"

namespace Morvik {
namespace DataModel {
namespace Controls {

// A read-only observable string with its description.
typedef TIConstCaptureObject<const char*, Objects::IConstStringInfo> IConstString;
// A writable observable string with begin and end of edits.
typedef TICaptureObject<const char*, Objects::IConstStringInfo> IString;

} // namespace Controls
} // namespace DataModel
} // namespace Morvik
