#pragma once
// A reset desktop with one titled kit window for the kit's tests, and small
// helpers to make kit objects and send them messages.
#include "platform/kit/Kit.h"

#include "platform/desktop/Desktop.h"
#include "platform/desktop/IModalPump.h"
#include "platform/desktop/ManualClock.h"
#include "platform/desktop/View.h"
#include "platform/desktop/Window.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>

namespace KitTest {

using namespace Platform::Kit;
using namespace Platform::ObjC;
namespace D = Platform::Desktop;

/** A new object of the kit class made with initWithFrame: (retained for the caller). */
inline id NewKitView(const char* cls, NSRect frame)
{
    return objc_msgSend<id>(objc_msgSendClass<id>(KitClass(cls), Selector("alloc")), Selector("initWithFrame:"), frame);
}

/** Sends a message with a constant string argument. */
inline void SendText(id object, const char* selector, const char* text)
{
    objc_msgSend(object, Selector(selector), ConstantString(text));
}

/** The UTF-8 text of a string object. */
inline std::string TextOf(id string)
{
    const char* text = objc_msgSend<const char*>(string, Selector("UTF8String"));
    return text ? text : "";
}

/** Where the tests write their pictures (under the build folder). */
inline std::string SnapshotPath(const std::string& name)
{
    return std::string(MORVIK_KIT_SNAPSHOT_DIR) + "/" + name + ".png";
}

/** A modal pump that does what a person would, one step per turn, till the run ends or the steps run out. */
class CScriptedPump : public D::IModalPump
{
public:
    /** Adds a step. */
    CScriptedPump& Then(std::function<void()> step)
    {
        m_steps.push_back(std::move(step));
        return *this;
    }
    /** Adds a pointer move. */
    CScriptedPump& Move(D::Point screen)
    {
        return Then([screen] { D::Desktop::Get().MouseMove(screen); });
    }
    /** Adds a click. */
    CScriptedPump& Click(D::Point screen)
    {
        return Then([screen] { D::Desktop::Get().Click(screen); });
    }
    /** Adds a key press and release. */
    CScriptedPump& Key(int32_t keyCode, char16_t character)
    {
        return Then([keyCode, character] {
            D::Desktop::Get().KeyDown(keyCode, character);
            D::Desktop::Get().KeyUp(keyCode, character);
        });
    }

    bool Serves(const D::Window& window) const override { return (m_kinds >> window.GetKind()) & 1u; }

    void Pump(const std::function<bool()>& ended) override
    {
        ++m_runs;
        while (!ended() && !m_steps.empty()) {
            const std::function<void()> step = m_steps.front();
            m_steps.pop_front();
            step();
        }
    }

    /** How many modal runs waited in the pump. */
    int m_runs = 0;
    /** The window kinds whose runs wait in the pump (a bit per kind). */
    uint32_t m_kinds = ~0u;

private:
    std::deque<std::function<void()>> m_steps;
};

/** A reset 800 x 600 desktop, a manual clock and a key window whose 400 x 300 content starts at (100, 100). */
class KitWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        NSApplicationLoad();
        D::Desktop::Get().Reset();
        D::Desktop::Get().SetScreenSize(D::Size{800, 600});
        m_pool = objc_autoreleasePoolPush();
        m_window = objc_msgSend<id>(objc_msgSendClass<id>(KitClass("NSWindow"), Selector("alloc")),
            Selector("initWithContentRect:styleMask:backing:defer:"), NSMakeRect(100, 200, 400, 300), 3u, 2u,
            static_cast<BOOL>(YES));
        objc_msgSend(m_window, Selector("setReleasedWhenClosed:"), static_cast<BOOL>(NO));
        objc_msgSend(m_window, Selector("makeKeyAndOrderFront:"), static_cast<id>(nil));
        m_content = objc_msgSend<id>(m_window, Selector("contentView"));
    }

    void TearDown() override
    {
        D::Desktop::Get().SetModalPump(nullptr);
        objc_msgSend(m_window, Selector("release"));
        objc_autoreleasePoolPop(m_pool);
    }

    /** A kit view of the class added to the content (the content keeps it). */
    id Add(const char* cls, NSRect frame)
    {
        const id view = NewKitView(cls, frame);
        objc_msgSend(m_content, Selector("addSubview:"), view);
        objc_msgSend(view, Selector("release"));
        return view;
    }

    /** The desktop window. */
    D::Window& Desktop() { return *DesktopWindowOf(m_window); }

    /** The screen point of a content point (top-left origin). */
    D::Point Screen(int32_t x, int32_t y) { return D::Point{100 + x, 100 + y}; }

    /** The content pixel at a point (top-left origin), after a redraw. */
    uint32_t Pixel(int32_t x, int32_t y)
    {
        Desktop().Display();
        return Desktop().GetPixel(D::Point{x, y});
    }

    D::ManualClock m_clock;
    void* m_pool = nullptr;
    id m_window = nil;
    id m_content = nil;
};

} // namespace KitTest
