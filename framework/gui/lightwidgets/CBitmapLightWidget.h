#pragma once

#include "framework/graphics/CImageGraphics.h"
#include "framework/gui/CLightWidget.h"

namespace Morvik {
namespace GUI {
namespace LightWidgets {

// A light widget that shows a picture through the image drawer it contains.
class CBitmapLightWidget : public CLightWidget
{
public:
    // An empty picture slot in normal draw mode.
    CBitmapLightWidget();
    // Stops listening to the drawer.
    ~CBitmapLightWidget() override;

    // The image drawer.
    Graphics::I2DGraphics& GetGraphics() override { return m_image; }
    // The image drawer, for setting the picture and draw mode (shown at the next redraw).
    Graphics::CImageGraphics& GetImage() { return m_image; }

private:
    Graphics::CImageGraphics m_image;
};

} // namespace LightWidgets
} // namespace GUI
} // namespace Morvik
