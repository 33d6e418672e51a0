#pragma once

#include "framework/datamodel/IConstActionInfo.h"
#include "framework/datamodel/IObjectInfo.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

// An action description whose texts and picture can be replaced.
class IActionInfo : public virtual IConstActionInfo, public virtual IObjectInfo
{
public:
    // Destroys the description.
    ~IActionInfo() override { }
    // Replaces the picture; an owned one is deleted with the description.
    virtual void SetGraphics(const Graphics::I2DGraphics* picture, bool owned) = 0;
};

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
