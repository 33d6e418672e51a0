#pragma once

#include "framework/gui/IEvent.h"

namespace Morvik {
namespace GUI {

// The native view of a widget was created.
class IWindowCreateEvent : public virtual IEvent
{
};

} // namespace GUI
} // namespace Morvik
