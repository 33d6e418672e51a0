/*
 * Draws lines, rectangles, images and text through cairo into pixel memory supplied by the caller,
 * in a y-up space with its origin at the bottom left. The transformation, colours, opacity and
 * line width live in the context's own state and reach cairo only when a call needs them, while
 * the clip lives in cairo alone. Each drawing call runs between Begin, which takes in the current
 * pixels and matrix, and End, which makes the result visible in the caller's memory. Contexts are
 * reference counted, and the last release gives the memory back through the caller's callback.
 */
#include "platform/nativegraphics/NativeContext.h"

#include <cairo-ft.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/nativegraphics/NativeInternal.h"
#include "platform/nativegraphics/NativeTiling.h"

namespace {

// What SaveGState pushes besides the clip, which cairo keeps.
struct CGState
{
    NativeAffine ctm{1, 0, 0, 1, 0, 0};
    // Used by text drawing only, and saved and restored with the rest of the state.
    NativeAffine textMatrix{1, 0, 0, 1, 0, 0};
    double stroke[4] = {0, 0, 0, 1};
    double fill[4] = {0, 0, 0, 1};
    double alpha = 1.0;
    double lineWidth = 1.0;
    bool antialias = true;
};

// p ↦ outer(inner(p)).
NativeAffine Concat(const NativeAffine& outer, const NativeAffine& inner)
{
    // The inner transformation acts first. With an outer scale of 2 and an inner shift of (10, 0),
    // tx becomes 10 * 2 = 20, so the origin lands at (20, 0).
    return {inner.a * outer.a + inner.b * outer.c, inner.a * outer.b + inner.b * outer.d,
        inner.c * outer.a + inner.d * outer.c, inner.c * outer.b + inner.d * outer.d,
        inner.tx * outer.a + inner.ty * outer.c + outer.tx, inner.tx * outer.b + inner.ty * outer.d + outer.ty};
}

int32_t BitsOf(NativePixelFormat format)
{
    switch (format) {
    case kNativePixelGrey8: return 8;
    case kNativePixelX1RGB5: return 16;
    case kNativePixelBGR24: return 24;
    case kNativePixelPremultipliedBGRA32: return 32;
    }
    // An unknown format has no size, which makes context creation refuse it.
    return 0;
}

uint8_t Expand5(int v)
{
    // Repeating the top bits in the low ones spans the full range: 31 becomes 248 | 7 = 255 and 16
    // becomes 128 | 4 = 132. Shifting right by 3 gives back the original value, so untouched
    // pixels survive a round trip.
    return static_cast<uint8_t>((v << 3) | (v >> 2));
}

} // namespace

struct NativeContext
{
    // The creator holds the first reference.
    int32_t refs = 1;
    // The caller's memory; it is never freed here, only handed to releaseData.
    uint8_t* data = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    int32_t bytesPerRow = 0;
    NativePixelFormat format = kNativePixelPremultipliedBGRA32;
    // Its one effect is that NativeContextGetData answers null.
    bool window = false;
    NativeContextReleaseData releaseData = nullptr;
    // Formats cairo lacks are drawn in this ARGB32 area and written back.
    std::vector<uint8_t> scratch;
    // Points into data or scratch, so neither may move or be resized while the surface lives.
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    CGState state;
    // Grows and shrinks in step with cairo_save and cairo_restore, so that the clip and this state
    // stay paired.
    std::vector<CGState> stack;

    // This format has the layout of cairo's ARGB32 on a little-endian machine, so cairo can draw
    // straight into the caller's memory.
    bool Direct() const { return format == kNativePixelPremultipliedBGRA32; }

