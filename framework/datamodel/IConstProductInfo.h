#pragma once

#include "framework/datamodel/IConstObjectInfo.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

// The description of a product: name, comment, version and copyright line.
class IConstProductInfo : public virtual IConstObjectInfo
{
public:
    // Destroys the description.
    ~IConstProductInfo() override { }
    // The version text (may be null).
    virtual const char* GetVersion() const = 0;
    // The copyright line (may be null).
    virtual const char* GetCopyright() const = 0;
};

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
