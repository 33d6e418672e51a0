#include "platform/kit/KitPopUpButtonCell.h"

#include "platform/kit/KitMenu.h"
#include "platform/kit/KitView.h"

namespace Platform {
namespace Kit {

using namespace ObjC;
namespace D = Platform::Desktop;

namespace Detail {

namespace {

// NSPopUpButtonCell: a menu shown at a rectangle of a view.
class CPopUpCellData : public CKitData
{
public:
    id menu = nil;
    ~CPopUpCellData() override { Release(menu); }
};

CPopUpCellData& CellData(id self)
{
    return EnsureData<CPopUpCellData>(self);
}

id CellInitTextCell(id self, SEL, id, BOOL)
{
    CellData(self);
    return self;
}

void CellSetMenu(id self, SEL, id menu)
{
    SetRetained(CellData(self).menu, menu);
}

// The cell opens its menu as a context menu (below), which shows no selected item.
void CellSelectItemAtIndex(id, SEL, int)
{
}

// A context menu: its top-left corner at the frame's (of the view's coordinates), nothing highlighted until the
// pointer moves over an item.
void CellPerformClick(id self, SEL, NSRect frame, id view)
{
    CMenuPlacement placement;
    placement.anchor = ScreenRectOfViewRect(view, frame);
    if (!ViewData(view)) {
        // Without a view the frame is taken as screen coordinates.
        placement.anchor = D::Rect{Near(frame.origin.x), Near(ScreenHeight() - frame.origin.y - frame.size.height),
            Near(frame.size.width), Near(frame.size.height)};
    }
    TrackMenu(CellData(self).menu, placement);
}

} // namespace

void RegisterPopUpButtonCell()
{
    const Class cell = DefineClass("NSPopUpButtonCell", nullptr, true);
    AddMethod(cell, "initTextCell:pullsDown:", CellInitTextCell);
    AddMethod(cell, "setAltersStateOfSelectedItem:", DoNothingWithFlag);
    AddMethod(cell, "setAutoenablesItems:", DoNothingWithFlag);
    AddMethod(cell, "setMenu:", CellSetMenu);
    AddMethod(cell, "selectItemAtIndex:", CellSelectItemAtIndex);
    AddMethod(cell, "performClickWithFrame:inView:", CellPerformClick);
}

} // namespace Detail

} // namespace Kit
} // namespace Platform