    // Brings cairo up to date with the pixels and the transformation.
    void Begin()
    {
        if (Direct()) {
            // The caller may have written pixels since the last call, and cairo has to be told
            // about changes made behind its back.
            cairo_surface_mark_dirty(surface);
        } else {
            Import();
            cairo_surface_mark_dirty(surface);
        }
        // Set afresh for every drawing call, which is why changing the CTM only has to update the
        // state.
        ApplyMatrix(state.ctm);
        cairo_set_antialias(cr, state.antialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    }
    // Writes what cairo drew back to the pixels.
    void End()
    {
        // Cairo may hold drawing back, so it must be flushed before the pixels are read.
        cairo_surface_flush(surface);
        if (!Direct())
            Export();
    }
    // cairo's matrix: the y-up base space turned into cairo's y-down device space.
    void ApplyMatrix(const NativeAffine& m)
    {
        cairo_matrix_t matrix;
        // Only the y output is turned over: y becomes height - (b * x + d * y + ty). In a context
        // 100 pixels high with the identity, user point (10, 30) lands at device point (10, 70).
        cairo_matrix_init(&matrix, m.a, -m.b, m.c, -m.d, m.tx, height - m.ty);
        cairo_set_matrix(cr, &matrix);
    }
    void Import()
    {
        // Reads the whole image, stepping the caller's rows by bytesPerRow, which may include
        // padding, while scratch rows are packed at width * 4.
        for (int32_t y = 0; y < height; ++y) {
            const uint8_t* in = data + static_cast<size_t>(y) * bytesPerRow;
            uint8_t* out = scratch.data() + static_cast<size_t>(y) * width * 4;
            for (int32_t x = 0; x < width; ++x, out += 4) {
                uint8_t r, g, b;
                if (format == kNativePixelGrey8) {
                    r = g = b = in[x];
                } else if (format == kNativePixelX1RGB5) {
                    // The low byte comes first, with red in bits 10 to 14, green in 5 to 9 and
                    // blue in 0 to 4. For example 0x7C00 has red 31 and becomes pure red 255.
                    const int p = in[2 * x] | (in[2 * x + 1] << 8);
                    r = Expand5((p >> 10) & 0x1F);
                    g = Expand5((p >> 5) & 0x1F);
                    b = Expand5(p & 0x1F);
                } else {
                    b = in[3 * x];
                    g = in[3 * x + 1];
                    r = in[3 * x + 2];
                }
                out[0] = b;
                out[1] = g;
                out[2] = r;
                // These formats have no alpha, so each pixel enters as opaque and its colours need
                // no premultiplying.
                out[3] = 255;
            }
        }
    }
    void Export()
    {
        // Rewrites every pixel of the image, not just those drawn on, so the conversion has to
        // leave untouched colours as they were.
        for (int32_t y = 0; y < height; ++y) {
            const uint8_t* in = scratch.data() + static_cast<size_t>(y) * width * 4;
            uint8_t* out = data + static_cast<size_t>(y) * bytesPerRow;
            for (int32_t x = 0; x < width; ++x, in += 4) {
                const int b = in[0], g = in[1], r = in[2];
                if (format == kNativePixelGrey8) {
                    // Green counts twice and the sum is divided by 4: an imported grey v comes
                    // back as 4v / 4 = v, while pure green gives 510 >> 2 = 127.
                    out[x] = static_cast<uint8_t>((r + 2 * g + b) >> 2);
                } else if (format == kNativePixelX1RGB5) {
                    // Drops the low three bits of each colour and writes the unused top bit as 0.
                    const int p = ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3);
                    out[2 * x] = static_cast<uint8_t>(p);
                    out[2 * x + 1] = static_cast<uint8_t>(p >> 8);
                } else {
                    out[3 * x] = static_cast<uint8_t>(b);
                    out[3 * x + 1] = static_cast<uint8_t>(g);
                    out[3 * x + 2] = static_cast<uint8_t>(r);
                }
            }
        }
    }
    void SetSource(const double* rgba, double extraAlpha = 1.0)
    {
        // The opacities multiply: a half-transparent colour in a context with alpha 0.5 is drawn
        // at 0.25.
        cairo_set_source_rgba(cr, rgba[0], rgba[1], rgba[2], rgba[3] * state.alpha * extraAlpha);
    }
};

NativeContextRef NativeContextCreateBitmapWithData(void* data, int32_t width, int32_t height, int32_t bytesPerRow,
    NativePixelFormat format, NativeContextReleaseData releaseData)
{
    const int32_t bits = BitsOf(format);
    // The row length is compared in bits, widened to 64 bits so the products cannot overflow. Ten
    // BGR24 pixels need 240 bits, so 30 bytes per row pass and 29 do not. The 32-bit format also
    // needs rows in multiples of 4 bytes, because cairo uses that memory directly and rejects
    // other strides.
    const bool fits = data && bits && NativeImageSizeAllowed(width, height)
        && static_cast<int64_t>(bytesPerRow) * 8 >= static_cast<int64_t>(width) * bits
        && (format != kNativePixelPremultipliedBGRA32 || bytesPerRow % 4 == 0);
    if (!fits) {
        // The memory is handed over even when creation fails: the callback runs at once, and the
        // caller must not release the data again.
        if (releaseData && data)
            releaseData(data);
        return nullptr;
    }
    std::unique_ptr<NativeContext> context(new NativeContext);
    context->data = static_cast<uint8_t*>(data);
    context->width = width;
    context->height = height;
    context->bytesPerRow = bytesPerRow;
    context->format = format;
    context->releaseData = releaseData;
    if (context->Direct()) {
        context->surface
            = cairo_image_surface_create_for_data(context->data, CAIRO_FORMAT_ARGB32, width, height, bytesPerRow);
    } else {
        // Sized before the surface is made, since the surface keeps the raw pointer. Begin fills
        // it from the caller's pixels before each drawing.
        context->scratch.resize(static_cast<size_t>(width) * height * 4);
        context->surface = cairo_image_surface_create_for_data(
            context->scratch.data(), CAIRO_FORMAT_ARGB32, width, height, width * 4);
    }
    context->cr = cairo_create(context->surface);
    cairo_set_line_cap(context->cr, CAIRO_LINE_CAP_BUTT);
    return context.release();
}

