#pragma once
// Root class of the library's editor views: a rectangle in a QuickDraw port,
// part of a tree of views, drawing itself and its sub-views.
#include <cstdint>
#include "platform/hostsdk/FicPlugIn.h"

#include "platform/quickdraw/QuickDraw.h"

class CPlugInView
{
public:
    CPlugInView();

    // Removes and deletes every sub-view.
    virtual ~CPlugInView();
    // Run once by the creator after construction: LoadContents.
    virtual void SetUp();
    // The dialog item the view was made from; nothing here.
    virtual void AttachItem(void* item);
    // Adds a sub-view; with nest, into the deepest existing sub-view that encloses it.
    virtual void AddSubView(CPlugInView* view, bool nest);
    // Appends a view to this view's sibling list.
    virtual void AppendSibling(CPlugInView* view);
    // Stores the parent.
    virtual void SetParent(CPlugInView* parent);
    // The deepest view under a point, or null outside the frame.
    virtual CPlugInView* FindViewAt(Point pt);
    // Called after each step of a drag.
    virtual void SubViewDragged(CPlugInView* view);
    // Window deactivated: for this view and its sub-views.
    virtual void Deactivate();
    // Window activated: for this view and its sub-views.
    virtual void Activate();
    // The host's port (null withdraws it and ends editing).
    virtual void SetPort(CGrafPtr port);
    // The frame.
    virtual Rect GetRect();
    // Moves a hidden view back on.
    virtual void Show();
    // Hides the view by moving it 16384 pixels right.
    virtual void Hide();
    // A typed key for the focused view.
    virtual int16_t KeyDown(int16_t character, uint8_t* handled);
    // Ends an edit, accepting it or not.
    virtual void EndEditing(bool accept);
    // Starts an edit.
    virtual void BeginEditing();
    // Whether the view takes typed keys.
    virtual bool AcceptsFocus();
    // The host's key event: focus movement or the focused view's key.
    virtual int16_t HandleKey(EventRecord* event, uint8_t* handled);
    // The host's mouse-down event.
    virtual int16_t HandleMouseDown(EventRecord* event);
    // Follows the mouse while the button is down.
    virtual void TrackMouse(EventRecord* event, bool synthetic);
    // Drags a sub-view with the mouse.
    virtual void DragSubView(EventRecord* event, CPlugInView* view);
    // Draws this view and the sub-views that meet the area.
    virtual void DrawTree(Rect* area);
    // Redraws the visible part of the area (null = all).
    virtual void Update(Rect* area);
    // Idle time: sub-views, then the host gets a turn.
    virtual void Idle(int32_t argument);
    // Highlight on or off; redraws on a change.
    virtual void SetHighlight(bool highlighted);
    // Whether clicks reach the view.
    virtual void SetEnabled(bool enabled);
    virtual bool IsEnabled();
    // Moves the frame and the sub-views.
    virtual void Offset(int16_t dh, int16_t dv);
    virtual void GetForeColor(RGBColor* out);
    virtual void GetBackColor(RGBColor* out);
    virtual void SetForeColor(const RGBColor* colour);
    virtual void SetBackColor(const RGBColor* colour);
    // The pattern behind the view (the parent's).
    virtual PixPatHandle GetBackPattern();
    // Makes the view's pattern the port's back pattern, saving the old one.
    virtual void ApplyBackPattern();
    // Puts the saved back pattern back.
    virtual void RestoreBackPattern();
    // Index of the host control the view edits; 0 here.
    virtual void GetControlIndex(int32_t* out);
    virtual bool IsProcessControl();
    // Whether the host highlights the control shown (the parent's answer).
    virtual bool IsHostHighlighted();
    // The host's highlight colour, value and text (the parent's answer).
    virtual void GetHostHighlight(int16_t* colour, int16_t* value, char* text);
    // A 'ppat' of the current resource file, or null.
    virtual PixPatHandle LoadPixPat(int16_t id);
    // Builds the contents; the root then binds its sub-views.
    virtual void LoadContents();
    // Resolves references between views once the tree exists.
    virtual void BindSubViews();
    virtual void UnbindSubViews();
    // The root erases the area with its back colour and pattern.
    virtual void EraseBackground(Rect* area);
    // Draws the view itself.
    virtual void Draw(Rect* area);
    // A click that reached this view.
    virtual void Click(EventRecord* event);

