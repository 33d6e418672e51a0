#pragma once
// NSGraphicsContext: the drawing context of the view being drawn.
#include "platform/desktop/IViewDelegate.h"
#include "platform/kit/KitCommon.h"
#include "platform/nativegraphics/NativeContext.h"

namespace Platform {
namespace Kit {
namespace Detail {

// A drawing context's state: the desktop target, the native context and the dirty rectangle.
class CGraphicsContextData : public CKitData
{
public:
    const D::DrawContext* target = nullptr;
    NativeContextRef port = nullptr;
    NSRect dirty{};
    ~CGraphicsContextData() override
    {
        if (port)
            NativeContextRelease(port);
    }
};

// The context of the view being drawn on this thread, or nil.
extern thread_local id t_currentContext;

// +currentContext.
id GraphicsCurrentContext(id, SEL);

// The context's native drawing context, or null.
void* GraphicsPort(id self, SEL);

// Registers NSGraphicsContext.
void RegisterGraphicsContext();

} // namespace Detail
} // namespace Kit
} // namespace Platform
