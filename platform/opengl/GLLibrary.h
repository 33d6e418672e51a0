#pragma once
// Mesa's offscreen renderer and GLU, opened on the first OpenGL call: they
// bring the whole LLVM compiler with them, which a program that never draws
// in 3D (a plug-in rendering audio) should not pay for in start-up time and
// memory. The gl, glu and OSMesa functions the tree calls forward to them.

namespace Platform {
namespace OpenGL {

class GLLibrary
{
public:
    // The renderer's or GLU's function of that name, opening both on the first call; null when either
    // cannot be opened (the functions then do nothing and give zero, so no context is ever made).
    static void* Symbol(const char* name);
};

} // namespace OpenGL
} // namespace Platform
