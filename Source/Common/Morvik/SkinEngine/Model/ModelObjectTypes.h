/*
 * Names the template instantiations through which models and plug-in publishing handle parameters,
 * curves, surfaces and strings. A value type and an info interface together define a kind: float
 * goes with IConstParamInfo, for example, and const char* with IConstStringInfo. The wrappers are
 * built from that same pair, while both proxy families take the finished object types as
 * arguments. These are aliases and not new types, so overloads or specialisations written for an
 * alias and for its spelled-out template would collide.
 */
#pragma once

#include "framework/datamodel/IConstCurveInfo.h"
#include "framework/datamodel/IConstParamInfo.h"
#include "framework/datamodel/IConstStringInfo.h"
#include "framework/datamodel/IConstSurfaceInfo.h"
#include "framework/datamodel/TICaptureObject.h"
#include "framework/datamodel/TICaptureObjectProxy.h"
#include "framework/datamodel/TICaptureObjectTimerProxy.h"
#include "framework/datamodel/TICaptureObjectWrapper.h"
#include "framework/datamodel/TIConstCaptureObject.h"
#include "framework/datamodel/TIConstCaptureObjectProxy.h"
#include "framework/datamodel/TIConstCaptureObjectTimerProxy.h"
#include "framework/datamodel/TIConstCaptureObjectWrapper.h"
#include "framework/math/IBinaryFunction.h"
#include "framework/math/IFunction.h"

// The kinds of model objects that skins reach by identifier, named once.
namespace Morvik {
namespace SkinEngine {

// A read-only parameter.
typedef DataModel::TIConstCaptureObject<float, DataModel::Objects::IConstParamInfo> ConstParamObject;
// A writable parameter.
typedef DataModel::TICaptureObject<float, DataModel::Objects::IConstParamInfo> ParamObject;
// A read-only curve.
typedef DataModel::TIConstCaptureObject<const Math::IFunction&, DataModel::Objects::IConstCurveInfo> ConstCurveObject;
// A writable curve.
typedef DataModel::TICaptureObject<const Math::IFunction&, DataModel::Objects::IConstCurveInfo> CurveObject;
// A read-only surface.
typedef DataModel::TIConstCaptureObject<const Math::IBinaryFunction&, DataModel::Objects::IConstSurfaceInfo>
    ConstSurfaceObject;
// A writable surface.
typedef DataModel::TICaptureObject<const Math::IBinaryFunction&, DataModel::Objects::IConstSurfaceInfo> SurfaceObject;
// A read-only string.
typedef DataModel::TIConstCaptureObject<const char*, DataModel::Objects::IConstStringInfo> ConstStringObject;
// A writable string.
typedef DataModel::TICaptureObject<const char*, DataModel::Objects::IConstStringInfo> StringObject;

// Objects that observe others and can be detached from them.
typedef DataModel::TICaptureObjectWrapper<float, DataModel::Objects::IConstParamInfo> ParamWrapper;
// Parameters and strings have a wrapper in both forms; curves and surfaces have the read-only form
// alone.
typedef DataModel::TIConstCaptureObjectWrapper<float, DataModel::Objects::IConstParamInfo> ConstParamWrapper;
typedef DataModel::TIConstCaptureObjectWrapper<const Math::IFunction&, DataModel::Objects::IConstCurveInfo>
    ConstCurveWrapper;
typedef DataModel::TICaptureObjectWrapper<const char*, DataModel::Objects::IConstStringInfo> StringWrapper;
typedef DataModel::TIConstCaptureObjectWrapper<const char*, DataModel::Objects::IConstStringInfo> ConstStringWrapper;
typedef DataModel::TIConstCaptureObjectWrapper<const Math::IBinaryFunction&, DataModel::Objects::IConstSurfaceInfo>
    ConstSurfaceWrapper;

// Thread proxies of objects of another model.
typedef DataModel::TICaptureObjectProxy<ConstParamObject, ParamObject> ParamProxy;
// A read-only proxy needs just the const object type. The writable ones name two types, const
// first and writable second, which is the reverse of the order TObjectMTProxy and
// TCaptureValueMTProxy take in ModelPublishing.cpp.
typedef DataModel::TIConstCaptureObjectProxy<ConstParamObject> ConstParamProxy;
typedef DataModel::TICaptureObjectProxy<ConstCurveObject, CurveObject> CurveProxy;
typedef DataModel::TIConstCaptureObjectProxy<ConstCurveObject> ConstCurveProxy;
typedef DataModel::TICaptureObjectProxy<ConstStringObject, StringObject> StringProxy;
typedef DataModel::TIConstCaptureObjectProxy<ConstStringObject> ConstStringProxy;
typedef DataModel::TICaptureObjectProxy<ConstSurfaceObject, SurfaceObject> SurfaceProxy;
typedef DataModel::TIConstCaptureObjectProxy<ConstSurfaceObject> ConstSurfaceProxy;

// Timer proxies of the plug-in's objects.
typedef DataModel::TICaptureObjectTimerProxy<ConstParamObject, ParamObject> ParamTimerProxy;
// Timer proxies cover fewer kinds than the thread proxies: parameters in both forms and curves
// read-only, with no alias for strings or surfaces.
typedef DataModel::TIConstCaptureObjectTimerProxy<ConstParamObject> ConstParamTimerProxy;
typedef DataModel::TIConstCaptureObjectTimerProxy<ConstCurveObject> ConstCurveTimerProxy;

} // namespace SkinEngine
} // namespace Morvik
