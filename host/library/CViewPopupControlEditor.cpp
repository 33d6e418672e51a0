/*
 * Opens a dialog inside a menu window and lets up to four of its editors work on this editor's
 * control while the mouse button is held. Configure reads the ids, and LoadContents builds the
 * dialog and finds the editors. TrackMouse attaches them to the control view, runs the menu and
 * detaches them again. Meanwhile ViewPopupMenuProc turns the menu's messages into placing, drawing
 * and clicks. The content's port shows its state: null until the first draw of a pop-up, and null
 * again once the pop-up closes.
 */
#include "host/library/CViewPopupControlEditor.h"

#include "host/library/CControlView.h"
#include "host/library/CDAEError.h"
#include "host/library/CDescriptionParser.h"
#include "host/library/CDialogView.h"
#include "platform/hostsdk/HostErrorCodes.h"
#include "host/library/PopupMenuCalls.h"
#include "platform/carbon/Events.h"

namespace {

const int16_t kMenuID = 1000;
const RGBColor kMenuBack = {0xF5F5, 0xF7F7, 0xFBFB};

void ViewPopupMenuProc(int16_t message, MenuRef menu, Rect* rect, Point hit, int16_t* item)
{
    uintptr_t reference = 0;
    GetMenuItemRefCon(menu, 0, &reference);
    CViewPopupControlEditor* editor = reinterpret_cast<CViewPopupControlEditor*>(reference);
    if (!editor)
        return;
    switch (message) {
    case kMenuDrawMsg: editor->DrawMenu(*rect); break;
    case kMenuSizeMsg: {
        int16_t height = 0, width = 0;
        editor->GetContentSize(&height, &width);
        SetMenuWidth(menu, width);
        SetMenuHeight(menu, height);
        break;
    }
    case kMenuPopUpMsg: editor->PlaceMenu(rect, hit); break;
    case kMenuFindItemMsg:
        // The pointer's place goes to the content as a click, and the answer stays 0 so that the
        // menu never has an item to highlight or choose.
        editor->ClickContent(hit);
        *item = 0;
        break;
    default: break;
    }
}

} // namespace

CViewPopupControlEditor::CViewPopupControlEditor()
    : m_font(3)
    , m_size(9)
    , m_screen{0, 0, 0, 0}
    , m_savedClip(nullptr)
    , m_subEditors{nullptr, nullptr, nullptr, nullptr}
    , m_menu(nullptr)
    , m_dlogId(0)
    , m_subIDs{kNoID, kNoID, kNoID, kNoID}
{
}

CViewPopupControlEditor::~CViewPopupControlEditor()
{
    DisposeRgn(m_savedClip);
    DisposeMenu(m_menu);
    m_content.reset();
}

void CViewPopupControlEditor::SetUp()
{
    CPlugInView::SetUp();
    if (!m_savedClip)
        m_savedClip = ThrowDAEErrorIfNull(NewRgn());
    if (!m_menu)
        m_menu = NewPopupMenu(ViewPopupMenuProc, kMenuID, this);
}

void CViewPopupControlEditor::Configure(CDescriptionParser* parser)
{
    CControlEditor::Configure(parser);
    const SDescriptionNode* e = parser->TakeGroup();
    if (!e)
        throw CDAEError(HostError::kObjectMissing);
    if (e->kind != kNodeInteger)
        throw CDAEError(HostError::kPrecondition);
    m_dlogId = int16_t(e->value);
    int count = 0;
    // A group of 200 and two four-character ids sets m_dlogId to 200 and fills slots 0 and 1; the
    // other slots keep kNoID. A fifth id throws.
    for (e = parser->Next(e); e; e = parser->Next(e)) {
        if (e->kind != kNodeFourCC || count >= 4)
            throw CDAEError(HostError::kPrecondition);
        m_subIDs[count++] = uint32_t(e->value);
    }
}

