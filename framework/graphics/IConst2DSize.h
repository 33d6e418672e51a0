#pragma once

#include "framework/foundation/core/C2DSize.h"
#include "framework/foundation/core/IEventProvider.h"

namespace Morvik {
namespace Graphics {

// A width and height that can be read and observed.
class IConst2DSize
{
public:
    // The size.
    virtual Core::C2DSize GetSize() const = 0;
    // Fires after the size changed; listeners take no argument.
    virtual Core::IEventProvider& GetSizeEventProvider() = 0;
    // Destroys the object.
    virtual ~IConst2DSize() { }
};

} // namespace Graphics
} // namespace Morvik
