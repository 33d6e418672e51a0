#pragma once
// Shows a plug-in's desktop on the X server: every visible desktop window (the
// editor, menus and sub-menus, dialogs, panels, message boxes, tooltips) in an
// X window of its own, placed where it lies relative to the editor; pixels
// follow each window's painted areas, the cursor follows the desktop's, and the
// X server's pointer and keys go back through the window server to the window
// they land in. The plug-in never sees Xlib: everything passes the window
// server record.
#include "platform/carbonwindows/CarbonWindows.h"
#include "platform/host/CPaintPacer.h"
#include "platform/host/SX11FrameExtents.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

typedef struct _XDisplay Display;

namespace PlugHost {

class CX11ErrorHandlers;
class CX11MirrorWindow;

class CX11Presenter
{
public:
    // Opens the display; the editor is the frontmost plain desktop window at (left, top). Throws CPlugHostError
    // when there is no display.
    CX11Presenter(const SHIWindowServer& server, int32_t left, int32_t top);
    // The same on a display opened before (by OpenDisplay), closed with the presenter; one whose connection broke
    // meanwhile is a lost display.
    CX11Presenter(const SHIWindowServer& server, int32_t left, int32_t top, Display* display);
    // Opens the display the process names (DISPLAY); throws CPlugHostError when there is none.
    static Display* OpenDisplay();
    // Closes every X window and the display.
    ~CX11Presenter();
    CX11Presenter(const CX11Presenter&) = delete;
    CX11Presenter& operator=(const CX11Presenter&) = delete;

    // One turn: X input to the desktop, virtual time, windows, pixels and cursor to the X server, then a wait of
    // up to waitMs for X input or the desktop's next work (a timer due, work another thread brings), which a stop
    // through the watched flag ends too. False once the editor's window is closed (or gone from the desktop).
    bool Turn(int waitMs);
    // How long a turn's wait for X input lasts at most: waitMs, less when the desktop's next work (a timer, a task
    // posted) or the paint the turn put off comes sooner, 0 with X input already pending or the display lost.
    // Until then nothing changes what is shown, so an idle editor sleeps.
    int GetWaitMs(int waitMs);
    // Hands on the input the server took before the end.
    void Drain();
    // Whether the connection to the X server broke (the server ended): Turn answers false from then on.
    bool IsDisplayLost() const;
    // A stop asked for through flag (set by a signal's handler, whose signal breaks a turn's wait) ends the session
    // too; null: none.
    void WatchStopFlag(const std::atomic<int>* flag) { m_stopFlag = flag; }
    // The host's idle of its plug-ins: idle(state) runs every periodMs also while a turn waits; a turn begins at once
    // when it brought the desktop work; null: none.
    void SetIdle(void (*idle)(void* state), void* state, int periodMs);
    // Whether the session is ending (a stop asked for, the editor's window closed, the display lost), asked in
    // the middle of long work: it looks at the X input that came meanwhile for a close of the editor only, the
    // rest waits for the next turn. A turn stops its work once it is.
    bool IsEnding();

private:
    void PumpEvents(bool whileOpen);
    void Handle(const void* event);
    void Forward(const void* event, uint64_t serial);
    void Cross(const void* event, uint64_t serial);
    void MoveTo(int32_t x, int32_t y);
    void PointerLeft();
    void ReleaseKey(const void* event);
    void ReleaseKeys();
    bool FocusIsOurs() const;
    bool ButtonsDown() const;
    void Wait(int waitMs);

    // One synchronisation of the X windows with the desktop's, in its steps.
    void Synchronize();
    std::vector<SHIWindowInfo> ListWindows();
    bool FindEditor(const std::vector<SHIWindowInfo>& windows);
    void DropHostWindows(std::vector<SHIWindowInfo>& windows);
    void RetireMirrors();
    CX11MirrorWindow& PlaceMirror(const SHIWindowInfo& info);
    bool Place(const SHIWindowInfo& info, const CX11MirrorWindow* mirror, int32_t& x, int32_t& y);
    void Reframe(uint64_t serial, CX11MirrorWindow& mirror);
    void Paint(uint64_t serial, CX11MirrorWindow& mirror);
    void KeepShown(uint64_t serial, CX11MirrorWindow& mirror, bool held);
    void Focus(const SHIWindowInfo& info, CX11MirrorWindow& mirror);
    void Grab(const std::vector<SHIWindowInfo>& windows);
    void UpdateCursor();

    SHIWindowInfo ToDesktop(SHIWindowInfo info, int32_t x, int32_t y) const;
    uint64_t SerialOf(unsigned long window) const;
    void NoteMoved(uint64_t serial, CX11MirrorWindow& mirror, const void* notice);

    const SHIWindowServer& m_server;
    Display* m_display;
    std::unique_ptr<CX11ErrorHandlers> m_errors;
    int32_t m_left;
    int32_t m_top;
    uint64_t m_editor = 0;
    bool m_open = true;
    bool m_editorMoved = false;
    std::map<uint64_t, std::unique_ptr<CX11MirrorWindow>> m_mirrors;
    std::map<uint64_t, SHIWindowInfo> m_latest; // the windows as last listed
    std::map<uint64_t, SHIWindowInfo> m_placed; // where each lay on the desktop when last placed on the X screen
    std::set<uint64_t> m_reframed; // windows whose frame changed since they were placed
    SX11FrameExtents m_frameGuess; // a new dialog's frame until its own is known: the last one measured
    std::vector<uint32_t> m_pixels;
    CPaintPacer m_pacer;
    bool m_paintDeferred = false; // the last turn's windows were not painted: the wait ends when they may be
    int32_t m_cursorKind = -1;
    unsigned long m_cursor = 0;
    uint64_t m_grabbed = 0;
    uint64_t m_focused = 0; // the window the server's keys were last given or seen in; 0: given again
    // The X keys down, by X key code: the desktop's code and character sent with their press, sent again with
    // their release (which Shift let go first would make another character).
    std::map<unsigned, std::pair<int32_t, uint32_t>> m_heldKeys;
    bool m_pointerKnown = false;
    int32_t m_pointerX = 0;
    int32_t m_pointerY = 0;
    std::chrono::steady_clock::time_point m_last;
    std::chrono::steady_clock::time_point m_lastEndingPoll;
    unsigned long m_deleteAtom;
    unsigned long m_frameExtentsAtom;
    const std::atomic<int>* m_stopFlag = nullptr;
    int m_wake = -1; // the desktop's wake descriptor, -1 without one
    void (*m_idle)(void*) = nullptr;
    void* m_idleState = nullptr;
    std::chrono::milliseconds m_idlePeriod{0};
    std::chrono::steady_clock::time_point m_nextIdle;
};

} // namespace PlugHost
