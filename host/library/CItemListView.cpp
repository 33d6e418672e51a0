/*
 * Turns a 'DITL' resource into sub-views and scrolls them. LoadContents detaches the list,
 * BuildItems walks its records and gets a view for each item from the Create functions, and the
 * list is disposed of once the views exist. The 'DITL' id has to be set before loading and the
 * scroller ids before binding. BindSubViews attaches up to two scroll controls found through the
 * ancestors, and UnbindSubViews lets them go again.
 */
#include "host/library/CItemListView.h"

#include "platform/hostsdk/FicPlugIn.h"
#include <cstring>
#include <memory>
#include <string>

#include "host/library/CButtonView.h"
#include "host/library/CCheckBoxView.h"
#include "host/library/CDAEError.h"
#include "host/library/CDescriptionParser.h"
#include "host/library/CIconView.h"
#include "host/library/CPictureView.h"
#include "host/library/CRadioButtonView.h"
#include "host/library/CResControlView.h"
#include "host/library/CScrollControlView.h"
#include "host/library/CStaticTextView.h"
#include "platform/hostsdk/HostErrorCodes.h"
#include "host/library/PlugInEntryPoints.h"
#include "host/library/ViewTypeRegistry.h"
#include "platform/carbon/Memory.h"
#include "platform/carbon/ResourceManager.h"

namespace {

const int32_t kItemHeaderSize = 14; // placeholder, rectangle, type, length

std::string ItemText(const SDialogItemRecord* item)
{
    return std::string(item->data, item->length);
}

int16_t ItemResourceID(const SDialogItemRecord* item)
{
    // The data must hold a whole two-byte id; memcpy reads it without asking for alignment.
    if (item->length < 2)
        throw CDAEError(HostError::kPrecondition);
    int16_t id;
    std::memcpy(&id, item->data, sizeof id);
    return id;
}

} // namespace

CItemListView::CItemListView()
    : m_ditlId(-1), m_horizontalID(kNoID), m_verticalID(kNoID), m_horizontal(nullptr), m_vertical(nullptr)
{
}

void CItemListView::SetScrollerIDs(uint32_t horizontal, uint32_t vertical)
{
    m_horizontalID = horizontal;
    m_verticalID = vertical;
}

void CItemListView::DrawTree(Rect* area)
{
    // BeginDrawing and EndDrawing have to stay paired, so an exception from an item also passes
    // through EndDrawing before it goes on.
    BeginDrawing(area);
    try {
        CPlugInView::DrawTree(area);
    } catch (...) {
        EndDrawing();
        throw;
    }
    EndDrawing();
}

void CItemListView::LoadContents()
{
    Handle list = nullptr;
    // The plug-in's resource file is current only for the lookup and is restored before the
    // missing-list error can be thrown.
    const int16_t previous = UsePlugInResFile();
    if (m_ditlId != -1) {
        list = Get1Resource(FicFourCC("DITL"), m_ditlId);
        if (list)
            DetachResource(list);
    }
    RestorePlugInResFile(previous);
    if (!list)
        throw CDAEError(HostError::kObjectMissing);
    // BuildItems keeps raw pointers into the list while it creates views, so the handle must not
    // move until it returns.
    HLock(list);
    try {
        BuildItems(list);
    } catch (...) {
        HUnlock(list);
        DisposeHandle(list);
        throw;
    }
    HUnlock(list);
    DisposeHandle(list);
    CPlugInView::LoadContents();
}

