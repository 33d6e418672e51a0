#pragma once

#include "framework/datamodel/controls/CParamTextViewer.h"
#include "framework/graphics/CTextDrawer.h"
#include "framework/gui/CLightWidget.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// A parameter's value as read-only text; the mouse passes through it.
class CGUIParamTextWidget : public GUI::CLightWidget
{
public:
    // Shows param (which must outlive it or be replaced through the viewer).
    explicit CGUIParamTextWidget(Controls::IConstParam& param);
    // Leaves the drawer.
    ~CGUIParamTextWidget() override;

    // The text drawer.
    Graphics::I2DGraphics& GetGraphics() override { return m_drawer; }
    using GUI::CLightWidget::GetGraphics;
    // The text viewer; its formatter is the widget's value-to-text.
    Controls::CParamTextViewer& GetViewer() { return m_viewer; }
    // The text drawer (font, format, auto size).
    Graphics::CTextDrawer& GetTextDrawer() { return m_drawer; }

private:
    Controls::CParamTextViewer m_viewer;
    Graphics::CTextDrawer m_drawer;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
