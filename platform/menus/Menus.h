#pragma once
// Headless Menu Manager for custom pop-up menus. PopUpMenuSelect asks the
// menu's definition procedure to place and draw the menu in a menu port, then
// walks a scripted pointer path (global points), asking the procedure for the
// item under each point; the item under the last point is the choice.
#include <cstdint>
#include <vector>

#include "platform/carbon/MacTypes.h"
#include "platform/quickdraw/QuickDraw.h"

struct OpaqueMenuRef;
typedef OpaqueMenuRef* MenuRef;

// Definition procedure messages.
enum : int16_t
{
    kMenuDrawMsg = 0,
    kMenuSizeMsg = 2,
    kMenuPopUpMsg = 3,
    kMenuThemeSavvyMsg = 7,
    kMenuFindItemMsg = 10,
    kMenuHiliteItemMsg = 11
};

// Definition procedure: draw (menuRect = area), size, pop-up (out menuRect; hitPt; whichItem = item to
// place at the point), theme query (out whichItem), find item (hitPt; out whichItem), highlight item
// (whichItem points to two items: old, new).
typedef void (*MenuDefProcPtr)(int16_t message, MenuRef menu, Rect* menuRect, Point hitPt, int16_t* whichItem);

// A custom menu with that id; -108 when it cannot be made.
OSStatus CreateCustomMenu(MenuDefProcPtr proc, int16_t menuID, MenuRef* out);
void DisposeMenu(MenuRef menu);
OSStatus SetMenuItemRefCon(MenuRef menu, int16_t item, uintptr_t refCon);
OSStatus GetMenuItemRefCon(MenuRef menu, int16_t item, uintptr_t* refCon);
void InsertMenu(MenuRef menu, int16_t beforeID);
void DeleteMenu(int16_t menuID);
// Whether a menu with that id is inserted.
bool IsMenuInserted(int16_t menuID);
// Asks the definition procedure for the menu's size.
void CalcMenuSize(MenuRef menu);
void SetMenuWidth(MenuRef menu, int16_t width);
void SetMenuHeight(MenuRef menu, int16_t height);
int16_t GetMenuWidth(MenuRef menu);
int16_t GetMenuHeight(MenuRef menu);
// Pops the menu up at a global point; answers (menu id << 16) | item, 0 without a choice.
int32_t PopUpMenuSelect(MenuRef menu, int16_t top, int16_t left, int16_t popUpItem);

// Test hook: the pointer path of the next PopUpMenuSelect (global points).
void MenuSetTrackScript(const std::vector<Point>& path);
// The menu port of the PopUpMenuSelect that runs now, else null.
CGrafPtr MenuCurrentPort();

// Low-memory system font settings.
int16_t LMGetSysFontFam();
void LMSetSysFontFam(int16_t family);
int16_t LMGetSysFontSize();
void LMSetSysFontSize(int16_t size);
void LMSetLastSPExtra(int32_t value);
