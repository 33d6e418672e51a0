/*
 * Prepares fixed-function OpenGL state, draws a pyramid and a cube as a default scene, and does
 * the matrix and vector maths for rotating a scene and mapping window points into it.
 * SetupSceneState and DrawDefaultScene need a current GL context, and the drawing relies on the
 * modelview matrix being selected, as the setup leaves it. The other functions work on their
 * arguments alone. Matrices are 16 values stored column by column, so element [4 * column + row].
 */
#include "framework/gui/OpenGLScene.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <cmath>

namespace Morvik {
namespace GUI {
namespace OpenGL {

namespace {

const double kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// (A · B)[4j + i] = sum over k of A[4k + i] · B[4j + k].
void Multiply(const float a[16], const float b[16], float out[16])
{
    // The result is written while the inputs are still being read, so out must not be the same
    // array as a or b.
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a[4 * k + i] * b[4 * j + k];
            out[4 * j + i] = sum;
        }
}

void Vertex(float x, float y, float z)
{
    glVertex3f(x, y, z);
}

} // namespace

void SetupSceneState(int width, int height)
{
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // A view of height 0 would divide by zero.
    float aspect = float(width) / float(height > 0 ? height : 1);
    gluPerspective(45.0, aspect, double(0.1f), 100.0);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    // The projection is finished, so later transforms go to the modelview matrix; without this
    // switch the translations in DrawDefaultScene would alter the projection.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    // Smoothing expresses edge coverage through alpha, so the smooth modes enabled below need this
    // blending to show.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glShadeModel(GL_SMOOTH);
    glEnable(GL_LINE_SMOOTH);
    glEnable(GL_POINT_SMOOTH);
    glEnable(GL_POLYGON_SMOOTH);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glHint(GL_POLYGON_SMOOTH_HINT, GL_NICEST);
    glHint(GL_POINT_SMOOTH_HINT, GL_NICEST);
    glEnable(0x809D);
}

void DrawDefaultScene()
{
    // Translations accumulate on the caller's matrix and are not undone: -1.5 and then +3 leave it
    // at x = +1.5. They stand outside the glBegin and glEnd pairs because GL rejects matrix calls
    // between them.
    glTranslatef(-1.5f, 0.0f, 0.0f);
    glBegin(GL_TRIANGLES);
    // The first corner is repeated at the end so that face 3 can use base[3] and base[4] to close
    // the ring. Only the four sides are drawn, not the base.
    const float base[5][3] = {{-1, -1, 1}, {1, -1, 1}, {1, -1, -1}, {-1, -1, -1}, {-1, -1, 1}};
    for (int face = 0; face < 4; ++face) {
        glColor3f(1.0f, 0.0f, 0.0f);
        Vertex(0.0f, 1.0f, 0.0f);
        // Base corners alternate green and blue, starting green on the even faces.
        bool greenFirst = face % 2 == 0;
        glColor3f(0.0f, greenFirst ? 1.0f : 0.0f, greenFirst ? 0.0f : 1.0f);
        Vertex(base[face][0], base[face][1], base[face][2]);
        glColor3f(0.0f, greenFirst ? 0.0f : 1.0f, greenFirst ? 1.0f : 0.0f);
        Vertex(base[face + 1][0], base[face + 1][1], base[face + 1][2]);
    }
    glEnd();
    glTranslatef(3.0f, 0.0f, 0.0f);
    struct CFace
    {
        float color[3];
        float corners[4][3];
    };
    static const CFace faces[6] = {{{0, 1, 0}, {{1, 1, -1}, {-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}}},
        {{1, 0.5f, 0}, {{1, -1, 1}, {-1, -1, 1}, {-1, -1, -1}, {1, -1, -1}}},
        {{1, 0, 0}, {{1, 1, 1}, {-1, 1, 1}, {-1, -1, 1}, {1, -1, 1}}},
        {{1, 1, 0}, {{1, -1, -1}, {-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}}},
        {{0, 0, 1}, {{-1, 1, 1}, {-1, 1, -1}, {-1, -1, -1}, {-1, -1, 1}}},
        {{1, 0, 1}, {{1, 1, -1}, {1, 1, 1}, {1, -1, 1}, {1, -1, -1}}}};
    glBegin(GL_QUADS);
    for (const CFace& face : faces) {
        glColor3f(face.color[0], face.color[1], face.color[2]);
        for (const auto& corner : face.corners)
            Vertex(corner[0], corner[1], corner[2]);
    }
    glEnd();
}

// Angles are in radians. The product is X times Y times Z, so a column vector is turned about z
// first and x last. The signs of the sines make each turn the opposite of glRotatef's for a
// positive angle.
void ComputeRotationMatrix(float x, float y, float z, float matrix[16])
{
    float cx = std::cos(x), sx = std::sin(x);
    float cy = std::cos(y), sy = std::sin(y);
    float cz = std::cos(z), sz = std::sin(z);
    const float rx[16] = {1, 0, 0, 0, 0, cx, -sx, 0, 0, sx, cx, 0, 0, 0, 0, 1};
    const float ry[16] = {cy, 0, sy, 0, 0, 1, 0, 0, -sy, 0, cy, 0, 0, 0, 0, 1};
    const float rz[16] = {cz, -sz, 0, 0, sz, cz, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float xy[16];
    Multiply(rx, ry, xy);
    Multiply(xy, rz, matrix);
}

CVector3 ExtractEulerAngles(const float m[16])
{
    CVector3 angles;
    if (m[8] != -1.0f && m[8] != 1.0f) {
        // Reads back ComputeRotationMatrix, where m[8] is -sin(y): for y = 0.5 it holds about
        // -0.479, and the negated arcsine gives 0.5 again. Angles y beyond a quarter turn come
        // back as an equivalent set. The matrix must be a pure rotation, which keeps m[8] in the
        // range asin accepts.
        angles.y = -std::asin(m[8]);
        angles.x = std::atan2(m[9], m[10]);
        angles.z = std::atan2(m[4], m[0]);
    } else {
        angles.z = 0.0f;
        angles.y = float(double(m[8]) * 1.5707963267948966);
        angles.x = std::atan2(m[1], m[2]);
    }
    return angles;
}

CVector3 UnprojectToPlane(float px, float py, const int viewport[4], const double projection[16], float planeZ)
{
    double ax, ay, az, bx, by, bz;
    // Depths 0 and 1 give the ends of the pick ray on the near and far planes. With an identity
    // modelview they are in eye coordinates, and so is planeZ. Window y counts upwards from the
    // bottom, as GLU expects.
    gluUnProject(px, py, 0.0, kIdentity, projection, viewport, &ax, &ay, &az);
    gluUnProject(px, py, 1.0, kIdentity, projection, viewport, &bx, &by, &bz);
    CVector3 point;
    point.z = planeZ;
    // The ray runs parallel to the plane, and dividing by az - bz would fail.
    if (az == bz)
        return point;
    // With az = -0.1, bz = -100 and planeZ = -5, t is 4.9 / 99.9, about 0.049. It is not clamped,
    // so a plane outside the near and far range extrapolates the ray.
    float t = float((az - double(planeZ)) / (az - bz));
    point.x = float(ax + double(t) * (bx - ax));
    point.y = float(ay + double(t) * (by - ay));
    return point;
}

CVector3 MapToSphere(float px, float py, float cx, float cy, int width, int height)
{
    // With width 201 and cx 100, pixel 200 gives 100 * 2 / 200 = 1, the sphere's edge. Width and
    // height must be greater than 1. The y line negates because pixel rows grow downwards.
    float x = (px - cx) * 2.0f / float(width - 1);
    float y = (py - cy) * -2.0f / float(height - 1);
    float rest = 1.0f - x * x - y * y;
    // Points outside the unit circle get z = 0, and the division by n pulls them to the rim: (1,
    // 1) becomes about (0.707, 0.707, 0).
    float z = rest > 0.0f ? std::sqrt(rest) : 0.0f;
    float n = std::sqrt(x * x + y * y + z * z);
    CVector3 v;
    if (double(n) > 4.37114e-05) {
        v.x = x / n;
        v.y = y / n;
        v.z = z / n;
    }
    return v;
}

} // namespace OpenGL
} // namespace GUI
} // namespace Morvik
