#pragma once
// A control editor whose click pops up a small dialog (its own 'DLOG') in a
// menu window; the dialog's editors edit the pop-up's control while it is open.
#include <memory>

#include "host/library/CControlEditor.h"
#include "host/library/CPopupMenuGeometry.h"
#include "platform/menus/Menus.h"

class CDialogView;

class CViewPopupControlEditor : public CControlEditor
{
public:
    CViewPopupControlEditor();
    // Disposes of the clip and the menu and deletes the content.
    ~CViewPopupControlEditor() override;

    // Creates the clip region and menu 1000; CDAEError -7053 when either fails.
    void SetUp() override;
    // Pops up the content; its editors edit this control until the button is released.
    void TrackMouse(EventRecord* event, bool synthetic) override;
    // The background only.
    void Draw(Rect* area) override;
    // Loads the content dialog and finds its editors.
    void LoadContents() override;
    // After the control id: ('DLOG' id [up to 4 editor ids]).
    void Configure(CDescriptionParser* parser) override;

    virtual void GetContentSize(int16_t* height, int16_t* width);
    // The content placed so that the first editor's hot spot falls on the hit point.
    virtual void GetMenuRect(Rect* out, Point hit, int16_t* flags);
    virtual bool AutoScroll(Point pt);
    virtual void ScrollMenu(int16_t dh, int16_t dv);

    // Menu manager messages, for the menu definition procedure.
    void PlaceMenu(Rect* out, Point hit);
    void DrawMenu(const Rect& area);
    // Gives a click at the point to the content as a synthetic mouse-down; never an item.
    void ClickContent(Point pt);

    CDialogView* GetContent() const { return m_content.get(); }
    CControlEditor* GetSubEditor(int index) const { return index >= 0 && index < 4 ? m_subEditors[index] : nullptr; }
    void SetDLOGID(int16_t id) { m_dlogId = id; }

private:
    int16_t m_font;
    int16_t m_size;
    CPopupMenuGeometry m_geometry;
    Rect m_screen;
    RgnHandle m_savedClip;
    std::unique_ptr<CDialogView> m_content;
    CControlEditor* m_subEditors[4];
    MenuRef m_menu;
    int16_t m_dlogId;
    uint32_t m_subIDs[4];
};
