#include "platform/opengl/OffscreenGLContext.h"

#include <GL/osmesa.h>
#include <algorithm>

namespace Platform {
namespace OpenGL {

namespace {

// The renderer's one context, made with the first OffscreenGLContext and ended with the last, and the context
// whose buffers and state it holds (the views draw on one thread).
struct SShared
{
    OSMesaContext context = nullptr;
    int users = 0;
    const OffscreenGLContext* bound = nullptr;
    // GL's defaults are on the attribute stack.
    bool defaultsKept = false;
};

SShared& Shared()
{
    static SShared shared;
    return shared;
}

// Puts GL's defaults back (the state kept on the attribute stack when the renderer's context was first made
// current, the matrices, the viewport and scissor box of the buffer), as a context of its own would start.
void StartFromDefaults(SShared& shared, int32_t width, int32_t height)
{
    if (!shared.defaultsKept) {
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        shared.defaultsKept = true;
    } else {
        for (const GLenum mode : {GL_TEXTURE, GL_PROJECTION, GL_MODELVIEW}) {
            glMatrixMode(mode);
            glLoadIdentity();
        }
        glPopAttrib();
        glPushAttrib(GL_ALL_ATTRIB_BITS);
    }
    glViewport(0, 0, width, height);
    glScissor(0, 0, width, height);
}

} // namespace

OffscreenGLContext::OffscreenGLContext() : m_context(nullptr), m_buffer(4, 0)
{
    SShared& shared = Shared();
    if (!shared.context)
        shared.context = OSMesaCreateContextExt(OSMESA_RGBA, 24, 8, 0, nullptr);
    if (!shared.context)
        return;
    ++shared.users;
    m_context = shared.context;
}

OffscreenGLContext::~OffscreenGLContext()
{
    if (!m_context)
        return;
    if (IsCurrent())
        ClearCurrent();
    SShared& shared = Shared();
    if (shared.bound == this)
        shared.bound = nullptr;
    if (--shared.users > 0)
        return;
    OSMesaDestroyContext(shared.context);
    shared = SShared();
}

void OffscreenGLContext::SetSize(int32_t width, int32_t height)
{
    bool current = IsCurrent();
    m_width = std::max(1, width);
    m_height = std::max(1, height);
    m_buffer.assign(size_t(m_width) * size_t(m_height) * 4, 0);
    // The renderer keeps the old buffer's address until bound again.
    if (current)
        MakeCurrent();
}

bool OffscreenGLContext::MakeCurrent()
{
    if (!m_context)
        return false;
    if (OSMesaMakeCurrent(static_cast<OSMesaContext>(m_context), m_buffer.data(), GL_UNSIGNED_BYTE, m_width, m_height)
        != GL_TRUE)
        return false;
    SShared& shared = Shared();
    if (shared.bound != this) {
        shared.bound = this;
        StartFromDefaults(shared, m_width, m_height);
    }
    return true;
}

void OffscreenGLContext::ClearCurrent()
{
    OSMesaMakeCurrent(nullptr, nullptr, GL_UNSIGNED_BYTE, 0, 0);
}

bool OffscreenGLContext::IsCurrent() const
{
    return m_context && Shared().bound == this && OSMesaGetCurrentContext() == static_cast<OSMesaContext>(m_context);
}

void OffscreenGLContext::Flush()
{
    if (IsCurrent())
        glFinish();
}

uint32_t OffscreenGLContext::GetPixel(int32_t x, int32_t y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0;
    // Rows are stored bottom row first.
    const uint8_t* p = &m_buffer[(size_t(m_height - 1 - y) * size_t(m_width) + size_t(x)) * 4];
    return 0xFF000000u | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | uint32_t(p[2]);
}

void OffscreenGLContext::ReadPixels(uint32_t* pixels, int32_t stride, int32_t width, int32_t height) const
{
    int32_t w = std::min(width, m_width);
    int32_t h = std::min(height, m_height);
    for (int32_t y = 0; y < h; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(pixels) + size_t(y) * size_t(stride));
        for (int32_t x = 0; x < w; ++x)
            row[x] = GetPixel(x, y);
    }
}

} // namespace OpenGL
} // namespace Platform
