/*
 * Reads modifier state from the real native event but hands out its own empty event as the native
 * part, so GetNativeEvent never exposes the real message.
 */
#include "framework/gui/osx/COSXModifierKeyEvent.h"

#include "framework/gui/osx/NativeKeys.h"

namespace Morvik {
namespace GUI {
namespace Private {

COSXModifierKeyEvent::COSXModifierKeyEvent(COSXNativeNSEvent& native, int key) : m_native(native), m_key(key)
{
}

INativeEvent& COSXModifierKeyEvent::GetNativeEvent() const
{
    return m_empty.GetNativeEvent();
}

bool COSXModifierKeyEvent::IsModifierDown(int modifier) const
{
    return IsNSEventModifierDown(m_native.GetNSEvent(), modifier);
}

} // namespace Private
} // namespace GUI
} // namespace Morvik
