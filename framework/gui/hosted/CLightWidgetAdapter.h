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
    // The light focus keeps the focus but loses (or gets back) the keys, as
    // when the focus moves: a key held now is released in another window.
    void OnWindowKeyChanged(bool key) override;
};

} // namespace GUI
} // namespace Morvik
