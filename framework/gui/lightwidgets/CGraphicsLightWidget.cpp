/*
 * Connects to the drawer once m_graphics holds it and disconnects in the destructor body, before
 * that member can delete it; the drawer must not be null, as GetGraphics dereferences it untested.
 */
#include "framework/gui/lightwidgets/CGraphicsLightWidget.h"

#include <cassert>

namespace Morvik {
namespace GUI {
namespace LightWidgets {

CGraphicsLightWidget::CGraphicsLightWidget(Graphics::I2DGraphics* graphics, bool owned)
    : m_graphics(graphics, owned ? 1 : 0)
{
    assert(graphics);
    ConnectGraphics();
}

CGraphicsLightWidget::~CGraphicsLightWidget()
{
    DisconnectGraphics();
}

} // namespace LightWidgets
} // namespace GUI
} // namespace Morvik
