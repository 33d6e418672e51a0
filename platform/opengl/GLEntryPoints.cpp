// The gl, glu and OSMesa functions the tree calls, defined here so nothing
// links the renderer: each looks its real function up once, on its first
// call. Without the renderer they do nothing and give zero.
#include "platform/opengl/GLLibrary.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <GL/osmesa.h>

namespace {

// Finds the function of that name and gives it the type asked for, or null when a library could
// not be opened or neither one has the name. Function is a function type, not a pointer, since the
// macro passes decltype(::name); the Function* returned therefore matches the macro's static
// pointer.
template <class Function>
Function* Lookup(const char* name)
{
    // The symbol arrives as an untyped address, so nothing checks the signature at this point. It
    // is taken from the header's declaration of the same name, which therefore has to match the
    // library's function.
    return reinterpret_cast<Function*>(Platform::OpenGL::GLLibrary::Symbol(name));
}

// Calls real with the arguments, or gives a zero result when it is null. The macro names Result,
// while Arguments is deduced both from real's type and from the values passed; the two must agree
// exactly, as no conversion is made to reconcile them.
template <class Result, class... Arguments>
Result Call(Result (*real)(Arguments...), Arguments... arguments)
{
    // Result() is 0 for GLint, null for a pointer and a valid expression for void, so one template
    // serves every return type. A null from OSMesaCreateContextExt leaves an OffscreenGLContext
    // invalid, and its MakeCurrent then returns false.
    if (!real)
        return Result();
    return real(arguments...);
}

} // namespace

// Defines name(parameters) forwarding to the real function with the same
// arguments; weak, so a program's own definition (a test recording the calls
// it passes on) comes first.
#define MORVIK_GL_FORWARD(result, name, parameters, arguments)                                                         \
    extern "C" __attribute__((weak)) result GLAPIENTRY name parameters                                                 \
    {                                                                                                                  \
        static decltype(&::name) const real = Lookup<decltype(::name)>(#name);                                         \
        return Call<result> arguments;                                                                                 \
    }

// The last group of each entry is the argument list for Call and starts with real, the static
// pointer inside the generated function. For example, glClear(mask) looks up "glClear" on its
// first call and then returns Call<void>(real, mask). The static's initialisation runs once even
// with several threads, and a null is kept too, so a failed lookup is not tried again. A new entry
// needs a declaration in one of the included headers, because decltype reads the type from there,
// and its parameters must match that declaration.
MORVIK_GL_FORWARD(void, glBegin, (GLenum mode), (real, mode))
MORVIK_GL_FORWARD(void, glBlendFunc, (GLenum sfactor, GLenum dfactor), (real, sfactor, dfactor))
MORVIK_GL_FORWARD(void, glClear, (GLbitfield mask), (real, mask))
MORVIK_GL_FORWARD(void, glClearColor, (GLclampf r, GLclampf g, GLclampf b, GLclampf a), (real, r, g, b, a))
MORVIK_GL_FORWARD(void, glClearDepth, (GLclampd depth), (real, depth))
MORVIK_GL_FORWARD(void, glColor3f, (GLfloat r, GLfloat g, GLfloat b), (real, r, g, b))
MORVIK_GL_FORWARD(void, glColor4f, (GLfloat r, GLfloat g, GLfloat b, GLfloat a), (real, r, g, b, a))
MORVIK_GL_FORWARD(void, glDepthFunc, (GLenum func), (real, func))
MORVIK_GL_FORWARD(void, glEnable, (GLenum cap), (real, cap))
MORVIK_GL_FORWARD(void, glEnd, (void), (real))
MORVIK_GL_FORWARD(void, glFinish, (void), (real))
MORVIK_GL_FORWARD(void, glGetDoublev, (GLenum pname, GLdouble* params), (real, pname, params))
MORVIK_GL_FORWARD(void, glGetFloatv, (GLenum pname, GLfloat* params), (real, pname, params))
MORVIK_GL_FORWARD(void, glGetIntegerv, (GLenum pname, GLint* params), (real, pname, params))
MORVIK_GL_FORWARD(const GLubyte*, glGetString, (GLenum name), (real, name))
MORVIK_GL_FORWARD(void, glHint, (GLenum target, GLenum mode), (real, target, mode))
MORVIK_GL_FORWARD(void, glLoadIdentity, (void), (real))
MORVIK_GL_FORWARD(void, glMatrixMode, (GLenum mode), (real, mode))
MORVIK_GL_FORWARD(void, glMultMatrixf, (const GLfloat* m), (real, m))
MORVIK_GL_FORWARD(void, glPolygonMode, (GLenum face, GLenum mode), (real, face, mode))
MORVIK_GL_FORWARD(void, glPopAttrib, (void), (real))
MORVIK_GL_FORWARD(void, glPopMatrix, (void), (real))
MORVIK_GL_FORWARD(void, glPushAttrib, (GLbitfield mask), (real, mask))
MORVIK_GL_FORWARD(void, glPushMatrix, (void), (real))
MORVIK_GL_FORWARD(void, glRotatef, (GLfloat angle, GLfloat x, GLfloat y, GLfloat z), (real, angle, x, y, z))
MORVIK_GL_FORWARD(void, glScalef, (GLfloat x, GLfloat y, GLfloat z), (real, x, y, z))
MORVIK_GL_FORWARD(void, glScissor, (GLint x, GLint y, GLsizei width, GLsizei height), (real, x, y, width, height))
MORVIK_GL_FORWARD(void, glShadeModel, (GLenum mode), (real, mode))
MORVIK_GL_FORWARD(void, glTranslatef, (GLfloat x, GLfloat y, GLfloat z), (real, x, y, z))
MORVIK_GL_FORWARD(void, glVertex3f, (GLfloat x, GLfloat y, GLfloat z), (real, x, y, z))
MORVIK_GL_FORWARD(void, glViewport, (GLint x, GLint y, GLsizei width, GLsizei height), (real, x, y, width, height))

MORVIK_GL_FORWARD(void, gluPerspective, (GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar),
    (real, fovy, aspect, zNear, zFar))
MORVIK_GL_FORWARD(GLint, gluProject,
    (GLdouble objX, GLdouble objY, GLdouble objZ, const GLdouble* model, const GLdouble* proj, const GLint* view,
        GLdouble* winX, GLdouble* winY, GLdouble* winZ),
    (real, objX, objY, objZ, model, proj, view, winX, winY, winZ))
MORVIK_GL_FORWARD(GLint, gluUnProject,
    (GLdouble winX, GLdouble winY, GLdouble winZ, const GLdouble* model, const GLdouble* proj, const GLint* view,
        GLdouble* objX, GLdouble* objY, GLdouble* objZ),
    (real, winX, winY, winZ, model, proj, view, objX, objY, objZ))

MORVIK_GL_FORWARD(OSMesaContext, OSMesaCreateContextExt,
    (GLenum format, GLint depthBits, GLint stencilBits, GLint accumBits, OSMesaContext sharelist),
    (real, format, depthBits, stencilBits, accumBits, sharelist))
MORVIK_GL_FORWARD(void, OSMesaDestroyContext, (OSMesaContext context), (real, context))
MORVIK_GL_FORWARD(OSMesaContext, OSMesaGetCurrentContext, (void), (real))
MORVIK_GL_FORWARD(GLboolean, OSMesaMakeCurrent,
    (OSMesaContext context, void* buffer, GLenum type, GLsizei width, GLsizei height),
    (real, context, buffer, type, width, height))
