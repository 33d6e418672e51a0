#pragma once
// A GL view for the tests: a desktop-backed widget with an offscreen GL
// context re-made at the view's size, read back into the window's backing.
#include "testsupport/gui/DesktopHostWidget.h"
#include "platform/opengl/OffscreenGLContext.h"

namespace GuiTest {

class CDesktopGLHost : public CDesktopHostWidget
{
public:
    // The scene's set-up for the current size, with the context current.
    virtual void SetupScene() = 0;
    // The scene's drawing, with the context current.
    virtual void RenderScene() = 0;
    // Makes the widget's context current.
    void MakeCurrent() { m_context.MakeCurrent(); }
    // Leaves the thread without current context.
    static void ClearCurrentContext() { Platform::OpenGL::OffscreenGLContext::ClearCurrent(); }
    // The context (for reading pixels).
    const Platform::OpenGL::OffscreenGLContext& GetContext() const { return m_context; }
    // Renders once into the context without a window.
    void RenderNow()
    {
        MakeCurrent();
        RenderScene();
        m_context.Flush();
        ClearCurrentContext();
    }

    void FrameChanged(Platform::Desktop::View& view) override
    {
        Core::C2DSize size = GetSize();
        m_context.SetSize(size.cx, size.cy);
        MakeCurrent();
        SetupScene();
        ClearCurrentContext();
        CDesktopHostWidget::FrameChanged(view);
    }
    void Draw(Platform::Desktop::View&, const Platform::Desktop::DrawContext& context) override
    {
        RenderNow();
        for (int32_t y = context.clip.y; y < context.clip.y + context.clip.height; ++y)
            for (int32_t x = context.clip.x; x < context.clip.x + context.clip.width; ++x)
                context.pixels[size_t(context.origin.y + y) * size_t(context.stride / 4) + context.origin.x + x]
                    = m_context.GetPixel(x, y);
    }

private:
    Platform::OpenGL::OffscreenGLContext m_context;
};

} // namespace GuiTest