void CViewPopupControlEditor::LoadContents()
{
    auto content = std::make_unique<CDialogView>();
    content->SetDLOGID(m_dlogId);
    content->SetUp();
    // Handed over only after SetUp succeeds: if it throws, the new dialog is deleted and m_content
    // keeps its former value.
    m_content = std::move(content);
    for (int i = 0; i < 4; ++i) {
        // The result is null when no such view is found or when it is not a control editor, so
        // every use of a slot tests it. The pointers do not own the editors, which are views
        // inside m_content.
        m_subEditors[i] = dynamic_cast<CControlEditor*>(m_content->FindSubViewByID(m_subIDs[i]));
        // Leave the content's own control view properly, so that it keeps no link to the editor.
        if (m_subEditors[i] && m_subEditors[i]->GetControlView())
            m_subEditors[i]->GetControlView()->DetachEditor(m_subEditors[i]);
    }
    CPlugInView::LoadContents();
}

void CViewPopupControlEditor::Draw(Rect* area)
{
    EraseBackground(area);
}

void CViewPopupControlEditor::GetContentSize(int16_t* height, int16_t* width)
{
    // Without content the size is 0 by 0.
    Rect f{0, 0, 0, 0};
    if (m_content)
        m_content->GetFrameRect(&f);
    *height = int16_t(f.bottom - f.top);
    *width = int16_t(f.right - f.left);
}

void CViewPopupControlEditor::GetMenuRect(Rect* out, Point hit, int16_t* flags)
{
    int16_t height = 0, width = 0;
    GetContentSize(&height, &width);
    Rect r{hit.v, hit.h, hit.v, hit.h};
    if (m_subEditors[0] && m_content) {
        const Point hot = m_subEditors[0]->GetHotSpot();
        Rect content;
        m_content->GetFrameRect(&content);
        // With the hit at 300 down and 200 across, content at the origin and a hot spot 8 down and
        // 40 across, the menu starts at 292 down and 160 across. The first editor thus lies right
        // under the pointer.
        r.top = int16_t(r.top + content.top - hot.v);
        r.left = int16_t(r.left + content.left - hot.h);
    }
    r.bottom = int16_t(r.top + height);
    r.right = int16_t(r.left + width);
    *out = r;
    *flags = 0;
}

void CViewPopupControlEditor::PlaceMenu(Rect* out, Point hit)
{
    // The display that holds the hit point.
    GDHandle device = GetDeviceList();
    while (device && !PtInRect(hit, &(*device)->bounds))
        device = GetNextDevice(device);
    // A point on no display ends the pop-up with an exception, which TrackMouse catches to detach
    // the editors before passing it on.
    if (!device)
        throw CDAEError(HostError::kPrecondition);
    // Kept whole for AutoScroll; only the copy is inset by 5 for placing.
    m_screen = (*device)->bounds;
    Rect screen = m_screen;
    InsetRect(&screen, 5, 5);
    Rect r;
    int16_t flags = 0;
    GetMenuRect(&r, hit, &flags);
    Rect frame;
    if (!SectRect(&r, &screen, &frame)) {
        // Moves the full rectangle itself, so the content and its visible frame shift together.
        CPopupMenuGeometry::MoveInside(&r, screen);
        SectRect(&r, &screen, &frame);
    }
    m_geometry.Place(frame, r);
    *out = frame;
}

void CViewPopupControlEditor::DrawMenu(const Rect& area)
{
    if (!m_content)
        return;
    GrafPtr port = nullptr;
    ::GetPort(&port);
    // Runs on the first draw of each pop-up only, because TrackMouse clears the content's port at
    // the end. Later draws must not move the content again, since ScrollMenu keeps its position in
    // step.
    if (!m_content->GetPort() && port) {
        m_content->MoveTo(m_geometry.items.left, m_geometry.items.top);
        m_content->SetLimitRect(&m_geometry.visible);
        m_content->SetPort(port);
        const Rect overlay = PopupOverlayRect(m_geometry.frame);
        SetOverlayPort(port, &overlay);
    }
    RGBColor fore, back;
    ::GetForeColor(&fore);
    ::GetBackColor(&back);
    RGBBackColor(&kMenuBack);
    m_geometry.DrawArrows(area);
    RGBForeColor(&kControlEditorBlack);
    Rect update = area;
    m_content->Update(&update);
    RGBForeColor(&fore);
    RGBBackColor(&back);
}

