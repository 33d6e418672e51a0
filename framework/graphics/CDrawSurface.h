#pragma once

#include <memory>
#include <vector>

#include "framework/foundation/core/Limits.h"
#include "framework/graphics/IAdaptedDrawSurface.h"

namespace Morvik {
namespace Graphics {

class CBitmapAdapter;

// A surface drawing through a native context: lines, fills, images, text.
class CDrawSurface : public virtual IAdaptedDrawSurface
{
public:
    // Texts are measured and drawn up to their first this many bytes (cut
    // before a character): more than a window can show on one line, and the
    // cost of a long text stays that of a page.
    static constexpr size_t kMaxTextBytes = Limits::kDrawnTextBytes;

    // Adopts one reference of the context (may be null).
    explicit CDrawSurface(NativeContextRef context);
    // Detaches the bitmap view and releases the context if one is held.
    ~CDrawSurface() override;
    CDrawSurface(const CDrawSurface&) = delete;
    CDrawSurface& operator=(const CDrawSurface&) = delete;

    // The operations of IDrawSurface: lines and points stroked, fills, images
    // placed upright, text as lines, transformation and clip, all through the
    // native context; see IDrawSurface for each.
    NativeContextRef GetNativeHandle() override;
    void SetColor(const CColor& color) override;
    void SetPenStyle(int style) override;
    void DrawLine(const Core::C2DPoint& from, const Core::C2DPoint& to) override;
    void DrawPolyline(const Core::C2DPoint* points, int count) override;
    void DrawPoint(const Core::C2DPoint& point) override;
    void DrawPoints(const Core::C2DPoint* points, int count) override;
    void DrawRect(const Core::C2DRectangle& rect) override;
    void DrawLine(const Core::C2DFloatPoint& from, const Core::C2DFloatPoint& to) override;
    void DrawPolyline(const Core::C2DFloatPoint* points, int count) override;
    void DrawPoint(const Core::C2DFloatPoint& point) override;
    void DrawPoints(const Core::C2DFloatPoint* points, int count) override;
    void SetFillColor(const CColor& color) override;
    void FillRect(const Core::C2DRectangle& rect) override;
    void DrawImage(IImage& image, const Core::C2DPoint& source, const Core::C2DPoint& destination,
        const Core::C2DSize& size) override;
    void DrawImageAlpha(IImage& image, const Core::C2DPoint& source, const Core::C2DPoint& destination,
        const Core::C2DSize& size, uint8_t alpha) override;
    bool DrawImageStretched(
        IImage& image, const Core::C2DRectangle& source, const Core::C2DRectangle& destination) override;
    void DrawBitmap(IBitmap& bitmap, const Core::C2DPoint& source, const Core::C2DPoint& destination,
        const Core::C2DSize& size) override;
    void DrawBitmapAlpha(IBitmap& bitmap, const Core::C2DPoint& source, const Core::C2DPoint& destination,
        const Core::C2DSize& size, uint8_t alpha) override;
    void DrawBitmapStretched(
        IBitmap& bitmap, const Core::C2DRectangle& source, const Core::C2DRectangle& destination) override;
    void DrawImageLayer(IImage& image, const Core::C2DPoint& position) override;
    void DrawImageLayerAlpha(IImage& image, const Core::C2DPoint& position, uint8_t alpha) override;
    void DrawImageLayerInRect(IImage& image, const Core::C2DRectangle& rect) override;
    void DrawText(const char* text, const Core::C2DPoint& position) override;
    void DrawText(const char* text, const Core::C2DRectangle& rect, const CTextFormat& format) override;
    void SetFont(const IFont& font) override;
    void SetTextBackgroundTransparent(bool transparent) override;
    Core::C2DSize MeasureText(const char* text) override;
    Core::C2DSize MeasureText(const char* text, const CTextFormat& format, int width) override;
    void Translate(const Core::C2DPoint& offset) override;
    Core::C2DPoint GetOrigin() override;
    Core::C2DRectangle GetClipBox() override;
    void ClipToRect(const Core::C2DRectangle& rect) override;
    void ScaleOpacity(uint8_t alpha) override;
    void SaveState() override;
    void RestoreState() override;
    IBitmap* GetBitmap() override;
    const IBitmap* GetBitmap() const override;
    // Returns the context without releasing it; the bitmap view lets go of it first.
    NativeContextRef DetachNativeContext() override;

    // Size of one line of text with the font alone; (0, 0) for a null text.
    virtual Core::C2DSize MeasureTextLine(const char* text);
    // Drops the bitmap view, releases the current context and adopts the new one.
    void AttachNativeContext(NativeContextRef context);

protected:
    // The text colour (also the pen colour of the software surfaces).
    const CColor& GetTextColor() const { return m_textColor; }

private:
    // Draws the source part of a native image into the destination rectangle, upright; false when nothing
    // was drawn.
    bool DrawNativeImagePart(
        NativeImageRef image, const Core::C2DRectangle& source, const Core::C2DRectangle& destination);
    // Draws a bitmap's snapshot through DrawNativeImagePart.
    void DrawBitmapPart(IBitmap& bitmap, const Core::C2DRectangle& source, const Core::C2DRectangle& destination);
    // Runs a draw with a constant opacity, inside its own saved state.
    template <class TDraw>
    void WithAlpha(uint8_t alpha, TDraw draw);
    // Detaches and deletes the bitmap view.
    void DropBitmapView() const;

    NativeContextRef m_context;
    mutable std::unique_ptr<CBitmapAdapter> m_bitmapView;
    std::vector<CColor> m_colorStack;
    CColor m_textColor;
    std::unique_ptr<IFont> m_font;
    bool m_textBackgroundTransparent;
};

// Size of formatted text measured with the font (when given) on the surface,
// or on a throw-away surface when none is given.
Core::C2DSize MeasureTextWithFont(
    const char* text, const CTextFormat& format, int width, const IFont* font, IDrawSurface* surface);

} // namespace Graphics
} // namespace Morvik
