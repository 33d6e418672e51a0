/*
 * Draws the control's position as text and runs a menu whose rows it measures, places, draws and
 * scrolls itself. TrackMouse starts the menu, and the Menu Manager then calls TextPopupMenuProc,
 * which passes each message to the editor. The size message must come first, because GetMenuSize
 * sets m_itemHeight, on which placing, drawing and hit testing depend. PlaceMenu then fills
 * m_geometry, which drawing and hit testing read and scrolling moves. Rows count from 1 and
 * positions from 0, so row n stands for position n - 1.
 */
#include "host/library/CTextPopupControlEditor.h"

#include <algorithm>

#include "host/library/CControlView.h"
#include "host/library/CDAEError.h"
#include "host/library/PopupMenuCalls.h"
#include "platform/carbon/Events.h"

namespace {

const int16_t kMenuID = 1000;

// A coordinate worked out in 32 bits, kept within the 16-bit range.
int16_t Coordinate(int32_t value)
{
    // A bare cast would turn -40000 into 25536 and throw the edge to the opposite side; the clamp
    // gives -32768.
    return int16_t(std::clamp<int32_t>(value, INT16_MIN, INT16_MAX));
}
const RGBColor kMenuBack = {0xF5F5, 0xF7F7, 0xFBFB};

void TextPopupMenuProc(int16_t message, MenuRef menu, Rect* rect, Point hit, int16_t* item)
{
    uintptr_t reference = 0;
    // Item 0 means the menu itself, whose reference leads back to the editor. With a zero
    // reference the message is ignored.
    GetMenuItemRefCon(menu, 0, &reference);
    CTextPopupControlEditor* editor = reinterpret_cast<CTextPopupControlEditor*>(reference);
    if (!editor)
        return;
    switch (message) {
    case kMenuDrawMsg: editor->DrawMenu(*rect); break;
    case kMenuSizeMsg: {
        int16_t height = 0, width = 0;
        editor->GetMenuSize(&height, &width);
        SetMenuWidth(menu, width);
        SetMenuHeight(menu, height);
        break;
    }
    case kMenuPopUpMsg: editor->PlaceMenu(rect, hit); break;
    case kMenuThemeSavvyMsg: *item = 0x7473; break;
    case kMenuFindItemMsg: *item = editor->FindItem(hit); break;
    // For this message item points to two numbers, the row losing the highlight and the row
    // gaining it, instead of a place for one result.
    case kMenuHiliteItemMsg: editor->HiliteItem(item[0], item[1], hit); break;
    default: break;
    }
}

// The port's text settings, kept for a scope.
struct STextState
{
    int16_t font, size, face, mode;
    // Must be constructed before the first text call of its scope, since it reads the settings
    // from the port as it stands; the destructor puts them back.
    STextState()
    {
        GrafPtr port = nullptr;
        ::GetPort(&port);
        font = port ? port->txFont : 0;
        size = port ? port->txSize : 0;
        face = port ? port->txFace : 0;
        mode = port ? port->textMode : 1;
    }
    ~STextState()
    {
        TextFont(font);
        TextSize(size);
        TextFace(face);
        TextMode(mode);
    }
};

} // namespace

// An m_shown of -1 matches no position from 0 up, so the first ValueChanged redraws.
CTextPopupControlEditor::CTextPopupControlEditor()
    : m_shown(-1)
    , m_font(3)
    , m_size(9)
    , m_itemHeight(0)
    , m_screen{0, 0, 0, 0}
    , m_screenRead(false)
    , m_savedClip(nullptr)
    , m_menu(nullptr)
{
}

CTextPopupControlEditor::~CTextPopupControlEditor()
{
    DisposeRgn(m_savedClip);
    DisposeMenu(m_menu);
}

void CTextPopupControlEditor::SetUp()
{
    CPlugInView::SetUp();
    if (!m_savedClip)
        m_savedClip = ThrowDAEErrorIfNull(NewRgn());
    // The menu is given this object's address, so the editor must stay in place for as long as the
    // menu is in use. The null tests let a second SetUp keep what exists.
    if (!m_menu)
        m_menu = NewPopupMenu(TextPopupMenuProc, kMenuID, this);
}

