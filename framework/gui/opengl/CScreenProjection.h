#pragma once

namespace Morvik {
namespace GUI {
namespace OpenGL {

// Where scene points land in the view under the current GL transforms, and how many pixels lines and triangles
// between them cover: what a scene's geometry costs to fill is known before it is drawn. Made with the view's
// context current, while the scene draws.
class CScreenProjection
{
public:
    // A point's window position; no position when it lies at or behind the eye.
    struct SPoint
    {
        double x = 0.0;
        double y = 0.0;
        bool placed = false;
    };

    // Reads the viewport and the projection and model-view matrices.
    CScreenProjection();

    SPoint Project(float x, float y, float z) const;
    // Pixels along a line's longer span, at most the view's longer side; that much when an end has no position.
    double LinePixels(const SPoint& a, const SPoint& b) const;
    // A triangle's area in pixels, at most the view's; that much when a corner has no position.
    double TrianglePixels(const SPoint& a, const SPoint& b, const SPoint& c) const;

private:
    double m_matrix[16];
    double m_x = 0.0;
    double m_y = 0.0;
    double m_width = 0.0;
    double m_height = 0.0;
};

} // namespace OpenGL
} // namespace GUI
} // namespace Morvik
