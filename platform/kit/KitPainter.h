#pragma once
// Draws the kit's controls in view pixels: origin at the top left, y down,
// whatever the view's own coordinates, over the graphics stand-in.
#include "platform/kit/KitCommon.h"
#include "platform/kit/KitStyle.h"
#include "platform/nativegraphics/NativeContext.h"

#include <string>
#include <vector>

namespace Platform {
namespace Desktop {
struct DrawContext;
} // namespace Desktop

namespace Kit {
namespace Detail {

// A rectangle of view pixels.
struct CBox
{
    double x;
    double y;
    double width;
    double height;

    // Whether the point lies inside.
    bool Contains(double px, double py) const { return px >= x && py >= y && px < x + width && py < y + height; }
    // The box shrunk by d on every side.
    CBox Inset(double d) const { return CBox{x + d, y + d, width - 2 * d, height - 2 * d}; }
};

class CKitPainter
{
public:
    // Draws into the view being drawn now (drawRect:); IsValid is false outside a draw.
    explicit CKitPainter(id view);
    // Draws into a desktop view's part of its window (a view of the kit's own windows).
    explicit CKitPainter(const D::DrawContext& context);
    // Gives the context its state back.
    ~CKitPainter();
    CKitPainter(const CKitPainter&) = delete;
    CKitPainter& operator=(const CKitPainter&) = delete;

    // Whether there is something to draw into.
    bool IsValid() const { return m_port != nullptr; }
    // Fills the box.
    void Fill(const CBox& box, const CKitColor& color);
    // Strokes a one-pixel frame just inside the box.
    void Frame(const CBox& box, const CKitColor& color);
    // Strokes a line between pixel centres.
    void Line(double x0, double y0, double x1, double y1, const CKitColor& color, double width = 1);
    // Fills a disc.
    void Disc(double cx, double cy, double radius, const CKitColor& color);
    // A tick inside the box.
    void CheckMark(const CBox& box, const CKitColor& color);
    // A small triangle pointing down (or up) with its tip at (cx, tipY).
    void Triangle(double cx, double tipY, double half, bool down, const CKitColor& color);
    // A small triangle pointing right with its tip at (tipX, cy).
    void RightTriangle(double tipX, double cy, double half, const CKitColor& color);
    // One line of text with its baseline at y.
    void Text(const std::string& text, NativeFontRef font, double x, double y, const CKitColor& color);
    // One line of text centred vertically in the box, left-aligned at its x (or centred horizontally).
    void TextIn(const CBox& box, const std::string& text, NativeFontRef font, const CKitColor& color, bool centred);
    // Limits the drawing to the box (till Restore or the painter goes).
    void Clip(const CBox& box);
    // Saves the clip.
    void Save();
    // Restores the clip saved last.
    void Restore();

    // The width of a line of text.
    static double TextWidth(NativeFontRef font, const std::string& text);
    // The baseline of a line of text centred vertically in the box.
    static double Baseline(NativeFontRef font, const CBox& box);
    // The distance from one line of text to the next.
    static double LineHeight(NativeFontRef font);
    // The lines of a text broken at its line breaks and between words to fit the width.
    static std::vector<std::string> WrapLines(NativeFontRef font, const std::string& text, double width);
    // The height of the lines WrapLines makes of the text.
    static double WrappedHeight(NativeFontRef font, const std::string& text, double width);

private:
    void Begin(double height, bool flipped);

    NativeContextRef m_port = nullptr;
    bool m_ownsPort = false;
};

} // namespace Detail
} // namespace Kit
} // namespace Platform
