/*
 * Keeps the menus' sizes and item values, the list of inserted menus and the scripted pointer
 * path, and leaves measuring, placing, drawing and hit testing to each menu's definition
 * procedure. A pop-up runs to its end inside one call: the procedure sets the frame, draws, and is
 * then asked about one path point after another. The list, the script, the current menu port and
 * the font settings are plain globals without locking.
 */
#include "platform/menus/Menus.h"

#include <algorithm>
#include <map>
#include <new>

struct OpaqueMenuRef
{
    MenuDefProcPtr proc;
    int16_t id;
    int16_t width;
    int16_t height;
    std::map<int16_t, uintptr_t> refCons;
};

namespace {

// Borrowed pointers: inserting a menu does not transfer ownership, and DeleteMenu only unlists it.
std::vector<MenuRef> gInserted;
std::vector<Point> gTrackScript;
CGrafPtr gMenuPort = nullptr;
int16_t gSysFontFam = 0;
int16_t gSysFontSize = 12;

} // namespace

OSStatus CreateCustomMenu(MenuDefProcPtr proc, int16_t menuID, MenuRef* out)
{
    if (!out)
        return -50;
    *out = new (std::nothrow) OpaqueMenuRef{proc, menuID, 0, 0, {}};
    return *out ? 0 : -108;
}

void DisposeMenu(MenuRef menu)
{
    if (!menu)
        return;
    // Must come before the delete, because the id searches read through every pointer in the list.
    gInserted.erase(std::remove(gInserted.begin(), gInserted.end(), menu), gInserted.end());
    delete menu;
}

OSStatus SetMenuItemRefCon(MenuRef menu, int16_t item, uintptr_t refCon)
{
    if (!menu)
        return -50;
    menu->refCons[item] = refCon;
    return 0;
}

OSStatus GetMenuItemRefCon(MenuRef menu, int16_t item, uintptr_t* refCon)
{
    if (!menu || !refCon)
        return -50;
    auto found = menu->refCons.find(item);
    *refCon = found == menu->refCons.end() ? 0 : found->second;
    return 0;
}

void InsertMenu(MenuRef menu, int16_t)
{
    if (menu && std::find(gInserted.begin(), gInserted.end(), menu) == gInserted.end())
        gInserted.push_back(menu);
}

void DeleteMenu(int16_t menuID)
{
    // Goes by id, so several listed menus that share the id all leave together.
    gInserted.erase(std::remove_if(gInserted.begin(), gInserted.end(), [menuID](MenuRef m) { return m->id == menuID; }),
        gInserted.end());
}

bool IsMenuInserted(int16_t menuID)
{
    return std::any_of(gInserted.begin(), gInserted.end(), [menuID](MenuRef m) { return m->id == menuID; });
}

void CalcMenuSize(MenuRef menu)
{
    if (!menu || !menu->proc)
        return;
    // The answer does not come back through these arguments: the procedure is expected to call
    // SetMenuWidth and SetMenuHeight.
    Rect r{0, 0, 0, 0};
    int16_t item = 0;
    menu->proc(kMenuSizeMsg, menu, &r, Point{0, 0}, &item);
}

void SetMenuWidth(MenuRef menu, int16_t width)
{
    if (menu)
        menu->width = width;
}

void SetMenuHeight(MenuRef menu, int16_t height)
{
    if (menu)
        menu->height = height;
}

int16_t GetMenuWidth(MenuRef menu)
{
    return menu ? menu->width : 0;
}
int16_t GetMenuHeight(MenuRef menu)
{
    return menu ? menu->height : 0;
}

int32_t PopUpMenuSelect(MenuRef menu, int16_t top, int16_t left, int16_t popUpItem)
{
    std::vector<Point> path;
    // Taking the script before the checks uses it up even when the menu turns out to be null.
    path.swap(gTrackScript);
    if (!menu || !menu->proc)
        return 0;
    // Starts as an empty rectangle at the point; the procedure replaces it with the menu's real
    // frame.
    Rect frame{top, left, top, left};
    int16_t item = popUpItem;
    menu->proc(kMenuPopUpMsg, menu, &frame, Point{top, left}, &item);

    // The menu window: a port whose local coordinates are global ones.
    GrafPtr saved = nullptr;
    GetPort(&saved);
    Rect screen{-32000, -32000, 32000, 32000};
    CGrafPtr port = QDNewPort(screen);
    // Set only after placement, so MenuCurrentPort answers null during the pop-up message and this
    // port during drawing and tracking.
    gMenuPort = port;
    SetPort(port);
    Rect area = frame;
    item = 0;
    menu->proc(kMenuDrawMsg, menu, &area, Point{top, left}, &item);

    int16_t chosen = 0;
    for (const Point& pt : path) {
        int16_t found = 0;
        Rect r = frame;
        menu->proc(kMenuFindItemMsg, menu, &r, pt, &found);
        // Highlighting is sent only when the item changes; 0 stands for no item, so entering item
        // 1 sends the pair 0, 1.
        if (found != chosen) {
            int16_t pair[2] = {chosen, found};
            menu->proc(kMenuHiliteItemMsg, menu, &r, pt, pair);
        }
        chosen = found;
    }
    SetPort(saved);
    gMenuPort = nullptr;
    QDDisposePort(port);
    // Menu 200 with item 2 gives 200 * 65536 + 2 = 13107202.
    return chosen ? (int32_t(menu->id) << 16) | chosen : 0;
}

void MenuSetTrackScript(const std::vector<Point>& path)
{
    gTrackScript = path;
}

CGrafPtr MenuCurrentPort()
{
    return gMenuPort;
}

int16_t LMGetSysFontFam()
{
    return gSysFontFam;
}
void LMSetSysFontFam(int16_t family)
{
    gSysFontFam = family;
}
int16_t LMGetSysFontSize()
{
    return gSysFontSize;
}
void LMSetSysFontSize(int16_t size)
{
    gSysFontSize = size;
}
void LMSetLastSPExtra(int32_t)
{
}
