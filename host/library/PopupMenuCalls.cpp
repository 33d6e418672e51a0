/*
 * Builds a pop-up editor's custom menu, works out the area it covers and lends it a menu font; a
 * Use that changes the system font needs a later Restore on the same object.
 */
#include "host/library/PopupMenuCalls.h"

#include "host/library/CDAEError.h"
#include "platform/hostsdk/HostErrorCodes.h"

MenuRef NewPopupMenu(MenuDefProcPtr proc, int16_t id, void* owner)
{
    MenuRef menu = nullptr;
    if (CreateCustomMenu(proc, id, &menu) != 0 || !menu) {
        DisposeMenu(menu);
        throw CDAEError(HostError::kObjectMissing);
    }
    SetMenuItemRefCon(menu, 0, reinterpret_cast<uintptr_t>(owner));
    return menu;
}

// A frame of top 10, left 20, bottom 30, right 40 becomes 9, 19, 32, 42.
Rect PopupOverlayRect(const Rect& frame)
{
    Rect overlay = frame;
    overlay.top = int16_t(overlay.top - 1);
    overlay.left = int16_t(overlay.left - 1);
    overlay.bottom = int16_t(overlay.bottom + 2);
    overlay.right = int16_t(overlay.right + 2);
    return overlay;
}

void SPopupMenuFont::Use(int16_t font, int16_t fontSize)
{
    family = LMGetSysFontFam();
    size = LMGetSysFontSize();
    changed = family != font || size != fontSize;
    if (changed) {
        LMSetSysFontFam(font);
        LMSetSysFontSize(fontSize);
        LMSetLastSPExtra(-1);
    }
}

void SPopupMenuFont::Restore()
{
    // Makes a second Restore, or one without a Use, do nothing.
    if (!changed)
        return;
    LMSetSysFontFam(family);
    LMSetSysFontSize(size);
    LMSetLastSPExtra(-1);
    changed = false;
}
