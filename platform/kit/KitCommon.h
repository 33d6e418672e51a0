#pragma once
// Helpers shared by the kit's window-system classes: messages every object
// answers, UTF-8 text, rounding, and do-nothing method bodies.
#include "platform/kit/KitSupport.h"

#include <string>

namespace Platform {
namespace Kit {
namespace Detail {

using namespace ObjC;
namespace D = Platform::Desktop;

// The selector of a name.
SEL S(const char* name);

// Sends retain; answers the object.
id Retain(id object);

// Sends release.
void Release(id object);

// Puts the object in the current autorelease pool; answers it.
id Autorelease(id object);

// The UTF-8 text of a string object ("" for nil).
std::string Utf8Of(id string);

// UTF-16 text as UTF-8.
std::string Utf8FromUtf16(const std::u16string& text);

// The nearest whole number.
int32_t Near(double value);

// The desktop screen's height in pixels.
float ScreenHeight();

// Whether the calling code (a default responder method) left the event unhandled.
extern thread_local bool t_unhandled;

// The responder default of an event message: marks the event unhandled.
void Unhandled(id, SEL, id);

// A method answering NO.
BOOL ReturnNo(id, SEL);

// A method answering YES.
BOOL ReturnYes(id, SEL);

// A method with an object argument that does nothing.
void DoNothingWithObject(id, SEL, id);

// A method that does nothing.
void DoNothing(id, SEL);

// A method with a flag argument that does nothing.
void DoNothingWithFlag(id, SEL, BOOL);

// A getter and a setter of one field of an object's state.
template <class D, class V, V D::*Field, D& (*State)(id)>
V GetField(id self, SEL)
{
    return State(self).*Field;
}

template <class D, class V, V D::*Field, D& (*State)(id)>
void SetField(id self, SEL, V value)
{
    State(self).*Field = value;
}

// A getter and a setter of one text field of an object's state, as string objects.
template <class D, std::string D::*Field, D& (*State)(id)>
id GetStringField(id self, SEL)
{
    return Autorelease(NewString((State(self).*Field).c_str()));
}

template <class D, std::string D::*Field, D& (*State)(id)>
void SetStringField(id self, SEL, id value)
{
    State(self).*Field = Utf8Of(value);
}

// Sends the object a message whose one argument is a new string object of the text.
void SendString(id object, const char* selector, const std::string& text);

// Whether the object's class is the named kit class or one of its subclasses.
bool IsKindOf(id object, const char* className);

// Stores value in slot, retaining it and releasing the old one.
void SetRetained(id& slot, id value);

} // namespace Detail
} // namespace Kit
} // namespace Platform
