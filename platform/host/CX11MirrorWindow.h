#pragma once
// One X window showing one window of a plug-in's desktop: undecorated
// (override-redirect) for menus and tooltips; dialogs, panels and message
// boxes are dialogs transient for the editor's. Decorated ones keep the size of
// their pixels (no resizing, no maximising); a dialog's content lies where it
// is placed, its window manager's frame around it. It takes the desktop
// window's pixels as they are painted.
#include "platform/host/SX11FrameExtents.h"

#include <X11/Xlib.h>

#include <cstdint>
#include <string>

namespace PlugHost {

class CX11MirrorWindow
{
public:
    // A new mapped window at (x, y) on the root of that content size; owner is the window a decorated one is
    // transient for, a dialog of (None: the editor's own); a modal one asks the window manager to keep it so.
    CX11MirrorWindow(Display* display, int32_t kind, ::Window owner, const std::string& name, bool modal, int32_t x,
        int32_t y, int32_t width, int32_t height);
    // Destroys the X window.
    ~CX11MirrorWindow();
    CX11MirrorWindow(const CX11MirrorWindow&) = delete;
    CX11MirrorWindow& operator=(const CX11MirrorWindow&) = delete;

    // The X window.
    ::Window GetWindow() const { return m_window; }
    // Whether the window manager decorates it (menus and tooltips are not).
    bool IsDecorated() const { return IsDecorated(m_kind); }
    // Whether the window manager decorates a window of that desktop kind.
    static bool IsDecorated(int32_t kind);
    // Whether the server has mapped it.
    bool IsMapped() const { return m_mapped; }
    // Notes a map or unmap the server reported.
    void SetMapped(bool mapped);
    // Whether it was unmapped after it showed (the host never unmaps: a window manager minimised it).
    bool IsHidden() const { return m_hidden; }
    // Maps it again (a window manager shows a minimised window then).
    void ShowAgain();

    // Moves and sizes it (a new size alone leaves its place to the window manager); a new size asks for a whole
    // repaint.
    void Place(int32_t x, int32_t y, int32_t width, int32_t height);
    // Where it was last placed on the root.
    int32_t GetX() const { return m_x; }
    // Where it was last placed on the root.
    int32_t GetY() const { return m_y; }
    // Notes a place the window manager or a person moved it to.
    void SetPlace(int32_t x, int32_t y);
    // Notes a size the server reported: one other than its pixels' (a window manager or a person resized it)
    // is put back.
    void KeepSize(int32_t width, int32_t height);
    // Reads what the window manager's frame adds around it: the extents it states (_NET_FRAME_EXTENTS), else those
    // of the frame window it put the window in (twm states none); none without either. True when they changed.
    bool MeasureFrame();
    // The frame's extents as last measured (none before).
    const SX11FrameExtents& GetFrame() const { return m_frame; }
    // Whether the window manager has framed it (a frame measured since it was mapped).
    bool IsFramed() const { return m_framed; }
    // Renames it (decorated windows show the name).
    void SetName(const std::string& name);
    // Shows that cursor over it.
    void SetCursor(Cursor cursor);
    // Asks for a whole repaint (after an exposure or when the pixels did not fit).
    void Repaint() { m_exposed = true; }
    // Whether the next paint covers the whole content.
    bool NeedsRepaint() const { return m_exposed; }
    // Shows the pixels of an area of the content (x, y, width, height; 0x00RRGGBB words, row by row, width words
    // a row); once it needs a whole repaint, the area given must be the whole content.
    void Paint(uint32_t* pixels, int32_t x, int32_t y, int32_t width, int32_t height);

private:
    void SetHints();
    void SetFunctions();

    Display* m_display;
    int32_t m_kind;
    bool m_editor; // the editor's own, owned by none
    ::Window m_window;
    GC m_gc;
    std::string m_name;
    int32_t m_x;
    int32_t m_y;
    int32_t m_width;
    int32_t m_height;
    bool m_mapped = false;
    bool m_hidden = false;
    bool m_exposed = true;
    SX11FrameExtents m_frame;
    bool m_framed = false;
};

} // namespace PlugHost
