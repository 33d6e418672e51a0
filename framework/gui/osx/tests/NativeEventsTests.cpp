/*
 * Checks how native events are translated into framework events. A test fills a desktop event
 * record, turns it into a kit event held by CEventHolder, wraps that in a COSXNativeNSEvent with a
 * receiver and selector, and builds the framework event under test from the wrapper. Key,
 * character, modifier, wheel and position values are then read from that event. The hit test is
 * the exception: it wraps a point instead of a kit event and collects an answer from the
 * superclass.
 */
#include "framework/gui/osx/COSXKeyEvent.h"
#include "framework/gui/osx/COSXModifierKeyEvent.h"
#include "framework/gui/osx/COSXMouseEvent.h"
#include "framework/gui/osx/COSXMouseWheelEvent.h"
#include "framework/gui/osx/COSXNativeHitTestEvent.h"
#include "framework/gui/osx/COSXPositionEvent.h"
#include "framework/gui/osx/COSXAutoreleasePool.h"

#include "platform/desktop/Event.h"

#include <gtest/gtest.h>

#include <string>

using namespace Morvik;
using namespace Morvik::GUI;
using namespace Morvik::GUI::Private;
using namespace Platform::ObjC;
using Platform::Kit::KitClass;
using Platform::Kit::Selector;
namespace D = Platform::Desktop;

