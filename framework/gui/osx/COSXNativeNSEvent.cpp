/*
 * Sends an event message on to the superclass with the argument that AsNSEvent filtered at
 * construction; when that left nil, CallSuper sends nothing.
 */
#include "framework/gui/osx/COSXNativeNSEvent.h"

#include "framework/gui/osx/ObjCRuntimeBridge.h"

namespace Morvik {
namespace GUI {
namespace Private {

COSXNativeNSEvent::COSXNativeNSEvent(id receiver, SEL selector, id event)
    : COSXNativeEvent(receiver, selector), m_event(AsNSEvent(event))
{
}

void COSXNativeNSEvent::CallSuper(Class superclass)
{
    if (m_event)
        SendToSuper(superclass, m_event);
}

} // namespace Private
} // namespace GUI
} // namespace Morvik
