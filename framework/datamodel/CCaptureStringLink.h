#pragma once

#include "framework/datamodel/IConstStringInfo.h"
#include "framework/datamodel/TICaptureObject.h"
#include "framework/datamodel/TCaptureObjectLink.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

// Copies a string's text into a writable string.
typedef TCaptureObjectLink<TIConstCaptureObject<const char*, IConstStringInfo>,
    TICaptureObject<const char*, IConstStringInfo>>
    CCaptureStringLink;

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
