#pragma once

#include "framework/datamodel/IConstObjectInfo.h"

namespace Morvik {
namespace DataModel {

// A description whose texts can be replaced.
class IObjectInfo : public virtual IConstObjectInfo
{
public:
    // Destroys the description.
    ~IObjectInfo() override { }
    // Replaces the name.
    virtual void SetName(const char* name) = 0;
    // Replaces the comment.
    virtual void SetComment(const char* comment) = 0;
};

} // namespace DataModel
} // namespace Morvik