NativeContextRef NativeContextCreateBitmap(
    void* data, int32_t width, int32_t height, int32_t bytesPerRow, NativePixelFormat format)
{
    return NativeContextCreateBitmapWithData(data, width, height, bytesPerRow, format, nullptr);
}

NativeContextRef NativeContextCreateWindow(void* data, int32_t width, int32_t height, int32_t bytesPerRow)
{
    NativeContextRef context
        = NativeContextCreateBitmap(data, width, height, bytesPerRow, kNativePixelPremultipliedBGRA32);
    if (context)
        context->window = true;
    return context;
}

NativeContextRef NativeContextRetain(NativeContextRef context)
{
    return NativeRetain(context);
}

void NativeContextRelease(NativeContextRef context)
{
    if (!NativeDropRef(context))
        return;
    // The order matters: the surface refers to the pixel memory, so both cairo objects go before
    // the callback may free it. The context's own scratch area goes last, with the delete.
    cairo_destroy(context->cr);
    cairo_surface_destroy(context->surface);
    if (context->releaseData)
        context->releaseData(context->data);
    delete context;
}

int32_t NativeContextGetRetainCount(NativeContextRef context)
{
    return NativeRetainCount(context);
}
void* NativeContextGetData(NativeContextRef context)
{
    return context && !context->window ? context->data : nullptr;
}
int32_t NativeContextGetWidth(NativeContextRef context)
{
    return context ? context->width : 0;
}
int32_t NativeContextGetHeight(NativeContextRef context)
{
    return context ? context->height : 0;
}
int32_t NativeContextGetBitsPerPixel(NativeContextRef context)
{
    return context ? BitsOf(context->format) : 0;
}
int32_t NativeContextGetBytesPerRow(NativeContextRef context)
{
    return context ? context->bytesPerRow : 0;
}

void NativeContextSaveGState(NativeContextRef context)
{
    if (!context)
        return;
    context->stack.push_back(context->state);
    // Saves the clip, which the state copy above does not contain.
    cairo_save(context->cr);
}

void NativeContextRestoreGState(NativeContextRef context)
{
    // An unmatched restore would put cairo in an error state for good.
    if (!context || context->stack.empty())
        return;
    context->state = context->stack.back();
    context->stack.pop_back();
    cairo_restore(context->cr);
}

NativeAffine NativeContextGetCTM(NativeContextRef context)
{
    return context ? context->state.ctm : NativeAffine{1, 0, 0, 1, 0, 0};
}

void NativeContextConcatCTM(NativeContextRef context, const NativeAffine& transform)
{
    // The new transformation acts on points before the existing one. After a translation by (10,
    // 0), a scale by 2 sends x = 1 to 1 * 2 + 10 = 12.
    if (context)
        context->state.ctm = Concat(context->state.ctm, transform);
}

void NativeContextTranslateCTM(NativeContextRef context, double tx, double ty)
{
    NativeContextConcatCTM(context, {1, 0, 0, 1, tx, ty});
}

void NativeContextScaleCTM(NativeContextRef context, double sx, double sy)
{
    NativeContextConcatCTM(context, {sx, 0, 0, sy, 0, 0});
}

void NativeContextRotateCTM(NativeContextRef context, double radians)
{
    const double c = std::cos(radians), s = std::sin(radians);
    // Positive angles turn counterclockwise in the y-up space: a quarter turn takes (1, 0) to (0,
    // 1).
    NativeContextConcatCTM(context, {c, s, -s, c, 0, 0});
}

void NativeContextSetTextMatrix(NativeContextRef context, const NativeAffine& matrix)
{
    if (context)
        context->state.textMatrix = matrix;
}

NativeAffine NativeContextGetTextMatrix(NativeContextRef context)
{
    return context ? context->state.textMatrix : NativeAffine{1, 0, 0, 1, 0, 0};
}

