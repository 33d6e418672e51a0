#pragma once

#include "framework/datamodel/guiwidgets/WidgetStates.h"
#include "framework/foundation/core/TArgCommand.h"
#include "framework/foundation/core/TCommand.h"
#include "framework/foundation/core/TIConstValue.h"
#include "framework/graphics/C2DGraphicsBase.h"
#include "framework/graphics/CColor.h"
#include "framework/graphics/CTextDrawer.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// A text coloured by the widget's pushable state: one text colour per state.
class CTextControlGraphics : public Graphics::C2DGraphicsBase
{
public:
    // Draws text in the colour of state (neither owned); every colour black.
    CTextControlGraphics(Core::TIConstValue<const char*>& text, Core::TIConstValue<PushableWidget::EStateValue>& state);
    // Stops listening.
    ~CTextControlGraphics() override;

    // Stores a state's colour; the drawer takes the current state's colour when it changed.
    void SetStateTextColor(int state, uint8_t red, uint8_t green, uint8_t blue);
    // The text drawer (font, format, auto size).
    Graphics::CTextDrawer& GetTextDrawer() { return m_drawer; }

    // The text, over the whole surface.
    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* updateRegion) override;
    // Hit everywhere.
    bool HitTest(const Core::C2DPoint& point) const override;
    // The drawer's transparency.
    bool IsTransparent() const override;
    // The graphics and the drawer take the size.
    void SetSize(const Core::C2DSize& size) override;

private:
    void ApplyStateColor();
    void OnDrawerRedraw(const Core::C2DRectangle&);
    void OnDrawerSize();

    Graphics::CTextDrawer m_drawer;
    Graphics::CColor m_colors[PushableWidget::kStatesCount];
    Core::TIConstValue<PushableWidget::EStateValue>& m_state;
    Core::TArgCommand<CTextControlGraphics, const Core::C2DRectangle&> m_redrawRelay;
    Core::TCommand<CTextControlGraphics> m_sizeRelay;
    Core::TCommand<CTextControlGraphics> m_stateListener;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