void CItemListView::BuildItems(Handle list)
{
    // Every item must lie wholly inside the resource.
    const int32_t size = GetHandleSize(list);
    if (size < 2)
        throw CDAEError(HostError::kPrecondition);
    int16_t countMinusOne;
    // The resource begins with the item count minus one: 4 means five items, -1 an empty list, and
    // anything lower is refused.
    std::memcpy(&countMinusOne, *list, sizeof countMinusOne);
    const int32_t count = countMinusOne + 1;
    if (count < 0)
        throw CDAEError(HostError::kPrecondition);
    int32_t at = 2;
    for (int32_t i = 0; i < count; ++i) {
        // Comparing the bytes left also covers a missing pad byte: after an odd last item, at may
        // be size + 1, which ends the loop harmlessly but fails here if another item is still
        // expected.
        if (size - at < kItemHeaderSize)
            throw CDAEError(HostError::kPrecondition);
        const SDialogItemRecord* item = reinterpret_cast<const SDialogItemRecord*>(*list + at);
        if (size - at - kItemHeaderSize < item->length)
            throw CDAEError(HostError::kPrecondition);
        std::unique_ptr<CPlugInView> view;
        // The mask drops the disable bit 0x80 and the two low bits that select a control kind.
        // Type 0x86 gives 4, a control; its low bits give 2, a radio button, and 0x80 disables it.
        switch (item->type & 0x7C) {
        case 0: view.reset(new CPlugInView()); break;
        case 4: view.reset(CreateControlItemView(item)); break;
        case 8:
        case 16: view.reset(CreateTextItemView(item)); break;
        case 32: view.reset(CreateIconItemView(item)); break;
        case 64: view.reset(CreatePictureItemView(item)); break;
        default: throw CDAEError(HostError::kPrecondition);
        }
        view->SetEnabled((item->type & 0x80) == 0);
        view->SetFrameRect(&item->rect);
        CPlugInView* added = view.release();
        AddSubView(added, true);
        // SetUp comes last, when the view has its enabled state, its frame and its place in the
        // tree.
        added->SetUp();
        // Records start at even offsets: data of length 5 advances by 14 + 5 + 1 = 20 bytes.
        at += kItemHeaderSize + item->length + (item->length & 1);
    }
    // Item rectangles are relative to the list's top-left.
    Rect frame;
    // The shift waits until all items are added, so they are placed while their rectangles share
    // the list's coordinates. An item at left 10 in a frame at left 100 ends at 110.
    GetFrameRect(&frame);
    for (CPlugInView* sub = GetFirstSubView(); sub; sub = sub->GetNextSibling())
        sub->OffsetInvalidating(frame.left, frame.top);
}

CPlugInView* CItemListView::CreateControlItemView(const SDialogItemRecord* item)
{
    bool described = false;
    // A view made from a description in the item takes precedence; null falls back to the plain
    // control kind.
    if (CPlugInView* view = CreateViewFromDescription(item, &described))
        return view;
    const std::string title = ItemText(item);
    CMacControlView* view = nullptr;
    switch (item->type & 3) {
    case 0: view = new CButtonView(); break;
    case 1: view = new CCheckBoxView(); break;
    case 2: view = new CRadioButtonView(); break;
    default: {
        // For kind 3 the data is a resource id and not a title, hence the early return. The id is
        // read before the view is created, so a short item throws without leaking one.
        const int16_t id = ItemResourceID(item);
        CResControlView* control = new CResControlView();
        control->SetResourceID(id);
        return control;
    }
    }
    view->SetTitleString(title.c_str());
    return view;
}

CPlugInView* CItemListView::CreateTextItemView(const SDialogItemRecord* item)
{
    bool described = false;
    if (CPlugInView* view = CreateViewFromDescription(item, &described))
        return view;
    CStaticTextView* text = new CStaticTextView();
    text->SetTextString(ItemText(item).c_str());
    return text;
}

CPlugInView* CItemListView::CreateIconItemView(const SDialogItemRecord* item)
{
    const int16_t id = ItemResourceID(item);
    // The smart pointer frees the view if SetIcon throws; release hands it to the caller.
    std::unique_ptr<CIconView> icon(new CIconView());
    icon->SetIcon(id);
    return icon.release();
}

CPlugInView* CItemListView::CreatePictureItemView(const SDialogItemRecord* item)
{
    const int16_t id = ItemResourceID(item);
    std::unique_ptr<CPictureView> picture(new CPictureView());
    // Only the normal state gets a picture, which GetCurrentPicture then also uses for a disabled
    // or highlighted view.
    picture->SetPicture(0, id);
    return picture.release();
}

// Searches from the parent upward, so the nearest ancestor with a match wins. The first match ends
// the search even when it is no scroll control; the cast then gives null and the list stays
// unattached in that direction.
CScrollControlView* CItemListView::FindScroller(uint32_t id)
{
    if (id == kNoID)
        return nullptr;
    for (CPlugInView* ancestor = GetParent(); ancestor; ancestor = ancestor->GetParent())
        if (CPlugInView* found = ancestor->FindSubViewByID(id))
            return dynamic_cast<CScrollControlView*>(found);
    return nullptr;
}

