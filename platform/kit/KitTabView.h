#pragma once
// NSTabView: tab view items, the selected one's view shown.
#include "platform/kit/KitCommon.h"
#include "platform/kit/KitView.h"

#include <vector>

namespace Platform {
namespace Kit {
namespace Detail {

// A tab view's state: its items (retained), the selected one, and the view the selected item's view lies in.
class CTabViewData : public CViewData
{
public:
    std::vector<id> tabs;
    id selectedTab = nil;
    id tabContent = nil;

    ~CTabViewData() override;
};

// The tabs' boxes for labels of the widths: side by side, overlapping by their frames, centred over the width.
std::vector<CBox> TabBoxes(const std::vector<double>& labelWidths, double width);

// The index of the tab whose box holds (x, y), or -1.
int TabIndexAt(const std::vector<CBox>& boxes, double x, double y);

// Registers NSTabView.
void RegisterTabView();

} // namespace Detail
} // namespace Kit
} // namespace Platform
