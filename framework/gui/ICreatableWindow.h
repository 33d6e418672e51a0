#pragma once

#include "framework/gui/IChildCreate.h"
#include "framework/gui/IWindow.h"

namespace Morvik {
namespace GUI {

// A window created inside a parent.
class ICreatableWindow : public virtual IWindow, public virtual IChildCreate
{
};

} // namespace GUI
} // namespace Morvik
