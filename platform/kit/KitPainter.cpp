/*
 * Draws simple shapes and text for controls in coordinates that run down from the view's top-left
 * corner, whichever way the port underneath runs. A painter either borrows the port of the current
 * graphics context or creates one over a draw context's pixels. Both constructors leave one saved
 * graphics state, which the destructor restores. Without a port the drawing calls do nothing,
 * while the text measuring works from the font alone.
 */
#include "platform/kit/KitPainter.h"

#include "platform/desktop/IViewDelegate.h"
#include "platform/kit/KitGraphicsContext.h"
#include "platform/kit/KitView.h"

#include <cmath>

namespace Platform {
namespace Kit {
namespace Detail {

namespace {

void SetFill(NativeContextRef port, const CKitColor& c)
{
    NativeContextSetFillColor(port, c.r, c.g, c.b, c.a);
}

void SetStroke(NativeContextRef port, const CKitColor& c)
{
    NativeContextSetStrokeColor(port, c.r, c.g, c.b, c.a);
}

} // namespace

CKitPainter::CKitPainter(id view)
{
    CGraphicsContextData* drawing = Data<CGraphicsContextData>(t_currentContext);
    CViewData* data = ViewData(view);
    // m_port is set only after this check, so a painter made outside a drawing pass stays without
    // a port.
    if (!drawing || !drawing->port || !data)
        return;
    m_port = drawing->port;
    Begin(data->Height(), IsFlipped(view));
}

CKitPainter::CKitPainter(const D::DrawContext& context)
{
    m_port = NativeContextCreateWindow(
        context.pixels, context.bufferSize.width, context.bufferSize.height, context.stride);
    if (!m_port)
        return;
    m_ownsPort = true;
    // The port is y-up over the whole buffer: move its origin to the view's top-left corner.
    NativeContextTranslateCTM(m_port, context.origin.x, double(context.bufferSize.height) - context.origin.y);
    NativeContextScaleCTM(m_port, 1, -1);
    NativeContextSaveGState(m_port);
    // Turns glyphs upright again, since the flip above would otherwise draw them upside down.
    NativeContextSetTextMatrix(m_port, NativeAffine{1, 0, 0, -1, 0, 0});
    NativeContextClipToRect(m_port,
        NativeRect{
            double(context.clip.x), double(context.clip.y), double(context.clip.width), double(context.clip.height)});
}

CKitPainter::~CKitPainter()
{
    if (!m_port)
        return;
    NativeContextRestoreGState(m_port);
    // Only a port created by this painter is released; a borrowed one just gets its state back.
    if (m_ownsPort)
        NativeContextRelease(m_port);
}

void CKitPainter::Begin(double height, bool flipped)
{
    // Saved before any change, so that the destructor can hand the borrowed port back as it was. A
    // flipped view already runs downwards and needs only the text matrix.
    NativeContextSaveGState(m_port);
    if (!flipped) {
        // Pixel row r of a y-up view of height h has its centre at h - r - 0.5.
        NativeContextTranslateCTM(m_port, 0, height);
        NativeContextScaleCTM(m_port, 1, -1);
    }
    NativeContextSetTextMatrix(m_port, NativeAffine{1, 0, 0, -1, 0, 0});
}

void CKitPainter::Fill(const CBox& box, const CKitColor& color)
{
    if (!m_port || box.width <= 0 || box.height <= 0)
        return;
    SetFill(m_port, color);
    NativeContextFillRect(m_port, NativeRect{box.x, box.y, box.width, box.height});
}

void CKitPainter::Frame(const CBox& box, const CKitColor& color)
{
    // Below two pixels the opposite edges would overlap, so the box is filled whole.
    if (box.width < 2 || box.height < 2) {
        Fill(box, color);
        return;
    }
    Fill(CBox{box.x, box.y, box.width, 1}, color);
    Fill(CBox{box.x, box.y + box.height - 1, box.width, 1}, color);
    // The sides leave out the corner pixels, so a translucent colour is not laid on twice. A box 5
    // high gets sides of 3; at height 2 they are empty and Fill skips them.
    Fill(CBox{box.x, box.y + 1, 1, box.height - 2}, color);
    Fill(CBox{box.x + box.width - 1, box.y + 1, 1, box.height - 2}, color);
}

void CKitPainter::Line(double x0, double y0, double x1, double y1, const CKitColor& color, double width)
{
    if (!m_port)
        return;
    SetStroke(m_port, color);
    NativeContextSetLineWidth(m_port, width);
    NativeContextStrokeLineSegment(m_port, x0, y0, x1, y1);
}

void CKitPainter::Disc(double cx, double cy, double radius, const CKitColor& color)
{
    // Horizontal strips of the disc, each a pixel row.
    for (double y = std::floor(cy - radius); y < cy + radius; y += 1) {
        const double mid = y + 0.5 - cy;
        // Rounding down can add a row whose centre is outside the disc, where the root would be of
        // a negative number. With cy 8.75 and radius 3, row 5 has mid -3.25 and is skipped.
        if (std::fabs(mid) >= radius)
            continue;
        const double half = std::sqrt(radius * radius - mid * mid);
        Fill(CBox{cx - half, y, 2 * half, 1}, color);
    }
}

void CKitPainter::CheckMark(const CBox& box, const CKitColor& color)
{
    const double x = box.x;
    const double y = box.y;
    const double w = box.width;
    const double h = box.height;
    // The short stroke runs down to the corner and the long one up from it: in a 10 by 10 box at
    // the origin, (1.8, 5.2) to (4.2, 7.8) to (8.4, 2).
    Line(x + w * 0.18, y + h * 0.52, x + w * 0.42, y + h * 0.78, color, 2);
    Line(x + w * 0.42, y + h * 0.78, x + w * 0.84, y + h * 0.2, color, 2);
}

void CKitPainter::Triangle(double cx, double tipY, double half, bool down, const CKitColor& color)
{
    // Rows widen by two pixels away from the tip: half 4 gives widths 1, 3, 5 and 7. Pointing down
    // with tipY 10, they lie at y 9, 8, 7 and 6.
    for (double row = 0; row < half; row += 1) {
        const double y = down ? tipY - row - 1 : tipY + row;
        Fill(CBox{cx - row - 0.5, y, 2 * row + 1, 1}, color);
    }
}

void CKitPainter::RightTriangle(double tipX, double cy, double half, const CKitColor& color)
{
    for (double column = 0; column < half; column += 1)
        Fill(CBox{tipX - column - 1, cy - column - 0.5, 1, 2 * column + 1}, color);
}

void CKitPainter::Text(const std::string& text, NativeFontRef font, double x, double y, const CKitColor& color)
{
    if (m_port && !text.empty())
        NativeContextShowText(m_port, font, text.c_str(), x, y, color.r, color.g, color.b, color.a, false);
}

void CKitPainter::TextIn(
    const CBox& box, const std::string& text, NativeFontRef font, const CKitColor& color, bool centred)
{
    // Rounded down to a whole offset: text 33 wide in a box of 100 starts 33 in. Text wider than
    // the box gets a negative offset and sticks out on both sides.
    const double x = centred ? box.x + std::floor((box.width - TextWidth(font, text)) / 2) : box.x;
    Text(text, font, x, Baseline(font, box), color);
}

void CKitPainter::Clip(const CBox& box)
{
    if (m_port)
        NativeContextClipToRect(m_port, NativeRect{box.x, box.y, box.width, box.height});
}

void CKitPainter::Save()
{
    if (m_port)
        NativeContextSaveGState(m_port);
}

// Needs a Save of its own before it; an extra Restore would take the state saved by the
// constructor, and the coordinates set up after it would be lost.
void CKitPainter::Restore()
{
    if (m_port)
        NativeContextRestoreGState(m_port);
}

double CKitPainter::TextWidth(NativeFontRef font, const std::string& text)
{
    double width = 0, ascent = 0, descent = 0;
    NativeFontMeasureLine(font, text.c_str(), &width, &ascent, &descent);
    return width;
}

double CKitPainter::Baseline(NativeFontRef font, const CBox& box)
{
    double width = 0, ascent = 0, descent = 0;
    // Measures a fixed sample instead of the text, so that different texts in equal boxes share a
    // baseline. With a box 20 high at y 0, ascent 11 and descent 3, it is 3 + 11 = 14.
    NativeFontMeasureLine(font, "Xg", &width, &ascent, &descent);
    return std::floor(box.y + (box.height - (ascent + descent)) / 2 + ascent);
}

double CKitPainter::LineHeight(NativeFontRef font)
{
    double width = 0, ascent = 0, descent = 0;
    NativeFontMeasureLine(font, "Xg", &width, &ascent, &descent);
    return std::ceil(ascent + descent + 3);
}

std::vector<std::string> CKitPainter::WrapLines(NativeFontRef font, const std::string& text, double width)
{
    std::vector<std::string> lines;
    size_t start = 0;
    // The <= lets empty text give one empty line, and a newline at the end give an empty last
    // line.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string paragraph = text.substr(start, end - start);
        std::string line;
        size_t at = 0;
        while (at < paragraph.size()) {
            size_t next = paragraph.find(' ', at);
            if (next == std::string::npos)
                next = paragraph.size();
            const std::string word = paragraph.substr(at, next - at);
            const std::string longer = line.empty() ? word : line + " " + word;
            // A word goes to the next line only if the current one has text, so a word wider than
            // the width gets a line to itself and is not split. The space at a break is dropped.
            if (!line.empty() && TextWidth(font, longer) > width) {
                lines.push_back(line);
                line = word;
            } else {
                line = longer;
            }
            at = next + 1;
        }
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

double CKitPainter::WrappedHeight(NativeFontRef font, const std::string& text, double width)
{
    return LineHeight(font) * double(WrapLines(font, text, width).size());
}

} // namespace Detail
} // namespace Kit
} // namespace Platform
