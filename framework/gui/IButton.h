#pragma once

#include "framework/gui/IWidget.h"

namespace Morvik {
namespace GUI {

// A push button.
class IButton : public virtual IWidget
{
public:
    // Whether the button is the window's default button.
    virtual void SetDefault(bool isDefault) = 0;
    // Presses the button.
    virtual void Click() = 0;
};

} // namespace GUI
} // namespace Morvik