void CTextPopupControlEditor::GetItemRect(Rect* out)
{
    GetFrameRect(out);
    InsetRect(out, 1, 1);
    // A frame 80 wide and 16 high at the origin gives a row from 1 to 79 across and 1 to 14 down.
    out->bottom = int16_t(out->bottom - 1);
}

void CTextPopupControlEditor::GetItemColor(RGBColor* out)
{
    GetForeColor(out);
}

void CTextPopupControlEditor::Draw(Rect* area)
{
    DrawPlate(area);
    Rect row;
    GetItemRect(&row);
    RGBColor saved, colour;
    ::GetForeColor(&saved);
    GetItemColor(&colour);
    RGBForeColor(&colour);
    DrawItem(GetIndex() + 1, &row, true);
    RGBForeColor(&saved);
}

// Measures with the port's current font, so callers set font and size first. The buffer must hold
// 256 bytes: a length byte and up to 255 characters. At one character the search stops, even if
// the text is still too wide.
void CTextPopupControlEditor::ItemText(int32_t n, int16_t width, unsigned char* out)
{
    out[0] = 0;
    if (!GetControlView())
        return;
    // The control may give shorter texts when asked for fewer characters.
    for (int16_t maximum = 255;; --maximum) {
        GetControlView()->ValueToText(IndexToValue(n - 1), out, maximum);
        if (StringWidth(out) <= width || maximum <= 1)
            return;
    }
}

void CTextPopupControlEditor::DrawItem(int32_t n, const Rect* r, bool inPlace)
{
    STextState saved;
    TextFont(m_font);
    TextSize(m_size);
    TextMode(1);
    TextFace(0);
    // Leaves 3 pixels on either side. In place, a row from 10 to 110 gives width 94, and a text 40
    // wide starts at 10 + 3 + 27 = 40.
    const int16_t width = int16_t(r->right - r->left - 6);
    unsigned char text[256];
    ItemText(n, width, text);
    FontInfo info;
    GetFontInfo(&info);
    const int16_t baseline = int16_t(r->bottom - info.descent - 1);
    int16_t left;
    if (inPlace) {
        left = int16_t(r->left + 3 + (width - StringWidth(text)) / 2);
    } else {
        // Erasing uses the port's background colour, which is how DrawItemHilited gets its filled
        // row by swapping the two colours.
        EraseRect(r);
        left = int16_t(r->left + 3);
        if (n - 1 == GetIndex()) {
            ::MoveTo(int16_t(left + 1), baseline);
            DrawString(text);
        }
    }
    ::MoveTo(left, baseline);
    DrawString(text);
}

void CTextPopupControlEditor::DrawItemHilited(int32_t n, const Rect* r, bool)
{
    RGBColor fore, back;
    ::GetForeColor(&fore);
    ::GetBackColor(&back);
    RGBForeColor(&back);
    RGBBackColor(&fore);
    DrawItem(n, r, false);
    RGBForeColor(&fore);
    RGBBackColor(&back);
}

void CTextPopupControlEditor::GetItemSize(int32_t n, int16_t* width, int16_t* height)
{
    STextState saved;
    TextFont(m_font);
    TextSize(m_size);
    FontInfo info;
    GetFontInfo(&info);
    *height = int16_t(info.ascent + info.descent + 4);
    unsigned char text[256];
    ItemText(n, 32767, text);
    // The width is taken in bold because the current row is drawn twice, one pixel apart. The 14
    // covers the two margins of 3 and leaves 8 to spare.
    TextFace(1);
    *width = int16_t(StringWidth(text) + 14);
}

int32_t CTextPopupControlEditor::RowCount()
{
    // The menu's height is 16-bit: rows beyond it could never be shown.
    const int32_t steps = std::max<int32_t>(0, GetNumSteps());
    // At a row height of 15 the cap is 2133 rows, 31995 pixels in all. Before the height is known,
    // no cap applies.
    return m_itemHeight > 0 ? std::min<int32_t>(steps, 32000 / m_itemHeight) : steps;
}

