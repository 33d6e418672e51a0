#pragma once

#include "framework/datamodel/controls/CStringViewer.h"
#include "framework/graphics/CTextDrawer.h"
#include "framework/gui/CLightWidget.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// A string of the data model as read-only text.
class CGUIStringViewer : public GUI::CLightWidget
{
public:
    // Shows text (which must outlive it or be replaced through the viewer).
    CGUIStringViewer(Controls::IConstString& text, bool transparent);
    // Leaves the drawer.
    ~CGUIStringViewer() override;

    // The text drawer.
    Graphics::I2DGraphics& GetGraphics() override { return m_drawer; }
    using GUI::CLightWidget::GetGraphics;
    // The string viewer.
    Controls::CStringViewer& GetViewer() { return m_viewer; }
    // The text drawer (font, format, auto size).
    Graphics::CTextDrawer& GetTextDrawer() { return m_drawer; }

private:
    Controls::CStringViewer m_viewer;
    Graphics::CTextDrawer m_drawer;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
