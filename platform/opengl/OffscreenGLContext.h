#pragma once
// An OpenGL context that renders into memory (Mesa's offscreen renderer):
// one per GL view, made again at the view's size, read back as opaque
// 32 bpp pixels. Needs no display. The contexts share one of the renderer's
// (making one took tens of milliseconds, and its first drawing as long again:
// forty 3D views took seconds), each binding it to its own buffers when made
// current; a context made current after another starts from GL's defaults.
#include <cstdint>
#include <vector>

namespace Platform {
namespace OpenGL {

class OffscreenGLContext
{
public:
    // A context with a 24-bit depth buffer; check IsValid.
    OffscreenGLContext();
    // Releases the context (clearing it first when current).
    ~OffscreenGLContext();
    OffscreenGLContext(const OffscreenGLContext&) = delete;
    OffscreenGLContext& operator=(const OffscreenGLContext&) = delete;

    // Whether the renderer gave a context.
    bool IsValid() const { return m_context != nullptr; }
    // Sizes the colour buffer (0 or less counts as 1 pixel); the content is lost.
    void SetSize(int32_t width, int32_t height);
    // The buffer width.
    int32_t GetWidth() const { return m_width; }
    // The buffer height.
    int32_t GetHeight() const { return m_height; }
    // Makes the context current on the calling thread; false without context.
    bool MakeCurrent();
    // Leaves the calling thread without current context.
    static void ClearCurrent();
    // Whether this context is current on the calling thread.
    bool IsCurrent() const;
    // Finishes the rendering.
    void Flush();
    // Copies the buffer, top row first, as opaque premultiplied 0xAARRGGBB words into
    // pixels (stride in bytes), clipped to width x height.
    void ReadPixels(uint32_t* pixels, int32_t stride, int32_t width, int32_t height) const;
    // The pixel at (x, y), top-left origin, as an opaque 0xAARRGGBB word; 0 outside.
    uint32_t GetPixel(int32_t x, int32_t y) const;

private:
    // The renderer's context, shared.
    void* m_context;
    int32_t m_width = 1;
    int32_t m_height = 1;
    std::vector<uint8_t> m_buffer;
};

} // namespace OpenGL
} // namespace Platform
