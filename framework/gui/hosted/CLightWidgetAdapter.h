#pragma once

#include "framework/gui/TLightWidgetAdapter.h"
#include "framework/gui/osx/CWidget.h"

namespace Morvik {
namespace GUI {

// The native widget that shows one tree of light widgets in one plain view.
class CLightWidgetAdapter : public TLightWidgetAdapter<CWidget>
{
public:
    // Shows root (deleted with the adapter when owned).
    CLightWidgetAdapter(ILightWidget* root, bool owned);

    // Creates a plain view of the run-time class "CWidget" under the parent's view.
    bool CreateNativeControl(IWidget* parent) override;
};

} // namespace GUI
} // namespace Morvik