namespace {

// A kit event for a desktop event record, released at the end of the test.
class CEventHolder
{
public:
    // Takes over the reference that NewEvent returns; the destructor gives it back. The window can
    // stay null where the position is not examined.
    explicit CEventHolder(const D::Event& event, id window = nullptr) : m_event(Platform::Kit::NewEvent(event, window))
    {
    }
    ~CEventHolder() { objc_msgSend(m_event, Selector("release")); }
    id Get() const { return m_event; }

private:
    id m_event;
};

D::Event KeyEvent(int32_t type, const std::u16string& ignoring, const std::u16string& characters, uint32_t flags = 0)
{
    D::Event event;
    event.type = type;
    event.charactersIgnoringModifiers = ignoring;
    event.characters = characters;
    event.modifierFlags = flags;
    return event;
}

TEST(NativeKeyEvent, KeyCodesAndCharactersFollowTheTable)
{
    struct Case
    {
        int32_t type;
        std::u16string characters;
        uint32_t flags;
        int key;
        // -1 stands for no character. A one-byte value is read as signed, so 0xE9, which is 233,
        // is expected as 233 - 256 = -23.
        int character;
    };
    // Two characters in one event give key 15 and no character. For a flags change, Option with
    // Shift gives 6, so Option wins over Shift, which alone gives 5. The last row is not a key
    // event: its "a" still yields character 97, but the key is 15 where a key press gives 0.
    const Case cases[] = {
        {D::kEventKeyDown, u"a", 0, 0, 97},
        {D::kEventKeyDown, u"ab", 0, 15, -1},
        {D::kEventKeyUp, u"\r", 0, 1, 13},
        {D::kEventKeyDown, u" ", 0, 2, 32},
        {D::kEventKeyDown, u"\x1b", 0, 4, 27},
        {D::kEventKeyDown, u"\xF700", 0, 7, -1},
        {D::kEventKeyDown, u"\xF701", 0, 8, -1},
        {D::kEventKeyDown, u"\xF702", 0, 9, -1},
        {D::kEventKeyDown, u"\xF703", 0, 10, -1},
        {D::kEventKeyDown, u"\xF704", 0, 0, -1},
        {D::kEventKeyDown, u"\xF729", 0, 0, -1},
        {D::kEventKeyDown, u"\xF72C", 0, 11, -1},
        {D::kEventKeyDown, u"\xF72D", 0, 12, -1},
        {D::kEventKeyDown, u"\xF735", 0, 6, -1},
        {D::kEventKeyDown, u"\xF736", 0, 15, -1},
        {D::kEventKeyDown, u"\xF73C", 0, 0, -1},
        {D::kEventKeyDown, u"\xF740", 0, 15, -1},
        {D::kEventKeyDown, u"\xF748", 0, 0, -1},
        // Past one byte no character: End's low byte is "+", and so is Latvian "ī"'s.
        {D::kEventKeyDown, u"\xF72B", 0, 0, -1},
        {D::kEventKeyDown, u"\xF8FF", 0, 0, -1},
        {D::kEventKeyDown, u"\xF900", 0, 0, -1},
        {D::kEventKeyDown, u"\x012B", 0, 0, -1},
        {D::kEventKeyDown, u"\x0100", 0, 0, -1},
        {D::kEventKeyDown, u"\xE9", 0, 0, -23},
        {D::kEventFlagsChanged, u"", D::kModifierOption | D::kModifierShift, 6, -1},
        {D::kEventFlagsChanged, u"", D::kModifierShift, 5, -1},
        {D::kEventFlagsChanged, u"", D::kModifierControl, 15, -1},
        {D::kEventMouseMoved, u"a", 0, 15, 97},
    };
    COSXAutoreleasePool pool;
    for (const Case& c : cases) {
        // The same text goes into both character fields, so these cases hold whichever field is
        // read.
        const CEventHolder event(KeyEvent(c.type, c.characters, c.characters, c.flags));
        COSXNativeNSEvent native(nullptr, Selector("keyDown:"), event.Get());
        const COSXKeyEvent key(native);
        // The first code unit is printed on failure to identify the row; rows without characters
        // print 0.
        EXPECT_EQ(key.GetKey(), c.key) << int(c.characters.empty() ? 0 : c.characters[0]);
        EXPECT_EQ(key.GetCharacter(), c.character) << int(c.characters.empty() ? 0 : c.characters[0]);
        EXPECT_TRUE(key.IsValid());
    }
}

TEST(NativeKeyEvent, ModifierNumbersAreOptionShiftControlOnly)
{
    COSXAutoreleasePool pool;
    // Command is set as well, to show that it has no number: 0, 1 and 2 answer true while 3 stays
    // false.
    const uint32_t all = D::kModifierShift | D::kModifierControl | D::kModifierOption | D::kModifierCommand;
    const CEventHolder event(KeyEvent(D::kEventKeyDown, u"a", u"a", all));
    COSXNativeNSEvent native(nullptr, Selector("keyDown:"), event.Get());
    const COSXKeyEvent key(native);
    EXPECT_TRUE(key.IsModifierDown(0));
    EXPECT_TRUE(key.IsModifierDown(1));
    EXPECT_TRUE(key.IsModifierDown(2));
    EXPECT_FALSE(key.IsModifierDown(3));
    // With Shift alone, number 1 is down and 0 is not, which ties number 1 to Shift.
    const CEventHolder shift(KeyEvent(D::kEventKeyDown, u"a", u"a", D::kModifierShift));
    COSXNativeNSEvent shiftNative(nullptr, Selector("keyDown:"), shift.Get());
    EXPECT_FALSE(COSXKeyEvent(shiftNative).IsModifierDown(0));
    EXPECT_TRUE(COSXKeyEvent(shiftNative).IsModifierDown(1));
    // The key comes from the constructor argument and not from the event, whose "a" must not show
    // through as a character. The selector is not carried over either.
    const COSXModifierKeyEvent modifier(shiftNative, 5);
    EXPECT_EQ(modifier.GetKey(), 5);
    EXPECT_EQ(modifier.GetCharacter(), -1);
    EXPECT_EQ(modifier.GetNativeEvent().GetSelector(), nullptr);
}

TEST(NativeWheelEvent, DeltaIsTruncatedTowardZero)
{
    COSXAutoreleasePool pool;
    // Flooring would turn -0.7 into -1 and -3.5 into -4, and rounding would turn 2.9 into 3;
    // dropping the fraction gives 0, -3 and 2.
    for (const auto& c : {std::make_pair(-0.7f, 0), std::make_pair(2.9f, 2), std::make_pair(-3.5f, -3)}) {
        D::Event record;
        record.type = D::kEventScrollWheel;
        record.deltaY = c.first;
        const CEventHolder event(record);
        COSXNativeNSEvent native(nullptr, Selector("scrollWheel:"), event.Get());
        EXPECT_EQ(COSXMouseWheelEvent(native).GetDelta(), c.second);
    }
}

TEST(NativeMouseEvent, AnObjectThatIsNoEventGivesNeutralAnswers)
{
    COSXAutoreleasePool pool;
    // A string serves as both receiver and event, so neither a view nor an event can be found
    // behind the wrapper.
    const id notAnEvent = Platform::Kit::NewString("not an event");
    COSXNativeNSEvent native(notAnEvent, Selector("mouseDown:"), notAnEvent);
    // Even with all three flags true no button is reported, because there is no event to back
    // them.
    const COSXMouseEvent mouse(native, true, true, true);
    EXPECT_EQ(native.GetNSEvent(), nullptr);
    EXPECT_EQ(mouse.GetPosition(), Core::C2DPoint(0, 0));
    EXPECT_FALSE(mouse.IsAnyButtonDown());
    EXPECT_FALSE(mouse.IsModifierDown(1));
    // Nothing is asserted here: the call just has to return, although the receiver is not a view.
    native.CallSuper(KitClass("NSView"));
    objc_msgSend(notAnEvent, Selector("release"));
}

TEST(NativeMouseEvent, PositionIsInTheReceivingViewsFrameworkCoordinates)
{
    COSXAutoreleasePool pool;
    const id window = objc_msgSend<id>(objc_msgSendClass<id>(KitClass("NSWindow"), Selector("alloc")),
        Selector("initWithContentRect:styleMask:backing:defer:"), NSRect{{0, 0}, {200, 100}}, 0u, 2u,
        static_cast<BOOL>(YES));
    const id content = objc_msgSend<id>(window, Selector("contentView"));
    D::Event record;
    record.type = D::kEventLeftMouseDown;
    record.locationInWindow = D::Point{12, 34};
    // The event is tied to the window and the window's content view is the receiver, so a position
    // in the window can be converted to that view.
    const CEventHolder event(record, window);
    COSXNativeNSEvent native(content, Selector("mouseDown:"), event.Get());
    const COSXMouseEvent mouse(native, true, false, false);
    // The y value stays 34: for this plain content view it is not flipped to 100 - 34 = 66.
    EXPECT_EQ(mouse.GetPosition(), Core::C2DPoint(12, 34));
    EXPECT_TRUE(mouse.IsButtonDown(0));
    EXPECT_FALSE(mouse.IsButtonDown(1));
    EXPECT_TRUE(mouse.IsAnyButtonDown());
    objc_msgSend(window, Selector("release"));
}

TEST(NativeEvents, HitTestCallSuperKeepsTheSuperclassAnswer)
{
    COSXAutoreleasePool pool;
    const id view = objc_msgSend<id>(objc_msgSendClass<id>(KitClass("NSView"), Selector("alloc")),
        Selector("initWithFrame:"), NSRect{{0, 0}, {10, 10}});
    // The event is given the address of this point, so it is declared before the event and
    // outlives it.
    const NSPoint inside{5, 5};
    COSXNativeHitTestEvent hit(view, Selector("hitTest:"), &inside);
    // The root class offers no hit test answer, so the result stays null. NSView then answers with
    // the view itself, since (5, 5) lies inside its 10 by 10 frame.
    hit.CallSuper(RootClass());
    EXPECT_EQ(hit.GetResult(), nullptr);
    hit.CallSuper(KitClass("NSView"));
    EXPECT_EQ(hit.GetResult(), view);
    EXPECT_EQ(static_cast<const NSPoint*>(hit.GetData())->x, 5);
    objc_msgSend(view, Selector("release"));
    // An event built from a bare point has no native event behind it, hence the null receiver.
    const COSXPositionEvent position(Core::C2DPoint(12, 34));
    EXPECT_EQ(position.GetPosition(), Core::C2DPoint(12, 34));
    EXPECT_EQ(position.GetNativeEvent().GetReceiver(), nullptr);
}

} // namespace
