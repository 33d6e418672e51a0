#pragma once

namespace Morvik {
namespace Core {

// Uniform random floats over the C library generator, seeded once per object.
class CRandomGenerator
{
public:
    // Seeds the C library generator from the processor time.
    CRandomGenerator();

    // A value from min to max.
    float GetRandomFloat(float min, float max) const;
};

} // namespace Core
} // namespace Morvik
