#pragma once

#include "framework/datamodel/controls/IParamViewer.h"
#include "framework/datamodel/controls/NumberConversions.h"
#include "framework/foundation/core/C2DPoint.h"
#include "framework/foundation/core/TArgCommand.h"
#include "framework/foundation/core/TCommand.h"
#include "framework/foundation/core/TIConstValue.h"
#include "framework/graphics/C2DGraphicsBase.h"
#include "framework/graphics/CMultiBitmapLinearDrawer.h"
#include "framework/graphics/CMultiImageDrawer.h"
#include "framework/graphics/IDrawSurface.h"

#include <algorithm>
#include <cmath>

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// A parameter drawn as a bar split at its position between a selected and a
// background image, with an optional thumb riding on the bar. N images per
// set; the image of a state is the state itself, the last image for states
// beyond it (so a two-image meter shows image 1 for every enabled state).
template <class EImageIndex, int N, class EState>
class TGUISkinParamLinearMeterGraphics : public Graphics::C2DGraphicsBase
{
public:
    // Follows viewer and state (neither owned; both outlive the graphics).
    TGUISkinParamLinearMeterGraphics(Controls::IParamViewer& viewer, Core::TIConstValue<EState>& state)
        : m_viewer(viewer)
        , m_state(state)
        , m_valueCommand(this, &TGUISkinParamLinearMeterGraphics::UpdateValue)
        , m_stateCommand(this, &TGUISkinParamLinearMeterGraphics::UpdateImages)
        , m_relay(this, &TGUISkinParamLinearMeterGraphics::OnMemberRedraw)
    {
        m_bar.m_plainCatalog.SetImagesCount(N);
        m_bar.m_selectedCatalog.SetImagesCount(N);
        m_thumb.m_catalog.SetImagesCount(N);
        m_viewer.GetValueChangedEvents().AddListener(&m_valueCommand);
        m_viewer.GetReverseChangedEvents().AddListener(&m_valueCommand);
        m_state.GetValueChangedEvents().AddListener(&m_stateCommand);
        m_bar.GetRedrawEventProvider().AddListener(&m_relay);
        m_thumb.GetRedrawEventProvider().AddListener(&m_relay);
    }
    // Stops listening.
    ~TGUISkinParamLinearMeterGraphics() override
    {
        m_thumb.GetRedrawEventProvider().RemoveListener(&m_relay);
        m_bar.GetRedrawEventProvider().RemoveListener(&m_relay);
        m_state.GetValueChangedEvents().RemoveListener(&m_stateCommand);
        m_viewer.GetReverseChangedEvents().RemoveListener(&m_valueCommand);
        m_viewer.GetValueChangedEvents().RemoveListener(&m_valueCommand);
    }

    // The image index of a state.
    virtual EImageIndex GetImageIndex(EState state) const
    {
        const int index = static_cast<int>(state);
        return static_cast<EImageIndex>(index < 0 ? 0 : (index < N ? index : N - 1));
    }

    // The bar drawer: catalogs, margins, orientation.
    Graphics::C2DGraphicsBase& GetBar() { return m_bar; }
    // The bar drawer with its catalogs, filled by the owner.
    GUIWidgets::CMultiBitmapLinearDrawer& GetBarDrawer() { return m_bar; }
    // The thumb drawer with its catalog, filled by the owner.
    Graphics::CMultiImageDrawer& GetThumbDrawer() { return m_thumb; }
    // The bar's centre line inside the bar image (-1: the middle).
    void SetBarCenter(const Core::C2DPoint& center) { m_barCenter = center; }
    // The thumb's hot point inside the thumb image (-1: the middle).
    void SetThumbCenter(const Core::C2DPoint& center) { m_thumbCenter = center; }
    // Horizontal or vertical bar.
    void SetHorizontal(bool horizontal) { m_bar.SetHorizontal(horizontal); }
    // Whether the bar is horizontal.
    bool IsHorizontal() const { return m_bar.IsHorizontal(); }

