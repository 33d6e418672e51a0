#pragma once

#include "framework/datamodel/guiwidgets/CImageGroupBoxGraphics.h"
#include "framework/gui/CLightWidget.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// A decorative frame of nine images; lets the mouse through unless told otherwise.
class CGUIImageGroupBox : public GUI::CLightWidget
{
public:
    CGUIImageGroupBox();
    // Leaves the drawer.
    ~CGUIImageGroupBox() override;

    // The nine-part graphics.
    Graphics::I2DGraphics& GetGraphics() override { return m_graphics; }
    using GUI::CLightWidget::GetGraphics;
    // The nine-part graphics.
    CImageGroupBoxGraphics& GetBoxGraphics() { return m_graphics; }

private:
    CImageGroupBoxGraphics m_graphics;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
