#include "framework/graphics/CDrawSurface.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "framework/foundation/core/StringFunctions.h"
#include "framework/graphics/BitmapContext.h"
#include "framework/graphics/CBitmapAdapter.h"
#include "framework/graphics/CFrameDrawBudget.h"
#include "framework/graphics/CSharedFont.h"
#include "framework/graphics/IFont.h"
#include "framework/graphics/IImage.h"
#include "framework/graphics/ImageFile.h"

namespace Morvik {
namespace Graphics {

namespace {

constexpr double kPi = 3.14159265358979323846;

double Component(uint8_t value)
{
    return value / 255.0;
}

// Measured line: advance width, ascent and descent.
struct CLineMetrics
{
    double width = 0.0;
    double ascent = 0.0;
    double descent = 0.0;
    bool valid = false;
};

CLineMetrics MeasureLine(NativeFontRef font, const char* text)
{
    CLineMetrics m;
    m.valid = NativeFontMeasureLine(font, text, &m.width, &m.ascent, &m.descent);
    return m;
}

Core::C2DSize SizeOf(const CLineMetrics& m)
{
    return Core::C2DSize(static_cast<int32_t>(std::ceil(static_cast<float>(m.width))),
        static_cast<int32_t>(std::ceil(static_cast<float>(m.ascent + m.descent))));
}

// The part of a text that is measured and drawn: its first kMaxTextBytes bytes, cut before a character.
std::string LaidOutPart(const char* text)
{
    return std::string(text, Core::Utf8PrefixLength(text, std::strlen(text), CDrawSurface::kMaxTextBytes));
}

// Pixels of a rectangle inside another.
int64_t PixelsInside(const Core::C2DRectangle& r, const Core::C2DRectangle& box)
{
    const int64_t left = std::max<int64_t>(r.x, box.x), top = std::max<int64_t>(r.y, box.y);
    const int64_t right = std::min<int64_t>(int64_t(r.x) + r.cx, int64_t(box.x) + box.cx);
    const int64_t bottom = std::min<int64_t>(int64_t(r.y) + r.cy, int64_t(box.y) + box.cy);
    return right > left && bottom > top ? (right - left) * (bottom - top) : 0;
}

// What a picture drawn scaled pays for its pixels inside the clip. Its filter costs several copies a pixel;
// drawn smaller, a pixel also gathers the source pixels it covers, which the platform's filter reads at most
// a reach of on each axis, at about two copies each. So a picture costs at most twice its own area however
// small it is drawn, and eight times what it covers however large.
int64_t ScaledCost(int64_t pixels, const Core::C2DRectangle& source, const Core::C2DRectangle& destination)
{
    if (pixels <= 0 || (source.cx == destination.cx && source.cy == destination.cy))
        return pixels;
    const auto gathered = [](int32_t from, int32_t to) {
        return to > 0 ? std::min(std::max(double(from) / to, 1.0), double(Limits::kFrameScaledFilterReach)) : 1.0;
    };
    const double each = std::max(double(Limits::kFrameScaledPixelCost),
        double(Limits::kFrameGatheredPixelCost) * gathered(source.cx, destination.cx)
            * gathered(source.cy, destination.cy));
    // Held far below overflow: past a frame's budget is past it.
    const double cost = std::ceil(double(pixels) * each);
    return cost < double(int64_t(1) << 62) ? int64_t(cost) : int64_t(1) << 62;
}

// The lines of a text, split at line feeds (a carriage return before one is dropped).
std::vector<std::string> SplitLines(const char* text)
{
    std::vector<std::string> lines(1);
    for (const char* p = text; *p; ++p) {
        if (*p == '\n') {
            if (!lines.back().empty() && lines.back().back() == '\r')
                lines.back().pop_back();
            lines.emplace_back();
        } else {
            lines.back().push_back(*p);
        }
    }
    return lines;
}

// A line broken between words so that each piece fits in limit (points); a word wider than the limit stands alone
// on its piece. Spaces at a break are dropped. A piece costs a few measures of about its own length: the longest
// fitting run of words is found by doubling, then halving, the number of words tried.
void BreakLine(NativeFontRef font, const std::string& line, double limit, std::vector<std::string>& pieces)
{
    size_t start = 0, scanned = 0;
    std::vector<size_t> ends;
    auto fits = [&](size_t end) { return MeasureLine(font, line.substr(start, end - start).c_str()).width <= limit; };
    // The end of the word after start with that index (a space after a non-space), or npos.
    auto wordEnd = [&](size_t index) {
        while (ends.size() <= index) {
            const size_t at = line.find(' ', scanned);
            if (at == std::string::npos)
                return at;
            scanned = at + 1;
            if (at != start && line[at - 1] != ' ')
                ends.push_back(at);
        }
        return ends[index];
    };
    for (;;) {
        ends.clear();
        scanned = start;
        // The first word always goes on the piece; good is the last word known to fit, bad the first known not to
        // (the whole rest counts as the word after the last).
        if (wordEnd(0) == std::string::npos)
            break;
        size_t good = 0, bad = std::string::npos;
        for (size_t step = 1; bad == std::string::npos; step *= 2) {
            const size_t end = wordEnd(good + step);
            if (end == std::string::npos) {
                if (fits(line.size()))
                    break;
                bad = ends.size();
            } else if (fits(end)) {
                good += step;
            } else {
                bad = good + step;
            }
        }
        if (bad == std::string::npos)
            break;
        while (good + 1 < bad) {
            const size_t middle = good + (bad - good) / 2;
            (fits(ends[middle]) ? good : bad) = middle;
        }
        const size_t next = line.find_first_not_of(' ', ends[good]);
        if (next == std::string::npos)
            break;
        pieces.push_back(line.substr(start, ends[good] - start));
        start = next;
    }
    pieces.push_back(line.substr(start));
}

// The lines of a text in a format: split at line feeds unless single-line, and with the word-break flag broken
// between words to fit in limit (none when 0 or less).
std::vector<std::string> LayOutLines(NativeFontRef font, const char* text, const CTextFormat& format, double limit)
{
    if (format.flags & CTextFormat::kSingleLine)
        return std::vector<std::string>(1, text);
    std::vector<std::string> lines = SplitLines(text);
    if (!(format.flags & CTextFormat::kWordBreak) || !(limit > 0.0))
        return lines;
    std::vector<std::string> pieces;
    for (const std::string& line : lines)
        BreakLine(font, line, limit, pieces);
    return pieces;
}

// The bounding box of a box rotated by the escapement.
Core::C2DSize Rotated(const Core::C2DSize& s, float escapement)
{
    if (escapement == 0.0f)
        return s;
    const double a = escapement * kPi / 180.0;
    const double c = std::fabs(std::cos(a)), si = std::fabs(std::sin(a));
    return Core::C2DSize(
        static_cast<int32_t>(s.cx * c + s.cy * si + 0.5), static_cast<int32_t>(s.cx * si + s.cy * c + 0.5));
}

// The size of one line of text in a font, as a surface holding the font measures it.
Core::C2DSize LineSizeInFont(const IFont* font, const char* text)
{
    if (!text || !font)
        return Core::C2DSize();
    const CLineMetrics m = MeasureLine(font->GetNativeFont(), LaidOutPart(text).c_str());
    return m.valid ? SizeOf(m) : Core::C2DSize();
}

// The size of a text of several lines in a font, as a surface holding the font measures it.
Core::C2DSize MeasureLinesInFont(const IFont* font, const char* text, const CTextFormat& format, int width)
{
    if (!text || !font || !NativeTextIsValid(text))
        return Core::C2DSize();
    const NativeFontRef native = font->GetNativeFont();
    Core::C2DSize block;
    for (const std::string& line : LayOutLines(native, LaidOutPart(text).c_str(), format, width)) {
        const Core::C2DSize s = SizeOf(MeasureLine(native, line.c_str()));
        block.cx = std::max(block.cx, s.cx);
        block.cy += s.cy;
    }
    return Rotated(block, font->GetEscapement());
}

// One segment between pixel centres, integer or float points alike.
template <class TPoint>
void StrokeCentred(NativeContextRef context, const TPoint& from, const TPoint& to)
{
    NativeContextStrokeLineSegment(context, from.x + 0.5, from.y + 0.5, to.x + 0.5, to.y + 0.5);
}

// The half-pixel segment that marks one point.
template <class TPoint>
void StrokePoint(NativeContextRef context, const TPoint& point)
{
    NativeContextStrokeLineSegment(context, point.x + 1.0, point.y + 0.5, point.x + 0.5, point.y + 0.5);
}

} // namespace

CDrawSurface::CDrawSurface(NativeContextRef context) : m_context(context), m_textBackgroundTransparent(true)
{
}

CDrawSurface::~CDrawSurface()
{
    DropBitmapView();
    ReleaseIfNotNull(m_context);
}

void CDrawSurface::DropBitmapView() const
{
    if (m_bitmapView) {
        m_bitmapView->DetachNativeContext();
        m_bitmapView.reset();
    }
}

void CDrawSurface::AttachNativeContext(NativeContextRef context)
{
    DropBitmapView();
    ReleaseIfNotNull(m_context);
    m_context = context;
}

NativeContextRef CDrawSurface::DetachNativeContext()
{
    DropBitmapView();
    NativeContextRef context = m_context;
    m_context = nullptr;
    return context;
}

NativeContextRef CDrawSurface::GetNativeHandle()
{
    return m_context;
}

void CDrawSurface::SetColor(const CColor& color)
{
    NativeContextSetStrokeColor(m_context, Component(color.r), Component(color.g), Component(color.b), 1.0);
    m_textColor = color;
}

void CDrawSurface::SetPenStyle(int)
{
}

void CDrawSurface::DrawLine(const Core::C2DPoint& from, const Core::C2DPoint& to)
{
    StrokeCentred(m_context, from, to);
}

void CDrawSurface::DrawPolyline(const Core::C2DPoint* points, int count)
{
    for (int i = 0; points && i + 1 < count; ++i)
        DrawLine(points[i], points[i + 1]);
}

void CDrawSurface::DrawPoint(const Core::C2DPoint& point)
{
    StrokePoint(m_context, point);
}

void CDrawSurface::DrawPoints(const Core::C2DPoint* points, int count)
{
    for (int i = 0; points && i < count; ++i)
        DrawPoint(points[i]);
}

void CDrawSurface::DrawRect(const Core::C2DRectangle& r)
{
    if (r.cx == 0 || r.cy == 0)
        return;
    const Core::C2DPoint a(r.x, r.y), b(r.x + r.cx - 1, r.y), c(r.x + r.cx - 1, r.y + r.cy - 1), d(r.x, r.y + r.cy - 1);
    DrawLine(a, b);
    DrawLine(b, c);
    DrawLine(c, d);
    DrawLine(d, a);
}

void CDrawSurface::DrawLine(const Core::C2DFloatPoint& from, const Core::C2DFloatPoint& to)
{
    StrokeCentred(m_context, from, to);
}

void CDrawSurface::DrawPolyline(const Core::C2DFloatPoint* points, int count)
{
    for (int i = 0; points && i + 1 < count; ++i)
        DrawLine(points[i], points[i + 1]);
}

void CDrawSurface::DrawPoint(const Core::C2DFloatPoint& point)
{
    StrokePoint(m_context, point);
}

void CDrawSurface::DrawPoints(const Core::C2DFloatPoint* points, int count)
{
    for (int i = 0; points && i < count; ++i)
        DrawPoint(points[i]);
}

void CDrawSurface::SetFillColor(const CColor& color)
{
    NativeContextSetFillColor(m_context, Component(color.r), Component(color.g), Component(color.b), 1.0);
}

void CDrawSurface::FillRect(const Core::C2DRectangle& r)
{
    NativeContextFillRect(m_context, {double(r.x), double(r.y), double(r.cx), double(r.cy)});
}

bool CDrawSurface::DrawNativeImagePart(
    NativeImageRef image, const Core::C2DRectangle& source, const Core::C2DRectangle& destination)
{
    if (!m_context || !image)
        return false;
    // What the frame pays is what reaches the surface: the picture inside the clip, scaled or not.
    if (!CFrameDrawBudget::TakePixels(ScaledCost(PixelsInside(destination, GetClipBox()), source, destination)))
        return false;
    const Core::C2DSize size = GetImageSize(image);
    NativeImageRef part = nullptr;
    if (source.x == 0 && source.y == 0 && source.cx == size.cx && source.cy == size.cy)
        part = NativeImageRetain(image);
    else
        part = NativeImageCreateWithImageInRect(image, source.x, source.y, source.cx, source.cy);
    if (!part)
        return false;
    // A local flip keeps the picture upright in the y-down system.
    NativeContextSaveGState(m_context);
    NativeContextTranslateCTM(m_context, 0, double(destination.y) + double(destination.cy));
    NativeContextScaleCTM(m_context, 1, -1);
    NativeContextDrawImage(
        m_context, {double(destination.x), 0.0, double(destination.cx), double(destination.cy)}, part);
    NativeContextRestoreGState(m_context);
    NativeImageRelease(part);
    return true;
}

void CDrawSurface::DrawBitmapPart(
    IBitmap& bitmap, const Core::C2DRectangle& source, const Core::C2DRectangle& destination)
{
    if (!m_context)
        return;
    NativeContextRef pixels = bitmap.GetNativeHandle();
    const uint8_t* data = static_cast<const uint8_t*>(NativeContextGetData(pixels));
    if (!data || NativeContextGetBitsPerPixel(pixels) != 32) {
        NativeImageRef snapshot = NativeContextCreateImage(pixels);
        DrawNativeImagePart(snapshot, source, destination);
        ReleaseIfNotNull(snapshot);
        return;
    }
    // Only the part drawn is read: a window's back buffer is redrawn a rectangle at a time.
    const Core::C2DSize size = bitmap.GetSize();
    const int32_t left = std::max(source.x, 0), top = std::max(source.y, 0);
    const int32_t right = std::min(source.x + source.cx, size.cx), bottom = std::min(source.y + source.cy, size.cy);
    if (right <= left || bottom <= top)
        return;
    const int32_t stride = NativeContextGetBytesPerRow(pixels);
    const uint8_t* first = data + static_cast<size_t>(top) * stride + static_cast<size_t>(left) * 4;
    // Another bitmap's pixels are drawn where they lie (a full window's back buffer is 64 MB); a bitmap drawn
    // into itself is copied first, since source and target may overlap.
    NativeImageRef part = pixels == m_context
        ? NativeImageCreateFromBGRA(first, right - left, bottom - top, stride, 32)
        : NativeImageCreateWithBGRANoCopy(first, right - left, bottom - top, stride, 32);
    DrawNativeImagePart(part, Core::C2DRectangle(0, 0, right - left, bottom - top), destination);
    ReleaseIfNotNull(part);
}

template <class TDraw>
void CDrawSurface::WithAlpha(uint8_t alpha, TDraw draw)
{
    SaveState();
    ScaleOpacity(alpha);
    draw();
    RestoreState();
}

void CDrawSurface::DrawImage(
    IImage& image, const Core::C2DPoint& source, const Core::C2DPoint& destination, const Core::C2DSize& size)
{
    DrawNativeImagePart(
        image.GetNativeHandle(), Core::C2DRectangle(source, size), Core::C2DRectangle(destination, size));
}

void CDrawSurface::DrawImageAlpha(IImage& image, const Core::C2DPoint& source, const Core::C2DPoint& destination,
    const Core::C2DSize& size, uint8_t alpha)
{
    WithAlpha(alpha, [&] { DrawImage(image, source, destination, size); });
}

bool CDrawSurface::DrawImageStretched(
    IImage& image, const Core::C2DRectangle& source, const Core::C2DRectangle& destination)
{
    return DrawNativeImagePart(image.GetNativeHandle(), source, destination);
}

void CDrawSurface::DrawBitmap(
    IBitmap& bitmap, const Core::C2DPoint& source, const Core::C2DPoint& destination, const Core::C2DSize& size)
{
    DrawBitmapPart(bitmap, Core::C2DRectangle(source, size), Core::C2DRectangle(destination, size));
}

void CDrawSurface::DrawBitmapAlpha(IBitmap& bitmap, const Core::C2DPoint& source, const Core::C2DPoint& destination,
    const Core::C2DSize& size, uint8_t alpha)
{
    WithAlpha(alpha, [&] { DrawBitmap(bitmap, source, destination, size); });
}

void CDrawSurface::DrawBitmapStretched(
    IBitmap& bitmap, const Core::C2DRectangle& source, const Core::C2DRectangle& destination)
{
    DrawBitmapPart(bitmap, source, destination);
}

void CDrawSurface::DrawImageLayer(IImage& image, const Core::C2DPoint& position)
{
    const Core::C2DSize size = image.GetSize();
    DrawNativeImagePart(
        image.GetNativeHandle(), Core::C2DRectangle(Core::C2DPoint(), size), Core::C2DRectangle(position, size));
}

void CDrawSurface::DrawImageLayerAlpha(IImage& image, const Core::C2DPoint& position, uint8_t alpha)
{
    WithAlpha(alpha, [&] { DrawImageLayer(image, position); });
}

void CDrawSurface::DrawImageLayerInRect(IImage& image, const Core::C2DRectangle& rect)
{
    DrawNativeImagePart(image.GetNativeHandle(), Core::C2DRectangle(Core::C2DPoint(), image.GetSize()), rect);
}

Core::C2DSize CDrawSurface::MeasureTextLine(const char* text)
{
    return LineSizeInFont(m_font.get(), text);
}

Core::C2DSize CDrawSurface::MeasureText(const char* text)
{
    const Core::C2DSize s = MeasureTextLine(text);
    return m_font ? Rotated(s, m_font->GetEscapement()) : s;
}

Core::C2DSize CDrawSurface::MeasureText(const char* text, const CTextFormat& format, int width)
{
    if (format.flags & CTextFormat::kSingleLine)
        return MeasureText(text);
    // Several lines: the widest line by the sum of the line heights.
    return MeasureLinesInFont(m_font.get(), text, format, width);
}

void CDrawSurface::DrawText(const char* whole, const Core::C2DPoint& position)
{
    if (!whole || !m_font || !m_context)
        return;
    const std::string part = LaidOutPart(whole);
    const char* text = part.c_str();
    if (!CFrameDrawBudget::TakeText(int64_t(part.size()), m_font->GetHeight()))
        return;
    NativeFontRef font = m_font->GetNativeFont();
    const CLineMetrics m = MeasureLine(font, text);
    if (!m.valid)
        return;
    if (!m_textBackgroundTransparent)
        FillRect(Core::C2DRectangle(position, SizeOf(m)));
    NativeContextSetShouldAntialias(m_context, m_font->GetQuality() != 3);
    NativeContextShowText(m_context, font, text, position.x, position.y + m.ascent, Component(m_textColor.r),
        Component(m_textColor.g), Component(m_textColor.b), 1.0, m_font->IsUnderline());
}

void CDrawSurface::DrawText(const char* whole, const Core::C2DRectangle& r, const CTextFormat& format)
{
    if (!whole || !m_font || !m_context || !NativeTextIsValid(whole))
        return;
    NativeFontRef font = m_font->GetNativeFont();
    if (!font)
        return;
    const std::string part = LaidOutPart(whole);
    const char* text = part.c_str();
    if (!CFrameDrawBudget::TakeText(int64_t(part.size()), m_font->GetHeight()))
        return;
    if (!m_textBackgroundTransparent)
        FillRect(r);
    NativeContextSaveGState(m_context);
    NativeContextTranslateCTM(m_context, r.x, r.y);
    const double W = r.cx, H = r.cy;
    double Wb = W, Hb = H;
    const float e = m_font->GetEscapement();
    if (e != 0.0f) {
        const double a = e * kPi / 180.0;
        const double C = std::fabs(std::cos(a)), S = std::fabs(std::sin(a));
        if (std::fabs(C - S) >= 1e-6) {
            Wb = (C * W - S * H) / (C * C - S * S);
            Hb = (C * H - S * W) / (C * C - S * S);
        } else {
            Hb = NativeFontGetLineInkHeight(font, LayOutLines(font, text, format, 0.0).front().c_str());
            Wb = H / C - Hb;
        }
        const double n = std::fmod(360.0 + e, 360.0);
        if (n <= 90)
            NativeContextTranslateCTM(m_context, 0, S * Wb);
        else if (n <= 180)
            NativeContextTranslateCTM(m_context, C * Wb, H);
        else if (n <= 270)
            NativeContextTranslateCTM(m_context, W, H - S * Wb);
        else if (n <= 360)
            NativeContextTranslateCTM(m_context, W - C * Wb, 0);
        NativeContextRotateCTM(m_context, -e * kPi / 180.0);
    }
    const std::vector<std::string> lines = LayOutLines(font, text, format, Wb);
    const CLineMetrics first = MeasureLine(font, lines.front().c_str());
    const double ascent = first.ascent, descent = first.descent;
    const double lineHeight = ascent + descent;
    const double blockHeight = lineHeight * lines.size();
    double top;
    if (format.vAlign == CTextFormat::kTop)
        top = 0.0;
    else if (format.vAlign == CTextFormat::kBottom)
        top = Hb - blockHeight;
    else
        top = (Hb - blockHeight) / 2;
    NativeContextSetShouldAntialias(m_context, m_font->GetQuality() != 3);
    for (size_t i = 0; i < lines.size(); ++i) {
        const CLineMetrics m = MeasureLine(font, lines[i].c_str());
        double left;
        if (format.hAlign == CTextFormat::kLeft)
            left = 0.0;
        else if (format.hAlign == CTextFormat::kRight)
            left = Wb - m.width;
        else
            left = (Wb - m.width) / 2;
        NativeContextShowText(m_context, font, lines[i].c_str(), left, top + i * lineHeight + ascent,
            Component(m_textColor.r), Component(m_textColor.g), Component(m_textColor.b), 1.0, m_font->IsUnderline());
    }
    NativeContextRestoreGState(m_context);
}

void CDrawSurface::SetFont(const IFont& font)
{
    font.GetNativeFont();
    m_font.reset(font.Clone());
}

void CDrawSurface::SetTextBackgroundTransparent(bool transparent)
{
    m_textBackgroundTransparent = transparent;
}

void CDrawSurface::Translate(const Core::C2DPoint& offset)
{
    NativeContextTranslateCTM(m_context, offset.x, offset.y);
}

Core::C2DPoint CDrawSurface::GetOrigin()
{
    const NativeAffine ctm = NativeContextGetCTM(m_context);
    return Core::C2DPoint(
        -static_cast<int32_t>(std::floor(ctm.tx + 0.5)), -static_cast<int32_t>(std::floor(ctm.ty + 0.5)));
}

Core::C2DRectangle CDrawSurface::GetClipBox()
{
    const NativeRect box = NativeContextGetClipBoundingBox(m_context);
    return Core::C2DRectangle(static_cast<int32_t>(box.x), static_cast<int32_t>(box.y),
        static_cast<int32_t>(box.width + 0.5), static_cast<int32_t>(box.height + 0.5));
}

void CDrawSurface::ClipToRect(const Core::C2DRectangle& r)
{
    NativeContextClipToRect(m_context, {double(r.x), double(r.y), double(r.cx), double(r.cy)});
}

void CDrawSurface::ScaleOpacity(uint8_t alpha)
{
    // Multiplied, not set: a translucent widget drawn without a layer of its own keeps its opacity for
    // the translucent pictures it draws.
    NativeContextSetAlpha(m_context, NativeContextGetAlpha(m_context) * (alpha / 255.0));
}

void CDrawSurface::SaveState()
{
    NativeContextSaveGState(m_context);
    m_colorStack.push_back(m_textColor);
}

void CDrawSurface::RestoreState()
{
    NativeContextRestoreGState(m_context);
    if (!m_colorStack.empty()) {
        m_textColor = m_colorStack.back();
        m_colorStack.pop_back();
    }
}

IBitmap* CDrawSurface::GetBitmap()
{
    if (!HasBitmapContextData(m_context))
        return nullptr;
    if (m_bitmapView && m_bitmapView->GetNativeHandle() != m_context)
        DropBitmapView();
    // The view borrows the surface's reference and is detached before it goes.
    if (!m_bitmapView)
        m_bitmapView.reset(new CBitmapAdapter(m_context));
    return m_bitmapView.get();
}

const IBitmap* CDrawSurface::GetBitmap() const
{
    return const_cast<CDrawSurface*>(this)->GetBitmap();
}

Core::C2DSize MeasureTextWithFont(
    const char* text, const CTextFormat& format, int width, const IFont* font, IDrawSurface* surface)
{
    if (!surface) {
        // What a new surface given the font would measure, without making one: drawers size
        // themselves many times while a skin is built.
        if (!font)
            return Core::C2DSize();
        font->GetNativeFont();
        // A surface measures with a clone of the font. A shared font's clone gets the very native
        // font the registry gave the font itself, so a shared font measures alike without one.
        std::unique_ptr<IFont> clone;
        if (!dynamic_cast<const CSharedFont*>(font)) {
            clone.reset(font->Clone());
            font = clone.get();
        }
        if (format.flags & CTextFormat::kSingleLine)
            return Rotated(LineSizeInFont(font, text), font->GetEscapement());
        return MeasureLinesInFont(font, text, format, width);
    }
    surface->SaveState();
    if (font)
        surface->SetFont(*font);
    const Core::C2DSize size = surface->MeasureText(text, format, width);
    surface->RestoreState();
    return size;
}

} // namespace Graphics
} // namespace Morvik
