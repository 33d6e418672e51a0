#pragma once

#include "framework/gui/osx/CWidget.h"

namespace Morvik {
namespace GUI {

// A drawn widget over a plain view; derived widgets supply the graphics and targets.
class CCustomWidget : public CWidget
{
public:
    // No view yet.
    CCustomWidget() = default;

    // Creates a plain view under the parent's view.
    bool CreateNativeControl(IWidget* parent) override { return CreateView(parent); }
};

} // namespace GUI
} // namespace Morvik
