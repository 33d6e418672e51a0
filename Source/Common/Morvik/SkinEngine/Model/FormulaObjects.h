#pragma once

#include "Source/Common/Morvik/SkinEngine/Model/TParametrizedCaptureObject.h"
#include "framework/datamodel/CConstCaptureCurve.h"
#include "framework/datamodel/CConstCaptureSurface.h"
#include "framework/datamodel/CConstantToCaptureParamAdapter.h"
#include "framework/math/IConstant.h"

// The three formula objects of a MODEL section.
namespace Morvik {
namespace SkinEngine {

// "FORMULA_PARAM": a read-only parameter computed by a constant formula.
typedef DataModel::Objects::TParametrizedCaptureObject<Math::IConstant,
    DataModel::Objects::CConstantToCaptureParamAdapter, ConstParamWrapper>
    CFormulaParam;
// "FORMULA_CURVE": a read-only curve computed by a formula of one variable.
typedef DataModel::Objects::TParametrizedCaptureObject<Math::IFunction, DataModel::Objects::CConstCaptureCurve,
    ConstCurveWrapper>
    CFormulaCurve;
// "FORMULA_SURFACE": a read-only surface computed by a formula of two variables.
typedef DataModel::Objects::TParametrizedCaptureObject<Math::IBinaryFunction, DataModel::Objects::CConstCaptureSurface,
    ConstSurfaceWrapper>
    CFormulaSurface;

} // namespace SkinEngine
} // namespace Morvik
