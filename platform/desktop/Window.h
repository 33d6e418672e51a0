#pragma once
// A window of the offscreen desktop: a frame on the screen (a title bar on
// top of the content when titled), a content view, parent and child windows,
// level, alpha, title and a 32 bpp backing store of the content that
// Display paints from the views' dirty areas. Windows register with the
// desktop while they live; whoever creates one owns it.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/desktop/Geometry.h"

namespace Platform {
namespace Desktop {

class IWindowDelegate;
class View;

// What a window is, for whoever shows the desktop on a real screen.
enum WindowKind : int32_t
{
    kWindowKindDocument = 0, // a plain window (an editor, a host's window)
    kWindowKindMenu, // a pop-up menu or sub-menu: no decoration
    kWindowKindDialog, // a dialog: decorated, transient for the window it belongs to
    kWindowKindPanel, // an open or save panel
    kWindowKindAlert, // a message box
    kWindowKindTooltip // a tooltip: no decoration, never takes the pointer
};

class Window
{
public:
    // Height of the title bar of a titled window.
    static constexpr int32_t kTitleBarHeight = 22;

    // A hidden window with that content rectangle (screen coordinates).
    explicit Window(Rect contentRect, bool titled = false, IWindowDelegate* delegate = nullptr);
    // Leaves the desktop, the parent and the children; the content view stays its owner's.
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // A number naming the window for its life, never reused in the process.
    uint64_t GetSerial() const { return m_serial; }
    // What the window is (a document window at first).
    WindowKind GetKind() const { return m_kind; }
    // Says what the window is.
    void SetKind(WindowKind kind) { m_kind = kind; }

    // The behaviour, or null.
    IWindowDelegate* GetDelegate() const { return m_delegate; }
    // Replaces the behaviour (not owned).
    void SetDelegate(IWindowDelegate* delegate) { m_delegate = delegate; }
    // A free word for whoever implements the window.
    void* GetUserData() const { return m_userData; }
    // Stores the free word.
    void SetUserData(void* data) { m_userData = data; }

    // The frame on the screen, title bar included.
    Rect GetFrame() const { return m_frame; }
    // Moves or resizes the frame (children move along); resizes the content and the backing.
    void SetFrame(Rect frame);
    // The content area on the screen.
    Rect GetContentRect() const;
    // Moves the frame so it lies centred over the window it belongs to (its parent, else the key window, else
    // the frontmost visible plain window; the visible area when there is none), kept in the visible area.
    void CentreOverOwner();
    // Whether the window has a title bar.
    bool IsTitled() const { return m_titled; }

    // The content view, or null (not owned).
    View* GetContentView() const { return m_contentView; }
    // Installs a content view sized to the content area; the previous one leaves the window.
    void SetContentView(View* view);
    // The first responder view, or null.
    View* GetFirstResponder() const { return m_firstResponder; }
    // Makes view (null: none) the first responder; false when the view refuses.
    bool MakeFirstResponder(View* view);
    // Forgets a view that leaves the window (called by views).
    void ForgetView(View* view);

    // Puts the window in front of its level and shows it.
    void OrderFront();
    // Hides the window.
    void OrderOut();
    // Makes it the key window and orders it front.
    void MakeKeyAndOrderFront();
    // Makes it the key window (when it can be one).
    void MakeKey();
    // Whether it is shown.
    bool IsVisible() const { return m_visible; }
    // Whether it is the key window.
    bool IsKey() const;
    // Whether the window can become key (true at first).
    void SetCanBecomeKey(bool can) { m_canBecomeKey = can; }
    // Whether the window can become key.
    bool CanBecomeKey() const { return m_canBecomeKey; }
    // Hides the window, leaves the parent and tells the delegate.
    void Close();

    // Stacking level; higher levels are in front.
    void SetLevel(int32_t level) { m_level = level; }
    // The level (0 at first).
    int32_t GetLevel() const { return m_level; }
    // Opacity of the whole window, 0..1.
    void SetAlpha(float alpha) { m_alpha = alpha; }
    // The opacity (1 at first).
    float GetAlpha() const { return m_alpha; }
    // Sets the title (UTF-8).
    void SetTitle(const std::string& title) { m_title = title; }
    // The title (UTF-8).
    const std::string& GetTitle() const { return m_title; }

    // Attaches a child window that moves with this one.
    void AddChildWindow(Window* child);
    // Detaches a child window.
    void RemoveChildWindow(Window* child);
    // The parent window, or null.
    Window* GetParentWindow() const { return m_parent; }
    // The child windows.
    const std::vector<Window*>& GetChildWindows() const { return m_children; }

    // Colour painted under the views (32-bit premultiplied 0xAARRGGBB).
    void SetBackgroundColor(uint32_t argb) { m_background = argb; }
    // Marks a content rectangle for redrawing.
    void Invalidate(Rect rect);
    // The content area waiting for redrawing (bounding box; empty when none).
    Rect GetDirtyRect() const { return m_dirty; }
    // Repaints the dirty area from the views; answers whether anything was painted.
    bool Display();
    // The number of the paint under way on this thread, of any window (0 outside a paint): views drawn as
    // frames of their own share what one paint may cost by it.
    static uint64_t GetPaintNumber();
    // The content area painted since the last call (bounding box; empty when none), then forgets it.
    Rect TakePaintedRect();
    // Marks everything dirty and repaints.
    void DisplayAll();
    // The backing pixels, row by row, 32 bpp premultiplied 0xAARRGGBB words.
    const std::vector<uint32_t>& GetBacking() const { return m_backing; }
    // Size of the backing (the content size).
    Size GetBackingSize() const { return Size{m_frame.width, ContentHeight()}; }
    // The backing pixel at a content point, 0 outside.
    uint32_t GetPixel(Point p) const;
    // Writes the backing as a PNG file; false on failure.
    bool SaveToPNG(const std::string& path) const;

private:
    int32_t ContentHeight() const;
    void ResizeBacking();
    // Draws the view's subtree inside clip (window coordinates) into pixels that hold the window area covered,
    // rows of covered.width pixels.
    void DrawView(View& view, Point origin, Rect clip, uint32_t* pixels, Rect covered);

    uint64_t m_serial;
    WindowKind m_kind = kWindowKindDocument;
    IWindowDelegate* m_delegate;
    void* m_userData = nullptr;
    Rect m_frame;
    bool m_titled;
    View* m_contentView = nullptr;
    View* m_firstResponder = nullptr;
    bool m_visible = false;
    bool m_canBecomeKey = true;
    int32_t m_level = 0;
    float m_alpha = 1.0f;
    std::string m_title;
    Window* m_parent = nullptr;
    std::vector<Window*> m_children;
    uint32_t m_background = 0xFFECECEC;
    Rect m_dirty;
    Rect m_painted;
    std::vector<uint32_t> m_backing;
};

} // namespace Desktop
} // namespace Platform