void CItemListView::BindSubViews()
{
    if ((m_horizontal = FindScroller(m_horizontalID)))
        m_horizontal->AttachTarget(this, 1);
    if ((m_vertical = FindScroller(m_verticalID)))
        m_vertical->AttachTarget(this, 2);
    CPlugInView::BindSubViews();
}

void CItemListView::UnbindSubViews()
{
    // Detaching keeps the scroll control from holding a pointer to this list after unbinding.
    if (m_horizontal)
        m_horizontal->AttachTarget(nullptr, 1);
    if (m_vertical)
        m_vertical->AttachTarget(nullptr, 2);
    m_horizontal = m_vertical = nullptr;
    CPlugInView::UnbindSubViews();
}

void CItemListView::Configure(CDescriptionParser* parser)
{
    CCustomView::Configure(parser);
    const SDescriptionNode* id = parser->TakeGroup();
    if (!id)
        throw CDAEError(HostError::kObjectMissing);
    if (id->kind != kNodeInteger)
        throw CDAEError(HostError::kPrecondition);
    m_ditlId = int16_t(id->value);
    // The scroller ids come as a pair: none is fine, one alone is an error, and so is a further
    // entry after the second.
    const SDescriptionNode* horizontal = parser->Next(id);
    if (!horizontal)
        return;
    const SDescriptionNode* vertical = parser->Next(horizontal);
    if (!vertical)
        throw CDAEError(HostError::kObjectMissing);
    if (horizontal->kind != kNodeFourCC || vertical->kind != kNodeFourCC || parser->Next(vertical))
        throw CDAEError(HostError::kPrecondition);
    SetScrollerIDs(uint32_t(horizontal->value), uint32_t(vertical->value));
}

void CItemListView::Scroll(int16_t dh, int16_t dv)
{
    // Without a port there are no pixels to move, so only the frames change.
    if (!GetPort()) {
        for (CPlugInView* sub = GetFirstSubView(); sub; sub = sub->GetNextSibling())
            sub->Offset(dh, dv);
        return;
    }
    Rect visible;
    GetVisibleRect(&visible);
    BeginDrawing(nullptr);
    RgnHandle update = NewRgn();
    if (!update) {
        EndDrawing();
        throw CDAEError(HostError::kObjectMissing);
    }
    RGBColor saved, back;
    ::GetBackColor(&saved);
    // ScrollRect fills the uncovered area with the port's background, so the view's colour and
    // pattern must be in place before it; the saved colour is put back at the end.
    GetBackColor(&back);
    RGBBackColor(&back);
    ApplyBackPattern();
    ScrollRect(&visible, dh, dv, update);
    // The frames have to move before DrawTree, or the uncovered strip would show the items at
    // their old places.
    for (CPlugInView* sub = GetFirstSubView(); sub; sub = sub->GetNextSibling())
        sub->Offset(dh, dv);
    Rect uncovered;
    // Only the region's bounds are redrawn. With dv = -10 that is a strip of 10 rows at the
    // bottom; a scroll in both directions uncovers an L shape, whose bounds span the whole visible
    // rectangle.
    GetRegionBounds(update, &uncovered);
    try {
        if (!EmptyRect(&uncovered))
            DrawTree(&uncovered);
    } catch (...) {
        // Undoes the same steps as the normal exit, so a throwing item leaves no region, pattern
        // or colour behind.
        DisposeRgn(update);
        RestoreBackPattern();
        RGBBackColor(&saved);
        EndDrawing();
        throw;
    }
    DisposeRgn(update);
    RestoreBackPattern();
    RGBBackColor(&saved);
    EndDrawing();
}

void CItemListView::GetContentBounds(Rect* out)
{
    *out = Rect{0, 0, 0, 0};
    bool first = true;
    for (CPlugInView* sub = GetFirstSubView(); sub; sub = sub->GetNextSibling()) {
        Rect f;
        sub->GetFrameRect(&f);
        // The first frame is copied, not united with the zero rectangle, which could stretch the
        // bounds to the origin. Frames from 20 to 50 and from 60 to 90 give 20 to 90.
        if (first)
            *out = f;
        else
            UnionRect(out, &f, out);
        first = false;
    }
}
