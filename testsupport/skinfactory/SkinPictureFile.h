#pragma once
// Pictures written into the skin folder of the test process.
#include "testsupport/skinfactory/SkinFactoryTestSupport.h"

#include <cairo.h>

#include <string>

namespace Morvik {
namespace SkinEngine {
namespace Testing {

// Writes a w x h picture of one opaque colour in the skin folder.
inline void WritePicture(const std::string& name, int width, int height)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* context = cairo_create(surface);
    cairo_set_source_rgb(context, 0.2, 0.4, 0.6);
    cairo_paint(context);
    cairo_destroy(context);
    cairo_surface_write_to_png(surface, (SkinFolder() + "/" + name).c_str());
    cairo_surface_destroy(surface);
}

} // namespace Testing
} // namespace SkinEngine
} // namespace Morvik
