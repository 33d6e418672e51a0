#pragma once
// Test doubles for the native side of the toolkit: a native event type, a
// recording window procedure, plain input events and a widget root with the
// native operations filled in.
#include <string>
#include <vector>

#include "framework/gui/COSXTimerProvider.h"
#include "framework/gui/CWidgetRoot.h"
#include "framework/gui/IKeyEvent.h"
#include "framework/gui/IMouseEvent.h"
#include "framework/gui/IMouseWheelEvent.h"
#include "framework/gui/INativeLayer.h"
#include "platform/desktop/RunLoop.h"

namespace Morvik {
namespace GUI {

// The native event of these tests: a name.
class INativeEvent
{
public:
    explicit INativeEvent(std::string name = "native") : name(std::move(name)) { }
    virtual ~INativeEvent() { }
    std::string name;
};

} // namespace GUI
} // namespace Morvik

namespace GuiTest {

using namespace Morvik;
using namespace Morvik::GUI;

// Records the native events handed to the default processing.
class CRecordingProc : public virtual IWindowProc
{
public:
    void DefaultProcessing(INativeEvent& event) override { handled.push_back(event.name); }
    std::vector<std::string> handled;
};

// A plain event over a named native event.
class CTestEvent : public virtual IEvent
{
public:
    explicit CTestEvent(const char* name = "native") : m_native(name) { }
    INativeEvent& GetNativeEvent() const override { return m_native; }

private:
    mutable INativeEvent m_native;
};

// A mouse event at a position with buttons and modifiers.
class CTestMouseEvent : public CTestEvent, public virtual IMouseEvent
{
public:
    explicit CTestMouseEvent(Core::C2DPoint position = Core::C2DPoint(), uint32_t buttons = 0, uint32_t modifiers = 0)
        : CTestEvent("mouse"), position(position), buttons(buttons), modifiers(modifiers)
    {
    }
    Core::C2DPoint GetPosition() const override { return position; }
    bool IsModifierDown(int m) const override { return m >= 0 && m < 3 && (modifiers & (1u << m)); }
    bool IsButtonDown(int b) const override { return b >= 0 && b < 3 && (buttons & (1u << b)); }
    bool IsAnyButtonDown() const override { return (buttons & 7u) != 0; }

    Core::C2DPoint position;
    uint32_t buttons;
    uint32_t modifiers;
};

// A wheel turn.
class CTestWheelEvent : public CTestEvent, public virtual IMouseWheelEvent
{
public:
    explicit CTestWheelEvent(int delta, uint32_t modifiers = 0)
        : CTestEvent("wheel"), delta(delta), modifiers(modifiers)
    {
    }
    int GetDelta() const override { return delta; }
    bool IsModifierDown(int m) const override { return m >= 0 && m < 3 && (modifiers & (1u << m)); }

    int delta;
    uint32_t modifiers;
};

// A key event.
class CTestKeyEvent : public CTestEvent, public virtual IKeyEvent
{
public:
    explicit CTestKeyEvent(int key = 0, int character = 'a') : CTestEvent("key"), key(key), character(character) { }
    int GetKey() const override { return key; }
    int GetCharacter() const override { return character; }
    bool IsModifierDown(int) const override { return false; }
    bool IsValid() const override { return true; }
    bool IsRepeat() const override { return repeat; }

    int key;
    int character;
    bool repeat = false;
};

// Runs every command at once on the calling thread.
class CInlineInvoker : public virtual System::IThreadInvoker
{
public:
    bool InvokeSync(Core::ICommand* command, bool owned) override
    {
        command->Execute();
        if (owned)
            delete command;
        return true;
    }
    bool InvokeAsync(Core::ICommand* command, bool owned) override { return InvokeSync(command, owned); }
};

// A widget root with the native operations recorded instead of done.
class CTestWidget : public CWidgetRoot
{
public:
    using CWidgetRoot::Invalidate;
    void Invalidate(const Core::C2DRectangle& rect) override { invalidated.push_back(rect); }
    void ReservedA() override { }
    void ReservedB() override { }
    bool CanTakeFocus() const override { return canTakeFocus; }
    void SetCanTakeFocus(bool can) override { canTakeFocus = can; }
    void SetOffscreenMode(int mode) override { offscreenMode = mode; }
    void SetAsynchronousRefresh(bool) override { }
    System::ITimerProvider& GetTimerProvider() override { return timers; }
    System::IThreadInvoker& GetThreadInvoker() override { return invoker; }
    void DefaultProcessing(INativeEvent& event) override { handled.push_back(event.name); }

    // Lets a test pretend the native layer made a view.
    void SetView(NativeView view) { m_view = view; }

    std::vector<Core::C2DRectangle> invalidated;
    std::vector<std::string> handled;
    COSXTimerProvider timers{Platform::Desktop::RunLoop::Current()};
    CInlineInvoker invoker;
    bool canTakeFocus = false;
    int offscreenMode = -1;
};

} // namespace GuiTest