void NativeContextSetStrokeColor(NativeContextRef context, double r, double g, double b, double a)
{
    if (!context)
        return;
    double* c = context->state.stroke;
    c[0] = r, c[1] = g, c[2] = b, c[3] = a;
}

void NativeContextSetFillColor(NativeContextRef context, double r, double g, double b, double a)
{
    if (!context)
        return;
    double* c = context->state.fill;
    c[0] = r, c[1] = g, c[2] = b, c[3] = a;
}

void NativeContextSetAlpha(NativeContextRef context, double alpha)
{
    // Clamped to 0 to 1, so 1.5 becomes 1; a NaN becomes 0, because fmax answers its other
    // argument.
    if (context)
        context->state.alpha = std::fmin(std::fmax(alpha, 0.0), 1.0);
}

double NativeContextGetAlpha(NativeContextRef context)
{
    return context ? context->state.alpha : 1.0;
}

void NativeContextSetLineWidth(NativeContextRef context, double width)
{
    if (context)
        context->state.lineWidth = width;
}

void NativeContextSetShouldAntialias(NativeContextRef context, bool antialias)
{
    if (context)
        context->state.antialias = antialias;
}

void NativeContextStrokeLineSegment(NativeContextRef context, double x0, double y0, double x1, double y1)
{
    if (!context)
        return;
    context->Begin();
    cairo_t* cr = context->cr;
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    // The width is in user units, so the CTM scales it too: a width of 1 under a scale of 2 covers
    // 2 pixels.
    cairo_set_line_width(cr, context->state.lineWidth);
    context->SetSource(context->state.stroke);
    cairo_stroke(cr);
    context->End();
}

void NativeContextFillRect(NativeContextRef context, const NativeRect& rect)
{
    if (!context)
        return;
    context->Begin();
    cairo_t* cr = context->cr;
    cairo_new_path(cr);
    cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
    context->SetSource(context->state.fill);
    cairo_fill(cr);
    context->End();
}

void NativeContextClipToRect(NativeContextRef context, const NativeRect& rect)
{
    if (!context)
        return;
    // The CTM is held in the state, so cairo's matrix may be out of date here. Begin and End are
    // not needed, as no pixels are read or written.
    context->ApplyMatrix(context->state.ctm);
    cairo_new_path(context->cr);
    cairo_rectangle(context->cr, rect.x, rect.y, rect.width, rect.height);
    // Intersects with the clip already set, so it can only shrink; restoring a saved state is the
    // way to widen it again.
    cairo_clip(context->cr);
}

NativeRect NativeContextGetClipBoundingBox(NativeContextRef context)
{
    if (!context)
        return {0, 0, 0, 0};
    context->ApplyMatrix(context->state.ctm);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // Answers in user space under the current CTM. An unclipped 200 by 100 context with the
    // identity gives {0, 0, 200, 100}; under a rotation it is the upright box around the clip.
    cairo_clip_extents(context->cr, &x1, &y1, &x2, &y2);
    return {x1, y1, x2 - x1, y2 - y1};
}

namespace {

// Paints the image, placed by the current matrix with its top row at the larger y of the unit's height, over
// the clip with the context's opacity; the extend says what lies beyond its edges.
void PaintImage(NativeContextRef context, cairo_surface_t* source, cairo_extend_t extend)
{
    cairo_t* cr = context->cr;
    // The image is anchored under the matrix in force now, so PlaceImage has to run first.
    cairo_set_source_surface(cr, source, 0, 0);
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    // Whole-pixel copies stay exact; anything scaled is filtered.
    const bool exact = m.xy == 0.0 && m.yx == 0.0 && std::fabs(m.xx) == 1.0 && std::fabs(m.yy) == 1.0
        && m.x0 == std::floor(m.x0) && m.y0 == std::floor(m.y0);
    cairo_pattern_t* pattern = cairo_get_source(cr);
    // A 32 by 32 image in a 32 by 32 rectangle at whole coordinates, under the identity, is copied
    // pixel for pixel; in a 64 by 64 rectangle the scale is 2 and it is smoothed.
    cairo_pattern_set_filter(pattern, exact ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
    cairo_pattern_set_extend(pattern, extend);
    // Paints everything inside the clip, so the caller's clip decides how far the image reaches.
    cairo_paint_with_alpha(cr, context->state.alpha);
}

// Moves cairo's space so that the image's pixels fill the rectangle, its top row at the larger y.
void PlaceImage(cairo_t* cr, const NativeRect& rect, double width, double height)
{
    cairo_translate(cr, rect.x, rect.y + rect.height);
    // The negative y scale makes rows run downwards from the top edge. For a 40 by 20 image in {0,
    // 0, 20, 10}, the origin moves to y = 10 and the image's lower edge falls at 10 - 20 * 0.5 =
    // 0.
    cairo_scale(cr, rect.width / width, -rect.height / height);
}

} // namespace

void NativeContextDrawImage(NativeContextRef context, const NativeRect& rect, NativeImageRef image)
{
    cairo_surface_t* source = NativeImageGetSurface(image);
    // Written as a negated comparison so that NaN sizes are refused along with zero and negative
    // ones.
    if (!context || !source || !(rect.width > 0.0) || !(rect.height > 0.0))
        return;
    context->Begin();
    cairo_t* cr = context->cr;
    const double iw = NativeImageGetWidth(image), ih = NativeImageGetHeight(image);
    // Keeps the placement and the extra clip below from outlasting this call.
    cairo_save(cr);
    PlaceImage(cr, rect, iw, ih);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, iw, ih);
    // Limits the painting to the image's rectangle. The padding extend repeats edge pixels
    // outwards, so smoothing at the border does not mix in transparency, and without this clip
    // those pixels would fill the whole clip area.
    cairo_clip(cr);
    PaintImage(context, source, CAIRO_EXTEND_PAD);
    cairo_restore(cr);
    context->End();
}

