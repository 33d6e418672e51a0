#pragma once

#include "framework/graphics/IConst2DSize.h"

namespace Morvik {
namespace Graphics {

// A width and height that can be set.
class I2DSize : public virtual IConst2DSize
{
public:
    // Sets the size.
    virtual void SetSize(const Core::C2DSize& size) = 0;
};

} // namespace Graphics
} // namespace Morvik