    // Sets or clears the area another window covers; clearing replays deferred updates.
    static void SetOverlayPort(CGrafPtr port, const Rect* area);
    // Number of deferred updates.
    static int16_t GetPendingUpdateCount();

    void GetFrameRect(Rect* out) const;
    void SetFrameRect(const Rect* frame);
    void SetLimitRect(const Rect* limit);
    CPlugInView* GetParent() const { return m_parent; }
    CPlugInView* GetFirstSubView() const { return m_firstSubView; }
    CPlugInView* GetNextSibling() const { return m_nextSibling; }
    CGrafPtr GetPort() const { return m_port; }
    uint32_t GetID() const { return m_id; }
    void SetID(uint32_t id) { m_id = id; }
    void SetDraggable(bool draggable) { m_draggable = draggable; }
    bool IsHighlighted() const { return m_highlighted; }
    bool IsActive() const { return m_active; }
    bool IsDragging() const { return m_dragging; }
    CPlugInView* GetFocus() const { return m_focus; }
    // Stack depth of the drawing state.
    int16_t GetDrawingDepth() const { return m_stackDepth; }

    // Unlinks a sub-view (not deleted).
    void RemoveSubView(CPlugInView* view);
    // The first view below this one with the id; 'NONE' never matches.
    CPlugInView* FindSubViewByID(uint32_t id);
    // limit ∩ frame ∩ every ancestor's visible rectangle.
    void GetVisibleRect(Rect* out);
    // Makes the view's port current with its origin and clip; CDAEError -7053 / -7400.
    void BeginDrawing(const Rect* area);
    // Undoes the matching BeginDrawing; CDAEError -7400 when none is open.
    void EndDrawing();
    // Asks the window to redraw the frame.
    void Invalidate();
    // Moves the top-left corner to (h, v).
    void MoveTo(int16_t h, int16_t v);
    void OffsetInvalidating(int16_t dh, int16_t dv);
    // Moves the view, redrawing it and what it uncovers.
    void OffsetRedrawing(int16_t dh, int16_t dv);
    // The library's switch to the plug-in's resource file.
    int16_t UsePlugInResFile();
    void RestorePlugInResFile(int16_t previous);

    static constexpr uint32_t kNoID = FicFourCC("NONE");

    // Mouse-down events that the library makes itself carry this message.
    static constexpr uint32_t kSyntheticClick = 0x12345678;

    // Lets the host run while a view follows the mouse (the group's YieldToHost).
    static void YieldGroupToHost();

protected:
    // Sets the active flag alone (views that do not pass activation on).
    void SetActiveFlag(bool active) { m_active = active; }

private:
    struct SDrawingState
    {
        CGrafPtr savedPort;
        Point savedOrigin;
        RgnHandle savedClip;
    };

    CPlugInView* GetRoot();
    void ClipForDrawing(const Rect* area);
    void RecordPending(const Rect& clip);
    static void DropPending(CPlugInView* view);
    CPlugInView* NextFocusCandidate(bool backwards);

    RGBColor m_foreColor;
    RGBColor m_backColor;
    CGrafPtr m_port;
    CPlugInView* m_parent;
    CPlugInView* m_focus;
    bool m_active;
    Point m_origin;
    Rect m_frame;
    Rect m_limit;
    bool m_enabled;
    bool m_highlighted;
    bool m_draggable;
    bool m_dragging;
    uint32_t m_id;
    CPlugInView* m_firstSubView;
    CPlugInView* m_nextSibling;
    SDrawingState m_stack[4];
    int16_t m_stackDepth;
};
