#pragma once
// The offscreen desktop: one screen, the windows on it in stacking order,
// the key window, the pointer, the current cursor, alerts that never block,
// and the input injection that routes events to views the way the native
// window server does: presses go to the view under the pointer, drags and
// the release to the view that got the press, moves and enter/exit to views
// whose tracking rectangles hold the pointer, the wheel to the view under
// the pointer, keys to the key window's first responder (then up the
// superviews, then the window). Single-threaded: the GUI thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/desktop/Event.h"
#include "platform/desktop/Geometry.h"
#include "platform/nativegraphics/NativeCursor.h"

namespace Platform {
namespace Desktop {

class IModalPump;
class View;
class Window;

// One alert that was shown.
struct AlertRecord
{
    // 0 warning, 1 informational, 2 critical.
    int32_t style = 0;
    // First, bold line.
    std::string message;
    // Explanatory text.
    std::string informative;
};

class Desktop
{
public:
    // Presses closer in time than this (ms) continue a click sequence.
    static constexpr uint64_t kDoubleClickMs = 500;
    // ... and closer in space than this (pixels, each axis).
    static constexpr int32_t kDoubleClickDistance = 4;

    // The desktop.
    static Desktop& Get();

    // Back to the first state: 1920 x 1080, pointer at (0, 0), no buttons or keys down, arrow cursor, no alerts,
    // no modal pump. Windows stay.
    void Reset();
    // The screen size.
    Size GetScreenSize() const { return m_screen; }
    // Sets the screen size.
    void SetScreenSize(Size size) { m_screen = size; }
    // Where windows may be placed to be seen, in screen coordinates: the whole screen unless a host showing the
    // windows on a screen of its own said otherwise.
    Rect GetVisibleArea() const;
    // Sets the area windows are placed in (an empty one: the whole screen).
    void SetVisibleArea(Rect area) { m_visibleArea = area; }
    // Whether a host shows the windows' title bars itself (a window manager's, outside the windows it shows):
    // the desktop's own then hold no point, which lies in whatever is under them.
    void SetHostTitleBars(bool host) { m_hostTitleBars = host; }

    // Windows from back to front (visible or not).
    const std::vector<Window*>& GetWindows() const { return m_windows; }
    // The key window, or null.
    Window* GetKeyWindow() const { return m_keyWindow; }
    // Makes a window (null: none) the key window, telling both windows.
    void SetKeyWindow(Window* window);
    // The frontmost visible window whose frame (its content, when the host shows the title bars) holds the screen
    // point, or null; tooltips never hold one.
    Window* WindowAt(Point screen) const;

    // Moves the pointer (no button: moves; with buttons: drags).
    void MouseMove(Point screen);
    // Presses a button (0 left, 1 right, 2 middle) at the pointer.
    void MouseDown(int32_t button);
    // Releases a button at the pointer.
    void MouseUp(int32_t button);
    // Moves there, presses and releases (a click).
    void Click(Point screen, int32_t button = 0);
    // Turns the wheel by lines at the pointer.
    void Wheel(float deltaY);
    // Presses a key: native code and the character it types (0: none). Pressed again before it is released,
    // it repeats, as a held key does.
    void KeyDown(int32_t keyCode, char16_t character);
    // Releases a key.
    void KeyUp(int32_t keyCode, char16_t character);
    // Presses and releases a key.
    void PressKey(int32_t keyCode, char16_t character);
    // Presses and releases the key of that name in kNamedKeys; throws std::invalid_argument for another name.
    void PressKey(const char* name);
    // Types the text as the keyboard does: each character pressed and released with no key code.
    void Type(const std::string& text);
    // Changes the modifier keys down (ModifierFlag bits); a change is sent to the first responder.
    void SetModifiers(uint32_t flags);
    // The modifier keys down.
    uint32_t GetModifiers() const { return m_modifiers; }
    // The pointer position on the screen.
    Point GetPointer() const { return m_pointer; }
    // The buttons down, bit n for button n.
    uint32_t GetPressedButtons() const { return m_buttons; }