void CTextPopupControlEditor::GetMenuSize(int16_t* height, int16_t* width)
{
    *height = *width = 0;
    int16_t w = 0, h = 0;
    GetItemSize(1, &w, &h);
    // Row 1 sets the height for all rows. It must be stored before RowCount is called, which
    // divides by it.
    m_itemHeight = h;
    const int32_t rows = RowCount();
    if (rows <= 0)
        return;
    for (int32_t n = rows; n >= 1; --n) {
        GetItemSize(n, &w, &h);
        *width = std::max(*width, w);
    }
    *height = int16_t(rows * m_itemHeight);
}

void CTextPopupControlEditor::GetMenuRect(Rect* out, Point hit, int16_t* flags)
{
    // The current row comes under the pointer (the last row, for a position past the rows the menu holds).
    // Thousands of rows reach past 16-bit coordinates: the edges are worked out in 32 bits and kept in range.
    const int32_t row = std::min(GetIndex(), std::max<int32_t>(0, RowCount() - 1));
    // With the pointer at 300, rows of 15 and position 4, top is 300 - 10 - 60 = 230, so the
    // current row spans 290 to 305 and holds the pointer.
    const int32_t top = hit.v - (2 * m_itemHeight / 3) - row * m_itemHeight;
    out->left = int16_t(hit.h + 10);
    out->right = int16_t(out->left + GetMenuWidth(m_menu) + 2);
    out->top = Coordinate(top);
    out->bottom = Coordinate(top + GetMenuHeight(m_menu));
    *flags = 3;
}

const Rect& CTextPopupControlEditor::Screen()
{
    if (!m_screenRead) {
        // The grey region is the whole desktop, across all displays. Its bounds are read once and
        // kept for the editor's life.
        GetRegionBounds(GetGrayRgn(), &m_screen);
        m_screenRead = true;
    }
    return m_screen;
}

void CTextPopupControlEditor::PlaceMenu(Rect* out, Point hit)
{
    Rect r;
    int16_t flags = 0;
    GetMenuRect(&r, hit, &flags);
    // A copy, because insetting the cached rectangle would shrink it further at each pop-up.
    Rect screen = Screen();
    InsetRect(&screen, 5, 5);
    if (flags & 1)
        CPopupMenuGeometry::Constrain(&r, screen, true);
    if (flags & 2)
        CPopupMenuGeometry::Constrain(&r, screen, false);
    Rect frame;
    if (!SectRect(&r, &screen, &frame)) {
        frame = r;
        CPopupMenuGeometry::MoveInside(&frame, screen);
        SectRect(&frame, &screen, &frame);
    }
    m_geometry.Place(frame, r);
    *out = frame;
}

Rect CTextPopupControlEditor::RowRect(int32_t n) const
{
    const Rect& items = m_geometry.items;
    const int16_t top = int16_t(items.top + (n - 1) * m_itemHeight);
    return Rect{top, items.left, int16_t(top + m_itemHeight), items.right};
}

void CTextPopupControlEditor::DrawMenu(const Rect& area)
{
    GrafPtr port = nullptr;
    ::GetPort(&port);
    if (port) {
        const Rect overlay = PopupOverlayRect(m_geometry.frame);
        SetOverlayPort(port, &overlay);
    }
    RGBColor fore, back;
    ::GetForeColor(&fore);
    ::GetBackColor(&back);
    RGBBackColor(&kMenuBack);
    m_geometry.DrawArrows(area);
    // m_savedClip holds the port's clip while rows are drawn, so that a row only partly in view
    // cannot paint outside the visible part. The arrows are drawn before the clip narrows.
    GetClip(m_savedClip);
    Rect clip;
    SectRect(&m_geometry.visible, &area, &clip);
    ClipRect(&clip);
    RGBForeColor(&kControlEditorBlack);
    const int32_t rows = RowCount();
    for (int32_t n = 1; n <= rows; ++n) {
        Rect row = RowRect(n), hit;
        if (SectRect(&row, &area, &hit))
            DrawItem(n, &row, false);
    }
    SetClip(m_savedClip);
    RGBForeColor(&fore);
    RGBBackColor(&back);
}

