#pragma once
// A person choosing from a menu on the screen: the menu and its sub-menus
// as menu windows, the item under the pointer highlighted, sub-menus opened
// as the pointer or the arrow keys reach their items. It ends on a click or
// a release on an item, Return, Escape or a press outside the menus; its
// modal run waits in the desktop's pump.
#include "platform/desktop/Event.h"
#include "platform/desktop/Geometry.h"
#include "platform/kit/KitCommon.h"
#include "platform/nativegraphics/NativeFont.h"

#include <memory>
#include <vector>

namespace Platform {
namespace Kit {
namespace Detail {

class CMenuPanel;

// Where a menu opens.
struct CMenuPlacement
{
    // The screen rectangle the menu opens at (top-left origin).
    D::Rect anchor;
    // The item put over the anchor and highlighted; -1 opens the menu with its top-left corner at the anchor's and
    // nothing highlighted.
    int item = -1;
    // The least width of the menu.
    double minWidth = 0;
    // The font of the items (not retained).
    NativeFontRef font = nullptr;
};

class CMenuTracker
{
public:
    // A tracker of the menu at the placement.
    CMenuTracker(id menu, const CMenuPlacement& placement);
    // Closes the menus still open.
    ~CMenuTracker();
    CMenuTracker(const CMenuTracker&) = delete;
    CMenuTracker& operator=(const CMenuTracker&) = delete;

    // Shows the menu and waits in the desktop's pump; answers the chosen item, or nil (dismissed).
    id Run();

    // A pointer event that reached one of the menus.
    void Pointer(const D::Event& event);
    // A key event that reached the menus.
    void Key(const D::Event& event);
    // Ends without a choice.
    void Dismiss();

private:
    int PanelAt(D::Point screen) const;
    void Highlight(size_t panel, int item);
    void OpenSubmenu(size_t panel, int item);
    void CloseAfter(size_t panel);
    void Choose(size_t panel, int item);

    id m_menu;
    CMenuPlacement m_placement;
    std::vector<std::unique_ptr<CMenuPanel>> m_panels;
    id m_chosen = nil;
    bool m_done = false;
    // A release chooses only once the pointer moved or pressed in a menu: the
    // release of the click that opened the menu does not.
    bool m_armed = false;
    D::Point m_openedAt;
};

} // namespace Detail
} // namespace Kit
} // namespace Platform
