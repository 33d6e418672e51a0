#pragma once

#include "framework/gui/ILightWidget.h"

namespace Morvik {
namespace GUI {

// The light widget that takes the pointer at p (w's coordinates), or null.
ILightWidget* FindLightWidgetAt(ILightWidget& w, const Core::C2DPoint& p);

// Whether ancestor is widget or one of widget's light ancestors.
bool IsLightWidgetWithin(const ILightWidget* widget, const ILightWidget* ancestor);

} // namespace GUI
} // namespace Morvik
