#pragma once

#include "framework/datamodel/IConstObjectInfo.h"
#include "framework/datamodel/IParamInfo.h"
#include "framework/math/IFunction.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

// The read-only description of a curve: name, comment, one parameter info
// per axis (x the argument, y the value) and a default curve.
class IConstCurveInfo : public virtual IConstObjectInfo
{
public:
    // Destroys the description.
    ~IConstCurveInfo() override { }
    // The x-axis info.
    virtual const IConstParamInfo& GetXInfo() const = 0;
    // The same x-axis object as the full parameter info.
    virtual const IParamInfo& GetXParamInfo() const = 0;
    // The y-axis info.
    virtual const IConstParamInfo& GetYInfo() const = 0;
    // The same y-axis object as the full parameter info.
    virtual const IParamInfo& GetYParamInfo() const = 0;
    // The default curve, owned by the info.
    virtual const Math::IFunction& GetDefaultCurve() const = 0;
};

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
