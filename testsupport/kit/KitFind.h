#pragma once
// Finds what a person sees in the kit's windows on the offscreen desktop: controls by their label or role, the
// tabs of a tab view and the items of an open menu by their text, so tests click them where they are drawn.
#include "platform/desktop/View.h"
#include "platform/desktop/Window.h"
#include "platform/kit/Kit.h"
#include "platform/kit/KitListView.h"
#include "platform/kit/KitMenuPanel.h"
#include "platform/kit/KitPainter.h"
#include "platform/kit/KitStyle.h"
#include "platform/kit/KitTabView.h"

#include <string>
#include <vector>

namespace KitTest {

using namespace Platform::Kit;
using namespace Platform::ObjC;
namespace D = Platform::Desktop;

// The UTF-8 text of a string object.
inline std::string TextOf(id string)
{
    const char* text = objc_msgSend<const char*>(string, Selector("UTF8String"));
    return text ? text : "";
}

// Whether the object's class is the kit class of that name or one of its subclasses.
inline bool IsKitKind(id object, const char* name)
{
    const Class kind = KitClass(name);
    for (Class c = object ? object_getClass(object) : nullptr; c; c = class_getSuperclass(c))
        if (c == kind)
            return true;
    return false;
}

// The label a kit view shows: the title of buttons and boxes, the text of fields; "" for others.
inline std::string LabelOf(id view)
{
    if (IsKitKind(view, "NSButton") || IsKitKind(view, "NSBox"))
        return TextOf(objc_msgSend<id>(view, Selector("title")));
    if (IsKitKind(view, "NSTextField"))
        return TextOf(objc_msgSend<id>(view, Selector("stringValue")));
    return "";
}

// The first view under the desktop view (depth first) whose label is the text, or whose kit class is the one of
// that name (its role, e.g. "NSTableView"); null when none.
inline D::View* Find(D::View& view, const std::string& labelOrRole)
{
    const id object = static_cast<id>(view.GetUserData());
    if (object && (LabelOf(object) == labelOrRole || IsKitKind(object, labelOrRole.c_str())))
        return &view;
    for (D::View* sub : view.GetSubviews())
        if (D::View* found = Find(*sub, labelOrRole))
            return found;
    return nullptr;
}

// The first view of the window whose label or role is the text; null when none.
inline D::View* Find(D::Window& window, const std::string& labelOrRole)
{
    return window.GetContentView() ? Find(*window.GetContentView(), labelOrRole) : nullptr;
}

// The middle of a view on the screen.
inline D::Point CentreOnScreen(const D::View& view)
{
    return view.ToScreen(D::Point{view.GetFrame().width / 2, view.GetFrame().height / 2});
}

// The middle of a rectangle.
inline D::Point CentreOf(const D::Rect& box)
{
    return D::Point{box.x + box.width / 2, box.y + box.height / 2};
}

// The screen box of the tab of that label of the window's first tab view, as the tab view lays its tabs out;
// empty (no width) when there is none.
inline D::Rect FindTab(D::Window& window, const std::string& label)
{
    D::View* view = Find(window, "NSTabView");
    if (!view)
        return D::Rect{};
    const id tabs = static_cast<id>(view->GetUserData());
    std::vector<double> widths;
    int found = -1;
    const int count = objc_msgSend<int>(tabs, Selector("numberOfTabViewItems"));
    for (int i = 0; i < count; ++i) {
        const std::string text
            = TextOf(objc_msgSend<id>(objc_msgSend<id>(tabs, Selector("tabViewItemAtIndex:"), i), Selector("label")));
        widths.push_back(Detail::CKitPainter::TextWidth(Detail::Style::DefaultFont(), text));
        found = found < 0 && text == label ? i : found;
    }
    if (found < 0)
        return D::Rect{};
    const Detail::CBox box = Detail::TabBoxes(widths, view->GetFrame().width)[size_t(found)];
    const D::Point corner = view->ToScreen(D::Point{int32_t(box.x), int32_t(box.y)});
    return D::Rect{corner.x, corner.y, int32_t(box.width), int32_t(box.height)};
}

// The screen box of the item of that title in a shown menu window; empty (no width) when it has none.
inline D::Rect FindMenuItem(D::Window& menu, const std::string& title)
{
    const auto* panel = dynamic_cast<const Detail::CMenuPanel*>(menu.GetDelegate());
    for (int i = 0; panel && i < panel->GetCount(); ++i)
        if (TextOf(objc_msgSend<id>(panel->ItemObject(i), Selector("title"))) == title)
            return panel->ItemRect(i);
    return D::Rect{};
}

// The row selected in the window's first list (a file panel's files), -1 when none is or there is no list.
inline int SelectedRow(D::Window& window)
{
    const D::View* list = Find(window, "NSTableView");
    return list ? Detail::ListSelectedRow(static_cast<id>(list->GetUserData())) : -1;
}

} // namespace KitTest
