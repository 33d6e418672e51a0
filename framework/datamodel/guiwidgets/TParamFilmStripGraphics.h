#pragma once

#include "framework/datamodel/controls/IParamViewer.h"
#include "framework/datamodel/controls/NumberConversions.h"
#include "framework/foundation/core/TArgCommand.h"
#include "framework/foundation/core/TMethodCommand.h"
#include "framework/foundation/core/TIConstValue.h"
#include "framework/graphics/C2DGraphicsBase.h"
#include "framework/graphics/CMultiFilmStripDrawer.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// One frame of one film strip: the frame follows a parameter viewer's
// position, the strip the widget's state (one strip per state value).
template <class EState, int StripsCount>
class TParamFilmStripGraphics : public Graphics::C2DGraphicsBase
{
public:
    // Follows viewer and state (neither owned; both outlive the graphics).
    TParamFilmStripGraphics(Controls::IParamViewer& viewer, Core::TIConstValue<EState>& state)
        : m_viewer(viewer), m_state(state), m_update(this), m_relay(this, &TParamFilmStripGraphics::OnDrawerRedraw)
    {
        m_drawer.m_catalog.SetImagesCount(StripsCount);
        m_viewer.GetValueChangedEvents().AddListener(&m_update);
        m_state.GetValueChangedEvents().AddListener(&m_update);
        m_drawer.GetRedrawEventProvider().AddListener(&m_relay);
        UpdateFrame();
    }
    // Stops listening.
    ~TParamFilmStripGraphics() override
    {
        m_drawer.GetRedrawEventProvider().RemoveListener(&m_relay);
        m_state.GetValueChangedEvents().RemoveListener(&m_update);
        m_viewer.GetValueChangedEvents().RemoveListener(&m_update);
    }

    // Frames per strip (below 1 counts as 1); drops the strips stored. Unless
    // keepPositions, the viewer takes as many positions as there are frames.
    void SetImagesCount(int count, bool keepPositions = false)
    {
        count = count > 1 ? count : 1;
        m_drawer.m_catalog.SetImagesCount(0);
        m_drawer.m_catalog.SetImagesCount(StripsCount);
        if (!keepPositions)
            m_viewer.SetPositionsCount(count);
        m_drawer.m_framesCount = count;
        m_framesCount = count;
        UpdateFrame();
    }
    // Frames stacked top to bottom (true) or side by side.
    void SetVerticalStrip(bool vertical) { m_drawer.m_vertical = vertical ? 1 : 0; }
    // Stores an opaque strip for a state (outside 0 .. StripsCount - 1: ignored).
    void SetImage(int index, Graphics::ISharedImage& image, Graphics::ISharedBitmap* mouseMask)
    {
        m_drawer.m_catalog.SetImage(index, image, mouseMask);
    }
    // Stores a strip blended with its alpha channel and alpha.
    void SetAlphaImage(int index, Graphics::ISharedImage& image, Graphics::ISharedBitmap* mouseMask, int alpha)
    {
        const int bounded = alpha < 0 ? 0 : (alpha > 255 ? 255 : alpha);
        m_drawer.m_catalog.SetAlphaImage(index, image, mouseMask, static_cast<uint8_t>(bounded));
    }
    // Takes the size of one frame of the largest strip.
    void UpdateSizeFromImage()
    {
        m_drawer.SizeToLargestFrame();
        SetSize(m_drawer.GetSize());
    }
    // The drawer, then the graphics, take the size.
    void SetSize(const Core::C2DSize& size) override
    {
        m_drawer.SetSize(size);
        C2DGraphicsBase::SetSize(size);
    }
    // Frame = position x (frames - 1), rounded; strip = state.
    void UpdateFrame()
    {
        const float v = m_viewer.GetNormalizedValue();
        const float scaled = v * static_cast<float>(m_framesCount - 1);
        m_drawer.SetFrameIndex(Controls::SaturatingTruncate(static_cast<double>(scaled) + 0.5));
        m_drawer.SetImageIndex(static_cast<int>(m_state.GetValue()));
    }
    // Frames per strip.
    int GetFramesCount() const { return m_framesCount; }
    // The film-strip drawer.
    Graphics::CMultiFilmStripDrawer& GetDrawer() { return m_drawer; }

    // The current frame.
    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* updateRegion) override
    {
        m_drawer.Draw(surface, updateRegion);
    }
    // The current frame's hit test.
    bool HitTest(const Core::C2DPoint& point) const override { return m_drawer.HitTest(point); }
    // The current strip's transparency.
    bool IsTransparent() const override { return m_drawer.IsTransparent(); }

private:
    void OnDrawerRedraw(const Core::C2DRectangle&) { Redraw(); }

    Controls::IParamViewer& m_viewer;
    Core::TIConstValue<EState>& m_state;
    Graphics::CMultiFilmStripDrawer m_drawer;
    Core::TMethodCommand<TParamFilmStripGraphics, &TParamFilmStripGraphics::UpdateFrame> m_update;
    Core::TArgCommand<TParamFilmStripGraphics, const Core::C2DRectangle&> m_relay;
    int m_framesCount = 1;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
