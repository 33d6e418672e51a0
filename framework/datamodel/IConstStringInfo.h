#pragma once

#include "framework/datamodel/IConstObjectInfo.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

// The description of a string: name, comment and default text.
class IConstStringInfo : public virtual IConstObjectInfo
{
public:
    // Destroys the description.
    ~IConstStringInfo() override { }
    // The default text ("" when unset).
    virtual const char* GetDefault() const = 0;
};

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
