#pragma once

#include "framework/datamodel/IConstParamInfo.h"
#include "framework/datamodel/IObjectInfo.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

// A parameter description that can be changed.
class IParamInfo : public virtual IConstParamInfo, public virtual IObjectInfo
{
public:
    // Destroys the description.
    ~IParamInfo() override { }
    // Replaces the type code.
    virtual void SetType(int type) = 0;
    // Replaces the unit text.
    virtual void SetUnit(const char* unit) = 0;
    // Replaces the minimum.
    virtual void SetMin(float min) = 0;
    // Replaces the default value.
    virtual void SetDefault(float value) = 0;
    // Replaces the maximum.
    virtual void SetMax(float max) = 0;
    // Replaces the value-to-text object; owned tells whether the info deletes it.
    virtual void SetValueToText(IParamValueToText* valueToText, bool owned) = 0;
    // Copies every property of the source.
    virtual void CopyFrom(const IConstParamInfo& source) = 0;
};

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
