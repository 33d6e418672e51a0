#pragma once

#include "framework/datamodel/IConstObjectInfo.h"
#include "framework/datamodel/IParamInfo.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

// The read-only description of a surface: name, comment and one parameter
// info per axis (x and y the arguments, z the value).
class IConstSurfaceInfo : public virtual IConstObjectInfo
{
public:
    // Destroys the info.
    ~IConstSurfaceInfo() override { }
    // The x axis.
    virtual const IConstParamInfo& GetXInfo() const = 0;
    // The x axis as a full parameter info (the same object).
    virtual const IParamInfo& GetXParamInfo() const = 0;
    // The y axis.
    virtual const IConstParamInfo& GetYInfo() const = 0;
    // The y axis as a full parameter info (the same object).
    virtual const IParamInfo& GetYParamInfo() const = 0;
    // The z axis (the value).
    virtual const IConstParamInfo& GetZInfo() const = 0;
    // The z axis as a full parameter info (the same object).
    virtual const IParamInfo& GetZParamInfo() const = 0;
};

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
