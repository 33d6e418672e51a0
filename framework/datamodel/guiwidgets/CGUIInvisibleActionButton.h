#pragma once

#include "framework/datamodel/guiwidgets/C2DEmptyGraphics.h"
#include "framework/datamodel/guiwidgets/CGUIActionButtonBase.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// An action button that draws nothing, laid over a picture of itself.
class CGUIInvisibleActionButton : public CGUIActionButtonBase
{
public:
    // Holds action (the skin model's placeholder until connected).
    explicit CGUIInvisibleActionButton(Objects::IConstAction* action);
    // Leaves the drawer.
    ~CGUIInvisibleActionButton() override;

    // The empty drawer, hit inside its size.
    Graphics::I2DGraphics& GetGraphics() override { return m_graphics; }
    using GUI::CLightWidget::GetGraphics;

private:
    Graphics::C2DEmptyGraphics m_graphics;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
