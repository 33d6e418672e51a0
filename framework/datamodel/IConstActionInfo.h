#pragma once

#include "framework/datamodel/IConstObjectInfo.h"
#include "framework/graphics/I2DGraphics.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

// The description of an action: name, comment and picture.
class IConstActionInfo : public virtual IConstObjectInfo
{
public:
    // Destroys the description.
    ~IConstActionInfo() override { }
    // The picture, or null.
    virtual const Graphics::I2DGraphics* GetGraphics() const = 0;
};

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
