#include "host/library/CViewPopupControlEditor.h"

#include "host/library/CControlView.h"
#include "host/library/CDAEError.h"
#include "host/library/CDescriptionParser.h"
#include "host/library/CDialogView.h"
#include "host/library/HostErrorCodes.h"
#include "host/library/PopupMenuCalls.h"
#include "platform/carbon/Events.h"

namespace {

const int16_t kMenuID = 1000;
const RGBColor kMenuBack = {0xF5F5, 0xF7F7, 0xFBFB};
const RGBColor kBlack = {0, 0, 0};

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
        editor->ClickContent(hit);
        *item = 0;
        break;
    default: break;
    }
}

} // namespace

CViewPopupControlEditor::CViewPopupControlEditor()
    : mFont(3)
    , mSize(9)
    , mScreen{0, 0, 0, 0}
    , mSavedClip(nullptr)
    , mContent(nullptr)
    , mSubEditors{nullptr, nullptr, nullptr, nullptr}
    , mMenu(nullptr)
    , mDLOGID(0)
    , mSubIDs{kNoID, kNoID, kNoID, kNoID}
{
}

CViewPopupControlEditor::~CViewPopupControlEditor()
{
    DisposeRgn(mSavedClip);
    DisposeMenu(mMenu);
    delete mContent;
}

void CViewPopupControlEditor::SetUp()
{
    CPlugInView::SetUp();
    if (!mSavedClip)
        mSavedClip = ThrowDAEErrorIfNull(NewRgn());
    if (!mMenu)
        mMenu = NewPopupMenu(ViewPopupMenuProc, kMenuID, this);
}

void CViewPopupControlEditor::Configure(CDescriptionParser* parser)
{
    CControlEditor::Configure(parser);
    const SDescriptionNode* e = parser->TakeGroup();
    if (!e)
        throw CDAEError(HostError::kObjectMissing);
    if (e->kind != kNodeInteger)
        throw CDAEError(HostError::kPrecondition);
    mDLOGID = int16_t(e->value);
    int count = 0;
    for (e = parser->Next(e); e; e = parser->Next(e)) {
        if (e->kind != kNodeFourCC || count >= 4)
            throw CDAEError(HostError::kPrecondition);
        mSubIDs[count++] = uint32_t(e->value);
    }
}

void CViewPopupControlEditor::LoadContents()
{
    CDialogView* content = new CDialogView();
    content->SetDLOGID(mDLOGID);
    try {
        content->SetUp();
    } catch (...) {
        delete content;
        throw;
    }
    delete mContent;
    mContent = content;
    for (int i = 0; i < 4; ++i) {
        mSubEditors[i] = dynamic_cast<CControlEditor*>(mContent->FindSubViewByID(mSubIDs[i]));
        // Leave the content's own control view properly, so that it keeps no link to the editor.
        if (mSubEditors[i] && mSubEditors[i]->GetControlView())
            mSubEditors[i]->GetControlView()->DetachEditor(mSubEditors[i]);
    }
    CPlugInView::LoadContents();
}

void CViewPopupControlEditor::Draw(Rect* area)
{
    EraseBackground(area);
}

void CViewPopupControlEditor::GetContentSize(int16_t* height, int16_t* width)
{
    Rect f{0, 0, 0, 0};
    if (mContent)
        mContent->GetFrameRect(&f);
    *height = int16_t(f.bottom - f.top);
    *width = int16_t(f.right - f.left);
}

