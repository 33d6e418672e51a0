#pragma once

#include "framework/gui/IChildCreate.h"
#include "framework/gui/IWidget.h"

namespace Morvik {
namespace GUI {

// A widget created inside a parent.
class ICreatableWidget : public virtual IWidget, public virtual IChildCreate
{
};

} // namespace GUI
} // namespace Morvik
