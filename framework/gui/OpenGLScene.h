#pragma once
// The fixed-function scene work of the OpenGL widget: projection and GL
// state, the default scene, the rotation matrix of three angles and its
// inverse, and the pointer mappings of the trackball and of moving.

namespace Morvik {
namespace GUI {
namespace OpenGL {

// A point or vector of three floats.
struct CVector3
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

// Viewport, perspective (45 degrees, near 0.1, far 100) and the GL state of the widget,
// for a view of that size; a height of 0 counts as 1.
void SetupSceneState(int width, int height);
// The pyramid and the cube of the default scene.
void DrawDefaultScene();
// The column-major matrix (X · Y) · Z of rotations by the angles (radians) about x, y and z.
void ComputeRotationMatrix(float x, float y, float z, float matrix[16]);
// The angles (radians) of a column-major model-view matrix.
CVector3 ExtractEulerAngles(const float matrix[16]);
// The point of the plane z = planeZ under a pointer position (window y not flipped),
// with the identity as model-view matrix.
CVector3 UnprojectToPlane(float px, float py, const int viewport[4], const double projection[16], float planeZ);
// The unit vector of the trackball sphere under a pointer position for a centre and a view size.
CVector3 MapToSphere(float px, float py, float cx, float cy, int width, int height);

} // namespace OpenGL
} // namespace GUI
} // namespace Morvik