void CViewPopupControlEditor::GetMenuRect(Rect* out, Point hit, int16_t* flags)
{
    int16_t height = 0, width = 0;
    GetContentSize(&height, &width);
    Rect r{hit.v, hit.h, hit.v, hit.h};
    if (mSubEditors[0] && mContent) {
        const Point hot = mSubEditors[0]->GetHotSpot();
        Rect content;
        mContent->GetFrameRect(&content);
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
    if (!device)
        throw CDAEError(HostError::kPrecondition);
    mScreen = (*device)->bounds;
    Rect screen = mScreen;
    InsetRect(&screen, 5, 5);
    Rect r;
    int16_t flags = 0;
    GetMenuRect(&r, hit, &flags);
    Rect frame;
    if (!SectRect(&r, &screen, &frame)) {
        CPopupMenuGeometry::MoveInside(&r, screen);
        SectRect(&r, &screen, &frame);
    }
    mGeometry.Place(frame, r);
    *out = frame;
}

void CViewPopupControlEditor::DrawMenu(const Rect& area)
{
    if (!mContent)
        return;
    GrafPtr port = nullptr;
    ::GetPort(&port);
    if (!mContent->GetPort() && port) {
        mContent->MoveTo(mGeometry.items.left, mGeometry.items.top);
        mContent->SetLimitRect(&mGeometry.visible);
        mContent->SetPort(port);
        const Rect overlay = PopupOverlayRect(mGeometry.frame);
        SetOverlayPort(port, &overlay);
    }
    RGBColor fore, back;
    ::GetForeColor(&fore);
    ::GetBackColor(&back);
    RGBBackColor(&kMenuBack);
    mGeometry.DrawArrows(area);
    RGBForeColor(&kBlack);
    Rect update = area;
    mContent->Update(&update);
    RGBForeColor(&fore);
    RGBBackColor(&back);
}

void CViewPopupControlEditor::ClickContent(Point pt)
{
    AutoScroll(pt);
    EventRecord event{};
    event.what = 1;
    event.message = kSyntheticClick;
    event.when = TickCount();
    event.where = pt;
    event.modifiers = 128;
    RGBColor fore;
    ::GetForeColor(&fore);
    RGBForeColor(&kBlack);
    if (mContent && mContent->GetPort())
        mContent->HandleMouseDown(&event);
    RGBForeColor(&fore);
    IdleControlView();
}

bool CViewPopupControlEditor::AutoScroll(Point pt)
{
    int16_t dh = 0, dv = 0;
    bool slow = false;
    if (!mGeometry.ScrollStep(pt, mScreen, &dh, &dv, &slow))
        return false;
    ScrollMenu(dh, dv);
    return true;
}

void CViewPopupControlEditor::ScrollMenu(int16_t dh, int16_t dv)
{
    ScrollRect(&mGeometry.visible, dh, dv, mSavedClip);
    OffsetRect(&mGeometry.items, dh, dv);
    const int16_t arrows = mGeometry.arrows;
    if (mContent) {
        mContent->Offset(dh, dv);
        mGeometry.ComputeArrows();
        mContent->SetLimitRect(&mGeometry.visible);
    } else {
        mGeometry.ComputeArrows();
    }
    Rect uncovered;
    GetRegionBounds(mSavedClip, &uncovered);
    DrawMenu(arrows != mGeometry.arrows || EmptyRect(&uncovered) ? mGeometry.frame : uncovered);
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
    InsertMenu(mMenu, -1);
    SPopupMenuFont menuFont;
    menuFont.Use(mFont, mSize);
    CalcMenuSize(mMenu);
    CControlView* view = GetControlView();
    for (CControlEditor* sub : mSubEditors)
        if (view && sub)
            view->AttachEditor(sub);
    Point where = event->where;
    LocalToGlobal(&where);
    try {
        PopUpMenuSelect(mMenu, where.v, where.h, 0);
    } catch (...) {
        for (CControlEditor* sub : mSubEditors)
            if (view && sub)
                view->DetachEditor(sub);
        throw;
    }
    for (CControlEditor* sub : mSubEditors)
        if (view && sub)
            view->DetachEditor(sub);
    menuFont.Restore();
    DeleteMenu(kMenuID);
    if (mContent)
        mContent->SetPort(nullptr);
    SetOverlayPort(nullptr, nullptr);
}
