/*
 * Presents a desktop event to kit code as an NSEvent object. NewEvent copies the desktop event
 * into a CEventData attached to a new object, and the getters defined here read that copy,
 * answering zero, NO or nil when the object has no state. Mouse positions are turned from the
 * desktop's downward y to an upward one. The two class methods use no event object: they ask the
 * desktop for the pointer and the buttons as they are now.
 */
#include "platform/kit/KitEvent.h"

#include "platform/desktop/Desktop.h"
#include "platform/desktop/Event.h"
#include "platform/desktop/Window.h"

namespace Platform {
namespace Kit {

using namespace ObjC;
namespace D = Platform::Desktop;

namespace Detail {

CEventData* EventData(id self)
{
    return Data<CEventData>(self);
}

namespace {

uint32_t EventType(id self, SEL)
{
    CEventData* data = EventData(self);
    return data ? uint32_t(data->event.type) : 0;
}

uint32_t EventModifierFlags(id self, SEL)
{
    CEventData* data = EventData(self);
    return data ? data->event.modifierFlags : 0;
}

NSPoint EventLocationInWindow(id self, SEL)
{
    CEventData* data = EventData(self);
    if (!data)
        return NSPoint{0, 0};
    const D::Window* window = DesktopWindowOf(data->window);
    // Without a desktop window there is no height to flip by, so the position is passed on as the
    // desktop gave it.
    if (!window)
        return NSPoint{float(data->event.locationInWindow.x), float(data->event.locationInWindow.y)};
    // y is counted from the top in the event and from the bottom in the answer: in a window 100
    // high, y 0 becomes 99 and y 99 becomes 0.
    const int32_t height = window->GetBackingSize().height;
    return NSPoint{
        float(data->event.locationInWindow.x), float((height > 0 ? height - 1 : 0) - data->event.locationInWindow.y)};
}

int EventClickCount(id self, SEL)
{
    CEventData* data = EventData(self);
    return data ? data->event.clickCount : 0;
}

int EventButtonNumber(id self, SEL)
{
    CEventData* data = EventData(self);
    return data ? data->event.buttonNumber : 0;
}

float EventDeltaY(id self, SEL)
{
    CEventData* data = EventData(self);
    return data ? data->event.deltaY : 0.0f;
}

unsigned short EventKeyCode(id self, SEL)
{
    CEventData* data = EventData(self);
    return data ? static_cast<unsigned short>(data->event.keyCode) : 0;
}

id EventCharacters(id self, SEL)
{
    CEventData* data = EventData(self);
    if (!data)
        return nil;
    // Made at the first request and kept in the state, whose destructor releases it. The caller
    // gets a borrowed string and must retain it to use it after the event is gone.
    if (!data->characters)
        data->characters = NewString(Utf8FromUtf16(data->event.characters).c_str());
    return data->characters;
}

id EventCharactersIgnoringModifiers(id self, SEL)
{
    CEventData* data = EventData(self);
    if (!data)
        return nil;
    if (!data->ignoring)
        data->ignoring = NewString(Utf8FromUtf16(data->event.charactersIgnoringModifiers).c_str());
    return data->ignoring;
}

// Whether a key down repeats a held key.
BOOL EventIsARepeat(id self, SEL)
{
    CEventData* data = EventData(self);
    return data && data->event.isRepeat ? YES : NO;
}

// Seconds, as the kit reports an event's time.
double EventTimestamp(id self, SEL)
{
    CEventData* data = EventData(self);
    // Milliseconds to seconds: 1500 becomes 1.5.
    return data ? double(data->event.timestamp) / 1000.0 : 0.0;
}

NSPoint EventMouseLocation(id, SEL)
{
    const D::Point p = D::Desktop::Get().GetPointer();
    // Flipped like a window position, but over the screen: at a height of 1080, y 0 becomes 1079.
    return NSPoint{float(p.x), ScreenHeight() - 1.0f - float(p.y)};
}

// The buttons held now, the left one as bit 0.
uint32_t EventPressedMouseButtons(id, SEL)
{
    return D::Desktop::Get().GetPressedButtons();
}

} // namespace

void RegisterEvent()
{
    const Class event = DefineClass("NSEvent", nullptr, true);
    AddMethod(event, "type", EventType);
    AddMethod(event, "modifierFlags", EventModifierFlags);
    AddMethod(event, "locationInWindow", EventLocationInWindow);
    AddMethod(event, "clickCount", EventClickCount);
    AddMethod(event, "buttonNumber", EventButtonNumber);
    AddMethod(event, "deltaY", EventDeltaY);
    AddMethod(event, "keyCode", EventKeyCode);
    AddMethod(event, "characters", EventCharacters);
    AddMethod(event, "charactersIgnoringModifiers", EventCharactersIgnoringModifiers);
    AddMethod(event, "window", DataField<&CEventData::window>);
    AddMethod(event, "timestamp", EventTimestamp);
    AddMethod(event, "isARepeat", EventIsARepeat);
    AddClassMethod(event, "mouseLocation", EventMouseLocation);
    AddClassMethod(event, "pressedMouseButtons", EventPressedMouseButtons);
}

} // namespace Detail

id NewEvent(const D::Event& event, id window)
{
    // Loading comes first so that the class lookup below does not run before the kit's classes are
    // registered.
    NSApplicationLoad();
    const id object = Detail::AllocInit(objc_getClass("NSEvent"));
    Detail::CEventData* data = new Detail::CEventData;
    data->event = event;
    // Stored without a retain, and CEventData does not release it either, so the event does not
    // keep its window alive.
    data->window = window;
    Detail::SetData(object, data);
    return object;
}

} // namespace Kit
} // namespace Platform
