#pragma once

#include <cstdint>

#include "framework/foundation/core/C2DPoint.h"
#include "framework/foundation/core/C2DRectangle.h"
#include "framework/foundation/core/C2DSize.h"
#include "framework/graphics/C2DFloatPoint.h"
#include "framework/graphics/CColor.h"
#include "framework/graphics/CTextFormat.h"
#include "platform/nativegraphics/NativeContext.h"

namespace Morvik {
namespace Graphics {

class IBitmap;
class IFont;
class IImage;

// The one drawing interface: pixels in a top-left, y-down system. A surface
// lives for one drawing pass.
class IDrawSurface
{
public:
    // The context drawn on (null once detached).
    virtual NativeContextRef GetNativeHandle() = 0;
    // Pen colour of lines and points, and text colour.
    virtual void SetColor(const CColor& color) = 0;
    // Pen style (0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot); lines are drawn solid.
    virtual void SetPenStyle(int style) = 0;
    // One-pixel line, both end pixels included.
    virtual void DrawLine(const Core::C2DPoint& from, const Core::C2DPoint& to) = 0;
    // Lines between consecutive points; nothing for fewer than two.
    virtual void DrawPolyline(const Core::C2DPoint* points, int count) = 0;
    // One pixel.
    virtual void DrawPoint(const Core::C2DPoint& point) = 0;
    // Each point as by DrawPoint; nothing for a count below 1.
    virtual void DrawPoints(const Core::C2DPoint* points, int count) = 0;
    // One-pixel outline; nothing when the width or height is 0.
    virtual void DrawRect(const Core::C2DRectangle& rect) = 0;
    // Line at sub-pixel positions.
    virtual void DrawLine(const Core::C2DFloatPoint& from, const Core::C2DFloatPoint& to) = 0;
    // Sub-pixel lines between consecutive points.
    virtual void DrawPolyline(const Core::C2DFloatPoint* points, int count) = 0;
    // Point at a sub-pixel position.
    virtual void DrawPoint(const Core::C2DFloatPoint& point) = 0;
    // Each point as by the float DrawPoint.
    virtual void DrawPoints(const Core::C2DFloatPoint* points, int count) = 0;
    // Colour of FillRect and of opaque text backgrounds.
    virtual void SetFillColor(const CColor& color) = 0;
    // Fills the rectangle.
    virtual void FillRect(const Core::C2DRectangle& rect) = 0;
    // Copies the size-sized part of the image at source to destination, unscaled.
    virtual void DrawImage(
        IImage& image, const Core::C2DPoint& source, const Core::C2DPoint& destination, const Core::C2DSize& size)
        = 0;
    // As DrawImage with a constant opacity (255 opaque).
    virtual void DrawImageAlpha(IImage& image, const Core::C2DPoint& source, const Core::C2DPoint& destination,
        const Core::C2DSize& size, uint8_t alpha)
        = 0;
    // Scales the source part into the destination rectangle; false when nothing was drawn (no picture, or
    // the frame's budget skipped it).
    virtual bool DrawImageStretched(
        IImage& image, const Core::C2DRectangle& source, const Core::C2DRectangle& destination)
        = 0;
    // As DrawImage for a bitmap.
    virtual void DrawBitmap(
        IBitmap& bitmap, const Core::C2DPoint& source, const Core::C2DPoint& destination, const Core::C2DSize& size)
        = 0;
    // As DrawImageAlpha for a bitmap.
    virtual void DrawBitmapAlpha(IBitmap& bitmap, const Core::C2DPoint& source, const Core::C2DPoint& destination,
        const Core::C2DSize& size, uint8_t alpha)
        = 0;
    // As DrawImageStretched for a bitmap.
    virtual void DrawBitmapStretched(
        IBitmap& bitmap, const Core::C2DRectangle& source, const Core::C2DRectangle& destination)
        = 0;
    // The whole image with its top-left corner at the position.
    virtual void DrawImageLayer(IImage& image, const Core::C2DPoint& position) = 0;
    // The same with a constant opacity.
    virtual void DrawImageLayerAlpha(IImage& image, const Core::C2DPoint& position, uint8_t alpha) = 0;
    // The whole image scaled into the rectangle.
    virtual void DrawImageLayerInRect(IImage& image, const Core::C2DRectangle& rect) = 0;
    // One line of UTF-8 text whose top-left corner is at the position.
    virtual void DrawText(const char* text, const Core::C2DPoint& position) = 0;
    // UTF-8 text aligned in a rectangle.
    virtual void DrawText(const char* text, const Core::C2DRectangle& rect, const CTextFormat& format) = 0;
    // Font of the following text operations (the surface keeps its own copy).
    virtual void SetFont(const IFont& font) = 0;
    // False: text operations first fill their box with the fill colour.
    virtual void SetTextBackgroundTransparent(bool transparent) = 0;
    // Size of one line of text.
    virtual Core::C2DSize MeasureText(const char* text) = 0;
    // Size of formatted text in the available width (0: the width follows the text).
    virtual Core::C2DSize MeasureText(const char* text, const CTextFormat& format, int width) = 0;
    // Moves the origin of the following operations.
    virtual void Translate(const Core::C2DPoint& offset) = 0;
    // The current translation.
    virtual Core::C2DPoint GetOrigin() = 0;
    // Bounds of the current clip, in current coordinates.
    virtual Core::C2DRectangle GetClipBox() = 0;
    // Intersects the clip with the rectangle.
    virtual void ClipToRect(const Core::C2DRectangle& rect) = 0;
    // Multiplies the opacity of what follows by alpha / 255 (255 keeps it); SaveState keeps the opacity.
    virtual void ScaleOpacity(uint8_t alpha) = 0;
    // Pushes transformation, clip, colours and opacity.
    virtual void SaveState() = 0;
    // Pops what the matching SaveState pushed.
    virtual void RestoreState() = 0;
    // The pixels drawn on when the surface draws into bitmap memory, else null; owned by the surface.
    virtual IBitmap* GetBitmap() = 0;
    // The same.
    virtual const IBitmap* GetBitmap() const = 0;
    // Destroys the surface.
    virtual ~IDrawSurface() { }
};

} // namespace Graphics
} // namespace Morvik
