#pragma once

#include "framework/gui/osx/CWidget.h"

namespace Morvik {
namespace GUI {

// A plain framework view between a foreign view and a framework widget, so
// that the widget's view always has a framework parent.
class CIsolationWidget : public CWidget
{
public:
    // No view yet.
    CIsolationWidget() = default;

    // Creates a plain view of the run-time class "CWidget" under the parent's view.
    bool CreateNativeControl(IWidget* parent) override;
};

} // namespace GUI
} // namespace Morvik