    // The thumb's hot point with the -1 defaults applied.
    Core::C2DPoint GetThumbCenter() const
    {
        const Core::C2DSize t = m_thumb.GetMaxImageSize();
        return Core::C2DPoint(m_thumbCenter.x != -1 ? m_thumbCenter.x : (t.cx - 1) / 2,
            m_thumbCenter.y != -1 ? m_thumbCenter.y : (t.cy - 1) / 2);
    }
    // The bar's centre with the -1 defaults applied.
    Core::C2DPoint GetBarCenter() const
    {
        const Core::C2DSize b = m_bar.GetSize();
        return Core::C2DPoint(
            m_barCenter.x != -1 ? m_barCenter.x : (b.cx - 1) / 2, m_barCenter.y != -1 ? m_barCenter.y : (b.cy - 1) / 2);
    }
    // The top-left of the bar inside the graphics.
    Core::C2DPoint GetBarOffset() const
    {
        const Core::C2DPoint tc = GetThumbCenter();
        const Core::C2DPoint bc = GetBarCenter();
        if (m_bar.IsHorizontal())
            return Core::C2DPoint(std::max(tc.x - m_bar.GetMarginBefore(), 0), std::max(tc.y, bc.y) - bc.y);
        return Core::C2DPoint(std::max(tc.x, bc.x) - bc.x, std::max(tc.y - m_bar.GetMarginAfter(), 0));
    }
    // The top-left of the thumb image at the current position.
    Core::C2DPoint GetThumbPosition() const
    {
        const Core::C2DPoint tc = GetThumbCenter();
        const Core::C2DPoint bc = GetBarCenter();
        const Core::C2DPoint offset = GetBarOffset();
        const Core::C2DSize b = m_bar.GetSize();
        const int mb = m_bar.GetMarginBefore();
        const int ma = m_bar.GetMarginAfter();
        const float p = m_bar.GetPosition();
        if (m_bar.IsHorizontal())
            return Core::C2DPoint(offset.x + mb + Travel(b.cx - mb - ma - 1, p) - tc.x, std::max(tc.y, bc.y) - tc.y);
        return Core::C2DPoint(std::max(tc.x, bc.x) - tc.x, offset.y + ma + Travel(b.cy - mb - ma - 1, 1.0f - p) - tc.y);
    }
    // The natural size for the images, margins and centres.
    Core::C2DSize ComputeImageSize() const
    {
        const Core::C2DPoint tc = GetThumbCenter();
        const Core::C2DPoint bc = GetBarCenter();
        const Core::C2DSize b = m_bar.GetSize();
        const Core::C2DSize t = m_thumb.GetMaxImageSize();
        const int mb = m_bar.GetMarginBefore();
        const int ma = m_bar.GetMarginAfter();
        if (m_bar.IsHorizontal()) {
            const int width = t.cx ? b.cx + Overhangs(tc.x, t.cx, mb, ma) : b.cx;
            return Core::C2DSize(width, std::max(b.cy - bc.y, t.cy - tc.y) + std::max(tc.y, bc.y));
        }
        // A vertical bar draws its margin after at the top, its margin before at the bottom.
        const int height = t.cy ? b.cy + Overhangs(tc.y, t.cy, ma, mb) : b.cy;
        return Core::C2DSize(std::max(b.cx - bc.x, t.cx - tc.x) + std::max(tc.x, bc.x), height);
    }
    // Stores the size; the bar takes the length left by the thumb's overhangs.
    void SetSize(const Core::C2DSize& size) override
    {
        C2DGraphicsBase::SetSize(size);
        const Core::C2DPoint tc = GetThumbCenter();
        const Core::C2DSize t = m_thumb.GetMaxImageSize();
        Core::C2DSize bar = m_bar.GetSize();
        const int mb = m_bar.GetMarginBefore();
        const int ma = m_bar.GetMarginAfter();
        if (m_bar.IsHorizontal())
            bar.cx = std::max(0, m_size.cx - (t.cx ? Overhangs(tc.x, t.cx, mb, ma) : 0));
        else
            bar.cy = std::max(0, m_size.cy - (t.cy ? Overhangs(tc.y, t.cy, ma, mb) : 0));
        m_bar.SetSize(bar);
    }
    // Position and reversal from the viewer; the whole rectangle is redrawn.
    void UpdateValue()
    {
        m_bar.SetPosition(m_viewer.GetNormalizedValue());
        m_bar.SetReverse(m_viewer.IsReverse());
        Redraw();
    }
    // Images of the current state; the whole rectangle is redrawn.
    void UpdateImages()
    {
        const int index = static_cast<int>(GetImageIndex(m_state.GetValue()));
        m_bar.SetImageIndex(index);
        m_thumb.SetImageIndex(index);
        Redraw();
    }

    // The bar, then the thumb over it.
    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion*) override
    {
        DrawAt(surface, m_bar, GetBarOffset());
        DrawAt(surface, m_thumb, GetThumbPosition());
    }
    // The bar's hit test, else the thumb's.
    bool HitTest(const Core::C2DPoint& point) const override
    {
        const Core::C2DPoint bar = GetBarOffset();
        if (m_bar.HitTest(Core::C2DPoint(point.x - bar.x, point.y - bar.y)))
            return true;
        const Core::C2DPoint thumb = GetThumbPosition();
        return m_thumb.HitTest(Core::C2DPoint(point.x - thumb.x, point.y - thumb.y));
    }
    // True when the bar blends or leaves part of the rectangle unpainted.
    bool IsTransparent() const override
    {
        const Core::C2DSize natural = ComputeImageSize();
        const Core::C2DSize bar = m_bar.GetSize();
        return m_bar.IsTransparent() || bar.cx < natural.cx || bar.cy < natural.cy;
    }

private:
    // int(length x p + 0.5), the addition in double.
    static int Travel(int length, float p)
    {
        return Controls::SaturatingTruncate(static_cast<double>(static_cast<float>(length) * p) + 0.5);
    }
    // How far a thumb of that extent and centre reaches past the margins.
    static int Overhangs(int center, int extent, int before, int after)
    {
        return std::max(0, center - before) + std::max(0, extent - 1 - center - after);
    }
    static void DrawAt(Graphics::IDrawSurface& surface, Graphics::I2DDrawer& drawer, const Core::C2DPoint& at)
    {
        surface.SaveState();
        surface.Translate(at);
        drawer.Draw(surface, nullptr);
        surface.RestoreState();
    }
    void OnMemberRedraw(const Core::C2DRectangle&) { Redraw(); }

    Core::C2DPoint m_barCenter{-1, -1};
    Core::C2DPoint m_thumbCenter{-1, -1};
    GUIWidgets::CMultiBitmapLinearDrawer m_bar;
    Graphics::CMultiImageDrawer m_thumb;
    Controls::IParamViewer& m_viewer;
    Core::TIConstValue<EState>& m_state;
    Core::TCommand<TGUISkinParamLinearMeterGraphics> m_valueCommand;
    Core::TCommand<TGUISkinParamLinearMeterGraphics> m_stateCommand;
    Core::TArgCommand<TGUISkinParamLinearMeterGraphics, const Core::C2DRectangle&> m_relay;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
