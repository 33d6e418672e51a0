#include "framework/gui/lightwidgets/CBitmapLightWidget.h"

namespace Morvik {
namespace GUI {
namespace LightWidgets {

CBitmapLightWidget::CBitmapLightWidget()
{
    ConnectGraphics();
}

CBitmapLightWidget::~CBitmapLightWidget()
{
    DisconnectGraphics();
}

} // namespace LightWidgets
} // namespace GUI
} // namespace Morvik
