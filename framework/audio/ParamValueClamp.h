#pragma once

#include "framework/datamodel/IConstParamInfo.h"

namespace Morvik {
namespace Audio {
namespace Plugin {

// value brought into info's range; a NaN becomes the default (itself kept in range).
float ClampParamValue(float value, const DataModel::Objects::IConstParamInfo& info);

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
