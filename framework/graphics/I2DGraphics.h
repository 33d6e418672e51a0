#pragma once

namespace Morvik {
namespace Graphics {

// A picture that draws itself on a surface. Only its destruction is used
// outside the graphics library so far; the drawing and size faces join it
// with the library.
class I2DGraphics
{
public:
    // Destroys the picture.
    virtual ~I2DGraphics() { }
};

} // namespace Graphics
} // namespace Morvik