void NativeContextDrawTiledImage(NativeContextRef context, const NativeRect& rect, NativeImageRef image)
{
    cairo_surface_t* source = NativeImageGetSurface(image);
    if (!context || !source || !(rect.width > 0.0) || !(rect.height > 0.0))
        return;
    context->Begin();
    cairo_t* cr = context->cr;
    cairo_save(cr);
    // The rectangle places and sizes a single tile; the repeat then covers the entire clip, also
    // outside the rectangle.
    PlaceImage(cr, rect, NativeImageGetWidth(image), NativeImageGetHeight(image));
    PaintImage(context, source, CAIRO_EXTEND_REPEAT);
    cairo_restore(cr);
    context->End();
}

void NativeContextShowText(NativeContextRef context, NativeFontRef font, const char* text, double x, double y, double r,
    double g, double b, double a, bool underline)
{
    // Text that is not valid UTF-8 would leave the cairo context in a lasting error state, so it
    // is turned away before cairo sees it.
    if (!context || !font || !NativeIsValidUTF8(text) || !*text)
        return;
    context->Begin();
    cairo_t* cr = context->cr;
    cairo_save(cr);
    // Later cairo transformations act first on the glyphs: they are flipped, pass through the text
    // matrix, move to (x, y) and then go through the CTM. The text matrix therefore works around
    // the text's own starting point.
    cairo_translate(cr, x, y);
    const NativeAffine& t = context->state.textMatrix;
    cairo_matrix_t textMatrix;
    cairo_matrix_init(&textMatrix, t.a, t.b, t.c, t.d, t.tx, t.ty);
    cairo_transform(cr, &textMatrix);
    // Glyphs are y-up in user space, as in Quartz.
    cairo_scale(cr, 1.0, -1.0);
    cairo_set_font_face(cr, font->face);
    cairo_set_font_size(cr, font->size);
    cairo_font_options_t* options = cairo_font_options_create();
    // Without hinting, glyph shapes and advances are not fitted to the pixel grid, so text widths
    // scale evenly with the size.
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, context->state.antialias ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    // The colour comes from the arguments and the context's fill colour is not used, but the
    // context's opacity still applies.
    cairo_set_source_rgba(cr, r, g, b, a * context->state.alpha);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_show_text(cr, text);
    if (underline) {
        cairo_text_extents_t extents;
        cairo_text_extents(cr, text, &extents);
        const double thickness = std::fmax(1.0, font->size / 14.0);
        cairo_new_path(cr);
        // The y axis is flipped here, so a positive offset lies below the baseline. At size 28 the
        // line starts 2.8 below and is 2 thick; at size 12 the thickness is held at 1.
        cairo_rectangle(cr, 0, font->size * 0.1, extents.x_advance, thickness);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    context->End();
}

NativeImageRef NativeContextCreateImage(NativeContextRef context)
{
    if (!context)
        return nullptr;
    if (context->Direct()) {
        // Pending drawing has to reach the memory before it is read.
        cairo_surface_flush(context->surface);
        return NativeImageCreateFromBGRA(context->data, context->width, context->height, context->bytesPerRow, 32);
    }
    // Reads the caller's pixels again, since they may have changed after the last drawing. The
    // last argument below gives the depth of the context's format, although the scratch pixels
    // passed are 32-bit.
    context->Import();
    return NativeImageCreateFromBGRA(
        context->scratch.data(), context->width, context->height, context->width * 4, BitsOf(context->format));
}
