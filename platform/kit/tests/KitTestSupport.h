#pragma once
// A reset desktop with one titled kit window for the kit's tests, and small
// helpers to make kit objects and send them messages.
#include "platform/kit/Kit.h"
#include "platform/kit/KitStyle.h"

#include "platform/desktop/Desktop.h"
#include "platform/desktop/ManualClock.h"
#include "platform/desktop/View.h"
#include "platform/desktop/Window.h"
#include "testsupport/desktop/CScriptedPump.h"
#include "testsupport/desktop/DesktopTestSupport.h"
#include "testsupport/kit/KitFind.h"

#include <gtest/gtest.h>

#include <string>

namespace KitTest {

using namespace Platform::Kit;
using namespace Platform::ObjC;
namespace D = Platform::Desktop;

// A method body that answers YES, as a view that takes the keyboard does.
inline BOOL AnswerYes(id, SEL)
{
    return YES;
}

// A new object of a class made with initWithFrame: (retained for the caller).
inline id NewKitView(Class cls, NSRect frame)
{
    return objc_msgSend<id>(objc_msgSendClass<id>(cls, Selector("alloc")), Selector("initWithFrame:"), frame);
}

// A new object of the kit class made with initWithFrame: (retained for the caller).
inline id NewKitView(const char* cls, NSRect frame)
{
    return NewKitView(KitClass(cls), frame);
}

// Sends a message with a constant string argument.
inline void SendText(id object, const char* selector, const char* text)
{
    objc_msgSend(object, Selector(selector), ConstantString(text));
}

// Where the tests write their pictures (under the build folder).
inline std::string SnapshotPath(const std::string& name)
{
    return std::string(MORVIK_KIT_SNAPSHOT_DIR) + "/" + name + ".png";
}

// Redraws the whole window and saves its picture under the name; whether it was written.
inline bool Snapshot(D::Window& window, const std::string& name)
{
    window.DisplayAll();
    return window.SaveToPNG(SnapshotPath(name));
}

// A view's box in its window's content pixels.
inline D::Rect BoxInWindow(const D::View& view)
{
    const D::Point corner = view.ToWindow(D::Point{});
    return D::Rect{corner.x, corner.y, view.GetFrame().width, view.GetFrame().height};
}

// How many pixels of a box of the window's content have the colour (0xAARRGGBB), after a redraw.
inline int CountPixels(D::Window& window, const D::Rect& box, uint32_t colour)
{
    window.Display();
    int count = 0;
    for (int32_t y = box.y; y < box.y + box.height; ++y)
        for (int32_t x = box.x; x < box.x + box.width; ++x)
            count += window.GetPixel(D::Point{x, y}) == colour ? 1 : 0;
    return count;
}

// How many pixels of the view's face (its box less a two-pixel edge) have the colour, after a redraw.
inline int CountFacePixels(D::Window& window, const D::View& view, uint32_t colour)
{
    const D::Rect box = BoxInWindow(view);
    return CountPixels(window, D::Rect{box.x + 2, box.y + 2, box.width - 4, box.height - 4}, colour);
}

// An opaque kit colour as the backing holds it (0xAARRGGBB; components go through 16 bits to 8).
inline uint32_t Backing(const Platform::Kit::Detail::CKitColor& colour)
{
    const auto byte = [](double v) { return uint32_t(v * 65535 + 0.5) >> 8; };
    return 0xFF000000u | byte(colour.r) << 16 | byte(colour.g) << 8 | byte(colour.b);
}

// The kit's colours as the backing holds them.
namespace Colour {
namespace Style = Platform::Kit::Detail::Style;
const uint32_t kFocus = Backing(Style::kFocus);
const uint32_t kFrame = Backing(Style::kFrame);
const uint32_t kFrameDisabled = Backing(Style::kFrameDisabled);
const uint32_t kDefaultFace = Backing(Style::kDefaultFace);
const uint32_t kFace = Backing(Style::kFace);
const uint32_t kKnob = Backing(Style::kKnob);
const uint32_t kTrack = Backing(Style::kTrack);
const uint32_t kHighlight = Backing(Style::kHighlight);
const uint32_t kTooltip = Backing(Style::kTooltip);
const uint32_t kText = Backing(Style::kText);
const uint32_t kTextDisabled = Backing(Style::kTextDisabled);
const uint32_t kMenu = Backing(Style::kMenu);
} // namespace Colour

// A reset 800 x 600 desktop, a manual clock and a titled key window; by default its 400 x 300 content starts at
// (100, 100) on the screen.
class KitWindowTest : public ::testing::Test
{
protected:
    // The window's content rect in kit coordinates (bottom-left origin on the 600 high screen).
    explicit KitWindowTest(NSRect content = NSMakeRect(100, 200, 400, 300)) : m_contentRect(content) { }

    void SetUp() override
    {
        NSApplicationLoad();
        D::Desktop::Get().Reset();
        D::Desktop::Get().SetScreenSize(D::Size{800, 600});
        m_pool = objc_autoreleasePoolPush();
        m_window = objc_msgSend<id>(objc_msgSendClass<id>(KitClass("NSWindow"), Selector("alloc")),
            Selector("initWithContentRect:styleMask:backing:defer:"), m_contentRect, 3u, 2u, static_cast<BOOL>(YES));
        objc_msgSend(m_window, Selector("setReleasedWhenClosed:"), static_cast<BOOL>(NO));
        objc_msgSend(m_window, Selector("makeKeyAndOrderFront:"), static_cast<id>(nil));
        m_content = objc_msgSend<id>(m_window, Selector("contentView"));
    }

    void TearDown() override
    {
        D::Desktop::Get().SetModalPump(nullptr);
        SetModalHook(nullptr);
        objc_msgSend(m_window, Selector("release"));
        objc_autoreleasePoolPop(m_pool);
    }

    // A kit view of the class added to the content (the content keeps it).
    id Add(const char* cls, NSRect frame) { return Add(KitClass(cls), frame); }

    // A view of the class added to the content (the content keeps it).
    id Add(Class cls, NSRect frame)
    {
        const id view = NewKitView(cls, frame);
        objc_msgSend(m_content, Selector("addSubview:"), view);
        objc_msgSend(view, Selector("release"));
        return view;
    }

    // The desktop window.
    D::Window& Desktop() { return *DesktopWindowOf(m_window); }

    // The screen point of a content point (top-left origin).
    D::Point Screen(int32_t x, int32_t y)
    {
        return D::Point{
            int32_t(m_contentRect.origin.x) + x, 600 - int32_t(m_contentRect.origin.y + m_contentRect.size.height) + y};
    }

    // The content pixel at a point (top-left origin), after a redraw.
    uint32_t Pixel(int32_t x, int32_t y)
    {
        Desktop().Display();
        return Desktop().GetPixel(D::Point{x, y});
    }

    const NSRect m_contentRect;
    D::ManualClock m_clock;
    void* m_pool = nullptr;
    id m_window = nil;
    id m_content = nil;
};

} // namespace KitTest
