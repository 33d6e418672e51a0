#pragma once

#include "framework/graphics/CSharedImage.h"
#include "platform/nativegraphics/NativeImage.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace WidgetsTest {

// A width x height opaque picture of one colour word.
inline std::unique_ptr<Morvik::Graphics::CSharedImage> Solid(int width, int height, uint32_t word = 0xFF336699u)
{
    std::vector<uint32_t> words(static_cast<size_t>(width * height), word);
    return std::unique_ptr<Morvik::Graphics::CSharedImage>(new Morvik::Graphics::CSharedImage(
        NativeImageCreateFromBGRA(reinterpret_cast<const uint8_t*>(words.data()), width, height, width * 4, 32)));
}

} // namespace WidgetsTest
