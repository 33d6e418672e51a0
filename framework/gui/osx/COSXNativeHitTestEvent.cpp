/*
 * Copies the tested point and records the view the superclass answers. A null point becomes (0,
 * 0), and a refused superclass send leaves the stored view unchanged.
 */
#include "framework/gui/osx/COSXNativeHitTestEvent.h"

namespace Morvik {
namespace GUI {
namespace Private {

using namespace Platform::ObjC;

COSXNativeHitTestEvent::COSXNativeHitTestEvent(id receiver, SEL selector, const NSPoint* point)
    : COSXNativeEvent(receiver, selector), m_point(point ? *point : NSPoint{}), m_result(nullptr)
{
}

void COSXNativeHitTestEvent::CallSuper(Class superclass)
{
    objc_super super{};
    if (CanCallSuper(superclass, super))
        m_result = objc_msgSendSuper<id>(&super, GetSelector(), m_point);
}

} // namespace Private
} // namespace GUI
} // namespace Morvik
