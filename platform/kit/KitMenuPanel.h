#pragma once
// One open menu on the screen: a desktop window of the menu kind showing the
// menu's items (check marks, disabled items, separators, sub-menu arrows)
// with one of them highlighted. It hands the pointer and the keys that reach
// it to its tracker.
#include "platform/desktop/IViewDelegate.h"
#include "platform/desktop/IWindowDelegate.h"
#include "platform/kit/KitCommon.h"
#include "platform/kit/KitPopUpWindow.h"
#include "platform/nativegraphics/NativeFont.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {
namespace Desktop {
class View;
class Window;
} // namespace Desktop

namespace Kit {
namespace Detail {

class CMenuTracker;

class CMenuPanel : public D::IViewDelegate, public D::IWindowDelegate
{
public:
    // Lays the menu's items out (at least minWidth wide); the window is made by Show.
    CMenuPanel(CMenuTracker& tracker, id menu, NativeFontRef font, double minWidth);
    // Closes the window.
    ~CMenuPanel() override;
    CMenuPanel(const CMenuPanel&) = delete;
    CMenuPanel& operator=(const CMenuPanel&) = delete;

    // The menu shown.
    id GetMenu() const { return m_menu; }
    // The window's size.
    D::Size GetSize() const;
    // The top of an item inside the window.
    int32_t ItemTop(int index) const;
    // Puts the window's top-left corner at a screen point (kept on the screen) and shows it in front.
    void Show(D::Point topLeft, D::Window* parent);
    // The window (null before Show).
    D::Window* GetWindow() const { return m_popUp ? &m_popUp->GetWindow() : nullptr; }
    // Whether the screen point lies on the window.
    bool Contains(D::Point screen) const;
    // The item at a screen point, or -1.
    int ItemAt(D::Point screen) const;
    // An item's rectangle on the screen.
    D::Rect ItemRect(int index) const;
    // The number of items.
    int GetCount() const { return int(m_items.size()); }
    // The item object at an index.
    id ItemObject(int index) const { return m_items[size_t(index)].item; }
    // Whether the item can be highlighted and chosen (enabled, not a separator).
    bool IsSelectable(int index) const;
    // The item's sub-menu, or nil.
    id SubmenuOf(int index) const;
    // The highlighted item, or -1.
    int GetHighlighted() const { return m_highlighted; }
    // Highlights an item (-1: none).
    void SetHighlighted(int index);
    // The next selectable item after (step 1) or before (step -1) the highlighted one; -1 when none.
    int NextSelectable(int step) const;

    // IViewDelegate
    void Draw(D::View& view, const D::DrawContext& context) override;
    bool HitTest(D::View& view, D::Point p) override;
    bool HandleEvent(D::View& view, const D::Event& event) override;
    bool AcceptsFirstResponder(D::View& view) override;
    // IWindowDelegate
    bool HandleKeyEvent(D::Window& window, const D::Event& event) override;
    void PressedOutside(D::Window& window, const D::Event& event) override;

private:
    struct CItem
    {
        id item;
        double top;
        double height;
    };

    CMenuTracker& m_tracker;
    id m_menu;
    NativeFontRef m_font;
    std::vector<CItem> m_items;
    double m_width = 0;
    double m_height = 0;
    int m_highlighted = -1;
    std::unique_ptr<CPopUpWindow> m_popUp;
};

} // namespace Detail
} // namespace Kit
} // namespace Platform
