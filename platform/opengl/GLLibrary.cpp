#include "platform/opengl/GLLibrary.h"

#include <cstdio>
#include <dlfcn.h>

namespace Platform {
namespace OpenGL {

namespace {

// Both handles, opened once and never closed: contexts and the functions
// looked up stay valid to the end of the process.
struct SLibraries
{
    void* renderer = nullptr;
    void* glu = nullptr;

    SLibraries()
    {
        // Global, so GLU's own gl calls reach the renderer rather than a dispatcher without context.
        renderer = dlopen(MORVIK_OSMESA_LIBRARY, RTLD_NOW | RTLD_GLOBAL);
        if (!renderer) {
            std::fprintf(stderr, "OpenGL: cannot open %s: %s\n", MORVIK_OSMESA_LIBRARY, dlerror());
            return;
        }
        glu = dlopen(MORVIK_GLU_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (!glu)
            std::fprintf(stderr, "OpenGL: cannot open %s: %s\n", MORVIK_GLU_LIBRARY, dlerror());
    }
};

const SLibraries& Libraries()
{
    static const SLibraries libraries;
    return libraries;
}

} // namespace

void* GLLibrary::Symbol(const char* name)
{
    const SLibraries& libraries = Libraries();
    if (!libraries.renderer || !libraries.glu)
        return nullptr;
    void* symbol = dlsym(libraries.renderer, name);
    return symbol ? symbol : dlsym(libraries.glu, name);
}

} // namespace OpenGL
} // namespace Platform
