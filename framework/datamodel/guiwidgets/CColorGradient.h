#pragma once

#include <cstdint>

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// A gradient between two RGB colours, interpolated in hue (sectors 0 .. 6,
// not wrapped), saturation (0 .. 1) and value (0 .. 255).
class CColorGradient
{
public:
    // Black to white.
    CColorGradient() = default;

    // The low end, from bytes.
    void SetLowColor(uint8_t r, uint8_t g, uint8_t b);
    // The high end, from bytes.
    void SetHighColor(uint8_t r, uint8_t g, uint8_t b);
    // The colour at x (0 low, 1 high, not clamped), channels in 0 .. 1.
    void GetColor(float x, float rgb[3]) const;
    // The colour at x as bytes.
    void GetColorBytes(float x, uint8_t rgb[3]) const;

private:
    static void ToHSV(uint8_t r, uint8_t g, uint8_t b, float hsv[3]);
    void Interpolate(float x, float rgb[3]) const;

    float m_low[3] = {0.0f, 0.0f, 0.0f};
    float m_high[3] = {0.0f, 0.0f, 255.0f};
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
