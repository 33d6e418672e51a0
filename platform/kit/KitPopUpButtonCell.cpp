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
    int selected = -1;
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

void CellSelectItemAtIndex(id self, SEL, int index)
{
    CellData(self).selected = index;
}

// The selected item opens over the frame (of the view's coordinates).
void CellPerformClick(id self, SEL, NSRect frame, id view)
{
    const CPopUpCellData& data = CellData(self);
    CMenuPlacement placement;
    placement.anchor = ScreenRectOfViewRect(view, frame);
    placement.item = data.selected;
    if (!ViewData(view)) {
        // Without a view the frame is taken as screen coordinates.
        placement.anchor = D::Rect{Near(frame.origin.x), Near(ScreenHeight() - frame.origin.y - frame.size.height),
            Near(frame.size.width), Near(frame.size.height)};
    }
    TrackMenu(data.menu, placement);
}

} // namespace

void RegisterPopUpButtonCell()
{
    const Class cell = DefineClass("NSPopUpButtonCell", nullptr, true);
    AddMethod(cell, "initTextCell:pullsDown:", CellInitTextCell, "@@:@c");
    AddMethod(cell, "setAltersStateOfSelectedItem:", DoNothingWithFlag, "v@:c");
    AddMethod(cell, "setAutoenablesItems:", DoNothingWithFlag, "v@:c");
    AddMethod(cell, "setMenu:", CellSetMenu, "v@:@");
    AddMethod(cell, "selectItemAtIndex:", CellSelectItemAtIndex, "v@:i");
    AddMethod(cell, "performClickWithFrame:inView:", CellPerformClick, "v@:{_NSRect={_NSPoint=ff}{_NSSize=ff}}@");
}

} // namespace Detail

} // namespace Kit
} // namespace Platform
