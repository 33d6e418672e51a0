#pragma once

#include "framework/foundation/core/TOwnership.h"
#include "framework/gui/CLightWidget.h"

namespace Morvik {
namespace GUI {
namespace LightWidgets {

// A light widget that shows any drawer it is given.
class CGraphicsLightWidget : public CLightWidget
{
public:
    // Shows graphics (deleted with the widget when owned); listens to it at once.
    CGraphicsLightWidget(Graphics::I2DGraphics* graphics, bool owned);
    // Stops listening, then deletes an owned drawer.
    ~CGraphicsLightWidget() override;

    // The drawer.
    Graphics::I2DGraphics& GetGraphics() override { return *m_graphics.Get(); }

private:
    Core::TOwnership<Graphics::I2DGraphics> m_graphics;
};

} // namespace LightWidgets
} // namespace GUI
} // namespace Morvik
