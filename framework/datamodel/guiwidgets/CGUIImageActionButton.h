#pragma once

#include "framework/datamodel/guiwidgets/CGUIActionButtonBase.h"
#include "framework/datamodel/guiwidgets/CPushableImageWidgetGraphics.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// A button drawn from state images that runs a model action when clicked.
class CGUIImageActionButton : public CGUIActionButtonBase
{
public:
    // Holds action (the skin model's placeholder until connected).
    explicit CGUIImageActionButton(Objects::IConstAction* action);
    // Leaves the drawer.
    ~CGUIImageActionButton() override;

    // The state images.
    Graphics::I2DGraphics& GetGraphics() override { return m_graphics; }
    using GUI::CLightWidget::GetGraphics;
    // The state images.
    CPushableImageWidgetGraphics& GetImageGraphics() { return m_graphics; }

private:
    CPushableImageWidgetGraphics m_graphics;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
