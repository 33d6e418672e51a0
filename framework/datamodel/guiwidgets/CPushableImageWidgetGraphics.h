#pragma once

#include "framework/datamodel/guiwidgets/WidgetStates.h"
#include "framework/foundation/core/TArgCommand.h"
#include "framework/foundation/core/TCommand.h"
#include "framework/foundation/core/TIConstValue.h"
#include "framework/graphics/C2DGraphicsBase.h"
#include "framework/graphics/CMultiImageDrawer.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// One of five images, chosen by the widget's pushable state.
class CPushableImageWidgetGraphics : public Graphics::C2DGraphicsBase
{
public:
    // Follows state (not owned; it outlives the graphics); five empty images.
    explicit CPushableImageWidgetGraphics(Core::TIConstValue<PushableWidget::EStateValue>& state);
    // Stops listening.
    ~CPushableImageWidgetGraphics() override;

    // Stores an opaque image for a state (outside 0-4: ignored).
    void SetImage(int index, Graphics::ISharedImage& image, Graphics::ISharedBitmap* mouseMask);
    // Stores an image blended with its alpha channel and alpha (0-255).
    void SetAlphaImage(int index, Graphics::ISharedImage& image, Graphics::ISharedBitmap* mouseMask, int alpha);
    // The drawer and then the graphics take the largest image's size.
    void SizeToImages();
    // Shows the image of the current state.
    void UpdateImageIndex();

    // The image of the current state.
    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* updateRegion) override;
    // Its hit test.
    bool HitTest(const Core::C2DPoint& point) const override;
    // Its transparency.
    bool IsTransparent() const override;
    // The image drawer.
    Graphics::CMultiImageDrawer& GetDrawer() { return m_drawer; }

private:
    void OnDrawerRedraw(const Core::C2DRectangle&);

    Core::TIConstValue<PushableWidget::EStateValue>& m_state;
    Graphics::CMultiImageDrawer m_drawer;
    Core::TCommand<CPushableImageWidgetGraphics> m_update;
    Core::TArgCommand<CPushableImageWidgetGraphics, const Core::C2DRectangle&> m_relay;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
