#pragma once

#include "framework/datamodel/IConstObjectInfo.h"
#include "framework/datamodel/IParamValueToText.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

// The read-only description of a parameter: a float within a range.
// Type codes: 0 boolean, 1 integer or enumeration, 2 continuous, 3 second
// two-state kind; 0, 1 and 3 are discrete.
class IConstParamInfo : public virtual IConstObjectInfo
{
public:
    // Destroys the description.
    ~IConstParamInfo() override { }
    // The type code.
    virtual int GetType() const = 0;
    // The unit text (may be null).
    virtual const char* GetUnit() const = 0;
    // The value-to-text object.
    virtual const IParamValueToText& GetValueToText() const = 0;
    // The minimum.
    virtual float GetMin() const = 0;
    // The default value.
    virtual float GetDefault() const = 0;
    // The maximum.
    virtual float GetMax() const = 0;
};

// True for the discrete (whole-valued) type codes 0, 1 and 3.
inline bool IsDiscreteType(int type)
{
    return type == 0 || type == 1 || type == 3;
}

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
