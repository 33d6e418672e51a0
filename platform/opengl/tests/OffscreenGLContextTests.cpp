#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/osmesa.h>
#include <cstdlib>
#include <cstring>
#include <link.h>
#include <memory>
#include <vector>

#include "platform/opengl/GLLibrary.h"
#include "platform/opengl/OffscreenGLContext.h"

using Platform::OpenGL::OffscreenGLContext;

namespace {

// Contexts the renderer made in this process.
int g_rendererContexts = 0;

} // namespace

// Counts the renderer's contexts, passing the call on.
extern "C" OSMesaContext GLAPIENTRY OSMesaCreateContextExt(
    GLenum format, GLint depthBits, GLint stencilBits, GLint accumBits, OSMesaContext sharelist)
{
    ++g_rendererContexts;
    static const auto real = reinterpret_cast<decltype(&OSMesaCreateContextExt)>(
        Platform::OpenGL::GLLibrary::Symbol("OSMesaCreateContextExt"));
    return real ? real(format, depthBits, stencilBits, accumBits, sharelist) : nullptr;
}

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

// Contexts share one of the renderer's, made with the first and ended with the last: forty views made forty
// before, tens of milliseconds each and as long again for each one's first drawing.
TEST(OffscreenGLContext, TheContextsShareOneOfTheRenderers)
{
    const int before = g_rendererContexts;
    {
        std::vector<std::unique_ptr<OffscreenGLContext>> contexts;
        for (int i = 0; i < 40; ++i) {
            contexts.emplace_back(new OffscreenGLContext);
            ASSERT_TRUE(contexts.back()->IsValid());
            ASSERT_TRUE(contexts.back()->MakeCurrent());
        }
        EXPECT_EQ(before + 1, g_rendererContexts);
        OffscreenGLContext::ClearCurrent();
    }
    const OffscreenGLContext again;
    EXPECT_EQ(before + 2, g_rendererContexts);
}

// Each context draws into its own pixels and, made current after another, starts from GL's defaults as a
// context of its own would: nothing another one set shows through.
TEST(OffscreenGLContext, EachHasItsOwnPixelsAndStartsFromTheDefaultsAfterAnother)
{
    OffscreenGLContext first, second;
    first.SetSize(4, 2);
    second.SetSize(3, 3);
    ASSERT_TRUE(first.MakeCurrent());
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glViewport(0, 0, 1, 1);
    glMatrixMode(GL_PROJECTION);
    glRotatef(30.0f, 0.0f, 0.0f, 1.0f);
    first.Flush();
    for (OffscreenGLContext* context : {&second, &first}) {
        ASSERT_TRUE(context->MakeCurrent());
        EXPECT_TRUE(context->IsCurrent());
        GLint scissor = -1, viewport[4] = {}, mode = 0;
        glGetIntegerv(GL_SCISSOR_TEST, &scissor);
        glGetIntegerv(GL_VIEWPORT, viewport);
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        GLfloat clear[4] = {-1.0f, -1.0f, -1.0f, -1.0f};
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
        GLdouble projection[16] = {};
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        EXPECT_EQ(0, scissor);
        EXPECT_EQ(context->GetWidth(), viewport[2]);
        EXPECT_EQ(context->GetHeight(), viewport[3]);
        EXPECT_EQ(GL_MODELVIEW, mode);
        EXPECT_EQ(0.0f, clear[0] + clear[1] + clear[2] + clear[3]);
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(i % 5 == 0 ? 1.0 : 0.0, projection[i]) << i;
        glEnable(GL_SCISSOR_TEST);
    }
    ASSERT_TRUE(second.MakeCurrent());
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    second.Flush();
    OffscreenGLContext::ClearCurrent();
    EXPECT_EQ(0xFF0000FFu, second.GetPixel(2, 2));
    EXPECT_EQ(0xFFFF0000u, first.GetPixel(3, 1));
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
