#include "platform/kit/KitPopUpButtonCell.h"

#include "platform/kit/KitMenu.h"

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
    CPopUpCellData& data = CellData(self);
    Retain(menu);
    Release(data.menu);
    data.menu = menu;
}

void CellSelectItemAtIndex(id self, SEL, int index)
{
    CellData(self).selected = index;
}

void CellPerformClick(id self, SEL, NSRect, id)
{
    TrackMenu(CellData(self).menu);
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
