/*
 * Captures the BOOL a superclass answers to a message without arguments. If CanCallSuper refuses
 * the send, the stored answer stays as it was, NO by default.
 */
#include "framework/gui/osx/COSXNativeBoolReturnEvent.h"

namespace Morvik {
namespace GUI {
namespace Private {

using namespace Platform::ObjC;

COSXNativeBoolReturnEvent::COSXNativeBoolReturnEvent(id receiver, SEL selector)
    : COSXNativeEvent(receiver, selector), m_result(NO)
{
}

void COSXNativeBoolReturnEvent::CallSuper(Class superclass)
{
    objc_super super{};
    if (CanCallSuper(superclass, super))
        m_result = objc_msgSendSuper<BOOL>(&super, GetSelector());
}

} // namespace Private
} // namespace GUI
} // namespace Morvik
