#pragma once

#include "framework/foundation/core/C2DPoint.h"
#include "framework/gui/IWidget.h"
#include "framework/gui/osx/CMenuBase.h"

namespace Morvik {
namespace GUI {

// A context menu that pops up at a screen point over a widget and reports
// the chosen item.
class CPopupMenu : public CMenuBase
{
public:
    // An untitled menu; nothing chosen.
    CPopupMenu();
    // Runs the item's action and records its index.
    void OnItemSelected(int index) override;
    // Shows the menu at a screen point over the widget's view; the chosen index or -1.
    virtual int Popup(IWidget* widget, const Core::C2DPoint& position);

private:
    int m_selectedIndex;
};

} // namespace GUI
} // namespace Morvik