void CViewPopupControlEditor::ClickContent(Point pt)
{
    // Scrolls first, so that the click meets the content where it now lies. The click is delivered
    // whether or not anything scrolled.
    AutoScroll(pt);
    EventRecord event{};
    event.what = 1;
    event.message = kSyntheticClick;
    event.when = TickCount();
    event.where = pt;
    event.modifiers = 128;
    RGBColor fore;
    ::GetForeColor(&fore);
    RGBForeColor(&kControlEditorBlack);
    // Until the first draw has placed the content and given it a port, there is nothing to click.
    if (m_content && m_content->GetPort())
        m_content->HandleMouseDown(&event);
    RGBForeColor(&fore);
    IdleControlView();
}

bool CViewPopupControlEditor::AutoScroll(Point pt)
{
    int16_t dh = 0, dv = 0;
    bool slow = false;
    if (!m_geometry.ScrollStep(pt, m_screen, &dh, &dv, &slow))
        return false;
    ScrollMenu(dh, dv);
    return true;
}

void CViewPopupControlEditor::ScrollMenu(int16_t dh, int16_t dv)
{
    ScrollRect(&m_geometry.visible, dh, dv, m_savedClip);
    OffsetRect(&m_geometry.items, dh, dv);
    // The old arrows are noted before ComputeArrows changes them, to tell below whether the frame
    // must be redrawn.
    const int16_t arrows = m_geometry.arrows;
    if (m_content) {
        m_content->Offset(dh, dv);
        m_geometry.ComputeArrows();
        // Set after ComputeArrows, so that the content is limited to the visible part as it stands
        // after the scroll.
        m_content->SetLimitRect(&m_geometry.visible);
    } else {
        m_geometry.ComputeArrows();
    }
    Rect uncovered;
    GetRegionBounds(m_savedClip, &uncovered);
    // If the arrows are unchanged, only the strip that ScrollRect uncovered is drawn. Changed
    // arrows or an empty strip call for the whole frame.
    DrawMenu(arrows != m_geometry.arrows || EmptyRect(&uncovered) ? m_geometry.frame : uncovered);
    // Four ticks, about a fifteenth of a second, set the pace of scrolling.
    Delay(4, nullptr);
}

void CViewPopupControlEditor::TrackMouse(EventRecord* event, bool synthetic)
{
    if (!Button())
        return;
    if (synthetic) {
        CPlugInView::TrackMouse(event, synthetic);
        return;
    }
    InsertMenu(m_menu, -1);
    SPopupMenuFont menuFont;
    menuFont.Use(m_font, m_size);
    CalcMenuSize(m_menu);
    CControlView* view = GetControlView();
    // Attached only while the menu is open, so that the content's editors act on this editor's
    // control. Both ways out of PopUpMenuSelect, return and exception, detach them.
    for (CControlEditor* sub : m_subEditors)
        if (view && sub)
            view->AttachEditor(sub);
    Point where = event->where;
    LocalToGlobal(&where);
    try {
        PopUpMenuSelect(m_menu, where.v, where.h, 0);
    } catch (...) {
        for (CControlEditor* sub : m_subEditors)
            if (view && sub)
                view->DetachEditor(sub);
        throw;
    }
    for (CControlEditor* sub : m_subEditors)
        if (view && sub)
            view->DetachEditor(sub);
    menuFont.Restore();
    DeleteMenu(kMenuID);
    if (m_content)
        m_content->SetPort(nullptr);
    SetOverlayPort(nullptr, nullptr);
}