    // Makes the cursor current (retained by the desktop).
    void SetCurrentCursor(NativeCursorRef cursor);
    // The current cursor, not retained for the caller.
    NativeCursorRef GetCurrentCursor() const { return m_cursor; }

    // Records an alert, prints it on stderr and answers the scripted button (0 by default).
    int32_t RunAlert(int32_t style, const std::string& message, const std::string& informative);
    // The alerts shown since the last Reset.
    const std::vector<AlertRecord>& GetAlerts() const { return m_alerts; }
    // The button the next alerts answer.
    void SetAlertAnswer(int32_t button) { m_alertAnswer = button; }

    // Installs the loop modal runs wait in (not owned; null: none, modal runs answer from their scripts).
    void SetModalPump(IModalPump* pump) { m_pump = pump; }
    // The loop modal runs wait in, or null.
    IModalPump* GetModalPump() const { return m_pump; }
    // Without a pump serving the window answers false at once. With one, makes the window the modal window (input reaches only
    // it and its child windows), waits in the pump until ended() answers true or the pump shuts down, and
    // answers true. A pump that throws ends the run too: the exception passes on, the input is free again.
    bool RunModal(Window& window, const std::function<bool()>& ended);
    // The window of the innermost modal run, or null.
    Window* GetModalWindow() const { return m_modal.empty() ? nullptr : m_modal.back(); }

    // The tooltip text at a screen point, asked of its view now; false when none.
    bool ToolTipAt(Point screen, std::string& text) const;

    // Called by windows as they come and go.
    void AddWindow(Window* window);
    // Called by windows as they go.
    void RemoveWindow(Window* window);
    // Puts a window in front of its level.
    void BringToFront(Window* window);
    // Called by views as they go: no event goes to them afterwards.
    void ForgetView(View* view);

private:
    // A way up the responder chain an event is walking: the views (from the first up) and the window that a
    // handler on the way closes or frees are taken out of it, so that the walk goes on past them.
    struct ResponderWalk
    {
        std::vector<View*> views;
        Window* window = nullptr;
    };
    class WalkScope;

    Desktop();
    Event MakeEvent(int32_t type, View* view) const;
    // Hands event to the walk's views in turn (a pointer's event at each one's location), up the chain while none
    // takes it when climb is set (else to the first only); whether one took it.
    bool DeliverUp(ResponderWalk& walk, const Event& event, bool climb);
    // Offers a pressed view the focus; false when the view went meanwhile (its press goes nowhere).
    bool OfferFocus(View* view);
    void Deliver(View* view, const Event& event);
    void DeliverKey(const Event& event);
    void Key(int32_t type, int32_t keyCode, char16_t character);
    void UpdateTracking();
    View* ViewAt(Point screen) const;
    bool Reaches(const Window* window) const;

    Size m_screen{1920, 1080};
    Rect m_visibleArea;
    bool m_hostTitleBars = false;
    std::vector<Window*> m_windows;
    Window* m_keyWindow = nullptr;
    Point m_pointer;
    uint32_t m_buttons = 0;
    uint32_t m_modifiers = 0;
    View* m_pressView = nullptr;
    std::vector<View*> m_inside;
    int32_t m_clickCount = 0;
    int32_t m_lastButton = -1;
    uint64_t m_lastPressTime = 0;
    Point m_lastPress;
    NativeCursorRef m_cursor = nullptr;
    std::vector<AlertRecord> m_alerts;
    int32_t m_alertAnswer = 0;
    IModalPump* m_pump = nullptr;
    std::vector<Window*> m_modal;
    // The keys down (native code and character), whose next key downs are repeats.
    std::vector<std::pair<int32_t, char16_t>> m_heldKeys;
    // The walks under way, innermost last.
    std::vector<ResponderWalk*> m_walks;
};

} // namespace Desktop
} // namespace Platform
