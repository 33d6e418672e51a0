#pragma once
// Shows the control's position as text on a plate; a click pops up a menu
// with one row per position, and the row chosen sets the control.
#include "host/library/CControlEditor.h"
#include "host/library/CPopupMenuGeometry.h"
#include "platform/menus/Menus.h"

class CTextPopupControlEditor : public CControlEditor
{
public:
    CTextPopupControlEditor();
    // Disposes of the saved clip and the menu.
    ~CTextPopupControlEditor() override;

    // Creates the clip region and menu 1000; CDAEError -7053 when either fails.
    void SetUp() override;
    // Pops up the menu and sets the position chosen.
    void TrackMouse(EventRecord* event, bool synthetic) override;
    // The plate and the current position's text.
    void Draw(Rect* area) override;
    void ValueChanged() override;
    void ValueChangedLater() override;

    // Where the text is drawn in place.
    virtual void GetItemRect(Rect* out);
    virtual void GetItemColor(RGBColor* out);
    // Row n (from 1): centred in place, or in the menu (the current one in bold by overstrike).
    virtual void DrawItem(int32_t n, const Rect* r, bool inPlace);
    virtual void GetMenuSize(int16_t* height, int16_t* width);
    virtual void GetMenuRect(Rect* out, Point hit, int16_t* flags);
    virtual void DrawItemHilited(int32_t n, const Rect* r, bool flag);
    virtual void GetItemSize(int32_t n, int16_t* width, int16_t* height);
    virtual bool AutoScroll(Point pt);
    virtual void ScrollMenu(int16_t dh, int16_t dv, bool slow);

    // Menu manager messages, for the menu definition procedure.
    void PlaceMenu(Rect* out, Point hit);
    void DrawMenu(const Rect& area);
    int16_t FindItem(Point pt);
    void HiliteItem(int16_t previous, int16_t next, Point pt);

    MenuRef GetMenu() const { return m_menu; }
    const CPopupMenuGeometry& GetGeometry() const { return m_geometry; }
    int16_t GetItemHeight() const { return m_itemHeight; }

private:
    void ItemText(int32_t n, int16_t width, unsigned char* out);
    int32_t RowCount();
    Rect RowRect(int32_t n) const;
    const Rect& Screen();

    int16_t m_shown;
    int16_t m_font;
    int16_t m_size;
    int16_t m_itemHeight;
    CPopupMenuGeometry m_geometry;
    Rect m_screen;
    bool m_screenRead;
    RgnHandle m_savedClip;
    MenuRef m_menu;
};
