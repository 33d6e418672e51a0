/*
 * Answers key event queries by handing the wrapped NSEvent to shared helper functions on each
 * call. Nothing is cached, so the native event must outlive this object, which holds only a
 * reference to it.
 */
#include "framework/gui/osx/COSXKeyEvent.h"

#include "framework/gui/osx/NativeKeys.h"

namespace Morvik {
namespace GUI {
namespace Private {

COSXKeyEvent::COSXKeyEvent(COSXNativeNSEvent& native) : m_native(native)
{
}

INativeEvent& COSXKeyEvent::GetNativeEvent() const
{
    return m_native;
}

int COSXKeyEvent::GetKey() const
{
    return KeyCodeOfNSEvent(m_native.GetNSEvent());
}

int COSXKeyEvent::GetCharacter() const
{
    return CharacterOfNSEvent(m_native.GetNSEvent());
}

bool COSXKeyEvent::IsRepeat() const
{
    return IsNSEventRepeat(m_native.GetNSEvent());
}

bool COSXKeyEvent::IsModifierDown(int modifier) const
{
    return IsNSEventModifierDown(m_native.GetNSEvent(), modifier);
}

} // namespace Private
} // namespace GUI
} // namespace Morvik
