/*
 * Backs NSOpenGLContext with an offscreen GL context and copies its picture into the window buffer
 * by hand. The view set by setView: gives the size that update applies and must be present for
 * flushBuffer to copy. That copy happens only while a graphics context with a draw target is
 * current, so a flush at another time leaves the window's pixels alone.
 */
#include "platform/kit/KitOpenGLContext.h"

#include "platform/desktop/Geometry.h"
#include "platform/desktop/IViewDelegate.h"
#include "platform/kit/KitGraphicsContext.h"
#include "platform/kit/KitOpenGLPixelFormat.h"
#include "platform/kit/KitView.h"
#include "platform/opengl/OffscreenGLContext.h"

#include <memory>
#include <vector>

namespace Platform {
namespace Kit {

using namespace ObjC;
namespace D = Platform::Desktop;

namespace Detail {

namespace {

class CGLContextData : public CKitData
{
public:
    std::unique_ptr<Platform::OpenGL::OffscreenGLContext> context;
    // Stored as given, without a retain; clearDrawable puts it back to nil.
    id view = nil;
};

id GLContextInit(id self, SEL, id format, id)
{
    // Only the presence of pixel format data is checked; its attributes and the share context are
    // not used. On refusal the initializer releases the allocated object itself, because the
    // caller gets nil and has nothing left to release.
    if (!Data<CPixelFormatData>(format)) {
        Release(self);
        return nil;
    }
    CGLContextData* data = new CGLContextData;
    data->context.reset(new Platform::OpenGL::OffscreenGLContext);
    SetData(self, data);
    return self;
}

void GLContextClearDrawable(id self, SEL)
{
    if (CGLContextData* data = Data<CGLContextData>(self))
        data->view = nil;
}

void GLContextMakeCurrent(id self, SEL)
{
    if (CGLContextData* data = Data<CGLContextData>(self))
        data->context->MakeCurrent();
}

void GLContextClearCurrent(id, SEL)
{
    Platform::OpenGL::OffscreenGLContext::ClearCurrent();
}

void GLContextSetView(id self, SEL, id view)
{
    if (CGLContextData* data = Data<CGLContextData>(self))
        data->view = view;
}

void GLContextUpdate(id self, SEL)
{
    CGLContextData* data = Data<CGLContextData>(self);
    CViewData* view = data ? ViewData(data->view) : nullptr;
    if (!view)
        return;
    const D::Rect frame = view->view->GetFrame();
    // The offscreen size follows the view's frame, and an unchanged size skips the SetSize call.
    if (frame.width != data->context->GetWidth() || frame.height != data->context->GetHeight())
        data->context->SetSize(frame.width, frame.height);
}

// Puts the rendered picture where the view is being drawn.
void GLContextFlush(id self, SEL)
{
    CGLContextData* data = Data<CGLContextData>(self);
    if (!data)
        return;
    // Runs before the checks below, so the GL flush happens even when there is nowhere to copy the
    // picture.
    data->context->Flush();
    CGraphicsContextData* drawing = Data<CGraphicsContextData>(t_currentContext);
    if (!drawing || !drawing->target || !data->view || !ViewData(data->view))
        return;
    const D::DrawContext& target = *drawing->target;
    const int32_t width = data->context->GetWidth();
    const int32_t height = data->context->GetHeight();
    // Tightly packed rows of four bytes a pixel, hence the row length of width * 4 passed below.
    std::vector<uint32_t> pixels(size_t(width) * size_t(height));
    data->context->ReadPixels(pixels.data(), width * 4, width, height);
    // The clip is in view coordinates and the origin moves it into the buffer. With origin.y 50,
    // clip.y 10 and a clip height of 20, picture rows 10 to 29 land in buffer rows 60 to 79, and
    // rows outside the buffer are skipped.
    for (int32_t y = target.clip.y; y < target.clip.y + target.clip.height && y < height; ++y) {
        const int32_t row = target.origin.y + y;
        if (row < 0 || row >= target.bufferSize.height)
            continue;
        // The stride counts bytes, so the row offset is added to a byte pointer before the cast to
        // pixels.
        uint32_t* line = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(target.pixels) + row * target.stride);
        for (int32_t x = target.clip.x; x < target.clip.x + target.clip.width && x < width; ++x) {
            const int32_t column = target.origin.x + x;
            if (column >= 0 && column < target.bufferSize.width)
                line[column] = pixels[size_t(y) * size_t(width) + size_t(x)];
        }
    }
}

} // namespace

void RegisterOpenGLContext()
{
    const Class glContext = DefineClass("NSOpenGLContext", nullptr, true);
    AddMethod(glContext, "initWithFormat:shareContext:", GLContextInit);
    AddMethod(glContext, "clearDrawable", GLContextClearDrawable);
    AddMethod(glContext, "makeCurrentContext", GLContextMakeCurrent);
    AddClassMethod(glContext, "clearCurrentContext", GLContextClearCurrent);
    AddMethod(glContext, "setView:", GLContextSetView);
    AddMethod(glContext, "view", DataField<&CGLContextData::view>);
    AddMethod(glContext, "update", GLContextUpdate);
    AddMethod(glContext, "flushBuffer", GLContextFlush);
}

} // namespace Detail

} // namespace Kit
} // namespace Platform
