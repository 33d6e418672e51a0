/*
 * Keeps the two end colours as hue, saturation and value and mixes each of the three linearly. The
 * setters convert through ToHSV; both getters go through Interpolate, which returns unclamped
 * channels on the 0 .. 255 scale, and then clamp them to their own range.
 */
#include "framework/datamodel/guiwidgets/CColorGradient.h"

#include <algorithm>
#include <cmath>

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

void CColorGradient::SetLowColor(uint8_t r, uint8_t g, uint8_t b)
{
    ToHSV(r, g, b, m_low);
}

void CColorGradient::SetHighColor(uint8_t r, uint8_t g, uint8_t b)
{
    ToHSV(r, g, b, m_high);
}

void CColorGradient::ToHSV(uint8_t r, uint8_t g, uint8_t b, float hsv[3])
{
    const float R = r, G = g, B = b;
    const float max = std::max(R, std::max(G, B)), min = std::min(R, std::min(G, B));
    // Black has no largest channel to divide by, so hue and saturation become 0.
    if (max == 0.0f) {
        hsv[0] = hsv[1] = hsv[2] = 0.0f;
        return;
    }
    hsv[2] = max;
    hsv[1] = (max - min) / max;
    const float c = max - min;
    float h;
    if (c == 0.0f)
        h = 0.0f; // a grey has no hue of its own: red's, so a gradient from it only changes saturation
    else if (max == R)
        h = (G - B) / c;
    else if (max == G)
        h = (B - R) / c + 2.0f;
    else
        h = (R - G) / c + 4.0f;
    // Reds that lean to blue come out negative and move to the top sector: (255, 0, 128) gives
    // -128 / 255, about -0.5, and so about 5.5.
    if (!(h >= 0.0f))
        h += 6.0f;
    hsv[0] = h;
}

void CColorGradient::Interpolate(float x, float rgb[3]) const
{
    // The hue takes the direct way between the numbers, even across the wheel: halfway from 5.5 to
    // 0.5 is 3, not 0.
    const float h = m_low[0] + (m_high[0] - m_low[0]) * x;
    const float s = m_low[1] + (m_high[1] - m_low[1]) * x;
    const float v = m_low[2] + (m_high[2] - m_low[2]) * x;
    if (s == 0.0f) {
        rgb[0] = rgb[1] = rgb[2] = v;
        return;
    }
    // c is the spread between the largest and smallest channel and m the smallest. With h = 0.5, s
    // = 1 and v = 255, c is 255, m is 0 and the colour is (255, 127.5, 0).
    const float c = s * v, m = v - c;
    // Outside 0 .. 1 (or NaN) the sector stays within the six.
    const float sector = std::isnan(h) ? 0.0f : std::min(std::max(std::floor(h), 0.0f), 5.0f);
    switch (int(sector)) {
    case 0: rgb[0] = v, rgb[1] = m + c * h, rgb[2] = m; break;
    case 1: rgb[0] = m + c * (2.0f - h), rgb[1] = v, rgb[2] = m; break;
    case 2: rgb[0] = m, rgb[1] = v, rgb[2] = m + c * (h - 2.0f); break;
    case 3: rgb[0] = m, rgb[1] = m + c * (4.0f - h), rgb[2] = v; break;
    case 4: rgb[0] = m + c * (h - 4.0f), rgb[1] = m, rgb[2] = v; break;
    default: rgb[0] = v, rgb[1] = m, rgb[2] = m + c * (6.0f - h); break;
    }
}

void CColorGradient::GetColor(float x, float rgb[3]) const
{
    Interpolate(x, rgb);
    for (int i = 0; i < 3; ++i) {
        // Scales by 1 / 255.
        float channel = rgb[i] * 0.003921569f;
        rgb[i] = std::isnan(channel) ? 0.0f : std::min(std::max(channel, 0.0f), 1.0f);
    }
}

void CColorGradient::GetColorBytes(float x, uint8_t rgb[3]) const
{
    float channels[3];
    Interpolate(x, channels);
    for (int i = 0; i < 3; ++i) {
        float channel = channels[i];
        // Clamped before the cast, as a float outside the byte's range has no defined conversion.
        // The fraction is dropped: 127.5 becomes 127.
        rgb[i] = std::isnan(channel) ? 0 : uint8_t(std::min(std::max(channel, 0.0f), 255.0f));
    }
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