void CTextPopupControlEditor::HiliteItem(int16_t previous, int16_t next, Point pt)
{
    if (previous == next)
        return;
    // No clip is set here, so a row cut off by the visible edge is left alone; drawing it would
    // spill over the edge.
    auto wholly = [this](const Rect& row) {
        Rect part;
        return SectRect(&row, &m_geometry.visible, &part) && EqualRect(&part, &row);
    };
    RGBColor fore, back;
    ::GetForeColor(&fore);
    ::GetBackColor(&back);
    RGBForeColor(&kControlEditorBlack);
    RGBBackColor(&kMenuBack);
    if (previous != 0) {
        const Rect row = RowRect(previous);
        // A scroll redraws the whole menu, which already clears the old highlight. The next row's
        // rectangle is worked out after this, from the scrolled position.
        if (!AutoScroll(pt) && wholly(row))
            DrawItem(previous, &row, false);
    }
    if (next != 0) {
        const Rect row = RowRect(next);
        if (wholly(row))
            DrawItemHilited(next, &row, true);
    }
    RGBForeColor(&fore);
    RGBBackColor(&back);
}

int16_t CTextPopupControlEditor::FindItem(Point pt)
{
    int16_t item = 0;
    if (!AutoScroll(pt) && PtInRect(pt, &m_geometry.items) && m_itemHeight > 0) {
        // With items.top at 230 and rows of 15, a point at 300 gives 70 / 15 + 1 = row 5.
        const int32_t row = (pt.v - m_geometry.items.top) / m_itemHeight + 1;
        item = int16_t(std::min(row, RowCount()));
    }
    // Runs on each call, with or without a row found, so that the control view still gets idle
    // time while the menu is open.
    IdleControlView();
    return item;
}

bool CTextPopupControlEditor::AutoScroll(Point pt)
{
    int16_t dh = 0, dv = 0;
    bool slow = false;
    if (!m_geometry.ScrollStep(pt, Screen(), &dh, &dv, &slow))
        return false;
    ScrollMenu(dh, dv, slow);
    return true;
}

void CTextPopupControlEditor::ScrollMenu(int16_t dh, int16_t dv, bool slow)
{
    // The region only receives the uncovered area that ScrollRect reports; DrawMenu then reuses it
    // for the clip. The items must move by the same amount as the pixels before the arrows are
    // worked out and the frame is redrawn.
    ScrollRect(&m_geometry.visible, dh, dv, m_savedClip);
    OffsetRect(&m_geometry.items, dh, dv);
    m_geometry.ComputeArrows();
    DrawMenu(m_geometry.frame);
    // Ten ticks, about a sixth of a second.
    if (slow)
        Delay(10, nullptr);
}

void CTextPopupControlEditor::ValueChanged()
{
    const int16_t index = int16_t(GetIndex());
    if (m_shown != index) {
        Rect frame;
        GetFrameRect(&frame);
        Update(&frame);
    }
    m_shown = index;
}

void CTextPopupControlEditor::ValueChangedLater()
{
    // Leaves m_shown as it is, so a later ValueChanged for the same position still redraws.
    if (m_shown != GetIndex())
        Invalidate();
}

void CTextPopupControlEditor::TrackMouse(EventRecord* event, bool synthetic)
{
    if (!Button())
        return;
    if (synthetic) {
        CPlugInView::TrackMouse(event, synthetic);
        return;
    }
    SetHighlight(true);
    InsertMenu(m_menu, -1);
    SPopupMenuFont menuFont;
    menuFont.Use(m_font, m_size);
    // Makes the Menu Manager send the size message, so it has to follow the menu font and precede
    // PopUpMenuSelect.
    CalcMenuSize(m_menu);
    Point where = event->where;
    LocalToGlobal(&where);
    const int32_t answer = PopUpMenuSelect(m_menu, where.v, where.h, int16_t(GetIndex() + 1));
    menuFont.Restore();
    DeleteMenu(kMenuID);
    // The high word is the menu id and the low word the row: 65536005 is menu 1000, row 5, hence
    // position 4. Row 0 means nothing was chosen.
    const int16_t item = int16_t(answer & 0xFFFF);
    if ((answer >> 16) == kMenuID && item != 0 && item - 1 != GetIndex())
        SetIndex(item - 1);
    SetHighlight(false);
    SetOverlayPort(nullptr, nullptr);
}
