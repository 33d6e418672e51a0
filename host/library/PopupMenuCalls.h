#pragma once
// What the pop-up control editors do alike around their custom menus.
#include "platform/hostsdk/HostErrorCodes.h"
#include <cstdint>

#include "platform/menus/Menus.h"
#include "platform/quickdraw/QuickDraw.h"

// Creates the custom menu id drawn by proc, with owner as item 0's reference for proc to find;
// CDAEError HostError::kObjectMissing when it cannot be made.
MenuRef NewPopupMenu(MenuDefProcPtr proc, int16_t id, void* owner);

// The menu frame grown by its border and shadow: what the overlay port must cover.
Rect PopupOverlayRect(const Rect& frame);

// The system menu font, swapped for an editor's own while its menu is up.
struct SPopupMenuFont
{
    // Makes font and size the system menu font, keeping the old one; nothing when they already are.
    void Use(int16_t font, int16_t size);
    // Puts the kept font back when Use changed it.
    void Restore();

    int16_t family = 0;
    int16_t size = 0;
    bool changed = false;
};
