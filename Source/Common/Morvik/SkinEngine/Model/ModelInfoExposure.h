#pragma once

#include "Source/Common/Morvik/SkinEngine/Model/ModelObjectTypes.h"
#include "framework/datamodel/CCaptureParam.h"
#include "framework/foundation/containers/IDynamicObjectsDictionary.h"

namespace Morvik {
namespace SkinEngine {

class ISkinModel;

// Publishes the parameter's description as id + ".info".
bool ExposeParamInfo(ConstParamObject& param, const char* id, Runtime::IDynamicObjectsDictionary& dictionary);
// Publishes writable id + ".default", ".min" and ".max" (ExposureFlags::kRange):
// writing one changes the parameter's description.
bool ExposeParamRange(ISkinModel& model, const char* id, DataModel::Objects::CCaptureParam& param, int flags);
// Publishes read-only id + ".default", ".min" and ".max" (ExposureFlags::kRange).
bool ExposeConstParamRange(ISkinModel& model, const char* id, ConstParamObject& param, int flags);
// Publishes the axis descriptions as id + ".x_info" and ".y_info".
bool ExposeCurveInfos(ConstCurveObject& curve, const char* id, Runtime::IDynamicObjectsDictionary& dictionary);
// Publishes the axis descriptions as id + ".x_info", ".y_info" and ".z_info".
bool ExposeSurfaceInfos(ConstSurfaceObject& surface, const char* id, Runtime::IDynamicObjectsDictionary& dictionary);

} // namespace SkinEngine
} // namespace Morvik
