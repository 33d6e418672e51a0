// Renders the factory skin's pictures through the graphics layer and writes
// them as PNG files: skingen <folder>.
#include "framework/graphics/BitmapContext.h"
#include "framework/graphics/CBitmapSurface.h"
#include "framework/graphics/IBitmap.h"
#include "platform/desktop/PngFile.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using Morvik::Core::C2DFloatPoint;
using Morvik::Core::C2DPoint;
using Morvik::Core::C2DRectangle;
using Morvik::Core::C2DSize;
using Morvik::Graphics::CColor;
using Morvik::Graphics::IDrawSurface;

namespace {

const double kPi = 3.14159265358979323846;
// Frames are stacked downwards, so the knob picture is 56 wide and 56 * 64 = 3584 high. Drawing
// and the picture's size both use these two constants.
const int kKnobSize = 56;
const int kKnobFrames = 64;

// Writes the surface's premultiplied 32-bit pixels as straight RGBA.
bool SavePNG(IDrawSurface& surface, const C2DSize& size, const std::string& path)
{
    // The cast relies on the bitmap being 32 bits deep, as Render creates it. The row length is
    // worked out for the same depth, and size must be the one the surface was made with, or the
    // rows would be read from wrong offsets.
    const uint32_t* pixels = reinterpret_cast<const uint32_t*>(surface.GetBitmap()->GetData());
    return Platform::Desktop::WritePremultipliedPNG(
        path, pixels, size.cx, size.cy, Morvik::Graphics::GetBitmapBytesPerRow(size.cx, 32));
}

// Draws into a transparent top-left surface of the size and saves it.
bool Render(const std::string& path, const C2DSize& size, const std::function<void(IDrawSurface&)>& draw)
{
    // A surface can come back without a bitmap, and SavePNG uses the bitmap unchecked, so that
    // case ends here before anything is drawn.
    Morvik::Graphics::CBitmapSurface surface(Morvik::Graphics::CreateFlippedBitmapContext(size, 32));
    if (!surface.GetBitmap())
        return false;
    // The callback runs before Render returns, so a lambda may capture the caller's locals by
    // reference.
    draw(surface);
    const bool ok = SavePNG(surface, size, path);
    if (!ok)
        std::fprintf(stderr, "skingen: cannot write %s\n", path.c_str());
    return ok;
}

// A filled disc, row by row.
void FillDisc(IDrawSurface& surface, float cx, float cy, float radius, const CColor& color)
{
    surface.SetColor(color);
    // Each pixel row is sampled at its middle, y + 0.5. With cy 28 and radius 26 the rows run from
    // 2 to 54: row 2 lies 25.5 above the centre and gets a line about 10 pixels long, while row 54
    // lies 26.5 below it and is skipped.
    for (int y = int(std::floor(cy - radius)); y <= int(std::ceil(cy + radius)); ++y) {
        const float dy = float(y) + 0.5f - cy;
        // Rounding outwards can add a row beyond the edge, where the square root below would be
        // taken of a negative number.
        if (std::fabs(dy) > radius)
            continue;
        const float half = std::sqrt(radius * radius - dy * dy);
        surface.DrawLine(C2DFloatPoint(cx - half, float(y) + 0.5f), C2DFloatPoint(cx + half, float(y) + 0.5f));
    }
}

// A filled rectangle with rounded corners.
void FillRoundRect(IDrawSurface& surface, const C2DRectangle& rect, int radius, const CColor& color)
{
    surface.SetFillColor(color);
    // Two crossing bars cover everything but four corner squares, which the discs then round off.
    // The radius may be at most half the shorter side, or a bar's size turns negative. For 44 by
    // 24 with radius 11 the bars are 22 by 24 and 44 by 2.
    surface.FillRect(C2DRectangle(rect.x + radius, rect.y, rect.cx - 2 * radius, rect.cy));
    surface.FillRect(C2DRectangle(rect.x, rect.y + radius, rect.cx, rect.cy - 2 * radius));
    const float r = float(radius);
    // Each disc's centre lies one radius in from both edges of its corner. The discs are made of
    // lines, so they take the line colour that FillDisc sets, not the fill colour set above.
    FillDisc(surface, rect.x + r, rect.y + r, r, color);
    FillDisc(surface, rect.x + rect.cx - r, rect.y + r, r, color);
    FillDisc(surface, rect.x + r, rect.y + rect.cy - r, r, color);
    FillDisc(surface, rect.x + rect.cx - r, rect.y + rect.cy - r, r, color);
}

// One knob per frame, the pointer sweeping 300 degrees from lower left to lower right.
void DrawKnobs(IDrawSurface& surface)
{
    for (int frame = 0; frame < kKnobFrames; ++frame) {
        const float top = float(frame * kKnobSize);
        const float c = kKnobSize / 2.0f;
        // Largest first, since each disc covers the middle of the one before and leaves a ring 3
        // pixels wide. The outer radius of 26 in a half frame of 28 keeps 2 pixels free between
        // neighbouring frames.
        FillDisc(surface, c, top + c, 26.0f, CColor(20, 22, 26));
        FillDisc(surface, c, top + c, 23.0f, CColor(96, 102, 112));
        FillDisc(surface, c, top + c, 20.0f, CColor(70, 75, 84));
        // Dividing by 63, not 64, puts the last frame exactly at 1, so both ends of the sweep are
        // drawn and frames lie about 4.8 degrees apart.
        const double position = double(frame) / double(kKnobFrames - 1);
        // The angle counts clockwise from straight up, as sine goes to x and minus cosine to y,
        // which grows downwards. Frame 0 at -150 degrees puts the tip near 18.5 across and 44.5
        // down, at the lower left.
        const double angle = (-150.0 + 300.0 * position) * kPi / 180.0;
        surface.SetColor(CColor(255, 150, 40));
        // Five parallel lines, half a pixel apart, make the pointer thicker. Steps of 0.5 are
        // exact in floating point, so the loop does reach 1.
        for (float w = -1.0f; w <= 1.0f; w += 0.5f) {
            // The pointer runs along (sin, -cos); (cos, sin) is at right angles to it, so w shifts
            // the line sideways without changing its length.
            const float dx = float(std::cos(angle)) * w;
            const float dy = float(std::sin(angle)) * w;
            // From 6 to 19 pixels off the centre, which keeps the pointer on the innermost disc of
            // radius 20.
            surface.DrawLine(
                C2DFloatPoint(c + float(std::sin(angle)) * 6.0f + dx, top + c - float(std::cos(angle)) * 6.0f + dy),
                C2DFloatPoint(c + float(std::sin(angle)) * 19.0f + dx, top + c - float(std::cos(angle)) * 19.0f + dy));
        }
    }
}

// Off, then on: a slot with its lamp.
void DrawSwitch(IDrawSurface& surface)
{
    for (int frame = 0; frame < 2; ++frame) {
        const int top = frame * 24;
        FillRoundRect(surface, C2DRectangle(0, top, 44, 24), 11, CColor(20, 22, 26));
        // Moved in by 2 on each side with the radius cut from 11 to 9, so that the border stays
        // equally wide round the corners.
        FillRoundRect(surface, C2DRectangle(2, top + 2, 40, 20), 9, frame ? CColor(180, 60, 40) : CColor(60, 64, 72));
        // The centre at 12 or 32 is 12 pixels from the near end of the 44 wide slot in both
        // states.
        FillDisc(surface, frame ? 32.0f : 12.0f, float(top) + 12.0f, 8.0f, CColor(210, 214, 220));
    }
}

// A plain button face in a colour.
void DrawButton(IDrawSurface& surface, const CColor& face)
{
    // The face lies one pixel inside the dark shape, with the radius one smaller, which leaves an
    // even outline. Button states differ in the face colour alone.
    FillRoundRect(surface, C2DRectangle(0, 0, 72, 22), 5, CColor(20, 22, 26));
    FillRoundRect(surface, C2DRectangle(1, 1, 70, 20), 4, face);
}

// Sine, then triangle: one period of the oscillator's shape.
void DrawShapes(IDrawSurface& surface)
{
    // Two frames of this size make up the 120 by 96 picture that main asks for; the numbers must
    // change together.
    const int width = 120;
    const int height = 48;
    for (int frame = 0; frame < 2; ++frame) {
        const int top = frame * height;
        FillRoundRect(surface, C2DRectangle(0, top, width, height), 4, CColor(14, 16, 20));
        surface.SetColor(CColor(44, 48, 56));
        // The zero line goes in before the curve, so the curve is drawn over it.
        surface.DrawLine(C2DPoint(4, top + height / 2), C2DPoint(width - 4, top + height / 2));
        std::vector<C2DFloatPoint> points;
        // Both ends are included: x from 0 to 108 gives 109 points with the phase from 0 to 1, so
        // the curve starts and ends on the zero line.
        for (int x = 0; x <= width - 12; ++x) {
            const double phase = double(x) / double(width - 12);
            // The triangle climbs to 1 at a quarter, falls through 0 at half to -1 at three
            // quarters and returns to 0. Neighbouring pieces agree where they meet: at 0.25 both 4
            // * 0.25 and 2 - 4 * 0.25 are 1.
            const double value = frame == 0
                ? std::sin(2.0 * kPi * phase)
                : (phase < 0.25 ? 4.0 * phase : (phase < 0.75 ? 2.0 - 4.0 * phase : 4.0 * phase - 4.0));
            // Subtracted because y grows downwards. The swing is 24 - 6 = 18 pixels, so a peak
            // lies 6 pixels below the frame's top and a trough 6 above its bottom.
            points.emplace_back(float(x + 6), float(top) + height / 2.0f - float(value) * (height / 2.0f - 6.0f));
        }
        surface.SetColor(CColor(255, 150, 40));
        surface.DrawPolyline(points.data(), int(points.size()));
    }
}

// The plate: a title band over its rule, then a panel for the knobs and one for the switches and
// the curve, where the skin lays them out.
void DrawBackground(IDrawSurface& surface, const C2DSize& size)
{
    surface.SetFillColor(CColor(30, 33, 38));
    surface.FillRect(C2DRectangle(0, 0, size.cx, size.cy));
    surface.SetFillColor(CColor(22, 24, 28));
    surface.FillRect(C2DRectangle(0, 0, size.cx, 40));
    surface.SetColor(CColor(255, 150, 40));
    surface.DrawLine(C2DPoint(0, 40), C2DPoint(size.cx, 40));
    // The panels span 48 to 156 and 164 to 292, which leaves gaps of 8 under the rule, between
    // them and at the foot of a plate 300 high.
    for (const C2DRectangle& panel :
        {C2DRectangle(8, 48, size.cx - 16, 108), C2DRectangle(8, 164, size.cx - 16, 128)}) {
        FillRoundRect(surface, panel, 6, CColor(46, 51, 58));
        FillRoundRect(
            surface, C2DRectangle(panel.x + 1, panel.y + 1, panel.cx - 2, panel.cy - 2), 5, CColor(38, 42, 48));
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: skingen <folder>\n");
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    const C2DSize background(600, 300);
    bool ok = Render(folder + "knob.png", C2DSize(kKnobSize, kKnobSize * kKnobFrames), DrawKnobs);
    // Render stands before && ok so that it runs even after an earlier failure: one picture that
    // cannot be written does not keep the others from being tried.
    ok = Render(folder + "switch.png", C2DSize(44, 48), DrawSwitch) && ok;
    ok = Render(folder + "button.png", C2DSize(72, 22), [](IDrawSurface& s) { DrawButton(s, CColor(70, 75, 84)); })
        && ok;
    ok = Render(folder + "button_hover.png", C2DSize(72, 22), [](IDrawSurface& s) {
        DrawButton(s, CColor(90, 96, 106));
    }) && ok;
    ok = Render(folder + "button_pushed.png", C2DSize(72, 22), [](IDrawSurface& s) {
        DrawButton(s, CColor(255, 150, 40));
    }) && ok;
    // Sunk into the panel: nothing to press.
    ok = Render(folder + "button_disabled.png", C2DSize(72, 22), [](IDrawSurface& s) {
        DrawButton(s, CColor(40, 44, 50));
    }) && ok;
    ok = Render(folder + "shape.png", C2DSize(120, 96), DrawShapes) && ok;
    // DrawBackground also needs the size, so a lambda hands it the same one the surface is made
    // with.
    ok = Render(folder + "background.png", background, [&](IDrawSurface& s) { DrawBackground(s, background); }) && ok;
    // 0 when each picture was written, 1 when at least one failed; a wrong argument count ended
    // with 2 above.
    return ok ? 0 : 1;
}
