#pragma once

#include "framework/gui/osx/CWidget.h"

namespace Morvik {
namespace GUI {
namespace Widgets {

// A system tab view whose pages show other widgets' views.
class CTabWidget : public CWidget
{
public:
    // 200 x 200, takes focus; no view yet.
    CTabWidget();

    // Creates the tab view ("CTabWidget" over NSTabView).
    bool CreateNativeControl(IWidget* parent) override;
    // Adds a tab showing the page's view (taken from where it was); the first tab is selected.
    void AddTab(IWidget* page, const char* label, int, int);
    // Removes every tab; the pages are not destroyed.
    void RemoveAllTabs();
};

} // namespace Widgets
} // namespace GUI
} // namespace Morvik
