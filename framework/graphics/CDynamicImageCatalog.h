#pragma once

#include "framework/graphics/CImageCatalog.h"

namespace Morvik {
namespace Graphics {

// An image catalog whose number of slots can change.
class CDynamicImageCatalog : public CImageCatalog
{
public:
    // count empty slots.
    explicit CDynamicImageCatalog(int count = 0);

    // Deletes the elements from count on; added slots are empty.
    void SetImagesCount(int count);
};

} // namespace Graphics
} // namespace Morvik
