#pragma once
// Writing 32 bpp premultiplied pixels (0xAARRGGBB words) as a PNG file.
#include <cstdint>
#include <string>

namespace Platform {
namespace Desktop {

// Writes width x height pixels, rows stride bytes apart, as straight RGBA; false on failure.
bool WritePremultipliedPNG(
    const std::string& path, const uint32_t* pixels, int32_t width, int32_t height, int32_t stride);

} // namespace Desktop
} // namespace Platform
