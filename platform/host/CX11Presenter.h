#pragma once
// Shows a plug-in's desktop on the X server: every visible desktop window (the
// editor, menus and sub-menus, dialogs, panels, message boxes, tooltips) in an
// X window of its own, placed where it lies relative to the editor; pixels
// follow each window's painted areas, the cursor follows the desktop's, and the
// X server's pointer and keys go back through the window server to the window
// they land in. The plug-in never sees Xlib: everything passes the window
// server record.
#include "platform/carbonwindows/CarbonWindows.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

typedef struct _XDisplay Display;

namespace PlugHost {

class CX11MirrorWindow;

class CX11Presenter
{
public:
    /** Opens the display; the editor is the frontmost plain desktop window at (left, top). Throws CPlugHostError
     *  when there is no display. */
    CX11Presenter(const SHIWindowServer& server, int32_t left, int32_t top);
    /** Closes every X window and the display. */
    ~CX11Presenter();
    CX11Presenter(const CX11Presenter&) = delete;
    CX11Presenter& operator=(const CX11Presenter&) = delete;

    /** One turn: X input to the desktop, virtual time, windows, pixels and cursor to the X server, then a wait of
     *  up to waitMs for X input. False once the editor's window is closed (or gone from the desktop). */
    bool Turn(int waitMs);
    /** Hands on the input the server took before the end. */
    void Drain();

private:
    void Handle(const void* event);
    void Forward(const void* event, uint64_t serial);
    void MoveTo(int32_t x, int32_t y);
    void Synchronize();
    bool Place(const SHIWindowInfo& info, bool created, int32_t& x, int32_t& y);
    void FollowKeyboardFocus(const SHIWindowInfo& info, CX11MirrorWindow& mirror);
    void UpdateCursor();
    void UpdateGrab(const std::vector<SHIWindowInfo>& windows);
    uint64_t SerialOf(unsigned long window) const;
    void NoteMoved(uint64_t serial, CX11MirrorWindow& mirror);

    const SHIWindowServer& fServer;
    Display* fDisplay;
    int32_t fLeft;
    int32_t fTop;
    uint64_t fEditor = 0;
    bool fOpen = true;
    bool fEditorMoved = false;
    std::map<uint64_t, std::unique_ptr<CX11MirrorWindow>> fMirrors;
    std::map<uint64_t, SHIWindowInfo> fLatest; // the windows as last listed
    std::map<uint64_t, SHIWindowInfo> fPlaced; // where each lay on the desktop when last placed on the X screen
    std::vector<uint32_t> fPixels;
    int32_t fCursorKind = -1;
    unsigned long fCursor = 0;
    uint64_t fGrabbed = 0;
    uint64_t fFocused = 0;
    bool fPointerKnown = false;
    int32_t fPointerX = 0;
    int32_t fPointerY = 0;
    std::chrono::steady_clock::time_point fLast;
};

} // namespace PlugHost
