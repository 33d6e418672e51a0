#include <gtest/gtest.h>

#include <GL/gl.h>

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
