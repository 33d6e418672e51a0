#include <gtest/gtest.h>

#include <GL/gl.h>
#include <cstdlib>
#include <cstring>
#include <link.h>

#include "platform/opengl/OffscreenGLContext.h"

using Platform::OpenGL::OffscreenGLContext;

TEST(OffscreenGLContext, ClearsAndReadsBackOpaqueTopRowFirst)
{
    OffscreenGLContext context;
    ASSERT_TRUE(context.IsValid());
    context.SetSize(4, 2);
    ASSERT_TRUE(context.MakeCurrent());
    EXPECT_TRUE(context.IsCurrent());
    glClearColor(1.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // Paint the top row blue: GL rows count from the bottom.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 1, 4, 1);
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    context.Flush();
    OffscreenGLContext::ClearCurrent();
    EXPECT_FALSE(context.IsCurrent());
    EXPECT_EQ(context.GetPixel(0, 0), 0xFF0000FFu);
    EXPECT_EQ(context.GetPixel(3, 1), 0xFFFF0000u);
    uint32_t pixels[8] = {};
    context.ReadPixels(pixels, 16, 4, 2);
    EXPECT_EQ(pixels[0], 0xFF0000FFu);
    EXPECT_EQ(pixels[4], 0xFFFF0000u);
}

TEST(OffscreenGLContext, ZeroSizeBecomesOnePixel)
{
    OffscreenGLContext context;
    context.SetSize(0, -3);
    EXPECT_EQ(context.GetWidth(), 1);
    EXPECT_EQ(context.GetHeight(), 1);
    EXPECT_TRUE(context.MakeCurrent());
    OffscreenGLContext::ClearCurrent();
}

namespace {

// Whether Mesa's renderer is mapped into this process.
bool RendererMapped()
{
    bool mapped = false;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            if (info->dlpi_name && std::strstr(info->dlpi_name, "libOSMesa"))
                *static_cast<bool*>(data) = true;
            return 0;
        },
        &mapped);
    return mapped;
}

} // namespace

TEST(OffscreenGLContextDeathTest, TheRendererOpensWithTheFirstContextOnly)
{
    // A process of its own, which no earlier test opened the renderer in.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            if (RendererMapped())
                std::_Exit(1);
            OffscreenGLContext context;
            std::_Exit(!context.IsValid() ? 2 : RendererMapped() ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "")
        << "1: open before any context, 2: no context, 3: a context without the renderer";
}
