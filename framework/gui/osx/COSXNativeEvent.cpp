/*
 * Holds the receiver and selector of a kit message and can resend it to a superclass, with
 * CanCallSuper as the gate.
 */
#include "framework/gui/osx/COSXNativeEvent.h"

namespace Morvik {
namespace GUI {
namespace Private {

using namespace Platform::ObjC;

COSXNativeEvent::COSXNativeEvent(id receiver, SEL selector) : m_receiver(receiver), m_selector(selector)
{
}

INativeEvent& COSXNativeEvent::GetNativeEvent() const
{
    return const_cast<COSXNativeEvent&>(*this);
}

bool COSXNativeEvent::CanCallSuper(Class superclass, objc_super& super) const
{
    // Sending a selector the superclass does not implement would raise an error, so the send is
    // refused and super stays untouched.
    if (!m_selector || !superclass || !class_respondsToSelector(superclass, m_selector))
        return false;
    super.receiver = m_receiver;
    super.super_class = superclass;
    return true;
}

void COSXNativeEvent::CallSuper(Class superclass)
{
    SendToSuper(superclass);
}

} // namespace Private
} // namespace GUI
} // namespace Morvik
