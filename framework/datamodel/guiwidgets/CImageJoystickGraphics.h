#pragma once

#include "framework/datamodel/controls/IParamViewer.h"
#include "framework/datamodel/guiwidgets/WidgetStates.h"
#include "framework/foundation/core/CEventProvider.h"
#include "framework/foundation/core/TCommand.h"
#include "framework/foundation/core/TIConstValue.h"
#include "framework/graphics/C2DGraphicsBase.h"
#include "framework/graphics/CDynamicImageCatalog.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// A thumb image placed by two parameters: x across, y upwards, inside
// horizontal and vertical margins. Only the thumb is drawn and hit.
class CImageJoystickGraphics : public Graphics::C2DGraphicsBase
{
public:
    // Follows state, x and y (none owned); five empty thumb images.
    CImageJoystickGraphics(
        Core::TIConstValue<PushableWidget::EStateValue>& state, Controls::IParamViewer& x, Controls::IParamViewer& y);
    // Stops listening.
    ~CImageJoystickGraphics() override;

    // The opaque thumb image of a state.
    void SetThumbImage(int state, Graphics::ISharedImage& image, Graphics::ISharedBitmap* mask);
    // The blended thumb image of a state.
    void SetThumbAlphaImage(int state, Graphics::ISharedImage& image, Graphics::ISharedBitmap* mask, int alpha);
    // Distance of the hot spot's travel from the left and right edges.
    void SetHMargin(int margin);
    // Distance of the hot spot's travel from the top and bottom edges.
    void SetVMargin(int margin);
    int GetHMargin() const { return m_hMargin; }
    int GetVMargin() const { return m_vMargin; }
    // Notified when a margin changes.
    Core::IEventProvider& GetMarginsEventProvider() { return m_marginsChanged; }
    // The point of the thumb placed on the values (-1: half the thumb).
    Core::C2DPoint GetThumbHotSpot() const;
    // The thumb's top-left for the current values.
    Core::C2DPoint GetThumbPosition() const;
    // The size of the normal thumb image.
    Core::C2DSize GetThumbSize() const;

    // The thumb of the current state.
    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* updateRegion) override;
    // The thumb image's own hit test.
    bool HitTest(const Core::C2DPoint& point) const override;
    // Always: only the thumb is painted.
    bool IsTransparent() const override;

private:
    void OnValueChanged();
    void OnStateChanged();

    Graphics::CDynamicImageCatalog m_thumbs;
    Core::TIConstValue<PushableWidget::EStateValue>& m_state;
    Controls::IParamViewer& m_x;
    Controls::IParamViewer& m_y;
    int m_hMargin = 0;
    int m_vMargin = 0;
    Core::C2DPoint m_hotSpot{-1, -1};
    Core::C2DPoint m_lastThumbPosition;
    Core::CEventProvider m_marginsChanged;
    Core::TCommand<CImageJoystickGraphics> m_valueListener;
    Core::TCommand<CImageJoystickGraphics> m_stateListener;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
