#pragma once

#include "framework/datamodel/CCaptureText.h"
#include "framework/graphics/CTextDrawer.h"
#include "framework/gui/CLightWidget.h"

namespace Morvik {
namespace GUI {
namespace LightWidgets {

// A light widget that shows a text through the text drawer it contains.
class CTextLightWidget : public CLightWidget
{
public:
    // An empty text in the platform's text colours; transparent leaves the background unpainted.
    explicit CTextLightWidget(bool transparent);
    // Stops listening to the drawer.
    ~CTextLightWidget() override;

    // The text drawer.
    Graphics::I2DGraphics& GetGraphics() override { return m_drawer; }
    // The text shown.
    DataModel::CCaptureText& GetText() { return m_text; }
    // The text drawer, for font, format and colours.
    Graphics::CTextDrawer& GetDrawer() { return m_drawer; }

private:
    DataModel::CCaptureText m_text;
    Graphics::CTextDrawer m_drawer;
};

} // namespace LightWidgets
} // namespace GUI
} // namespace Morvik
