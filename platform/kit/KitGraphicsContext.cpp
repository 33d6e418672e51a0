/*
 * Registers NSGraphicsContext, whose class method answers the calling thread's current context and
 * whose instances hand out the native port kept in their attached data.
 */
#include "platform/kit/KitGraphicsContext.h"

namespace Platform {
namespace Kit {

using namespace ObjC;
namespace D = Platform::Desktop;

namespace Detail {

// Each thread has its own slot, nil at first, so a context set on one thread stays unseen on the
// others.
thread_local id t_currentContext = nil;

id GraphicsCurrentContext(id, SEL)
{
    return t_currentContext;
}

void* GraphicsPort(id self, SEL)
{
    CGraphicsContextData* data = Data<CGraphicsContextData>(self);
    return data ? data->port : nullptr;
}

void RegisterGraphicsContext()
{
    const Class graphics = DefineClass("NSGraphicsContext", nullptr, true);
    AddClassMethod(graphics, "currentContext", GraphicsCurrentContext);
    AddMethod(graphics, "graphicsPort", GraphicsPort);
    AddMethod(graphics, "saveGraphicsState", DoNothing);
    AddMethod(graphics, "restoreGraphicsState", DoNothing);
}

} // namespace Detail

} // namespace Kit
} // namespace Platform
